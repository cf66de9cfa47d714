// The one clock. Every time the system reads comes from here, so the headless back end controls it.
//
// Both counters are milliseconds and wrap as unsigned 32-bit values. TickCount is the system tick
// count; MediaTime is the multimedia timer. They run together but may have different origins.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace plat {

PLAT_API uint32_t TickCount();
PLAT_API uint32_t MediaTime();

// Returns once TickCount() - mark >= ms (unsigned difference), as a busy wait on the tick count
// would, but sleeps meanwhile instead of spinning; the queue is neither read nor waited for. On
// the headless back end the virtual clock moves on exactly as it does for a reader spinning on it.
PLAT_API void SleepSinceTick(uint32_t mark, uint32_t ms);

struct LocalTime {
  int year;     // e.g. 2026
  int month;    // 1..12
  int day;      // 1..31
  int hour;     // 0..23
  int minute;   // 0..59
  int second;   // 0..59
  int weekday;  // 0 = Sunday
};
// The time of day, in the local time zone (the headless back end starts at a fixed date).
PLAT_API LocalTime CurrentLocalTime();
// The time of day of a stored second count (as CurrentUnixTime gives them): the local time zone,
// UTC in the headless back end.
PLAT_API LocalTime LocalTimeOf(int64_t seconds);
// Seconds since 1970-01-01 00:00:00 UTC, as the C runtime's time() gives them.
PLAT_API int64_t CurrentUnixTime();

struct UtcTime {
  int year;         // e.g. 2026
  int month;        // 1..12
  int day;          // 1..31
  int weekday;      // 0 = Sunday
  int hour;         // 0..23
  int minute;       // 0..59
  int second;       // 0..59
  int millisecond;  // 0..999
};
// The time of day in UTC with its milliseconds (the headless back end starts at
// 2000-01-01 00:00:00.000 and runs with its virtual clock).
PLAT_API UtcTime CurrentUtcTime();

}  // namespace plat

// The clock every part of the system reads.
#include "platform/clock.h"

#include <ctime>

#include "core/backend_ops.h"
#include "platform/backend.h"

namespace plat {
namespace detail {
namespace {
// Origins of the two counters; the headless back end sets them for tests.
uint32_t gTickOrigin = 0;
uint32_t gMediaOrigin = 0;
}  // namespace

uint32_t TickOrigin() { return gTickOrigin; }
uint32_t MediaOrigin() { return gMediaOrigin; }
void SetClockOrigins(uint32_t tickOrigin, uint32_t mediaOrigin) {
  gTickOrigin = tickOrigin;
  gMediaOrigin = mediaOrigin;
}
}  // namespace detail

// The sum wraps modulo 2^32: origin 0xFFFFFF00 and 0x200 ms on the back end give 0x100. Reading
// goes through NowForReader, so on the headless back end a read can itself move the clock.
uint32_t TickCount() {
  Startup();
  return detail::gTickOrigin + static_cast<uint32_t>(detail::Backend().NowForReader());
}

uint32_t MediaTime() {
  Startup();
  return detail::gMediaOrigin + static_cast<uint32_t>(detail::Backend().NowForReader());
}

void SleepSinceTick(uint32_t mark, uint32_t ms) {
  detail::BackendOps& backend = detail::Backend();
  for (;;) {
    // Unsigned subtraction stays right across a wrap: mark 0xFFFFFFF0 and count 0x10 give 0x20 ms
    // passed.
    const uint32_t passed = TickCount() - mark;
    if (passed >= ms) return;
    // The deadline is in the back end's own time, not in ticks: with ms 50 and 20 passed it is
    // Now() + 30. Sleep may return early, as the headless one does, so the loop measures again;
    // there the TickCount calls move the time on.
    backend.Sleep(backend.Now() + (ms - passed), false);
  }
}

namespace {
// The headless back end's day starts at 2000-01-01 00:00:00 so that time stamps are repeatable.
constexpr int64_t kHeadlessEpoch = 946684800;

// The calendar fields that LocalTime and UtcTime share.
template <typename Time>
Time DateOf(const struct tm& parts) {
  // Fields not copied below, such as the milliseconds of UtcTime, stay zero.
  Time t{};
  // struct tm counts years from 1900 and months from 0, so 100 and 0 become 2000 and 1.
  t.year = parts.tm_year + 1900;
  t.month = parts.tm_mon + 1;
  t.day = parts.tm_mday;
  t.hour = parts.tm_hour;
  t.minute = parts.tm_min;
  t.second = parts.tm_sec;
  t.weekday = parts.tm_wday;
  return t;
}
}  // namespace

int64_t CurrentUnixTime() {
  Startup();
  if (CurrentBackend() == BackendKind::kHeadless) {
    return kHeadlessEpoch + static_cast<int64_t>(detail::Backend().Now() / 1000);
  }
  return static_cast<int64_t>(::time(nullptr));
}

UtcTime CurrentUtcTime() {
  Startup();
  int64_t ms = 0;
  if (CurrentBackend() == BackendKind::kHeadless) {
    ms = kHeadlessEpoch * 1000 + static_cast<int64_t>(detail::Backend().Now());
  } else {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    ms = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  }
  // Whole seconds go through gmtime_r and the rest is put back afterwards: 946684802500 gives
  // second 946684802 and millisecond 500.
  time_t t = static_cast<time_t>(ms / 1000);
  struct tm parts {};
  gmtime_r(&t, &parts);
  UtcTime ut = DateOf<UtcTime>(parts);
  ut.millisecond = static_cast<int>(ms % 1000);
  return ut;
}

LocalTime CurrentLocalTime() { return LocalTimeOf(CurrentUnixTime()); }

LocalTime LocalTimeOf(int64_t seconds) {
  Startup();
  time_t t = static_cast<time_t>(seconds);
  struct tm parts {};
  // The headless back end takes UTC as local time, so results do not depend on the machine's time
  // zone.
  if (CurrentBackend() == BackendKind::kHeadless) {
    gmtime_r(&t, &parts);
  } else {
    localtime_r(&t, &parts);
  }
  return DateOf<LocalTime>(parts);
}

}  // namespace plat

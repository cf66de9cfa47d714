// The clock every part of the system reads.
#include "platform/clock.h"

#include <ctime>

#include "core/backend_ops.h"
#include "platform/backend.h"

namespace plat {
namespace detail {
// Origins of the two counters; the headless back end sets them for tests.
uint32_t gTickOrigin = 0;
uint32_t gMediaOrigin = 0;
}  // namespace detail

uint32_t TickCount() {
  Startup();
  return detail::gTickOrigin + static_cast<uint32_t>(detail::Backend().NowForReader());
}

uint32_t MediaTime() {
  Startup();
  return detail::gMediaOrigin + static_cast<uint32_t>(detail::Backend().NowForReader());
}

namespace {
// The headless back end's day starts at 2000-01-01 00:00:00 so that time stamps are repeatable.
constexpr int64_t kHeadlessEpoch = 946684800;
}

int64_t CurrentUnixTime() {
  Startup();
  if (CurrentBackend() == BackendKind::kHeadless) {
    return kHeadlessEpoch + static_cast<int64_t>(detail::Backend().Now() / 1000);
  }
  return static_cast<int64_t>(::time(nullptr));
}

LocalTime CurrentLocalTime() { return LocalTimeOf(CurrentUnixTime()); }

LocalTime LocalTimeOf(int64_t seconds) {
  Startup();
  time_t t = static_cast<time_t>(seconds);
  struct tm parts {};
  if (CurrentBackend() == BackendKind::kHeadless) {
    gmtime_r(&t, &parts);
  } else {
    localtime_r(&t, &parts);
  }
  LocalTime lt{};
  lt.year = parts.tm_year + 1900;
  lt.month = parts.tm_mon + 1;
  lt.day = parts.tm_mday;
  lt.hour = parts.tm_hour;
  lt.minute = parts.tm_min;
  lt.second = parts.tm_sec;
  lt.weekday = parts.tm_wday;
  return lt;
}

}  // namespace plat

#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/backend.h"

// A stored second count read back as a date: UTC on the headless back end, so slot dates repeat.
TEST(ClockTest, LocalTimeOfAStoredSecondCount) {
  plat::UseBackend(plat::BackendKind::kHeadless);
  // 2026-12-15 09:05:07 UTC: 20802 days after 1970-01-01, a Tuesday.
  const plat::LocalTime t = plat::LocalTimeOf(int64_t{20802} * 86400 + 9 * 3600 + 5 * 60 + 7);
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 5);
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.weekday, 2);
  const plat::LocalTime now = plat::CurrentLocalTime();
  const plat::LocalTime same = plat::LocalTimeOf(plat::CurrentUnixTime());
  EXPECT_EQ(now.year * 10000 + now.month * 100 + now.day, same.year * 10000 + same.month * 100 + same.day);
}

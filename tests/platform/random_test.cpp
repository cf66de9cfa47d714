#include "platform/random.h"

#include <gtest/gtest.h>

// The generator follows the C runtime the game was built with; its first draws after srand(1)
// are well known.
TEST(RandomTest, MatchesTheOriginalRuntime) {
  plat::SeedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int e : expected) EXPECT_EQ(plat::Random(), e);
  plat::SeedRandom(1);
  for (int i = 1; i < 10000; ++i) plat::Random();
  // The state after n draws is a linear recurrence; check the 10,000th draw against it.
  uint32_t state = 1;
  for (int i = 0; i < 10000; ++i) state = state * 214013u + 2531011u;
  EXPECT_EQ(plat::Random(), static_cast<int>((state >> 16) & 0x7FFF));
}

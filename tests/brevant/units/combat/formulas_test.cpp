// The combat formulas alone, each case worked by hand from the rules: the level factor with its
// bounds, the normal and combined attacks' damage, the percent rule and a skill's kept change.
#include <gtest/gtest.h>

#include <cstdint>

#include "brevant/units/combat.h"

namespace {

TEST(LevelFactor, ClampedAndScaledAsWritten) {
  struct Case {
    int32_t d;
    int32_t high;
    double factor;
  };
  const Case cases[] = {
      {0, 60, 1.0},    {1, 60, 1.05},   {-1, 60, 0.975}, {60, 60, 4.0}, {100, 60, 4.0},
      {120, 120, 7.0}, {200, 120, 7.0}, {-5, 60, 0.875}, {20, 60, 2.0}, {-10, 60, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_DOUBLE_EQ(fnLevelFactor(c.d, c.high), c.factor);
  }
  // 1 + (-28 x 0.025) in double precision lies just below 0.3, and so does the factor of any
  // difference below -28.
  EXPECT_LT(fnLevelFactor(-28), 0.3);
  EXPECT_EQ(fnLevelFactor(-28), fnLevelFactor(-100));
  EXPECT_EQ(fnLevelFactor(-28), 1.0 + -28 * 0.025);
  EXPECT_EQ(fnDoubleHitFactor(0), 1.0f);
  EXPECT_EQ(fnDoubleHitFactor(120), 7.0f);
  EXPECT_EQ(fnDoubleHitFactor(500), 7.0f);
}

TEST(AttackDamage, LevelTenTable) {
  // Level 10: 50 x factor, truncated; at most the target's HP.
  struct Case {
    int32_t d;
    int32_t hp;
    int32_t damage;
  };
  const Case cases[] = {{0, 999, 50},    {1, 999, 52},   {-1, 999, 48},   {60, 999, 200},
                        {100, 999, 200}, {-28, 999, 14}, {-100, 999, 14}, {0, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(fnAttackDamage(10, c.d, c.hp), c.damage);
  }
}

TEST(DoubleHitDamage, SinglePrecisionFactorAndConstant) {
  EXPECT_EQ(fnDoubleHitBase(10, 10), 75);
  EXPECT_EQ(fnDoubleHitBase(7, 8), 56);  // 225 / 4
  struct Case {
    int32_t levelA, levelB, d, r, damage;
  };
  const Case cases[] = {
      {10, 10, 0, 65, 48},     // 4875 x 0.01f = 48.7499989...
      {10, 10, 0, 100, 74},    // 7500 x 0.01f = 74.9999983...
      {10, 10, 120, 65, 341},  // 4875 x 7 x 0.01f = 341.2499923...
      {7, 8, -5, 80, 39},      // 4480 x 0.875 x 0.01f = 39.1999991...
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(fnDoubleHitDamage(c.levelA, c.levelB, c.d, c.r, 99999), c.damage);
  }
  // The guard of the precision rule: formed wholly in single precision the product rounds to 75.
  volatile float product = 7500.0f * 0.01f;
  EXPECT_EQ(static_cast<int32_t>(product), 75);
  EXPECT_EQ(fnDoubleHitDamage(10, 10, 0, 100, 30), 30);
  EXPECT_EQ(fnDoubleHitExpA(48), 33);
  EXPECT_EQ(fnDoubleHitExpB(48), 17);
  EXPECT_EQ(fnDoubleHitExpA(0), 1);
  EXPECT_EQ(fnDoubleHitExpB(2), 1);
}

TEST(PercentRule, TruncatesTowardZero) {
  EXPECT_EQ(fnPercentOf(-25, 95), -23);  // -23.75
  EXPECT_EQ(fnPercentOf(25, 95), 23);
  EXPECT_EQ(fnPercentOf(10, 200), 20);
  EXPECT_EQ(fnPercentOf(10, 9), 0);
  EXPECT_EQ(fnPercentOf(-10, 9), 0);
  EXPECT_EQ(fnFlaggedValue(-25, 1, 95), -23);
  EXPECT_EQ(fnFlaggedValue(-25, 0, 95), -25);
}

TEST(SkillChange, TruncatedThenKeptWithinTheRange) {
  EXPECT_EQ(fnSkillChange(-50, 1.0, 20, 100), -20);                 // a drain of 50 on 20
  EXPECT_EQ(fnSkillChange(30, 1.0, 190, 200), 10);                  // a heal of 30 at 10 below the maximum
  EXPECT_EQ(fnSkillChange(-20, fnLevelFactor(-28), 200, 200), -5);  // -5.99... toward zero
  EXPECT_EQ(fnSkillChange(-30, 2.0, 200, 200), -60);
  EXPECT_EQ(fnAddStat(20, 9999), 9999);
  EXPECT_EQ(fnAddStat(20, -100), 0);
  EXPECT_EQ(fnAddStat(20, 5), 25);
}

}  // namespace

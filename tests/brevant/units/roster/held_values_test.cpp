// The ranges the game holds stored values in: the tables' readers bring the extremes of 32 bits
// into the range of each value's kind, the skill capacity is bounded before it sizes an array,
// and the sums of held values and bonuses (an item used, worn and taken off, a level-up, a job
// change, the combat formulas) stay in range instead of wrapping.
#include "brevant/units/held_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "brevant/engine/name_list.h"
#include "brevant/units/combat.h"
#include "roster_world.h"

namespace {

using battle_data::Table;

class HeldValuesTest : public RosterWorld {};

TEST(HeldValues, TheRuleHoldsEachKindInItsRange) {
  struct Case {
    ClampKind kind;
    int64_t value;
    int32_t held;
  };
  const Case cases[] = {
      {ClampKind::kPoints, INT32_MAX, kPointsLimit},
      {ClampKind::kPoints, INT32_MIN, 0},
      {ClampKind::kPoints, 120, 120},
      {ClampKind::kChange, INT32_MIN, -kPointsLimit},
      {ClampKind::kChange, -30, -30},
      {ClampKind::kStat, INT32_MAX, kStatLimit},
      {ClampKind::kStat, -1, -1},
      {ClampKind::kLevel, -1, 0},
      {ClampKind::kLevel, INT32_MAX, kLevelLimit},
      {ClampKind::kExp, INT32_MIN, 0},
      {ClampKind::kMoney, 2000000, kMoneyLimit},
      {ClampKind::kCount, -5, 0},
      {ClampKind::kPoints, int64_t{INT32_MAX} * 4, kPointsLimit},
  };
  for (const Case& c : cases) EXPECT_EQ(fnClamp(c.kind, c.value), c.held) << c.value;
  EXPECT_EQ(fnAddClamped(ClampKind::kStat, kStatLimit, kStatLimit), kStatLimit);
  EXPECT_EQ(fnAddClamped(ClampKind::kExp, 100, -40), 60);
  EXPECT_EQ(fnClampNextLevelExp(-1), -1);
  EXPECT_EQ(fnClampNextLevelExp(-7), 0);
  EXPECT_EQ(fnClamp32(int64_t{INT32_MAX} + 1), INT32_MAX);
}

// Each table cell at an extreme of 32 bits, read into its record, holds the bound of its kind;
// the ids and flags stay as written.
TEST_F(HeldValuesTest, TheTablesReadersHoldTheirValues) {
  std::map<int, std::string> base = {{0, "{npc000}"},    {1, "-1"},         {3, "2147483647"}, {4, "-2147483648"},
                                     {5, "-2147483648"}, {6, "2147483647"}, {7, "-1"},         {8, "-2147483648"},
                                     {13, "2147483647"}, {16, "20000000"},  {2, "2147483647"}};
  Add(Table::kNpcBase, Cells(34, base));
  Add(Table::kNpcBase, NpcBase({.key = "npc001", .capacity = INT32_MAX}));
  Add(Table::kNpcBase, NpcBase({.key = "npc002", .capacity = -3}));
  // clang-format off
  Add(Table::kProp, Prop("herb", "herb", 9,
                         {{5, INT32_MAX}, {6, INT32_MIN}, {7, INT32_MAX}, {10, INT32_MIN}, {16, INT32_MAX}}));
  Add(Table::kJobs, Cells(18, {{0, "{j0}"}, {2, "-1"}, {3, "2147483647"}, {4, "-2147483648"}, {8, "2147483647"},
                               {14, "-1"}, {15, "-1"}, {16, "-1"}}));
  // clang-format on
  Build();
  const NpcBaseRecord& b = npc_->pAllNpc[0];
  const PropRecord& p = npc_->pAllProp[0];
  const JobRecord& j = npc_->pWork[0];
  struct Case {
    const char* what;
    int32_t read;
    int32_t expected;
  };
  const Case cases[] = {
      {"npc_base level", b.nLevel, kLevelLimit},
      {"npc_base max level", b.nMaxLevel, 0},
      {"npc_base EXP", b.nExp, 0},
      {"npc_base HP", b.nHp, kPointsLimit},
      {"npc_base MP", b.nMp, 0},
      {"npc_base AT", b.nAt, -kStatLimit},
      {"npc_base MX", b.nMx, kStatLimit},
      {"npc_base skill capacity 20000000", b.nSkillCapacity, kSkillCapacityLimit},
      {"npc_base skill capacity 2^31 - 1", npc_->pAllNpc[1].nSkillCapacity, kSkillCapacityLimit},
      {"npc_base skill capacity -3", npc_->pAllNpc[2].nSkillCapacity, 0},
      {"npc_base job id", b.nJobId, INT32_MAX},
      {"prop price", p.nPrice, kMoneyLimit},
      {"prop HP", p.nHp, -kPointsLimit},
      {"prop HP percent flag", p.bHpPercent, INT32_MAX},
      {"prop AT", p.nAt, -kStatLimit},
      {"prop MaxHP", p.nMaxHp, kPointsLimit},
      {"jobs required level", j.nRequiredLevel, kLevelLimit},
      {"jobs MaxHP change", j.nMaxHpChange, -kPointsLimit},
      {"jobs AT", j.nAt, kStatLimit},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read, c.expected) << c.what;
}

// A capacity read from npc_base sizes the skill array only within its bound: every member is
// built, with a small array.
TEST_F(HeldValuesTest, ASkillCapacityFromTheTableIsBoundedAndTheUnitIsBuilt) {
  const int capacities[] = {20000000, INT32_MAX, -1, 4};
  const int expected[] = {kSkillCapacityLimit, kSkillCapacityLimit, 0, 4};
  for (int i = 0; i < 4; ++i)
    Add(Table::kNpcBase, NpcBase({.key = "npc00" + std::to_string(i), .capacity = capacities[i]}));
  Build();
  for (int i = 0; i < 4; ++i) {
    const int32_t slot = npc_->AddNpc(fnGetStringId(("npc00" + std::to_string(i)).c_str()));
    ASSERT_EQ(slot, i) << capacities[i];
    EXPECT_EQ(npc_->GetNpc(slot)->nSkillCapacity, expected[i]) << capacities[i];
  }
}

// The sums of a unit's values with the tables' extremes stay in the ranges of their kinds.
TEST_F(HeldValuesTest, SumsOfHeldValuesAndBonusesStayInRange) {
  // npc000 at the top of its points and stats; items of the extremes; a job chain and a level row
  // that add the extremes.
  Add(Table::kNpcBase,
      Cells(34,
            {{0, "{npc000}"},   {1, "-1"},         {2, "{j0}"},       {3, "1"},   {4, "99"},          {5, "2147483647"},
             {6, "2147483647"}, {7, "2147483647"}, {8, "2147483647"}, {9, "10"},  {11, "2147483647"}, {16, "4"},
             {17, "-1"},        {18, "-1"},        {19, "-1"},        {20, "-1"}, {21, "-1"},         {22, "-1"},
             {23, "-1"},        {24, "-1"},        {25, "-1"},        {26, "-1"}, {27, "-1"},         {28, "-1"},
             {29, "-1"},        {30, "-1"},        {31, "-1"},        {32, "-1"}, {33, "-1"}}));
  Add(Table::kProp, Prop("potion", "potion", 9, {{10, INT32_MAX}, {13, INT32_MAX}, {16, INT32_MAX}}));
  Add(Table::kProp, Prop("curse", "curse", 1, {{10, INT32_MIN}, {11, INT32_MIN}, {16, INT32_MIN}}));
  Add(Table::kProp, Prop("crown", "crown", 1, {{16, INT32_MAX}, {17, 1}}));
  Add(Table::kJobs, Cells(18, {{0, "{j0}"}, {2, "-1"}, {14, "-1"}, {15, "-1"}, {16, "-1"}}));
  // clang-format off
  Add(Table::kJobs, Cells(18, {{0, "{j1}"}, {2, "{j0}"}, {3, "0"}, {4, "2147483647"}, {8, "2147483647"},
                               {11, "2147483647"}, {14, "-1"}, {15, "-1"}, {16, "-1"}}));
  // clang-format on
  Add(Table::kNpcUpg, "{npc000}, 2, 100, 2147483647, 2147483647, 2147483647, -2147483648, 0, -1, -1, -1");
  Build();
  const int32_t slot = npc_->AddNpc(fnGetStringId("npc000"));
  ASSERT_EQ(slot, 0);
  NpcUnit& u = *npc_->GetNpc(slot);
  ASSERT_EQ(u.nNextLevelExp, 100);
  const int32_t potion = fnGetStringId("potion");
  const int32_t curse = fnGetStringId("curse");
  const int32_t crown = fnGetStringId("crown");

  struct Step {
    const char* what;
    std::function<void()> run;
    std::function<void()> check;
  };
  const Step steps[] = {
      {"an item adding the top AT and ACT used",
       [&] {
         ASSERT_EQ(npc_->AddObjectToBag(potion), 1);
         ASSERT_GE(npc_->UseObject(potion, slot), 0);
       },
       [&] {
         EXPECT_EQ(u.nAt, kStatLimit);
         EXPECT_EQ(u.nAct, kStatLimit);
         EXPECT_EQ(u.nMaxHp, kPointsLimit);
       }},
      {"an item of the lowest AT, DF and MaxHP worn", [&] { ASSERT_EQ(npc_->EquipObject(slot, curse, 0), 1); },
       [&] {
         EXPECT_EQ(u.aBonus[kBonusAt], -kStatLimit);
         EXPECT_EQ(u.aBonus[kBonusDf], -kStatLimit);
         EXPECT_EQ(u.aBonus[kBonusMaxHp], -kPointsLimit);
         EXPECT_EQ(u.nMaxHp, 0);
       }},
      {"and taken off again", [&] { npc_->UnequipObject(slot, 0); },
       [&] {
         for (int32_t b : u.aBonus) EXPECT_EQ(b, 0);
         EXPECT_EQ(u.nMaxHp, kPointsLimit);
       }},
      {"a crown of the top MaxHP percentage worn", [&] { ASSERT_EQ(npc_->EquipObject(slot, crown, 0), 1); },
       [&] {
         EXPECT_EQ(u.nMaxHp, kPointsLimit);
         EXPECT_EQ(u.aBonus[kBonusMaxHp], kPointsLimit);  // the change is held as a change
       }},
      {"a level-up adding the extremes", [&] { EXPECT_EQ(u.LevelUp(*npc_), 2); },
       [&] {
         EXPECT_EQ(u.nMaxHp, kPointsLimit);
         EXPECT_EQ(u.nHp, kPointsLimit);
         EXPECT_EQ(u.nMaxMp, kPointsLimit);
         EXPECT_EQ(u.nAt, kStatLimit);
         EXPECT_EQ(u.nDf, 10 - kStatLimit);
         EXPECT_EQ(u.nExp, kExpLimit - 100);
       }},
      {"a job change adding the extremes", [&] { EXPECT_EQ(npc_->ChangeJob(slot, 0), 1); },
       [&] {
         EXPECT_EQ(u.nMaxHp, kPointsLimit);
         EXPECT_EQ(u.nAt, kStatLimit);
         EXPECT_EQ(u.nAct, kStatLimit);
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.run();
    s.check();
  }
}

// The combat formulas on values an event script may put anywhere: no wrap.
TEST(HeldValues, TheFormulasTakeTheirProductsIn64Bits) {
  EXPECT_EQ(fnAttackDamage(INT32_MAX, 0, INT32_MAX), INT32_MAX);  // 5 x (2^31 - 1), held to 32 bits
  EXPECT_EQ(fnAttackDamage(1000, 0, INT32_MAX), 5000);
  EXPECT_EQ(fnDoubleHitBase(INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_EQ(fnDoubleHitExpA(INT32_MAX), 1431655765);  // (2 x (2^31 - 1)) / 3 + 1
  EXPECT_EQ(fnDoubleHitExpB(INT32_MAX), 715827883);   // (2^31 - 1) / 3 + 1
  EXPECT_EQ(fnPercentOf(INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_EQ(fnPercentOf(INT32_MIN, INT32_MAX), INT32_MIN);
  EXPECT_EQ(fnSkillChange(-100, 1.0, INT32_MIN, 0), INT32_MAX);  // -HP of a value far below 0
}

// A party number near the top of 32 bits: the test "below the first row's number plus 7" is taken
// in 64 bits, so the unit reads its next-level EXP.
TEST_F(HeldValuesTest, APartyNumberAtTheTopStillReadsItsLevelTable) {
  Add(Table::kNpcBase, Cells(34, {{0, "2147483645"}, {1, "-1"}, {3, "1"}, {4, "9"}, {6, "10"}, {16, "1"}}));
  Add(Table::kNpcUpg, "2147483645, 2, 77, 1, 1, 1, 1, 1, -1, -1, -1");
  Build();
  const int32_t slot = npc_->AddNpc(2147483645);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(npc_->GetNpc(slot)->nNextLevelExp, 77);
}

}  // namespace

// Every condition of the scripts, as a table, on a scene whose events place three party units and
// six enemies on known cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/engine/name_list.h"
#include "script_world.h"

namespace {

class ScriptConditionTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // hero on an even row (4, 4), npc000 on an odd row (6, 7). Event 60 twice: once spent unrun,
    // once run; event 50 never runs.
    Start(
        "army 0,hero,4,4,0\narmy 1,mage,5,3,0\narmy 2,npc000,6,7,0\n"
        "enemy 0,e1,3,3,0\nenemy 1,e2,5,6,0\nenemy 2,e3,7,8,0\nenemy 3,e4,6,9,0\nenemy 4,e5,4,5,0\nenemy 5,e6,5,4,0\n"
        "event 1,1\n  do 600,,1,,,,\nevent 2,1\n  do 600,,0,,,,\n"
        "event 50,0\n  do 900,,,,,,\nevent 60,0\n  do 900,,,,,,\nevent 60,1\n  do 900,,,,,,\n");
    ASSERT_TRUE(Script().Run(3));
    ASSERT_EQ(map_->allNpc.GetCount(), 9);
    // A herb in the bag, which nobody wears.
    ASSERT_EQ(map_->AddObjectToBag(fnGetStringId("herb")), 1);
  }
};

struct Case {
  int32_t number;
  std::vector<std::string> texts;  // texts 2-6
  int32_t phase, round, result;
  bool want;
};

TEST_F(ScriptConditionTest, PhasesRoundsAndTheBattlesEnd) {
  const Case cases[] = {
      {100, {}, kPhaseOpening, 0, 0, true},      {100, {}, kPhaseRoundStart, 1, 0, false},
      {101, {}, kPhaseBattleOver, 3, 0, true},   {101, {}, kPhaseBattleOver, 3, 1, false},
      {101, {}, kPhaseFinished, 3, 0, false},    {102, {}, kPhaseBattleOver, 3, 1, true},
      {102, {}, kPhaseBattleOver, 3, 0, false},  {103, {"2"}, kPhasePlayer, 2, 0, true},
      {103, {"2"}, kPhasePlayer, 3, 0, false},   {103, {"2"}, kPhasePlayerEnd, 2, 0, false},
      {104, {"2"}, kPhaseRoundEnd, 2, 0, true},  {104, {"2"}, kPhasePlayer, 2, 0, false},
      {104, {"2x"}, kPhaseRoundEnd, 2, 0, true}, {105, {"3"}, kPhasePlayer, 2, 0, true},
      {105, {"3"}, kPhasePlayer, 3, 0, false},   {106, {"3"}, kPhasePlayer, 4, 0, true},
      {106, {"3"}, kPhasePlayer, 3, 0, false},   {106, {""}, kPhasePlayer, 1, 0, true},
      {107, {}, kPhaseBattleOver, 1, 1, true},   {107, {}, kPhaseFinished, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " phase " + std::to_string(c.phase) + " round " + std::to_string(c.round));
    map_->nPhase = c.phase;
    map_->nRound = c.round;
    map_->nResult = c.result;
    EXPECT_EQ(Script().EvalCondition(Condition(c.number, c.texts)), c.want);
  }
}

TEST_F(ScriptConditionTest, TheSidesPhasesAndCounts) {
  // Three party units, six enemies, no allies.
  const Case cases[] = {
      {200, {"0"}, kPhaseEnemyStart, 1, 0, true},   {200, {"0"}, kPhaseEnemy, 1, 0, false},
      {200, {"1"}, kPhaseRoundStart, 1, 0, true},   {200, {"1"}, kPhasePlayer, 1, 0, false},
      {200, {"2"}, kPhaseAlliedStart, 1, 0, true},  {200, {"3"}, kPhaseEnemyStart, 1, 0, false},
      {200, {"-1"}, kPhaseRoundStart, 1, 0, false}, {201, {"0"}, kPhaseRoundEnd, 1, 0, true},
      {201, {"1"}, kPhasePlayerEnd, 1, 0, true},    {201, {"2"}, kPhaseAlliedEnd, 1, 0, true},
      {201, {"2"}, kPhaseAllied, 1, 0, false},      {201, {"3"}, kPhaseRoundEnd, 1, 0, false},
      {202, {"1", "2"}, kPhasePlayer, 1, 0, true},  {202, {"1", "3"}, kPhasePlayer, 1, 0, false},
      {202, {"0", "5"}, kPhasePlayer, 1, 0, true},  {203, {"1", "3"}, kPhasePlayer, 1, 0, true},
      {203, {"1", "2"}, kPhasePlayer, 1, 0, false}, {203, {"2", "0"}, kPhasePlayer, 1, 0, true},
      {204, {"1", "4"}, kPhasePlayer, 1, 0, true},  {204, {"1", "3"}, kPhasePlayer, 1, 0, false},
      {204, {"0", "7"}, kPhasePlayer, 1, 0, true},  {202, {"3", "-1"}, kPhasePlayer, 1, 0, false},
      {203, {"3", "0"}, kPhasePlayer, 1, 0, false}, {204, {"4", "9"}, kPhasePlayer, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " side " + c.texts[0] + " phase " + std::to_string(c.phase));
    map_->nPhase = c.phase;
    EXPECT_EQ(Script().EvalCondition(Condition(c.number, c.texts)), c.want);
  }
}

TEST_F(ScriptConditionTest, TheUnitsPresenceNeighboursEquipmentSkillsAndCells) {
  const Case cases[] = {
      {300, {"hero"}, 3, 1, 0, true},
      {300, {"e9"}, 3, 1, 0, false},
      {300, {"nobody"}, 3, 1, 0, false},
      {301, {"e9"}, 3, 1, 0, true},
      {301, {"hero"}, 3, 1, 0, false},
      // hero on the even row 4: the columns 4 and 5 in the rows 3 and 5.
      {302, {"hero", "mage"}, 3, 1, 0, true},  // (5, 3)
      {302, {"hero", "e5"}, 3, 1, 0, true},    // (4, 5)
      {302, {"hero", "e1"}, 3, 1, 0, false},   // (3, 3): a neighbour only from an odd row
      {302, {"hero", "e6"}, 3, 1, 0, false},   // (5, 4): the same row
      // npc000 on the odd row 7: the columns 5 and 6 in the rows 6 and 8.
      {302, {"npc000", "e2"}, 3, 1, 0, true},   // (5, 6)
      {302, {"npc000", "e3"}, 3, 1, 0, false},  // (7, 8): a neighbour only from an even row
      {302, {"npc000", "e4"}, 3, 1, 0, false},  // (6, 9): two rows down
      {302, {"hero", "e9"}, 3, 1, 0, false},
      {302, {"e9", "hero"}, 3, 1, 0, false},
      // The sword is worn, the herb is only in the bag.
      {303, {"hero", "sword"}, 3, 1, 0, true},
      {303, {"hero", "herb"}, 3, 1, 0, false},
      {303, {"mage", "sword"}, 3, 1, 0, false},
      {303, {"e9", "sword"}, 3, 1, 0, false},
      {304, {"hero", "herb"}, 3, 1, 0, true},
      {304, {"hero", "sword"}, 3, 1, 0, false},
      {304, {"e9", "herb"}, 3, 1, 0, false},
      {308, {"hero", "slash"}, 3, 1, 0, true},
      {308, {"hero", "fire"}, 3, 1, 0, false},
      {308, {"mage", "slash"}, 3, 1, 0, false},
      {308, {"e9", "slash"}, 3, 1, 0, false},
      {309, {"hero", "fire"}, 3, 1, 0, true},
      {309, {"hero", "slash"}, 3, 1, 0, false},
      {309, {"mage", "slash"}, 3, 1, 0, true},  // no skills at all
      {309, {"e9", "fire"}, 3, 1, 0, false},
      {310, {"hero"}, 3, 1, 0, false},
      {311, {"hero"}, 3, 1, 0, false},
      {311, {"e9"}, 3, 1, 0, false},
      {312, {"hero", "4", "4"}, 3, 1, 0, true},
      {312, {"hero", "4", "5"}, 3, 1, 0, false},
      {312, {"hero", "5", "4"}, 3, 1, 0, false},
      {312, {"e9", "-1", "-1"}, 3, 1, 0, false},
      {313, {"hero", "4", "5"}, 3, 1, 0, true},
      {313, {"hero", "3", "4"}, 3, 1, 0, true},
      {313, {"hero", "4", "4"}, 3, 1, 0, false},
      {313, {"e9", "4", "4"}, 3, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " " + c.texts[0] + (c.texts.size() > 1 ? " " + c.texts[1] : ""));
    EXPECT_EQ(Script().EvalCondition(Condition(c.number, c.texts)), c.want);
  }
}

TEST_F(ScriptConditionTest, AttributesAreComparedByTheirKeywordsInAnyCase) {
  struct Field {
    const char* keyword;
    int32_t value;  // hero's
  };
  const Field fields[] = {{"level", 3}, {"hp", 100}, {"MaxHp", 100}, {"mp", 50},     {"maxmp", 50},
                          {"at", 14},   {"def", 10}, {"Df", 10},     {"mdf", 6},     {"exp", 7},
                          {"act", 5},   {"lk", 3},   {"mx", 4},      {"dfodds", 21}, {"MDFodds", 22}};
  for (const Field& f : fields) {
    SCOPED_TRACE(f.keyword);
    const std::string v = std::to_string(f.value);
    const std::string below = std::to_string(f.value - 1);
    const std::string above = std::to_string(f.value + 1);
    EXPECT_TRUE(Script().EvalCondition(Condition(305, {"hero", f.keyword, below})));
    EXPECT_FALSE(Script().EvalCondition(Condition(305, {"hero", f.keyword, v})));
    EXPECT_TRUE(Script().EvalCondition(Condition(306, {"hero", f.keyword, v})));
    EXPECT_FALSE(Script().EvalCondition(Condition(306, {"hero", f.keyword, above})));
    EXPECT_TRUE(Script().EvalCondition(Condition(307, {"hero", f.keyword, above})));
    EXPECT_FALSE(Script().EvalCondition(Condition(307, {"hero", f.keyword, v})));
  }
  // MT names MDF for the event only; an unknown keyword or an absent unit is false whatever the value.
  for (int32_t n : {305, 306, 307}) {
    SCOPED_TRACE(n);
    for (const char* v : {"-1000", "6", "1000"}) {
      EXPECT_FALSE(Script().EvalCondition(Condition(n, {"hero", "mt", v})));
      EXPECT_FALSE(Script().EvalCondition(Condition(n, {"hero", "gold", v})));
      EXPECT_FALSE(Script().EvalCondition(Condition(n, {"e9", "hp", v})));
    }
  }
}

TEST_F(ScriptConditionTest, EventsThatHaveRunOrNot) {
  const Case cases[] = {
      {1000, {"1"}, 3, 1, 0, true},
      {1001, {"1"}, 3, 1, 0, false},
      {1000, {"50"}, 3, 1, 0, false},
      {1001, {"50"}, 3, 1, 0, true},
      // Two events of id 60, one run and one not: each condition finds one that fits.
      {1000, {"60"}, 3, 1, 0, true},
      {1001, {"60"}, 3, 1, 0, true},
      // An id without an event: false for both.
      {1000, {"9"}, 3, 1, 0, false},
      {1001, {"9"}, 3, 1, 0, false},
      // Numbers the table does not hold.
      {999, {"1"}, 3, 1, 0, false},
      {-1, {}, 3, 1, 0, false},
      {0, {}, 3, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " " + (c.texts.empty() ? "" : c.texts[0]));
    EXPECT_EQ(Script().EvalCondition(Condition(c.number, c.texts)), c.want);
  }
  // The map's scene is the one asked: without a loader the run counts are not found.
  map_->pSceneLoader = nullptr;
  EXPECT_FALSE(Script().EvalCondition(Condition(1000, {"1"})));
  EXPECT_FALSE(Script().EvalCondition(Condition(1001, {"50"})));
}

}  // namespace

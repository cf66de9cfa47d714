// The script's run kinds, its end check and its event list, and the condition lists, on scenes
// whose own events place the units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/engine/name_list.h"
#include "script_world.h"

namespace {

// The two placing events, the first two events of every scene here.
constexpr char kPlaceBoth[] =
    "event 1,1\n"
    "  do 600,place the party,1,,,,\n"
    "event 2,1\n"
    "  do 600,place the enemies,0,,,,\n";

class ScriptRunTest : public ScriptWorld {
 protected:
  int32_t HerbStack() const {
    const int32_t stack = map_->FindBagStack(fnGetStringId("herb"));
    return stack < 0 ? 0 : map_->lpBag[stack].nCount;
  }
};

TEST_F(ScriptRunTest, TheEndCheckLosesBeforeItWinsAndCountsOnlyThePlayersAndTheEnemies) {
  struct Case {
    const char* what;
    std::string body;
    bool decided;
    int32_t result;  // nResult afterwards (9: untouched)
  };
  // 300 of a unit on the map holds, of e9 (never placed) it does not.
  const std::string winHolds = "win 300,,e1,,,,,0\n";
  const std::string lostHolds = "lost 300,,npc000,,,,,0\n";
  const std::string winFails = "win 300,,e9,,,,,0\n";
  const std::string lostFails = "lost 300,,e9,,,,,0\n";
  const std::string both = "army 0,npc000,1,1,2\nenemy 0,e1,8,8,0\n";
  const Case cases[] = {
      {"both lists hold: lost", lostHolds + winHolds + both, true, 1},
      {"the win list holds", lostFails + winHolds + both, true, 0},
      {"neither list holds, both sides on the map", lostFails + winFails + both, false, 9},
      {"no player unit: lost", lostFails + winFails + "enemy 0,e1,8,8,0\n", true, 1},
      {"no enemy: won", lostFails + winFails + "army 0,npc000,1,1,2\n", true, 0},
      {"both sides empty: lost", lostFails + winFails, true, 1},
      {"an empty lose list holds: lost", winFails + both, true, 1},
      {"an empty win list holds: won", lostFails + both, true, 0},
      {"allies and the fourth side do not count",
       lostFails + winFails + "enemy 0,e1,8,8,0\nfrnd 0,npc001,2,2,2\nntry 0,e2,3,3,2\n", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.body + kPlaceBoth + "event 3,1\n  do 600,allies,2,,,,\nevent 4,1\n  do 600,others,3,,,,\n");
    ASSERT_TRUE(Script().Run(3));
    map_->nPhase = kPhaseRoundEnd;
    map_->nResult = 9;
    EXPECT_EQ(Script().Run(0), c.decided);
    EXPECT_EQ(map_->nResult, c.result);
    EXPECT_EQ(map_->nPhase, c.decided ? kPhaseBattleOver : kPhaseRoundEnd);
  }
}

TEST_F(ScriptRunTest, AfterADecidedCheckTheEventPassRunsTheEventsOfTheBattlesEnd) {
  Start("win 301,,e1,,,,,0\nlost 300,,e9,,,,,0\narmy 0,npc000,1,1,2\nenemy 0,e1,8,8,0\n" + std::string(kPlaceBoth) +
        "event 3,1\n  if 101,won,,,,,,0\n  do 703,,herb,,,,\n"
        "event 4,1\n  if 102,lost,,,,,,0\n  do 703,,sword,,,,\n"
        "event 5,1\n  if 107,over,,,,,,0\n  do 900,,,,,,\n"
        "event 6,1\n  do 701,,e1,,,,\n");
  ASSERT_TRUE(Script().Run(3));
  // The first pass placed both sides, and removed e1 only after the end events were looked at.
  EXPECT_EQ(Scene().events[5].runs, 1);
  EXPECT_EQ(Scene().events[2].runs, 0);
  map_->nPhase = kPhaseRoundStart;
  ASSERT_TRUE(Script().Run(0));
  EXPECT_EQ(map_->nResult, 0);
  ASSERT_TRUE(Script().Run(3));
  EXPECT_EQ(Scene().events[2].runs, 1);
  EXPECT_EQ(Scene().events[3].runs, 0);
  EXPECT_EQ(Scene().events[4].runs, 1);
  EXPECT_EQ(HerbStack(), 1);
  EXPECT_EQ(map_->FindBagStack(fnGetStringId("sword")), -1);
}

TEST_F(ScriptRunTest, WithoutASceneEveryKindLogsAndFails) {
  Start("army 0,npc000,1,1,2\n");
  // A script for a map whose scene index the list does not hold.
  map_->sceneIndex = 5;
  SlgScript orphan(map_.get());
  EXPECT_EQ(orphan.GetScene(), nullptr);
  EXPECT_EQ(map_->pScript, &orphan);
  for (int32_t kind : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    const size_t before = LoggedStarting("scene is NULL in slgscript");
    EXPECT_FALSE(orphan.Run(kind));
    EXPECT_EQ(LoggedStarting("scene is NULL in slgscript"), before + 1);
  }
  // Without a map there is no scene either.
  SlgScript alone(nullptr);
  EXPECT_EQ(alone.GetScene(), nullptr);
  EXPECT_FALSE(alone.Run(3));
  // A kind outside 0-3 is refused when there is a scene too.
  EXPECT_FALSE(Script().Run(4));
  EXPECT_FALSE(Script().Run(-1));
}

TEST_F(ScriptRunTest, RemainingCountsOfOneZeroAndMinusOne) {
  Start("event 1,1\n  do 703,,herb,,,,\nevent 2,0\n  do 703,,herb,,,,\nevent 3,-1\n  do 703,,herb,,,,\n");
  for (int pass = 0; pass < 3; ++pass) ASSERT_TRUE(Script().Run(3));
  struct Want {
    int32_t remaining, runs;
  };
  const Want want[] = {{0, 1}, {0, 0}, {-1, 3}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Scene().events[i].remaining, want[i].remaining);
    EXPECT_EQ(Scene().events[i].runs, want[i].runs);
  }
  EXPECT_EQ(HerbStack(), 4);
}

TEST_F(ScriptRunTest, AFailedEventKeepsItsCountersAndIsTriedAgain) {
  // 701 of a unit not on the map, 705 of a keyword no event knows, 700 of a side outside -1..3.
  Start(
      "event 1,1\n  do 701,,e2,,,,\n"
      "event 2,2\n  do 705,,npc000,LEVEL,5,,\n"
      "event 3,1\n  do 700,,e3,4,2,2,0\n"
      "event 4,1\n  do 700,,npc000,1,1,1,2\n");
  ASSERT_TRUE(Script().Run(3));
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Scene().events[i].runs, 0);
    EXPECT_EQ(Scene().events[i].remaining, i == 1 ? 2 : 1);
  }
  EXPECT_EQ(Scene().events[3].runs, 1);
  // Once e2 stands on the map, the next pass removes it.
  ASSERT_TRUE(Run(700, {"e2", "0", "5", "5", "0"}));
  ASSERT_NE(Unit("e2"), nullptr);
  ASSERT_TRUE(Script().Run(3));
  EXPECT_EQ(Unit("e2"), nullptr);
  EXPECT_EQ(Scene().events[0].runs, 1);
  EXPECT_EQ(Scene().events[0].remaining, 0);
  EXPECT_EQ(Scene().events[1].runs, 0);
}

TEST_F(ScriptRunTest, AnUnknownEventIsLoggedAndCountsAsRun) {
  Start("event 7,1\n  do 999,,,,,,\n");
  ASSERT_TRUE(Script().Run(3));
  ASSERT_TRUE(Script().Run(3));
  EXPECT_EQ(Scene().events[0].runs, 1);
  EXPECT_EQ(Scene().events[0].remaining, 0);
  // "不能处理该事件,事件编号:999" in GB2312, logged once.
  const std::string line =
      "\xB2\xBB\xC4\xDC\xB4\xA6\xC0\xED\xB8\xC3\xCA\xC2\xBC\xFE,\xCA\xC2\xBC\xFE\xB1\xE0\xBA\xC5:999";
  EXPECT_EQ(line, Gb("不能处理该事件,事件编号:999"));
  EXPECT_EQ(LoggedStarting(line), 1u);
  EXPECT_EQ(LogLines().back(), line);
}

TEST_F(ScriptRunTest, EventsSeeTheEffectsOfTheEventsBeforeThemInTheSamePass) {
  // Event 1 waits for e4, which event 2 places after it; event 3 waits for e3, placed before it.
  Start(
      "event 1,1\n  if 300,,e4,,,,,0\n  do 703,,herb,,,,\n"
      "event 2,1\n  do 700,,e4,0,6,6,0\n"
      "event 3,1\n  if 300,,e4,,,,,0\n  do 703,,herb,,,,\n");
  ASSERT_TRUE(Script().Run(3));
  EXPECT_EQ(Scene().events[0].runs, 0);
  EXPECT_EQ(Scene().events[1].runs, 1);
  EXPECT_EQ(Scene().events[2].runs, 1);
  ASSERT_TRUE(Script().Run(3));
  EXPECT_EQ(Scene().events[0].runs, 1);
  EXPECT_EQ(HerbStack(), 2);
}

TEST_F(ScriptRunTest, AnEventWithoutAnActionIsSkipped) {
  Start("event 1,-1\n  do 703,,herb,,,,\nevent 2,-1\n  do 703,,herb,,,,\n");
  Scene().events[0].action.reset();
  ASSERT_TRUE(Script().Run(3));
  EXPECT_EQ(Scene().events[0].runs, 0);
  EXPECT_EQ(Scene().events[0].remaining, -1);
  EXPECT_EQ(Scene().events[1].runs, 1);
  EXPECT_EQ(HerbStack(), 1);
}

TEST_F(ScriptRunTest, AViewEventsTickMayRunTheListAgainAndTheCountersStayWhole) {
  // At phase 2 the view event's Tick runs the end check, which finds no enemy and runs the list
  // again from inside the event: the view event, not counted yet, runs once more (its Tick at
  // phase 12 closes the battle), and each run is counted when its action returns, never below 0.
  Start(
      "win 204,,0,1,,,,0\nlost 300,,e9,,,,,0\narmy 0,npc000,1,1,2\n"
      "event 1,1\n  do 600,,1,,,,\n"
      "event 2,1\n  do 803,,400,300,,,\n"
      "event 3,-1\n  if 107,,,,,,,0\n  do 703,,herb,,,,\n");
  map_->nPhase = kPhaseRoundStart;
  ASSERT_TRUE(Script().Run(3));
  EXPECT_EQ(Scene().events[0].runs, 1);
  EXPECT_EQ(Scene().events[1].runs, 2);
  EXPECT_EQ(Scene().events[1].remaining, 0);
  EXPECT_EQ(Scene().events[2].runs, 0);
  EXPECT_EQ(map_->nResult, 0);
  EXPECT_EQ(map_->nPhase, kPhaseFinished);
  ASSERT_EQ(Map().prompts.size(), 1u);
  EXPECT_EQ(Map().prompts[0].text, Gb("~CFFFFFF战斗胜利"));
  EXPECT_EQ(Map().prompts[0].autoClose, 0);
  // Spent: the next pass leaves it.
  ASSERT_TRUE(Script().Run(3));
  EXPECT_EQ(Scene().events[1].runs, 2);
  EXPECT_EQ(Map().prompts.size(), 1u);
}

class ConditionListTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    Start("army 0,npc000,1,1,2\n" + std::string(kPlaceBoth));
    ASSERT_TRUE(Script().Run(3));
  }
  // A condition that holds (npc000 is on the map) or not (e9 is not), with its link.
  static std::unique_ptr<SceneCondition> Cond(bool holds, int32_t link) {
    return std::make_unique<SceneCondition>(Condition(300, {holds ? "npc000" : "e9"}, link));
  }
  bool Eval(const std::vector<std::pair<bool, int32_t>>& list) {
    std::vector<std::unique_ptr<SceneCondition>> conditions;
    for (const auto& [holds, link] : list) conditions.push_back(Cond(holds, link));
    return Script().EvalConditionList(conditions);
  }
};

TEST_F(ConditionListTest, OrThenAndIsEvaluatedLeftToRightWithoutPrecedence) {
  for (int bits = 0; bits < 8; ++bits) {
    const bool a = bits & 1, b = bits & 2, c = bits & 4;
    SCOPED_TRACE(bits);
    // A (link 1), B (link 0), C: (A or B) and C, where precedence would give A or (B and C).
    EXPECT_EQ(Eval({{a, 1}, {b, 0}, {c, 0}}), (a || b) && c);
    // A (link 0), B (link 1), C: (A and B) or C.
    EXPECT_EQ(Eval({{a, 0}, {b, 1}, {c, 0}}), (a && b) || c);
  }
}

TEST_F(ConditionListTest, ALinkOtherThanAndOrOrLeavesTheNextConditionOut) {
  for (int bits = 0; bits < 8; ++bits) {
    const bool a = bits & 1, b = bits & 2, c = bits & 4;
    SCOPED_TRACE(bits);
    EXPECT_EQ(Eval({{a, 2}, {b, 0}}), a);
    EXPECT_EQ(Eval({{a, -1}, {b, 1}}), a);
    EXPECT_EQ(Eval({{a, 1}, {b, 2}, {c, 0}}), a || b);
  }
  // The last condition's link is never used; an empty list holds.
  EXPECT_TRUE(Eval({{true, 1}}));
  EXPECT_FALSE(Eval({{false, 1}}));
  EXPECT_TRUE(Eval({}));
}

}  // namespace

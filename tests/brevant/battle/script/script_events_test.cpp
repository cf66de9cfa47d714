// The events that act on the map, its units, the bag and the view: 500 and 501, 600 and 601 on the
// scene's unit lists, 700 to 707 on one unit, the prompt 801 and the view events 803 and 806.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/name_list.h"
#include "script_world.h"

namespace {

// ghost is a name of the name list without a unit-table row; nobody is no name at all.
constexpr char kLists[] =
    "army 0,hero,1,1,2\narmy 1,mage,2,1,2\n"
    "enemy 0,e1,6,6,0\nenemy 1,ghost,6,7,0\nenemy 2,nobody,6,8,0\nenemy 3,e3,7,6,3\nenemy 4,e4,11,11,0\n"
    "frnd 0,npc001,3,3,2\n"
    "ntry 0,e5,9,2,1\nntry 1,e6,9,4,1\n";

class ScriptEventTest : public ScriptWorld {
 protected:
  void StartWith(const std::string& body, uint32_t w = 900, uint32_t h = 700, uint32_t rows = 12) {
    writer_.Id("ghost");
    Start(kLists + body, w, h, rows);
  }
  int32_t Stack(const char* item) const {
    const int32_t stack = map_->FindBagStack(fnGetStringId(item));
    return stack < 0 ? 0 : map_->lpBag[stack].nCount;
  }
  void CentreMouse() {
    Input("at 0 mouse move 400 300\n");
    fnFrameTick();
    ASSERT_EQ(nMouseX, 400);
  }
};

TEST_F(ScriptEventTest, TheBattleIsWonOrLostAtOnce) {
  StartWith("");
  map_->nPhase = kPhasePlayer;
  EXPECT_TRUE(Run(501));
  EXPECT_EQ(map_->nResult, 1);
  EXPECT_EQ(map_->nPhase, kPhaseBattleOver);
  map_->nPhase = kPhaseEnemy;
  EXPECT_TRUE(Run(500));
  EXPECT_EQ(map_->nResult, 0);
  EXPECT_EQ(map_->nPhase, kPhaseBattleOver);
}

TEST_F(ScriptEventTest, PlacingAListSkipsUnitsThatCannotBeAddedAndRemovesThoseOnRefusedCells) {
  StartWith("");
  const size_t begun = LoggedStarting("Load Npc Side B : ");
  const size_t ended = LoggedStarting("Load Npc Side E : ");
  EXPECT_TRUE(Run(600, {"0"}));
  // ghost has no unit row and nobody no name: skipped; e4's cell is rock: placed and taken off.
  EXPECT_EQ(map_->sideNpc[0].GetCount(), 2);
  ASSERT_NE(Unit("e1"), nullptr);
  ASSERT_NE(Unit("e3"), nullptr);
  EXPECT_EQ(Unit("e1")->nCellX, 6);
  EXPECT_EQ(Unit("e1")->nCellY, 6);
  EXPECT_EQ(Unit("e3")->nCellX, 7);
  EXPECT_EQ(Unit("e3")->pNpc->nFacing, 3);
  EXPECT_EQ(Unit("e3")->nSide, 0);
  EXPECT_EQ(Unit("e4"), nullptr);
  EXPECT_EQ(map_->allNpc.GetCount(), 2);
  EXPECT_EQ(map_->CellFlags(11, 11) & kCellOccupied, 0u);
  EXPECT_EQ(LoggedStarting("LSlgMap::MacNpcSetPos() failed : e4 set pos error"), 1u);
  EXPECT_EQ(LoggedStarting("Load Npc Side B : "), begun + 1);
  EXPECT_EQ(LoggedStarting("Load Npc Side E : "), ended + 1);
  // The list placed again: the units on the map are refused and stay where they stand.
  ASSERT_TRUE(Run(702, {"e1", "5", "5"}));
  EXPECT_TRUE(Run(600, {"0"}));
  EXPECT_EQ(map_->allNpc.GetCount(), 2);
  EXPECT_EQ(map_->sideNpc[0].GetCount(), 2);
  EXPECT_EQ(Unit("e1")->nCellX, 5);
  // Every list by its side.
  EXPECT_TRUE(Run(600, {"1"}));
  EXPECT_TRUE(Run(600, {"2"}));
  EXPECT_TRUE(Run(600, {"3"}));
  EXPECT_EQ(map_->sideNpc[1].GetCount(), 2);
  EXPECT_EQ(map_->sideNpc[2].GetCount(), 1);
  EXPECT_EQ(map_->sideNpc[3].GetCount(), 2);
  EXPECT_EQ(Unit("npc001")->nSide, 2);
  EXPECT_EQ(Unit("e6")->nSide, 3);
  // A list outside 0-3: the first time line, then false.
  const size_t before = LoggedStarting("Load Npc Side B : ");
  const size_t beforeEnd = LoggedStarting("Load Npc Side E : ");
  EXPECT_FALSE(Run(600, {"4"}));
  EXPECT_FALSE(Run(600, {"-1"}));
  EXPECT_EQ(LoggedStarting("Load Npc Side B : "), before + 2);
  EXPECT_EQ(LoggedStarting("Load Npc Side E : "), beforeEnd);
  EXPECT_EQ(map_->allNpc.GetCount(), 7);
}

TEST_F(ScriptEventTest, RemovingAListTakesOffItsUnitsAndForgetsTheSelectedOne) {
  StartWith("event 1,1\n  do 600,,0,,,,\nevent 2,1\n  do 600,,1,,,,\nevent 3,1\n  do 600,,3,,,,\n");
  ASSERT_TRUE(Script().Run(3));
  ASSERT_EQ(map_->allNpc.GetCount(), 6);
  map_->pCurUnit = Unit("e6");
  EXPECT_TRUE(Run(601, {"3"}));
  EXPECT_EQ(Unit("e5"), nullptr);
  EXPECT_EQ(Unit("e6"), nullptr);
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->sideNpc[3].GetCount(), 0);
  EXPECT_EQ(map_->CellFlags(9, 2) & kCellOccupied, 0u);
  EXPECT_EQ(map_->allNpc.GetCount(), 4);
  EXPECT_FALSE(Run(601, {"4"}));
  EXPECT_FALSE(Run(601, {"-1"}));
  EXPECT_EQ(map_->allNpc.GetCount(), 4);
  EXPECT_TRUE(Run(601, {"1"}));
  EXPECT_EQ(map_->sideNpc[1].GetCount(), 0);
  EXPECT_EQ(map_->sideNpc[0].GetCount(), 2);
}

TEST_F(ScriptEventTest, AddingOneUnitBySideWithTheIdlePoseForTheActingSide) {
  StartWith("");
  // A side outside -1..3 adds nothing.
  EXPECT_FALSE(Run(700, {"e1", "4", "2", "2", "0"}));
  EXPECT_FALSE(Run(700, {"e1", "-2", "2", "2", "0"}));
  EXPECT_EQ(map_->allNpc.GetCount(), 0);
  // Side -1: on the map, in no side's list.
  EXPECT_TRUE(Run(700, {"e1", "-1", "2", "2", "1"}));
  ASSERT_NE(Unit("e1"), nullptr);
  EXPECT_EQ(Unit("e1")->nCellX, 2);
  EXPECT_EQ(Unit("e1")->pNpc->nFacing, 1);
  for (const LList& side : map_->sideNpc) EXPECT_EQ(side.GetCount(), 0);
  // A unit already on the map is refused: false, and it stays where it is.
  EXPECT_FALSE(Run(700, {"e1", "0", "4", "4", "0"}));
  EXPECT_EQ(Unit("e1")->nCellX, 2);
  EXPECT_EQ(map_->allNpc.GetCount(), 1);
  // An unknown unit is refused.
  EXPECT_FALSE(Run(700, {"ghost", "0", "4", "4", "0"}));
  EXPECT_FALSE(Run(700, {"nobody", "0", "4", "4", "0"}));
  // A rock: placed, taken off again, logged; the event succeeds.
  EXPECT_TRUE(Run(700, {"e2", "0", "11", "11", "0"}));
  EXPECT_EQ(Unit("e2"), nullptr);
  EXPECT_EQ(LoggedStarting("LSlgMap::MacNpcSetPos() failed : e2 set pos error"), 1u);
  // The side that acts takes a new unit in its idle pose; another side's keeps its pose.
  map_->nActSide = 0;
  EXPECT_TRUE(Run(700, {"e3", "0", "5", "5", "0"}));
  ASSERT_NE(Unit("e3"), nullptr);
  EXPECT_EQ(Unit("e3")->pNpc->nAction, 1);
  EXPECT_TRUE(Run(700, {"e5", "1", "5", "6", "0"}));
  ASSERT_NE(Unit("e5"), nullptr);
  EXPECT_NE(Unit("e5")->pNpc->nAction, 1);
  EXPECT_EQ(Unit("e5")->nSide, 1);
  map_->nActSide = -1;
  EXPECT_TRUE(Run(700, {"e6", "-1", "5", "7", "0"}));
  EXPECT_NE(Unit("e6")->pNpc->nAction, 1);
}

TEST_F(ScriptEventTest, RemovingAndMovingOneUnit) {
  StartWith("event 1,1\n  do 600,,0,,,,\n");
  ASSERT_TRUE(Script().Run(3));
  EXPECT_FALSE(Run(701, {"e9"}));
  EXPECT_FALSE(Run(702, {"e9", "1", "1"}));
  // 702 keeps the facing; a refused cell changes nothing, and the event succeeds all the same.
  EXPECT_TRUE(Run(702, {"e3", "3", "4"}));
  EXPECT_EQ(Unit("e3")->nCellX, 3);
  EXPECT_EQ(Unit("e3")->nCellY, 4);
  EXPECT_EQ(Unit("e3")->pNpc->nFacing, 3);
  EXPECT_TRUE(Run(702, {"e3", "11", "11"}));
  EXPECT_TRUE(Run(702, {"e3", "6", "6"}));  // e1 stands there
  EXPECT_EQ(Unit("e3")->nCellX, 3);
  map_->pCurUnit = Unit("e1");
  EXPECT_TRUE(Run(701, {"e1"}));
  EXPECT_EQ(Unit("e1"), nullptr);
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->sideNpc[0].GetCount(), 1);
  EXPECT_FALSE(Run(701, {"e1"}));
}

TEST_F(ScriptEventTest, TheBagAttributesAndSkillsOfUnits) {
  StartWith("event 1,1\n  do 600,,1,,,,\n");
  ASSERT_TRUE(Script().Run(3));
  EXPECT_TRUE(Run(703, {"herb"}));
  EXPECT_TRUE(Run(703, {"herb"}));
  EXPECT_TRUE(Run(703, {"sword"}));
  EXPECT_TRUE(Run(703, {"nothing"}));
  EXPECT_EQ(Stack("herb"), 2);
  EXPECT_EQ(Stack("sword"), 1);
  EXPECT_EQ(map_->nBagCount, 2);
  EXPECT_TRUE(Run(704, {"herb"}));
  EXPECT_TRUE(Run(704, {"sword"}));
  EXPECT_TRUE(Run(704, {"sword"}));
  EXPECT_EQ(Stack("herb"), 1);
  EXPECT_EQ(map_->nBagCount, 1);

  // 705 by keyword, in any case, past the unit's own maxima (HP past MaxHP), the sum held in the
  // range of the field's kind (held_values.h): points and EXP 0 at least, points 99,999,999 and
  // stats 9,999,999 at most, never wrapped round 32 bits.
  NpcUnit& hero = *Unit("hero")->pNpc;
  struct Add {
    const char* keyword;
    const char* amount;
    int32_t* field;
    int32_t want;
  };
  // clang-format off
  const Add adds[] = {
      {"hp", "50", &hero.nHp, 150},       {"MaxHP", "5", &hero.nMaxHp, 105}, {"MP", "-60", &hero.nMp, 0},
      {"maxmp", "1", &hero.nMaxMp, 51},   {"At", "2", &hero.nAt, 16},        {"DEF", "1", &hero.nDf, 11},
      {"df", "1", &hero.nDf, 12},         {"mdf", "1", &hero.nMdf, 7},       {"mt", "2", &hero.nMdf, 9},
      {"exp", "-10", &hero.nExp, 0},      {"act", "3", &hero.nAct, 8},       {"LK", "4", &hero.nLk, 7},
      {"mx", "5", &hero.nMx, 9},          {"dfodds", "6", &hero.nDfOdds, 27}, {"MDFODDS", "7", &hero.nMdfOdds, 29},
      // A scene's large heal: 150 + 2,147,483,647 wraps to a negative HP in 32 bits.
      {"hp", "2147483647", &hero.nHp, 99999999},
      {"hp", "1", &hero.nHp, 99999999},
      {"HP", "-2147483648", &hero.nHp, 0},
      {"exp", "2147483647", &hero.nExp, 999999999},
      {"at", "2147483647", &hero.nAt, 9999999},
      {"at", "-2147483648", &hero.nAt, -9999999},
  };
  // clang-format on
  for (const Add& a : adds) {
    SCOPED_TRACE(a.keyword);
    EXPECT_TRUE(Run(705, {"hero", a.keyword, a.amount}));
    EXPECT_EQ(*a.field, a.want);
  }
  // LEVEL is no event keyword; an absent unit fails.
  EXPECT_FALSE(Run(705, {"hero", "level", "1"}));
  EXPECT_EQ(hero.nLevel, 3);
  EXPECT_FALSE(Run(705, {"hero", "gold", "1"}));
  EXPECT_FALSE(Run(705, {"e9", "hp", "1"}));

  EXPECT_TRUE(Run(706, {"hero", "fire"}));
  ASSERT_EQ(hero.nSkillCount, 2);
  EXPECT_EQ(hero.pSkills[1].nSkillId, fnGetStringId("fire"));
  EXPECT_TRUE(Run(707, {"hero", "slash"}));
  ASSERT_EQ(hero.nSkillCount, 1);
  EXPECT_EQ(hero.pSkills[0].nSkillId, fnGetStringId("fire"));
  EXPECT_FALSE(Run(706, {"e9", "fire"}));
  EXPECT_FALSE(Run(707, {"e9", "fire"}));
}

TEST_F(ScriptEventTest, ThePromptClosesByItself) {
  StartWith("");
  EXPECT_TRUE(Run(801, {Gb("援军到了！")}));
  ASSERT_EQ(Map().prompts.size(), 1u);
  EXPECT_EQ(Map().prompts[0].text, Gb("援军到了！"));
  EXPECT_EQ(Map().prompts[0].autoClose, 1);
}

TEST_F(ScriptEventTest, EventsThatDoNothing) {
  StartWith("");
  for (int32_t n : {900, 901}) {
    EXPECT_TRUE(Run(n, {"e1", "1", "1"}));
    EXPECT_EQ(map_->allNpc.GetCount(), 0);
  }
  EXPECT_TRUE(Map().prompts.empty());
}

TEST_F(ScriptEventTest, CentringTheViewOnAPointStopsOnePixelShortOfTheFarEdge) {
  struct Case {
    uint32_t w, h;
    const char* x;
    const char* y;
    int32_t left, top;
  };
  const Case cases[] = {
      {900, 700, "420", "330", 20, 30},
      {900, 700, "100", "100", 0, 0},
      {900, 700, "499", "399", 99, 99},
      {900, 700, "500", "400", 99, 99},
      {900, 700, "2000", "2000", 99, 99},
      {900, 700, "-5000", "x", 0, 0},
      // A map smaller than the screen stays at 0 however far the point lies.
      {640, 480, "1000", "1000", 0, 0},
      {640, 480, "0", "0", 0, 0},
      {800, 600, "900", "700", 0, 0},
      {900, 700, "-2147483648", "2147483647", 0, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " " + c.x + " " + c.y);
    StartWith("", c.w, c.h);
    CentreMouse();
    map_->nPhase = kPhaseFinished;
    map_->nDirtyCount = 0;
    EXPECT_TRUE(Run(803, {c.x, c.y}));
    EXPECT_EQ(map_->grid.scrollX, c.left);
    EXPECT_EQ(map_->grid.scrollY, c.top);
  }
}

TEST_F(ScriptEventTest, CentringTheViewOnAUnitOfAScrolledView) {
  StartWith("event 1,1\n  do 600,,1,,,,\n", 2000, 1500, 40);
  ASSERT_TRUE(Script().Run(3));
  // Placed while the view stands at (100, 50): hero's cell (10, 20) has its centre at world
  // (10 x 64 + 32, 20 x 32 / 2) = (672, 320), on the screen at (572, 270).
  map_->grid.scrollX = 100;
  map_->grid.scrollY = 50;
  ASSERT_TRUE(Run(702, {"hero", "10", "20"}));
  ASSERT_EQ(Unit("hero")->nScreenX, 572);
  ASSERT_EQ(Unit("hero")->nScreenY, 270);
  EXPECT_TRUE(Run(806, {"hero"}));
  EXPECT_EQ(map_->grid.scrollX, 272);
  EXPECT_EQ(map_->grid.scrollY, 20);
  // An absent unit moves nothing.
  EXPECT_TRUE(Run(806, {"e9"}));
  EXPECT_EQ(map_->grid.scrollX, 272);
  EXPECT_EQ(map_->grid.scrollY, 20);
}

TEST_F(ScriptEventTest, CentringOnAUnitOfASmallMapKeepsTheViewAtZero) {
  StartWith("event 1,1\n  do 600,,1,,,,\n", 640, 480);
  ASSERT_TRUE(Script().Run(3));
  ASSERT_TRUE(Run(702, {"hero", "9", "11"}));
  EXPECT_TRUE(Run(806, {"hero"}));
  EXPECT_EQ(map_->grid.scrollX, 0);
  EXPECT_EQ(map_->grid.scrollY, 0);
}

}  // namespace

// The unit: a click selects a unit and another walks it to a marked cell, a click on it opens its
// command menu where it stands, Escape and the right button put a walking unit back, the command
// menu's keys, D for the next unit, and a walk played to its end.
#include <algorithm>
#include <string>
#include <vector>

#include "commands_world.h"

namespace commands_test {
namespace {

TEST_F(Commands, TheRightButtonBacksOutOfTheSelection) {
  ExpectBackOuts({
      {kActionIdle, kActionSystemBar, &LSlgMap::pSystemBar, nullptr, false},
      {kActionUnitSelected, kActionSystemBar, &LSlgMap::pSystemBar, nullptr, true},
  });
}

TEST_F(Commands, TheRightButtonOnlyRedrawsInTheExecutorsSteps) {
  ExpectBackOuts({
      {kActionSkillCast, kActionSkillCast, nullptr, nullptr, false},
      {kActionEnded, kActionEnded, nullptr, nullptr, false},
  });
}

TEST_F(Commands, AClickSelectsAUnitAndAnotherWalksItToAMarkedCell) {
  Start();
  ClickCell(6, 6);  // an ally: not the acting side
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->nActionState, kActionIdle);
  ClickAt(700, 100);  // beyond the grid
  EXPECT_EQ(map_->nActionState, kActionIdle);

  SelectMover();
  EXPECT_EQ(Marked(), 12);  // ACT 1 and 1 more from the equipment: 4 + 8 cells
  // Another player unit that has not acted takes over; an acted one does not.
  Unit('2')->bActed = 1;
  ClickUnit('2');
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  ClickUnit('1');
  EXPECT_EQ(map_->pCurUnit, Unit('1'));
  EXPECT_EQ(map_->nActionState, kActionUnitSelected);
  ClickUnit('@');
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  EXPECT_EQ(map_->nActionState, kActionUnitSelected);

  // (4, 5) lies two steps away: down-right (4, 4), then down-right (4, 5).
  ASSERT_NE(map_->CellFlags(4, 5) & kCellMarked, 0u);
  ASSERT_EQ(map_->CellNpc(4, 5) >> 8, 2);
  ClickCell(4, 5);
  EXPECT_EQ(map_->nActionState, kActionWalking);
  EXPECT_EQ(map_->bNotMoved, 0);
  EXPECT_EQ(map_->nSavedCellX, 3);
  EXPECT_EQ(map_->nSavedCellY, 3);
  EXPECT_EQ(Marked(), 0);
  ASSERT_EQ(map_->nPathCount, 3);
  EXPECT_EQ((std::vector<int32_t>{map_->aPath[0].x, map_->aPath[0].y, map_->aPath[2].x, map_->aPath[2].y}),
            (std::vector<int32_t>{3, 3, 4, 5}));
}

TEST_F(Commands, AClickOnTheSelectedUnitOpensItsCommandMenuWhereItStands) {
  Start();
  SelectMover();
  ClickUnit('@');
  EXPECT_EQ(map_->nActionState, kActionCommandMenu);
  EXPECT_EQ(map_->bNotMoved, 1);
  EXPECT_EQ(Marked(), 0);
  const LPanel* menu = map_->pCommandMenu;
  EXPECT_TRUE(menu->IsVisible());
  // Beside the unit: centred on its x, clamped to the screen.
  EXPECT_EQ(menu->GetX(), std::max(0, Unit('@')->nScreenX - menu->GetW() / 2));
  EXPECT_GE(menu->GetY(), 0);
  EXPECT_LE(menu->GetY() + menu->GetH(), 600);
}

TEST_F(Commands, EscapeWhileWalkingPutsTheUnitBackAndShowsItsRangeAgain) {
  Start();
  SelectMover();
  SlgUnit* mover = Unit('@');
  mover->pNpc->nFacing = 2;
  ClickCell(4, 5);
  ASSERT_EQ(map_->nActionState, kActionWalking);
  // Half-way: the walker's first steps and its first cell.
  EXPECT_EQ(map_->MoveStep(mover, 12, 2), 1);
  EXPECT_EQ(map_->MoveStep(mover, 12, 2), 2);
  ASSERT_TRUE(map_->MacNpcSetPos(mover->npcAliasNo, 4, 4, 1));
  Key("0x01");
  ExpectMoverPutBack(2, 4, 4);
  // The next walk starts afresh.
  EXPECT_EQ(map_->MoveStep(mover, 12, 2), 1);
}

TEST_F(Commands, EscapeBeforeTheFirstCellPutsTheSpriteBackOnTheCellCentre) {
  // The walk backed out while the sprite is between its cell and the next, the unit still on its
  // own cell with its own facing: Escape, and then a right click, bring the sprite back.
  Start();
  SelectMover();
  SlgUnit* mover = Unit('@');
  int32_t cx = 0;
  int32_t cy = 0;
  Point(3, 3, &cx, &cy);
  ASSERT_EQ(mover->nScreenX, cx);
  ASSERT_EQ(mover->nScreenY, cy);
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "right click");
    ClickCell(4, 5);
    ASSERT_EQ(map_->nActionState, kActionWalking);
    ASSERT_EQ(mover->pNpc->nFacing, map_->nSavedFacing);
    EXPECT_EQ(map_->MoveStep(mover, 12, 2), 1);
    EXPECT_EQ(map_->MoveStep(mover, 12, 2), 2);
    ASSERT_NE(mover->nScreenX, cx);
    if (escape) {
      Key("0x01");
    } else {
      ClickAt(cx, cy, "right");
    }
    ExpectMoverPutBack(map_->nSavedFacing, 4, 5);
  }
  // The next walk starts afresh from the centre.
  EXPECT_EQ(map_->MoveStep(mover, 12, 2), 1);
}

// The command menu after a walk (state 9) backs out as a walk does: Escape or the right button
// takes the unit off the cell it walked to and puts it back on the cell and with the facing it
// had, frame 0 and idle, its move range shown again (state 7), rather than opening the system bar.
TEST_F(Commands, EscapeOrTheRightButtonInTheCommandMenuAfterAWalkPutsTheUnitBack) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "right click");
    TearDown();
    SetUp();
    Start();
    SelectMover();
    SlgUnit* mover = Unit('@');
    mover->pNpc->nFacing = 2;
    WalkMover(4, 5);
    ASSERT_EQ(map_->nActionState, kActionCommandMenu);
    ASSERT_EQ(mover->nCellX, 4);
    ASSERT_EQ(mover->nCellY, 5);
    map_->pSystemBar->SetVisible(false);
    map_->nDirtyCount = 0;
    if (escape) {
      Key("0x01");
    } else {
      ClickAt(300, 20, "right");
    }
    ExpectMoverPutBack(2, 4, 5);
    EXPECT_FALSE(map_->pSystemBar->IsVisible());
    EXPECT_TRUE(WholeScreenDirty());
  }
}

TEST_F(Commands, TheCommandMenusKeysFromTheSelectedUnit) {
  struct Case {
    const char* scan;
    bool walked;  // the unit came to its menu by walking
    int32_t state;
    LPanel* LSlgMap::*shown;
    std::string prompt;
    uint8_t rested;
  };
  const Case cases[] = {
      {"0x1E", false, kActionAttackTarget, nullptr, "", 0},            // A hit
      {"0x1F", false, kActionSkillList, &LSlgMap::pSkillList, "", 0},  // S skill
      {"0x11", false, kActionItemList, &LSlgMap::pItemList, "", 0},    // W prop
      {"0x21", false, kActionEnded, nullptr, "", 0},                   // F search
      {"0x13", false, kActionEnded, nullptr, "", 1},                   // R rest where it stood
      {"0x13", true, kActionEnded, nullptr, "", 0},                    // R rest after a walk
      {"0x22", true, kActionCommandMenu, nullptr, kMoved, 0},          // G after a walk
      {"0x22", false, kActionCommandMenu, nullptr, kNoPartner, 0},     // G without close-up places or partners
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scan) + (c.walked ? " walked" : ""));
    TearDown();
    SetUp();
    Start();
    SelectMover();
    if (c.walked) {
      map_->bNotMoved = 0;
      map_->nActionState = kActionCommandMenu;
    }
    Key(c.scan);
    EXPECT_EQ(map_->nActionState, c.state);
    EXPECT_EQ(map_->bNotMoved, c.walked ? 0 : 1);
    if (!c.walked) {
      EXPECT_EQ(map_->nSavedCellX, 3);
      EXPECT_EQ(map_->nSavedCellY, 3);
    }
    if (c.shown != nullptr) {
      EXPECT_TRUE((map_.get()->*c.shown)->IsVisible());
    }
    EXPECT_EQ(Prompt(), c.prompt);
    EXPECT_EQ(Unit('@')->bRested, c.rested);
  }
}

TEST_F(Commands, DSelectsTheNextUnitThatHasNotActedAndWraps) {
  Start();
  SelectMover();
  Unit('1')->bActed = 1;
  Key("0x20");  // D
  EXPECT_EQ(map_->pCurUnit, Unit('2'));
  EXPECT_EQ(map_->nActionState, kActionUnitSelected);
  Key("0x20");
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  EXPECT_EQ(Marked(), 12);
  // Z opens the status bar, Space in state 7 keeps the view within its limits.
  Key("0x39");
  EXPECT_EQ(map_->grid.scrollX, 0);
  EXPECT_EQ(map_->grid.scrollY, 0);
  Key("0x2C");
  EXPECT_EQ(map_->nActionState, kActionStatusBar);
  EXPECT_TRUE(map_->pStatusBar->IsVisible());
}

TEST_F(Commands, AUnitWalkedByClicksReachesItsCellAndTheTurnEnds) {
  Start();
  SelectMover();
  WalkMover(4, 5);
  ASSERT_EQ(map_->nActionState, kActionCommandMenu);
  SlgUnit* hero = Unit('@');
  EXPECT_EQ(hero->nCellX, 4);
  EXPECT_EQ(hero->nCellY, 5);
  EXPECT_EQ(map_->bNotMoved, 0);
  // Rest after the walk: no rested byte; the action ends and the next idle unit is chosen.
  Key("0x13");
  EXPECT_EQ(map_->nActionState, kActionEnded);
  EXPECT_EQ(hero->bRested, 0);
  for (int frame = 0; frame < 5 && map_->nActionState != kActionUnitSelected; ++frame) map_->Tick();
  EXPECT_EQ(hero->bActed, 1);
  ASSERT_EQ(map_->nActionState, kActionUnitSelected);
  EXPECT_NE(map_->pCurUnit, hero);
  // End turn from the system bar: the player's phase ends.
  Key("0x12");
  EXPECT_EQ(map_->nPhase, kPhasePlayerEnd);
  map_->Tick();
  EXPECT_EQ(map_->nPhase, kPhaseAlliedStart);  // the ally's phase comes next
}

}  // namespace
}  // namespace commands_test

// The player's commands through scripted input: mouse moves, presses and releases and key presses
// go through the battle window procedure and the driver's player-phase routing to the handlers,
// at points taken from the grid functions. Selection and walking, the back-out table, the bars'
// numbered commands, the command menu's keys, the refusals with their prompts' GB2312 bytes, the
// keyboard scroll, hover information, the settings sliders and the small map.
#include <algorithm>
#include <string>
#include <vector>

#include "../phases/battle_world.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/message_list.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/pixels.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/engine/text.h"
#include "platform/backend.h"
#include "platform/sound.h"
#include "tools/font/font_builder.h"

namespace {

// npc000 at (3, 3) with room for a range of two steps; npc001 and npc002 to its right, an enemy
// and an ally below.
const char kField[] =
    " . . . . . . . .\n"
    ". . . . . . . .\n"
    " . . . . . . . .\n"
    ". . . @ . . 1 .\n"
    " . . . . . . . .\n"
    ". . . . . . 2 .\n"
    " . . a . . x . .\n"
    ". . . . . . . .\n";

// The prompts in GB2312.
const std::string kNoHp = "HP\xd6\xb5\xb2\xbb\xb9\xbb";
const std::string kNoMp = "MP\xd6\xb5\xb2\xbb\xb9\xbb";
const std::string kNoSp = "SP\xd6\xb5\xb2\xbb\xb9\xbb";
const std::string kOwnSide = "~CFFFFFF\xb2\xbb\xc4\xdc~CFF0000\xb9\xa5\xbb\xf7~CFFFFFF\xd7\xd4\xbc\xba\xc8\xcb";
const std::string kMoved = "~CFFFFFF\xd0\xd0\xb6\xaf\xba\xf3\xce\xde\xb7\xa8\xba\xcf\xbb\xf7";
const std::string kNoPartner =
    "~CFFFFFF\xd5\xd2\xb2\xbb\xb5\xbd\xbf\xc9\xd2\xd4\xba\xcf\xbb\xf7\xb5\xc4\xb6\xd4\xcf\xf3";

class MapInput : public SlgInputTarget {
 public:
  explicit MapInput(LSlgMap* map) : map_(map) {}
  void OnMouseMove(int32_t x, int32_t y) override { map_->OnMouseMove(x, y); }
  void OnLButtonDown(int32_t x, int32_t y) override { map_->OnLButtonDown(x, y); }
  void OnLButtonUp(int32_t x, int32_t y) override { map_->OnLButtonUp(x, y); }
  void OnLButtonDblClk(int32_t x, int32_t y) override { map_->OnLButtonDblClk(x, y); }
  void OnRButtonDown(int32_t x, int32_t y) override { map_->OnRButtonDown(x, y); }
  void OnRButtonUp(int32_t x, int32_t y) override { map_->OnRButtonUp(x, y); }
  void OnKey(int32_t key) override { map_->OnKey(key); }

 private:
  LSlgMap* map_;
};

class Commands : public BattleWorld {
 protected:
  void Start(const std::string& grid = kField, uint32_t pictureW = 1000, uint32_t pictureH = 900,
             const std::vector<std::string>& texts = {}) {
    Load(grid, texts, pictureW, pictureH);
    GivePanels();
    map_->pSmallMap->SetVisible(false);
    input_ = std::make_unique<MapInput>(map_.get());
    g_nSlgLastMouseX = g_nSlgLastMouseY = 0;
    map_->nPhase = 3;
    map_->nActSide = 1;
    map_->nActionState = 6;
    for (char c : std::string("@12")) {
      if (SlgUnit* u = Unit(c)) {
        u->pNpc->nAct = 1;
        u->pNpc->aBonus[kBonusAct] = 1;  // two steps
      }
    }
  }
  // The driver's player-phase passes for `ms` virtual milliseconds.
  void Run(uint64_t ms) {
    const uint64_t end = Now() + ms;
    while (Now() < end) {
      fnFrameTick();
      fnSlgPollKey();
      fnSlgRoutePlayerInput(*input_, nMouseX, nMouseY, g_cSlgKey);
    }
  }
  void ClickAt(int32_t x, int32_t y, const char* button = "left") {
    const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    Script("at 1 mouse move" + at + "at 3 mouse " + button + " down" + at + "at 30 mouse " + button + " up" + at);
    Run(60);
  }
  void ClickCell(int32_t cx, int32_t cy, const char* button = "left") {
    int32_t x = 0;
    int32_t y = 0;
    Point(cx, cy, &x, &y);
    ClickAt(x, y, button);
  }
  void ClickUnit(char c) { ClickCell(Unit(c)->nCellX, Unit(c)->nCellY); }
  void ClickWidget(const LWidget* w) { ClickAt(w->GetX() + w->GetW() / 2, w->GetY() + w->GetH() / 2); }
  void MoveTo(int32_t x, int32_t y) {
    Script("at 1 mouse move " + std::to_string(x) + " " + std::to_string(y) + "\n");
    Run(20);
  }
  void Key(const std::string& scan) {
    Script("at 1 key press " + scan + "\n");
    Run(40);
  }
  int32_t Marked() const {
    int32_t n = 0;
    for (int32_t y = 0; y < map_->grid.nRows; ++y)
      for (int32_t x = 0; x < map_->grid.nColumns; ++x) n += (map_->CellFlags(x, y) & kCellMarked) != 0;
    return n;
  }
  std::string Prompt() const { return map_->pPromptBar->GetText(); }
  bool WholeScreenDirty() const {
    for (int32_t i = 0; i < map_->nDirtyCount; ++i) {
      const SlgDirtyRect& r = map_->dirtyList[static_cast<size_t>(i)];
      if (r.x1 == 0 && r.y1 == 0 && r.x2 == 800 && r.y2 == 600 && r.nLayers == 0xFF) return true;
    }
    return false;
  }
  // npc000 selected in state 7 with its range shown.
  void SelectMover() {
    ClickUnit('@');
    ASSERT_EQ(map_->nActionState, 7);
    ASSERT_EQ(map_->pCurUnit, Unit('@'));
  }

  // npc000 and npc001 strike together when npc001 stands one step down-right of npc000; the enemy
  // stands one step up-left of it; npc000's attack reaches both cells. The scene gives `coors`.
  void StartDblhit(const std::string& coors) {
    const std::string pattern = "(1,0)";
    std::string error;
    ASSERT_TRUE(writer_.AddRow(battle_data::Table::kDblhit,
                               "{npc000}, {npc001}, " + std::to_string(writer_.Id(pattern)), &error))
        << error;
    Start(
        " . . . . . .\n"
        ". . . . . .\n"
        " . . a . . .\n"
        ". . . @ . .\n"
        " . . . 1 . .\n"
        ". . . . . .\n",
        1000, 900, {pattern, "(-1,0)(1,0)"});
    UseScene("lost 102,,,,,,,0\nwin 102,,,,,,,0\n", coors);
    Unit('@')->pNpc->nText1 = Id("(-1,0)(1,0)");
  }

  std::unique_ptr<MapInput> input_;
};

TEST_F(Commands, AClickSelectsAUnitAndAnotherWalksItToAMarkedCell) {
  Start();
  ClickCell(6, 6);  // an ally: not the acting side
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->nActionState, 6);
  ClickAt(700, 100);  // beyond the grid
  EXPECT_EQ(map_->nActionState, 6);

  SelectMover();
  EXPECT_EQ(Marked(), 12);  // ACT 1 and 1 more from the equipment: 4 + 8 cells
  // Another player unit that has not acted takes over; an acted one does not.
  Unit('2')->bActed = 1;
  ClickUnit('2');
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  ClickUnit('1');
  EXPECT_EQ(map_->pCurUnit, Unit('1'));
  EXPECT_EQ(map_->nActionState, 7);
  ClickUnit('@');
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  EXPECT_EQ(map_->nActionState, 7);

  // (4, 5) lies two steps away: down-right (4, 4), then down-right (4, 5).
  ASSERT_NE(map_->CellFlags(4, 5) & kCellMarked, 0u);
  ASSERT_EQ(map_->CellNpc(4, 5) >> 8, 2);
  ClickCell(4, 5);
  EXPECT_EQ(map_->nActionState, 8);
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
  EXPECT_EQ(map_->nActionState, 9);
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
  ASSERT_EQ(map_->nActionState, 8);
  // Half-way: the walker's first steps and its first cell.
  EXPECT_EQ(map_->MoveStep(mover, 12, 2), 1);
  EXPECT_EQ(map_->MoveStep(mover, 12, 2), 2);
  ASSERT_TRUE(map_->MacNpcSetPos(mover->npcAliasNo, 4, 4, 1));
  Key("0x01");
  EXPECT_EQ(map_->nActionState, 7);
  EXPECT_EQ(mover->nCellX, 3);
  EXPECT_EQ(mover->nCellY, 3);
  EXPECT_EQ(mover->pNpc->nFacing, 2);
  EXPECT_EQ(mover->pNpc->nFrame, 0);
  EXPECT_EQ(mover->pNpc->nAction, 1);  // idle
  EXPECT_EQ(map_->CellFlags(4, 4) & kCellOccupied, 0u);
  EXPECT_EQ(map_->CellNpc(4, 4) & 0xFF, 0xFF);
  EXPECT_NE(map_->CellFlags(3, 3) & kCellOccupied, 0u);
  EXPECT_EQ(map_->CellNpc(3, 3) & 0xFF, mover->nRosterIndex);
  EXPECT_EQ(Marked(), 12);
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
    ASSERT_EQ(map_->nActionState, 8);
    ASSERT_EQ(mover->pNpc->nFacing, map_->nSavedFacing);
    EXPECT_EQ(map_->MoveStep(mover, 12, 2), 1);
    EXPECT_EQ(map_->MoveStep(mover, 12, 2), 2);
    ASSERT_NE(mover->nScreenX, cx);
    if (escape) {
      Key("0x01");
    } else {
      ClickAt(cx, cy, "right");
    }
    EXPECT_EQ(map_->nActionState, 7);
    EXPECT_EQ(mover->nCellX, 3);
    EXPECT_EQ(mover->nCellY, 3);
    EXPECT_EQ(mover->nScreenX, cx);
    EXPECT_EQ(mover->nScreenY, cy);
    EXPECT_EQ(mover->pNpc->nScreenX, cx);
    EXPECT_EQ(mover->pNpc->nScreenY, cy);
    EXPECT_EQ(mover->pNpc->nFrame, 0);
    EXPECT_EQ(mover->pNpc->nAction, 1);
    EXPECT_NE(map_->CellFlags(3, 3) & kCellOccupied, 0u);
    EXPECT_EQ(map_->CellNpc(3, 3) & 0xFF, mover->nRosterIndex);
    EXPECT_EQ(Marked(), 12);
  }
  // The next walk starts afresh from the centre.
  EXPECT_EQ(map_->MoveStep(mover, 12, 2), 1);
}

TEST_F(Commands, TheRightButtonBacksOutOneStep) {
  struct Case {
    int32_t from;
    int32_t to;
    LPanel* LSlgMap::*shown;   // shown afterwards (null: none checked)
    LPanel* LSlgMap::*hidden;  // hidden afterwards
    bool marksCleared;
  };
  const Case cases[] = {
      {1, 7, nullptr, &LSlgMap::pSystemBar, false},
      {2, 1, &LSlgMap::pSystemBar, &LSlgMap::pStatusBar, false},
      {3, 1, &LSlgMap::pSystemBar, &LSlgMap::pOkCancelBar, false},
      {4, 1, &LSlgMap::pSystemBar, &LSlgMap::pWinLoseBar, false},
      {5, 1, &LSlgMap::pSystemBar, &LSlgMap::pSettingsBar, false},
      {6, 1, &LSlgMap::pSystemBar, nullptr, false},
      {7, 1, &LSlgMap::pSystemBar, nullptr, true},
      {10, 9, nullptr, &LSlgMap::pSkillList, false},
      {11, 10, &LSlgMap::pSkillList, nullptr, true},
      {19, 9, nullptr, &LSlgMap::pItemList, false},
      {20, 19, &LSlgMap::pItemList, nullptr, true},
      {28, 9, nullptr, nullptr, true},
      {37, 9, nullptr, nullptr, true},
      {38, 37, nullptr, nullptr, true},  // marked again: no partners here
      {12, 12, nullptr, nullptr, false},
      {46, 46, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    TearDown();
    SetUp();
    Start();
    SelectMover();
    for (LPanel* LSlgMap::*p :
         {&LSlgMap::pSystemBar, &LSlgMap::pStatusBar, &LSlgMap::pOkCancelBar, &LSlgMap::pWinLoseBar,
          &LSlgMap::pSettingsBar, &LSlgMap::pSkillList, &LSlgMap::pItemList}) {
      (map_.get()->*p)->SetVisible(c.shown != p);
    }
    map_->CellFlags(0, 0) |= kCellMarked;
    map_->nActionState = c.from;
    map_->nDirtyCount = 0;
    ClickAt(300, 20, "right");
    EXPECT_EQ(map_->nActionState, c.to);
    if (c.shown != nullptr) {
      EXPECT_TRUE((map_.get()->*c.shown)->IsVisible());
    }
    if (c.hidden != nullptr) {
      EXPECT_FALSE((map_.get()->*c.hidden)->IsVisible());
    }
    EXPECT_EQ((map_->CellFlags(0, 0) & kCellMarked) == 0, c.marksCleared || c.from == 1);
    EXPECT_TRUE(WholeScreenDirty());
    if (c.to == 9) {
      EXPECT_TRUE(map_->pCommandMenu->IsVisible());
    }
  }
}

TEST_F(Commands, TheSystemBarsBackOutFindsTheNextUnitOrStaysIdle) {
  Start();
  // The selected unit comes back with its range.
  map_->pCurUnit = Unit('@');
  map_->nActionState = 1;
  map_->pSystemBar->SetVisible(true);
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, 7);
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  EXPECT_EQ(Marked(), 12);
  EXPECT_FALSE(map_->pSystemBar->IsVisible());
  // Without one, the first player unit (in the order they were added) that has not acted.
  map_->pCurUnit = nullptr;
  Unit('1')->bActed = 1;
  map_->nActionState = 1;
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, 7);
  EXPECT_EQ(map_->pCurUnit, Unit('2'));
  // A selected unit that has acted is passed over too: it never gets a second move.
  Unit('2')->bActed = 1;
  map_->nActionState = 1;
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, 7);
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  // Nobody left: the state stays idle.
  map_->pCurUnit = nullptr;
  map_->SetSideActed(1, 1);
  map_->nActionState = 1;
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, 6);
  EXPECT_EQ(map_->pCurUnit, nullptr);
}

TEST_F(Commands, TheSystemBarsButtonsRunTheirCommands) {
  Start();
  LPanel* bar = map_->pSystemBar;
  auto open = [&] {
    map_->nActionState = 1;
    bar->SetVisible(true);
  };
  // 1: the win and lose conditions.
  open();
  ClickWidget(bar->GetChild(1));
  EXPECT_EQ(map_->nActionState, 4);
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_TRUE(map_->pWinLoseBar->IsVisible());
  EXPECT_EQ(ChildOf<LTextArea>(map_->pWinLoseBar, 0)->GetText().rfind("Error:\n", 0), 0u);
  // 2: the small map on and off.
  open();
  ClickWidget(bar->GetChild(2));
  EXPECT_TRUE(map_->pSmallMap->IsVisible());
  ClickWidget(bar->GetChild(2));
  EXPECT_FALSE(map_->pSmallMap->IsVisible());
  EXPECT_EQ(map_->nActionState, 1);
  // 3: the status of the first player unit; paging wraps at both ends.
  ClickWidget(bar->GetChild(3));
  EXPECT_EQ(map_->nActionState, 2);
  EXPECT_TRUE(map_->pStatusBar->IsVisible());
  EXPECT_EQ(map_->nPathHead, 0);
  EXPECT_EQ(ChildOf<LTextArea>(map_->pStatusBar, 2)->GetText().rfind("LEVEL: 1\n", 0), 0u);
  map_->DoCommand(0);
  EXPECT_EQ(map_->nPathHead, 2);
  map_->DoCommand(1);
  EXPECT_EQ(map_->nPathHead, 0);
  map_->DoCommand(1);
  EXPECT_EQ(map_->nPathHead, 1);
  // 4: the settings with the sliders at the settings' values.
  open();
  g_nSlgPace = 60;
  ClickWidget(bar->GetChild(4));
  EXPECT_EQ(map_->nActionState, 5);
  EXPECT_TRUE(map_->pSettingsBar->IsVisible());
  EXPECT_EQ(ChildOf<LSlider>(map_->pSettingsBar, 0)->GetValue(), 60);
  // 5: quit asks first; cancel goes back to the system bar, OK ends the battle.
  open();
  ClickWidget(bar->GetChild(5));
  EXPECT_EQ(map_->nActionState, 3);
  EXPECT_TRUE(map_->pOkCancelBar->IsVisible());
  ClickWidget(map_->pOkCancelBar->GetChild(1));
  EXPECT_EQ(map_->nActionState, 1);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_FALSE(map_->pOkCancelBar->IsVisible());
  ClickWidget(bar->GetChild(5));
  ClickWidget(map_->pOkCancelBar->GetChild(0));
  EXPECT_EQ(map_->nResult, 3);
  EXPECT_EQ(map_->nPhase, 12);
  EXPECT_FALSE(map_->pOkCancelBar->IsVisible());
}

TEST_F(Commands, EndTurnGivesSpOnlyToUnitsThatHadNotActed) {
  Start();
  SelectMover();
  Unit('1')->bActed = 1;
  for (char c : std::string("@12")) Unit(c)->pNpc->nSp = 0;
  Key("0x12");  // E
  EXPECT_EQ(map_->nPhase, 4);
  EXPECT_EQ(map_->nActionState, 1);
  for (char c : std::string("@2")) {
    EXPECT_GE(Unit(c)->pNpc->nSp, 10) << c;  // 10 to 14 for a unit that did not rest
    EXPECT_LE(Unit(c)->pNpc->nSp, 14) << c;
  }
  EXPECT_EQ(Unit('1')->pNpc->nSp, 0);
  for (char c : std::string("@12")) {
    EXPECT_EQ(Unit(c)->bActed, 1) << c;
    EXPECT_EQ(Unit(c)->pNpc->nAction, 2) << c;  // done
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
      {"0x1E", false, 28, nullptr, "", 0},               // A hit
      {"0x1F", false, 10, &LSlgMap::pSkillList, "", 0},  // S skill
      {"0x11", false, 19, &LSlgMap::pItemList, "", 0},   // W prop
      {"0x21", false, 46, nullptr, "", 0},               // F search
      {"0x13", false, 46, nullptr, "", 1},               // R rest where it stood
      {"0x13", true, 46, nullptr, "", 0},                // R rest after a walk
      {"0x22", true, 9, nullptr, kMoved, 0},             // G after a walk
      {"0x22", false, 9, nullptr, kNoPartner, 0},        // G without close-up places or partners
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scan) + (c.walked ? " walked" : ""));
    TearDown();
    SetUp();
    Start();
    SelectMover();
    if (c.walked) {
      map_->bNotMoved = 0;
      map_->nActionState = 9;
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

TEST_F(Commands, ASkillTheUnitCannotPayForIsRefusedHpFirst) {
  struct Case {
    const char* what;
    int32_t hp, mp, sp;  // costs
    std::string prompt;
  };
  // The unit: HP 100, MP 50, SP 20.
  const Case cases[] = {
      {"HP above the unit's", 150, 0, 0, kNoHp},
      {"HP above, MP and SP too", 150, 60, 30, kNoHp},
      {"all the unit's HP", 100, 0, 0, kNoHp},
      {"MP above", 99, 51, 0, kNoMp},
      {"SP above", 0, 50, 21, kNoSp},
      {"everything just paid for", 99, 50, 20, ""},
      {"nothing to pay", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Start();
    NpcUnit* npc = Unit('@')->pNpc;
    npc->nHp = 100;
    npc->nMp = 50;
    npc->nSp = 20;
    ASSERT_GE(npc->nSkillCapacity, 2);
    npc->nSkillCount = 2;
    npc->pSkills[1] = SkillRecord{};
    npc->pSkills[1].nHpCost = c.hp;
    npc->pSkills[1].nMpCost = c.mp;
    npc->pSkills[1].nSpCost = c.sp;
    SelectMover();
    Key("0x1F");  // S
    ASSERT_EQ(map_->nActionState, 10);
    const LListBox* list = ChildOf<LListBox>(map_->pSkillList, 0);
    ASSERT_EQ(list->GetEntryCount(), 2);
    map_->nChosenEntry = -1;
    ClickAt(list->GetX() + 20, list->GetY() + 30 + 15);  // the second entry
    EXPECT_EQ(Prompt(), c.prompt);
    if (c.prompt.empty()) {
      EXPECT_EQ(map_->nActionState, 11);
      EXPECT_EQ(map_->nChosenEntry, 1);
      EXPECT_FALSE(map_->pSkillList->IsVisible());
      EXPECT_EQ(npc->nHp, 100);  // paid only when cast
    } else {
      EXPECT_EQ(map_->nActionState, 10);
      EXPECT_EQ(map_->nChosenEntry, -1);
      EXPECT_EQ(list->GetSelectedIndex(), -1);
    }
  }
}

TEST_F(Commands, AnAttackOnTheOwnCampIsRefused) {
  struct Case {
    char target;
    bool refused;
  };
  const Case cases[] = {{'1', true}, {'x', true}, {'a', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TearDown();
    SetUp();
    Start();
    SelectMover();
    ClickUnit('@');
    ASSERT_EQ(map_->nActionState, 9);
    map_->nActionState = 28;
    SlgUnit* target = Unit(c.target);
    map_->CellFlags(target->nCellX, target->nCellY) |= kCellMarked;
    ClickCell(target->nCellX, target->nCellY);
    EXPECT_EQ(Prompt(), c.refused ? kOwnSide : "");
    if (c.refused) {
      EXPECT_EQ(map_->nActionState, 28);
    } else {
      EXPECT_EQ(map_->nActionState, 30);  // the attack runs
    }
  }
  // An unmarked cell with an enemy does nothing.
  TearDown();
  SetUp();
  Start();
  SelectMover();
  map_->nActionState = 28;
  ClickUnit('a');
  EXPECT_EQ(map_->nActionState, 28);
  EXPECT_EQ(Prompt(), "");
}

TEST_F(Commands, HeldArrowKeysScrollFurtherEachTimeAndTheCornerKeysJump) {
  Start(kField, 1000, 900);  // limits 200 and 300
  map_->nActionState = 7;
  // Right held: repeats of its press.
  Script(
      "at 10 key down 0x4D ext\nat 50 key down 0x4D ext\nat 90 key down 0x4D ext\nat 130 key down 0x4D ext\n"
      "at 155 key up 0x4D ext\n");
  std::vector<int32_t> xs;
  for (int i = 0; i < 4; ++i) {
    Run(40);
    xs.push_back(map_->grid.scrollX);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{5, 13, 24, 38}));
  EXPECT_EQ(map_->nAppliedScrollX, 38);
  Run(40);
  Key("0x4B ext");  // left: another key starts at 5 again
  EXPECT_EQ(map_->grid.scrollX, 33);
  Key("0x50 ext");  // down
  EXPECT_EQ(map_->grid.scrollY, 5);
  Key("0x48 ext");
  Key("0x48 ext");  // up twice: 5 then 8, held at 0
  EXPECT_EQ(map_->grid.scrollY, 0);

  struct Corner {
    const char* scan;
    int32_t x, y;
  };
  const Corner corners[] = {{"0x49 ext", 200, 0}, {"0x51 ext", 200, 300}, {"0x4F ext", 0, 300}, {"0x47 ext", 0, 0}};
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.scan);
    Key(c.scan);
    EXPECT_EQ(map_->grid.scrollX, c.x);
    EXPECT_EQ(map_->grid.scrollY, c.y);
    EXPECT_EQ(map_->nAppliedScrollX, c.x);
    EXPECT_EQ(map_->nAppliedScrollY, c.y);
  }
  // Keys count only in the player's turn and outside the close-up view.
  map_->nActSide = 0;
  Key("0x51 ext");
  EXPECT_EQ(map_->grid.scrollX, 0);
  map_->nActSide = 1;
  map_->bCloseUp = 1;
  Key("0x51 ext");
  EXPECT_EQ(map_->grid.scrollX, 0);
}

TEST_F(Commands, ASmallPictureNeverScrolls) {
  Start(kField, 600, 400);
  for (const char* scan : {"0x51 ext", "0x4D ext", "0x50 ext", "0x49 ext"}) {
    Key(scan);
    EXPECT_EQ(map_->grid.scrollX, 0) << scan;
    EXPECT_EQ(map_->grid.scrollY, 0) << scan;
  }
}

TEST_F(Commands, DSelectsTheNextUnitThatHasNotActedAndWraps) {
  Start();
  SelectMover();
  Unit('1')->bActed = 1;
  Key("0x20");  // D
  EXPECT_EQ(map_->pCurUnit, Unit('2'));
  EXPECT_EQ(map_->nActionState, 7);
  Key("0x20");
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  EXPECT_EQ(Marked(), 12);
  // Z opens the status bar, Space in state 7 keeps the view within its limits.
  Key("0x39");
  EXPECT_EQ(map_->grid.scrollX, 0);
  EXPECT_EQ(map_->grid.scrollY, 0);
  Key("0x2C");
  EXPECT_EQ(map_->nActionState, 2);
  EXPECT_TRUE(map_->pStatusBar->IsVisible());
}

TEST_F(Commands, HoveringAUnitShowsThePropertyBarAwayFromTheMouse) {
  // A tall map: npc000 high up, npc001 in the lower left where the bar would stand.
  std::string grid;
  for (int y = 0; y < 40; ++y) {
    std::string row = y % 2 == 0 ? " " : "";
    for (int x = 0; x < 8; ++x)
      row += std::string(x == 0 ? "" : " ") + (x == 2 && y == 4 ? "@" : x == 2 && y == 32 ? "1" : ".");
    grid += row + "\n";
  }
  Start(grid);
  const LPanel* bar = map_->pPropertyBar;
  int32_t x = 0;
  int32_t y = 0;
  Point(Unit('@'), &x, &y);
  MoveTo(x, y);
  EXPECT_EQ(map_->nHoveredUnit, Unit('@')->nRosterIndex);
  EXPECT_EQ(map_->bPropertyBarShown, 1);
  EXPECT_EQ(bar->GetX(), 10);
  EXPECT_EQ(bar->GetY(), 590 - bar->GetH());
  Point(Unit('1'), &x, &y);
  ASSERT_LT(x, bar->GetW() + 10);
  ASSERT_GT(y, 590 - bar->GetH());
  MoveTo(x, y);
  EXPECT_EQ(map_->nHoveredUnit, Unit('1')->nRosterIndex);
  EXPECT_EQ(bar->GetX(), 790 - bar->GetW());
  EXPECT_EQ(bar->GetY(), 10);
  MoveTo(x + 64, y);  // an empty cell
  EXPECT_EQ(map_->nHoveredUnit, -1);
  EXPECT_EQ(map_->bPropertyBarShown, 0);
  MoveTo(700, 20);  // off the grid
  EXPECT_EQ(map_->nHoveredUnit, -1);
  // Not outside the player's turn.
  map_->nActSide = 0;
  Point(Unit('@'), &x, &y);
  MoveTo(x, y);
  EXPECT_EQ(map_->nHoveredUnit, -1);
}

TEST_F(Commands, TheHoverInformationFollowsItsUnitAfterAnActionWithoutAMouseMove) {
  Start();
  SlgUnit* enemy = Unit('x');
  const LTextArea* text = ChildOf<LTextArea>(map_->pPropertyBar, 0);
  const std::string full = "HP: " + std::to_string(enemy->pNpc->nMaxHp) + "/" + std::to_string(enemy->pNpc->nMaxHp);
  int32_t x = 0;
  int32_t y = 0;
  Point(enemy, &x, &y);
  MoveTo(x, y);
  ASSERT_EQ(map_->nHoveredUnit, enemy->nRosterIndex);
  ASSERT_NE(text->GetText().find(full), std::string::npos) << text->GetText();
  // An action that wounds it ends: the bar shows the HP it has left.
  enemy->pNpc->nHp = 1;
  map_->pCurUnit = Unit('@');
  map_->nActionState = 46;
  map_->RunAction();
  EXPECT_EQ(map_->bPropertyBarShown, 1);
  const std::string wounded = "HP: 1/" + std::to_string(enemy->pNpc->nMaxHp);
  EXPECT_NE(text->GetText().find(wounded), std::string::npos) << text->GetText();
  // It falls and leaves the map: its information goes with it, the mouse still on its cell.
  ASSERT_TRUE(map_->MacDelNpc(enemy->npcAliasNo));
  EXPECT_EQ(map_->bPropertyBarShown, 0);
  EXPECT_EQ(map_->nHoveredUnit, -1);
}

TEST_F(Commands, TheSettingsSlidersReachThePaceAndTheChannels) {
  gMessageList.Clear();
  Start();
  // The message list's lines need the fonts: the font builder's synthetic ones.
  std::string error;
  ASSERT_TRUE(font_builder::WriteFonts(font_builder::SyntheticFonts(), &error)) << error;
  ASSERT_EQ(fnLoadFonts(), 0);
  PutWav("music\\battle.wav");
  PutWav("wav\\hit.wav");
  ASSERT_TRUE(fnSlgPlayMusic("music\\battle.wav"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(fnSlgPlayEffect("wav\\hit.wav", 0));
  map_->nActionState = 1;
  map_->pSystemBar->SetVisible(true);
  ClickWidget(map_->pSystemBar->GetChild(4));
  ASSERT_EQ(map_->nActionState, 5);
  // A press dx pixels into a slider 200 wide with a thumb of 20: position 10 x dx / 180.
  const LPanel* bar = map_->pSettingsBar;
  auto press = [&](int k, int dx) {
    const LWidget* s = bar->GetChild(k);
    ClickAt(s->GetX() + dx, s->GetY() + 10);
  };
  press(0, 180);  // position 10: value 120, pace 0
  EXPECT_EQ(g_nSlgPace, 0);
  press(0, 36);  // position 2: value 24, pace 96
  EXPECT_EQ(g_nSlgPace, 96);
  press(1, 90);  // position 5: volume 50
  EXPECT_EQ(g_nSlgMusicVolume, 50);
  EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[3]), (50 * 3 - 300) * 10);
  const CMessageList::Entry& music =
      gMessageList.EntryAt((gMessageList.Next() + CMessageList::kLines - 1) % CMessageList::kLines);
  EXPECT_STREQ(music.szText, "Music Vol: 50");
  press(2, 36);  // position 2: volume 20
  EXPECT_EQ(g_nSlgSoundVolume, 20);
  for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[ch]), (20 * 3 - 300) * 10) << ch;
  EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[3]), (50 * 3 - 300) * 10);
  const CMessageList::Entry& sound =
      gMessageList.EntryAt((gMessageList.Next() + CMessageList::kLines - 1) % CMessageList::kLines);
  EXPECT_STREQ(sound.szText, "Sound Vol: 20");
  std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "50"), log.end());
  // Both lines reach the screen: the list is drawn over rows 300..599 of the battle's frame, each
  // lit pixel of its overlay as it is, the newest line (slot 1) cyan in its row 20 x 1.
  std::vector<uint16_t> frame(800 * 600, 0x1234);
  map_->AddDirtyRect(0, 0, 800, 600, 0xFF);
  map_->DrawDirty(frame.data(), 0, 0);
  const uint16_t* overlay = gMessageList.Overlay();
  const uint16_t cyan = fnMakePixelRGB(0, 255, 255);
  int32_t lit = 0, differing = 0, cyanInRow1 = 0;
  for (int32_t y = 0; y < 300; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t p = overlay[y * 800 + x];
      if (p == 0) continue;
      ++lit;
      differing += frame[static_cast<size_t>((300 + y) * 800 + x)] != p;
      cyanInRow1 += p == cyan && y >= 20 && y < 40;
    }
  }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(cyanInRow1, 0);
  gMessageList.Clear();
}

// A slider's thumb dragged and let go off its 20-pixel track sets the value where the drag ended:
// the music slider (200 wide, thumb 20: position 10 x dx / 180 with dx held to 0..180, volume
// 10 x position), pressed at dx 165, dragged and released between it and the next slider, or
// beyond its right end.
TEST_F(Commands, ASliderDraggedAndReleasedOffItsTrackSetsTheValue) {
  gMessageList.Clear();
  Start();
  map_->nActionState = 1;
  map_->pSystemBar->SetVisible(true);
  ClickWidget(map_->pSystemBar->GetChild(4));
  ASSERT_EQ(map_->nActionState, 5);
  const LWidget* s = map_->pSettingsBar->GetChild(1);
  const int32_t x = s->GetX();
  const int32_t y = s->GetY() + 10;
  auto at = [](int32_t px, int32_t py) { return " " + std::to_string(px) + " " + std::to_string(py) + "\n"; };
  auto drag = [&](int32_t dxEnd, int32_t yEnd) {
    Script("at 1 mouse move" + at(x + 165, y) + "at 3 mouse left down" + at(x + 165, y) + "at 20 mouse move" +
           at(x + 90, y) + "at 40 mouse move" + at(x + dxEnd, yEnd) + "at 60 mouse left up" + at(x + dxEnd, yEnd));
    Run(80);
  };
  drag(54, y + 20);  // 20 pixels below the track's middle, between two sliders: 10 x 54 / 180 = 3
  EXPECT_EQ(g_nSlgMusicVolume, 30);
  const CMessageList::Entry& line =
      gMessageList.EntryAt((gMessageList.Next() + CMessageList::kLines - 1) % CMessageList::kLines);
  EXPECT_STREQ(line.szText, "Music Vol: 30");
  drag(250, y);  // past the right end: held to 180, the full range
  EXPECT_EQ(g_nSlgMusicVolume, 100);
  drag(-40, y - 20);  // past the left end, above the track: held to 0
  EXPECT_EQ(g_nSlgMusicVolume, 0);
  g_nSlgMusicVolume = 80;
  gMessageList.Clear();
}

TEST_F(Commands, TheSmallMapTakesClicksInItsInnerAreaExceptInTheCloseUpView) {
  Start();
  LPanel* small = map_->pSmallMap;
  small->SetVisible(true);
  // Unit npc000 moved under the small map's inner area would be clicked otherwise.
  map_->grid.scrollX = map_->nAppliedScrollX = 0;
  const int32_t x = small->GetX() + 60;
  const int32_t y = small->GetY() + 60;
  ClickAt(x, y);
  // The view moves to the point clicked in the small map; the click ends there.
  EXPECT_NE(map_->grid.scrollX + map_->grid.scrollY, 0);
  EXPECT_EQ(map_->nActionState, 6);
  // A move into the inner area ends there too, and forgets the hovered unit.
  map_->nHoveredUnit = 3;
  map_->bPropertyBarShown = 1;
  MoveTo(x + 5, y + 5);
  EXPECT_EQ(map_->nHoveredUnit, -1);
  EXPECT_EQ(map_->bPropertyBarShown, 0);
  map_->grid.scrollX = map_->nAppliedScrollX = 0;
  map_->grid.scrollY = map_->nAppliedScrollY = 0;
  map_->bCloseUp = 1;
  ClickAt(x, y);
  EXPECT_EQ(map_->grid.scrollX, 0);
  EXPECT_EQ(map_->grid.scrollY, 0);
}

// GB2312 pieces of the explanation lines.
const std::string kKindLine = "\xc0\xe0\xd0\xcd: ";                      // 类型:
const std::string kTargetLine = "  \xca\xb9\xd3\xc3\xb6\xd4\xcf\xf3: ";  // 使用对象:
const std::string kNeedHp =
    "\xd0\xe8\xd2\xaa"
    "HP:";  // 需要HP:
const std::string kNeedMp =
    "\xd0\xe8\xd2\xaa"
    "MP:";
const std::string kNeedSp =
    "\xd0\xe8\xd2\xaa"
    "SP:";
const std::string kArt = "\xbe\xf8\xd5\xd0";                             // 绝招
const std::string kMagic = "\xc4\xa7\xb7\xa8";                           // 魔法
const std::string kEnemies = "\xb5\xd0\xc8\xcb";                         // 敌人
const std::string kOwn = "\xd7\xd4\xbc\xba\xc8\xcb";                     // 自己人
const std::string kAll = "\xc8\xab\xb2\xbf";                             // 全部
const std::string kMedicine = "\xd2\xa9";                                // 药
const std::string kWeapon = "\xbf\xc9\xb9\xa5\xbb\xf7\xb5\xc0\xbe\xdf";  // 可攻击道具

TEST_F(Commands, HoveringASkillExplainsItsKindTargetAndCosts) {
  struct Case {
    int32_t physical, support;
    std::string kind, target;
  };
  const Case cases[] = {{0, 0, kMagic, kEnemies}, {1, 1, kArt, kOwn}, {0, 2, kMagic, kAll}, {2, 7, kArt, kAll}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.support);
    TearDown();
    SetUp();
    Start(kField, 1000, 900, {"burns all it meets"});
    NpcUnit* npc = Unit('@')->pNpc;
    npc->nSkillCount = 1;
    npc->pSkills[0] = SkillRecord{};
    npc->pSkills[0].aTexts[0] = Id("burns all it meets");
    npc->pSkills[0].nPhysical = c.physical;
    npc->pSkills[0].nSupport = c.support;
    npc->pSkills[0].nHpCost = 5;
    npc->pSkills[0].nMpCost = 6;
    npc->pSkills[0].nSpCost = 7;
    map_->pCurUnit = Unit('@');
    map_->nActionState = 9;
    map_->DoCommand(1);
    ASSERT_EQ(map_->nActionState, 10);
    const LListBox* list = ChildOf<LListBox>(map_->pSkillList, 0);
    const LTextArea* text = ChildOf<LTextArea>(ChildOf<LPanel>(map_->pSkillList, 1), 0);
    MoveTo(list->GetX() + 20, list->GetY() + 15);
    // The explanation wrapped to the text area (340 pixels: 42 columns), then the line.
    EXPECT_EQ(text->GetText(), "burns all it meets\n" + kKindLine + c.kind + kTargetLine + c.target + "\n" + kNeedHp +
                                   "5  " + kNeedMp + "6  " + kNeedSp + "7");
    MoveTo(list->GetX() + 20, list->GetY() + 30 * 5);  // below the only entry
    EXPECT_EQ(text->GetText(), "");
  }
}

class ItemCommands : public Commands {
 protected:
  // herb (type 9, usable), bomb (type 2, listed by column 23), sword (type 1, worn in slot 0).
  void StartWithItems() {
    std::string error;
    using battle_data::Table;
    const std::string zeros17 = "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ";
    const char* rows[] = {"{herb}, \"herb\", {herb}, 9, 0, 5, ", "{bomb}, \"bomb\", {bomb}, 2, 0, 5, ",
                          "{sword}, \"sword\", {sword}, 1, 0, 5, "};
    const char* last[] = {"0, ", "1, ", "0, "};
    const char* text[] = {"\"heals a little\"", "\"bursts\"", "\"sharp\""};
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(writer_.AddRow(
          Table::kProp, std::string(rows[i]) + zeros17 + last[i] + "-1, -1, -1, -1, -1, 0, 0, " + text[i], &error))
          << error;
    }
    ASSERT_TRUE(writer_.AddRow(Table::kGlobal, "0, 0, 0, 500", &error)) << error;
    Start();
    ASSERT_TRUE(map_->InitGlobalData());
    for (const char* key : {"herb", "bomb", "sword"}) ASSERT_NE(map_->AddObjectToBag(Id(key)), 0) << key;
  }
};

TEST_F(ItemCommands, HoveringAnItemExplainsItAndShowsItsPicture) {
  StartWithItems();
  map_->pCurUnit = Unit('@');
  map_->nActionState = 9;
  map_->DoCommand(2);
  ASSERT_EQ(map_->nActionState, 19);
  const LListBox* list = ChildOf<LListBox>(map_->pItemList, 0);
  ASSERT_EQ(list->GetEntryCount(), 2);  // the herb and the bomb, not the sword
  const LTextArea* text = ChildOf<LTextArea>(ChildOf<LPanel>(map_->pItemList, 1), 0);
  const LWidget* picture = ChildOf<LPanel>(map_->pItemList, 2)->GetChild(0);
  MoveTo(list->GetX() + 20, list->GetY() + 15);
  EXPECT_EQ(text->GetText(), "heals a little\n" + kKindLine + kMedicine + kTargetLine + kOwn);
  EXPECT_TRUE(picture->IsVisible());
  MoveTo(list->GetX() + 20, list->GetY() + 45);
  EXPECT_EQ(text->GetText(), "bursts\n" + kKindLine + kWeapon + kTargetLine + kEnemies);
  MoveTo(list->GetX() + 20, list->GetY() + 30 * 6);
  EXPECT_EQ(text->GetText(), "");
  EXPECT_FALSE(picture->IsVisible());
  // A click on an entry chooses it and marks the item's range.
  ClickAt(list->GetX() + 20, list->GetY() + 45);
  EXPECT_EQ(map_->nActionState, 20);
  EXPECT_EQ(map_->nChosenEntry, map_->FindBagStack(Id("bomb")));
  EXPECT_FALSE(map_->pItemList->IsVisible());
}

TEST_F(ItemCommands, TheStatusBarExplainsWornItemsAndTakesThemOffAndOn) {
  StartWithItems();
  SlgUnit* hero = Unit('@');
  ASSERT_NE(map_->EquipFromBag(hero->nRosterIndex, Id("sword"), -1), 0);
  ASSERT_NE(hero->pNpc->aEquip[0].pProp, nullptr);
  map_->nActionState = 1;
  map_->pSystemBar->SetVisible(true);
  ClickWidget(map_->pSystemBar->GetChild(3));
  ASSERT_EQ(map_->nActionState, 2);
  // The first player unit in the order the units were added: npc001, then npc002, then npc000.
  map_->DoCommand(0);
  ASSERT_EQ(map_->nPathHead, 2);
  const LPanel* bar = map_->pStatusBar;
  const LTextArea* text = ChildOf<LTextArea>(bar, 3);
  // Slot 0's area, measured from the bar's corner.
  MoveTo(bar->GetX() + 342, bar->GetY() + 98);
  EXPECT_EQ(text->GetText(), "sharp\n");
  MoveTo(bar->GetX() + 405, bar->GetY() + 130);  // slot 1: empty
  EXPECT_EQ(text->GetText(), "");
  // Command 2 takes slot 0 off; the bag list then offers the sword, and a click on it wears it.
  map_->DoCommand(2);
  EXPECT_EQ(hero->pNpc->aEquip[0].pProp, nullptr);
  const LListBox* bag = ChildOf<LListBox>(bar, 4);
  ASSERT_EQ(bag->GetEntryCount(), 2);  // the bomb (type 2) and the sword, in bag order
  int32_t row = 0;
  for (int32_t i = 0; i < map_->FindBagStack(Id("sword")); ++i) row += map_->lpBag[i].pProp->nType != 9;
  MoveTo(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  EXPECT_EQ(text->GetText(), "sharp\n");
  ClickAt(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  ASSERT_NE(hero->pNpc->aEquip[0].pProp, nullptr);
  EXPECT_EQ(hero->pNpc->aEquip[0].pProp->nPropId, Id("sword"));
  EXPECT_EQ(ChildOf<LListBox>(bar, 4)->GetEntryCount(), 1);
  // Command 5 with slot 3 and slot 6 empty does nothing.
  map_->DoCommand(5);
  EXPECT_EQ(hero->pNpc->aEquip[0].pProp->nPropId, Id("sword"));
}

TEST_F(ItemCommands, TheStatusBarsItemPictureStandsBesideTheExplanationAndGoesWhenTheItemIsWorn) {
  StartWithItems();
  SlgUnit* hero = Unit('@');
  map_->nActionState = 1;
  map_->DoCommand(3);
  map_->DoCommand(0);  // npc000 is the last of the three player units
  ASSERT_EQ(map_->nPathHead, 2);
  const LPanel* bar = map_->pStatusBar;
  const LWidget* picture = bar->GetChild(5);
  const LWidget* status = bar->GetChild(2);
  const LWidget* explanation = bar->GetChild(3);
  EXPECT_FALSE(picture->IsVisible());
  const LListBox* bag = ChildOf<LListBox>(bar, 4);
  int32_t row = 0;
  for (int32_t i = 0; i < map_->FindBagStack(Id("sword")); ++i) row += map_->lpBag[i].pProp->nType != 9;
  MoveTo(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  ASSERT_EQ(ChildOf<LTextArea>(bar, 3)->GetText(), "sharp\n");
  EXPECT_TRUE(picture->IsVisible());
  // Clear of the status text, right of the explanation, inside the bar.
  auto overlaps = [](const LWidget* a, const LWidget* b) {
    return a->GetX() < b->GetX() + b->GetW() && b->GetX() < a->GetX() + a->GetW() &&
           a->GetY() < b->GetY() + b->GetH() && b->GetY() < a->GetY() + a->GetH();
  };
  EXPECT_FALSE(overlaps(picture, status));
  EXPECT_FALSE(overlaps(picture, explanation));
  EXPECT_GE(picture->GetX(), bar->GetX());
  EXPECT_LE(picture->GetX() + picture->GetW(), bar->GetX() + bar->GetW());
  EXPECT_LE(picture->GetY() + picture->GetH(), bar->GetY() + bar->GetH());
  // A click wears it: the entry is gone, and so is its picture, the mouse not moved.
  ClickAt(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  ASSERT_NE(hero->pNpc->aEquip[0].pProp, nullptr);
  EXPECT_FALSE(picture->IsVisible());
  // Hovering the worn sword shows it again; taking it off hides it.
  MoveTo(bar->GetX() + 342, bar->GetY() + 98);
  EXPECT_TRUE(picture->IsVisible());
  map_->DoCommand(2);
  EXPECT_EQ(hero->pNpc->aEquip[0].pProp, nullptr);
  EXPECT_FALSE(picture->IsVisible());
  // Nothing hovered hides it too.
  MoveTo(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  EXPECT_TRUE(picture->IsVisible());
  MoveTo(bar->GetX() + 600, bar->GetY() + 480);
  EXPECT_FALSE(picture->IsVisible());
}

TEST_F(Commands, ACombinedAttackPicksItsPartnerThenItsTarget) {
  StartDblhit("coor 1,1,1\ncoor 2,1,1\ncoor 3,1,3\n");
  SlgUnit* hero = Unit('@');
  SlgUnit* partner = Unit('1');
  ClickUnit('@');
  ASSERT_EQ(map_->nActionState, 7);
  Key("0x22");  // G
  ASSERT_EQ(map_->nActionState, 37);
  EXPECT_EQ(Prompt(), "");
  EXPECT_NE(map_->CellFlags(partner->nCellX, partner->nCellY) & kCellMarked, 0u);
  ClickUnit('a');  // not marked: nothing
  EXPECT_EQ(map_->nActionState, 37);
  ClickUnit('1');
  EXPECT_EQ(map_->nActionState, 38);
  EXPECT_EQ(map_->aCombinedSaves[0].nRosterIndex, hero->nRosterIndex);
  EXPECT_EQ(map_->aCombinedSaves[1].nRosterIndex, partner->nRosterIndex);
  // The hero's attack pattern is marked now: the partner's cell too, refused as the own camp.
  ClickUnit('1');
  EXPECT_EQ(Prompt(), kOwnSide);
  EXPECT_EQ(map_->nActionState, 38);
  // Backing out marks the partners again.
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, 37);
  ClickUnit('1');
  ClickUnit('a');
  EXPECT_EQ(map_->nActionState, 29);
  EXPECT_EQ(map_->bCloseUp, 1);
}

TEST_F(Commands, AUnitWalkedByClicksReachesItsCellAndTheTurnEnds) {
  Start();
  g_nSlgPace = 0;  // a cell a frame
  SelectMover();
  ClickCell(4, 5);
  ASSERT_EQ(map_->nActionState, 8);
  // The battle's frames: Tick walks the unit along its path (the driver's pass order).
  for (int frame = 0; frame < 20 && map_->nActionState == 8; ++frame) {
    map_->Tick();
    Run(30);
  }
  ASSERT_EQ(map_->nActionState, 9);
  SlgUnit* hero = Unit('@');
  EXPECT_EQ(hero->nCellX, 4);
  EXPECT_EQ(hero->nCellY, 5);
  EXPECT_EQ(map_->bNotMoved, 0);
  // Rest after the walk: no rested byte; the action ends and the next idle unit is chosen.
  Key("0x13");
  EXPECT_EQ(map_->nActionState, 46);
  EXPECT_EQ(hero->bRested, 0);
  for (int frame = 0; frame < 5 && map_->nActionState != 7; ++frame) map_->Tick();
  EXPECT_EQ(hero->bActed, 1);
  ASSERT_EQ(map_->nActionState, 7);
  EXPECT_NE(map_->pCurUnit, hero);
  // End turn from the system bar: the player's phase ends.
  Key("0x12");
  EXPECT_EQ(map_->nPhase, 4);
  map_->Tick();
  EXPECT_EQ(map_->nPhase, 8);  // the ally's phase comes next
}

TEST_F(Commands, SpaceCentresTheViewOnTheSelectedUnit) {
  // 30 x 30 cells on a 2000 x 1200 picture; npc000 at (20, 25), world (1280, 400).
  std::string grid;
  for (int y = 0; y < 30; ++y) {
    std::string row = y % 2 == 0 ? " " : "";
    for (int x = 0; x < 30; ++x) row += std::string(x == 0 ? "" : " ") + (x == 20 && y == 25 ? "@" : ".");
    grid += row + "\n";
  }
  Start(grid, 2000, 1200);
  map_->pCurUnit = Unit('@');
  map_->nActionState = 6;
  Key("0x39");  // not selected in state 7: nothing
  EXPECT_EQ(map_->grid.scrollX, 0);
  map_->nActionState = 7;
  Key("0x39");
  EXPECT_EQ(map_->grid.scrollX, 880);
  EXPECT_EQ(map_->grid.scrollY, 100);
  EXPECT_EQ(map_->nAppliedScrollX, 880);
  EXPECT_EQ(map_->nAppliedScrollY, 100);
  // The unit's sprite moved with the view.
  EXPECT_EQ(Unit('@')->nScreenX, 400);
  EXPECT_EQ(Unit('@')->nScreenY, 300);
}

TEST_F(Commands, ASceneWithoutThreeCloseUpPlacesOffersNoCombinedAttack) {
  StartDblhit("coor 1,1,1\ncoor 2,1,1\n");
  ClickUnit('@');
  ASSERT_EQ(map_->nActionState, 7);
  Key("0x22");  // G
  EXPECT_EQ(Prompt(), kNoPartner);
  EXPECT_EQ(map_->nActionState, 9);
}

TEST_F(ItemCommands, AreaThreeStandsForSlotSixWhenSlotThreeIsEmpty) {
  std::string error;
  const std::string zeros17 = "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ";
  ASSERT_TRUE(writer_.AddRow(
      battle_data::Table::kProp,
      "{ring}, \"ring\", {ring}, 7, 0, 5, " + zeros17 + "0, -1, -1, -1, -1, -1, 0, 0, \"shines\"", &error))
      << error;
  StartWithItems();
  SlgUnit* hero = Unit('@');
  ASSERT_NE(map_->AddObjectToBag(Id("ring")), 0);
  ASSERT_NE(map_->EquipFromBag(hero->nRosterIndex, Id("ring"), -1), 0);
  ASSERT_NE(hero->pNpc->aEquip[6].pProp, nullptr);
  map_->nActionState = 1;
  map_->DoCommand(3);
  map_->DoCommand(0);  // npc000 is the last of the three player units
  const LPanel* bar = map_->pStatusBar;
  MoveTo(bar->GetX() + 273, bar->GetY() + 212);
  EXPECT_EQ(ChildOf<LTextArea>(bar, 3)->GetText(), "shines\n");
  map_->DoCommand(5);  // slot 3, or slot 6 when slot 3 is empty
  EXPECT_EQ(hero->pNpc->aEquip[6].pProp, nullptr);
  EXPECT_NE(map_->FindBagStack(Id("ring")), -1);
}

}  // namespace

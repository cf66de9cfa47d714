// The player's commands through scripted input: mouse moves, presses and releases and key presses
// go through the battle window procedure and the driver's player-phase routing to the handlers,
// at points taken from the grid functions. The tests of each group of action states are in a file
// of their own: the bars (bar_states_test.cpp), the unit's selection, walk and command menu
// (unit_states_test.cpp), the skill and item lists and targets (skill_item_states_test.cpp), the
// attack targets (attack_states_test.cpp), and the keyboard scroll, the hover information and the
// small map, which every state shares (view_test.cpp).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../phases/battle_world.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/services.h"
#include "brevant/units/slg_states.h"

namespace commands_test {

// npc000 at (3, 3) with room for a range of two steps; npc001 and npc002 to its right, an enemy
// and an ally below.
inline const char kField[] =
    " . . . . . . . .\n"
    ". . . . . . . .\n"
    " . . . . . . . .\n"
    ". . . @ . . 1 .\n"
    " . . . . . . . .\n"
    ". . . . . . 2 .\n"
    " . . a . . x . .\n"
    ". . . . . . . .\n";

// The prompts in GB2312.
inline const std::string kNoHp = "HP\xd6\xb5\xb2\xbb\xb9\xbb";
inline const std::string kNoMp = "MP\xd6\xb5\xb2\xbb\xb9\xbb";
inline const std::string kNoSp = "SP\xd6\xb5\xb2\xbb\xb9\xbb";
inline const std::string kOwnSide = "~CFFFFFF\xb2\xbb\xc4\xdc~CFF0000\xb9\xa5\xbb\xf7~CFFFFFF\xd7\xd4\xbc\xba\xc8\xcb";
inline const std::string kMoved = "~CFFFFFF\xd0\xd0\xb6\xaf\xba\xf3\xce\xde\xb7\xa8\xba\xcf\xbb\xf7";
inline const std::string kNoPartner =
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
    map_->nPhase = kPhasePlayer;
    map_->nActSide = 1;
    map_->nActionState = kActionIdle;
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
    ASSERT_EQ(map_->nActionState, kActionUnitSelected);
    ASSERT_EQ(map_->pCurUnit, Unit('@'));
  }

  // npc000, selected, walked by a click to the marked cell (x, y) and by the battle's frames (a
  // cell a frame) until its walk ends.
  void WalkMover(int32_t x, int32_t y) {
    g_nSlgPace = 0;
    ClickCell(x, y);
    ASSERT_EQ(map_->nActionState, kActionWalking);
    // Tick walks the unit along its path (the driver's pass order).
    for (int frame = 0; frame < 20 && map_->nActionState == kActionWalking; ++frame) {
      map_->Tick();
      Run(30);
    }
  }

  // npc000 backed out of its walk, or of the command menu after one: state 7, back on its own
  // cell (3, 3) at the cell's centre with `facing` and frame 0, idle, the cell (rx, ry) it had
  // reached free again, its move range shown.
  void ExpectMoverPutBack(int32_t facing, int32_t rx, int32_t ry) {
    SlgUnit* mover = Unit('@');
    int32_t cx = 0;
    int32_t cy = 0;
    Point(3, 3, &cx, &cy);
    EXPECT_EQ(map_->nActionState, kActionUnitSelected);
    EXPECT_EQ(map_->pCurUnit, mover);
    EXPECT_EQ(mover->nCellX, 3);
    EXPECT_EQ(mover->nCellY, 3);
    EXPECT_EQ(mover->nScreenX, cx);
    EXPECT_EQ(mover->nScreenY, cy);
    EXPECT_EQ(mover->pNpc->nScreenX, cx);
    EXPECT_EQ(mover->pNpc->nScreenY, cy);
    EXPECT_EQ(mover->pNpc->nFacing, facing);
    EXPECT_EQ(mover->pNpc->nFrame, 0);
    EXPECT_EQ(mover->pNpc->nAction, 1);  // idle
    EXPECT_EQ(map_->CellFlags(rx, ry) & kCellOccupied, 0u);
    EXPECT_EQ(map_->CellNpc(rx, ry) & 0xFF, 0xFF);
    EXPECT_NE(map_->CellFlags(3, 3) & kCellOccupied, 0u);
    EXPECT_EQ(map_->CellNpc(3, 3) & 0xFF, mover->nRosterIndex);
    EXPECT_EQ(Marked(), 12);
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

  // A right click in each case's action state backs out one step: to the state given, with the
  // panel shown and the one hidden afterwards, the marks cleared or kept, the whole screen dirty.
  // Each case starts afresh, npc000 selected, every bar and list visible but the one the step
  // shows, a cell marked.
  struct BackOut {
    int32_t from;
    int32_t to;
    LPanel* LSlgMap::*shown;   // shown afterwards (null: none checked)
    LPanel* LSlgMap::*hidden;  // hidden afterwards
    bool marksCleared;
  };
  void ExpectBackOuts(const std::vector<BackOut>& cases) {
    for (const BackOut& c : cases) {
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
      // Backing out of the system bar shows a range again, which clears the old marks.
      EXPECT_EQ((map_->CellFlags(0, 0) & kCellMarked) == 0, c.marksCleared || c.from == kActionSystemBar);
      EXPECT_TRUE(WholeScreenDirty());
      if (c.to == kActionCommandMenu) {
        EXPECT_TRUE(map_->pCommandMenu->IsVisible());
      }
    }
  }

  std::unique_ptr<MapInput> input_;
};

// GB2312 pieces of the explanation lines.
inline const std::string kKindLine = "\xc0\xe0\xd0\xcd: ";                      // 类型:
inline const std::string kTargetLine = "  \xca\xb9\xd3\xc3\xb6\xd4\xcf\xf3: ";  // 使用对象:
inline const std::string kNeedHp =
    "\xd0\xe8\xd2\xaa"
    "HP:";  // 需要HP:
inline const std::string kNeedMp =
    "\xd0\xe8\xd2\xaa"
    "MP:";
inline const std::string kNeedSp =
    "\xd0\xe8\xd2\xaa"
    "SP:";
inline const std::string kArt = "\xbe\xf8\xd5\xd0";                             // 绝招
inline const std::string kMagic = "\xc4\xa7\xb7\xa8";                           // 魔法
inline const std::string kEnemies = "\xb5\xd0\xc8\xcb";                         // 敌人
inline const std::string kOwn = "\xd7\xd4\xbc\xba\xc8\xcb";                     // 自己人
inline const std::string kAll = "\xc8\xab\xb2\xbf";                             // 全部
inline const std::string kMedicine = "\xd2\xa9";                                // 药
inline const std::string kWeapon = "\xbf\xc9\xb9\xa5\xbb\xf7\xb5\xc0\xbe\xdf";  // 可攻击道具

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

}  // namespace commands_test

// The program's wiring with the real menu system: the window procedure gives button messages to
// the widgets of gMenuSystem first, Esc in a running game toggles RPG_MENU, and without hooks the
// engine and the menus do the plain thing.
#include "gorsin/program_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shell/app_shell.h"
#include "engine/shell/shell_hooks.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/startup_hooks.h"
#include "game/game_state.h"
#include "game/rpg_npc.h"
#include "menu/menu_codes.h"
#include "menu/menu_events.h"
#include "menu/menu_system.h"
#include "menu_test_support.h"
#include "partymenu/party_roster.h"

namespace menu_test {
namespace {

constexpr const char* kMenus = R"(
RPG_MENU {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "UNDISPLAY_STATE"
}
SHOP_MENU {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "UNDISPLAY_STATE"
}
PORTRAIT {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "NORMAL_STATE"
  X = 100
  Y = 100
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 50
    HEIGHT = 50
  }
}
)";

class ProgramHooksTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    fnInstallProgramHooks();
    RecordGameEvents();
    WriteMenuFile(kMenus);
    ASSERT_TRUE(ReloadProgramMenus());
    nMouseButtons = 0;
    sMouseState = MenuMouseState{};
    sGameFlow = GameFlowFlags{};
    gDebugOutput = CDebugOutput{};
  }
  void TearDown() override {
    RemoveFile("menu_gb.ini");
    ReloadProgramMenus();
    RestoreDefaultHooks();
    MenuTest::TearDown();
  }
  void Send(uint32_t msg, plat::WordParam w = 0, plat::LongParam l = 0) { fnMainWndProc(g_hWnd, msg, w, l); }
  void MouseAt(int32_t x, int32_t y) {
    sMouseState.x = x;
    sMouseState.y = y;
  }
};

TEST_F(ProgramHooksTest, AButtonReleaseThatAWidgetTakesStaysAwayFromTheGame) {
  // Beside every widget the game gets press and release.
  MouseAt(10, 10);
  Send(plat::kMsgRButtonDown);
  EXPECT_EQ(nMouseButtons, kMouseRight);
  fnHandMouseButtonsToGame();  // a frame step gave the press to the game
  Send(plat::kMsgRButtonUp);
  EXPECT_EQ(nMouseButtons, 0u);
  EXPECT_TRUE(gGameEvents.empty());

  // On PORTRAIT the press is not taken (a base widget takes only the release of a right click),
  // the release is: the widget raises 28 and the game's bit is left as the press set it.
  MouseAt(120, 120);
  Send(plat::kMsgRButtonDown);
  EXPECT_EQ(nMouseButtons, kMouseRight);
  Send(plat::kMsgRButtonUp);
  EXPECT_EQ(nMouseButtons, kMouseRight);
  EXPECT_EQ(gGameEvents, (std::vector<GameEvent>{{"PORTRAIT", menu_event::kRightClick, ""}}));
}

TEST_F(ProgramHooksTest, EscapeTogglesTheRpgMenuOnlyInAGameWithoutAScript) {
  struct Case {
    uint8_t running, inGame, scriptBusy;
    bool toggles;
  } cases[] = {
      {1, 1, 0, true},                    // walking the map: shown
      {1, 0, 0, false},                   // the main menu
      {1, 1, 1, false},                   // a script runs
      {0, 1, 0, false}, {1, 1, 0, true},  // hidden again
  };
  const plat::LongParam escScan = plat::KeyLongParam(0x01, false, false, false);
  size_t events = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.running) << int(c.inGame) << int(c.scriptBusy));
    gDebugOutput = CDebugOutput{};
    gDebugOutput.SetOutput(true, false);
    sGameFlow = GameFlowFlags{};
    sGameFlow.bRunning = c.running;
    sGameFlow.bInGame = c.inGame;
    sGameFlow.bScriptBusy = c.scriptBusy;
    Send(plat::kMsgKeyDown, plat::kVkEscape, escScan);
    if (c.toggles) {
      EXPECT_EQ(std::string(gDebugOutput.RecentLine(1)), "esc     (From program)");
      EXPECT_EQ(std::string(gDebugOutput.RecentLine(0)), "esc in rpg     (From program)");
      ++events;
    } else {
      EXPECT_EQ(std::string(gDebugOutput.RecentLine(0)), "esc     (From program)");
      EXPECT_EQ(std::string(gDebugOutput.RecentLine(1)), "");
    }
    EXPECT_EQ(gGameEvents.size(), events);
  }
  EXPECT_EQ(gGameEvents,
            (std::vector<GameEvent>{{"RPG_MENU", menu_event::kShown, ""}, {"RPG_MENU", menu_event::kHidden, ""}}));
  EXPECT_EQ(Text(NodeAt(gMenuSystem, "RPG_MENU"), "MENU_STATE"), "UNDISPLAY_STATE");
}

TEST_F(ProgramHooksTest, EscapeLeavesTheRpgMenuAloneWhileTheShopIsShown) {
  sGameFlow.bRunning = sGameFlow.bInGame = 1;
  char none[1] = "";
  ASSERT_TRUE(gMenuSystem.Command("SHOP_MENU", menu_cmd::kShow, none));
  gGameEvents.clear();
  const plat::LongParam escScan = plat::KeyLongParam(0x01, false, false, false);
  Send(plat::kMsgKeyDown, plat::kVkEscape, escScan);
  EXPECT_EQ(Text(NodeAt(gMenuSystem, "RPG_MENU"), "MENU_STATE"), "UNDISPLAY_STATE");
  EXPECT_TRUE(gGameEvents.empty());
  ASSERT_TRUE(gMenuSystem.Command("SHOP_MENU", menu_cmd::kHide, none));
  Send(plat::kMsgKeyDown, plat::kVkEscape, escScan);
  EXPECT_EQ(Text(NodeAt(gMenuSystem, "RPG_MENU"), "MENU_STATE"), "NORMAL_STATE");
}

TEST_F(ProgramHooksTest, TheProgramsEndReleasesTheFollowersOnce) {
  const int32_t registered = fnExitCallbackCount();
  fnInstallProgramHooks();
  EXPECT_EQ(fnExitCallbackCount(), registered);
  gPartyRoster = CPartyRoster{};
  ASSERT_TRUE(gPartyRoster.Add(0));
  gRpgNpcTable[0].bSlotUsed = 1;
  gRpgNpcTable[kNpcRunBase].bSlotUsed = 1;
  fnRunExitCallbacks();
  EXPECT_EQ(gRpgNpcTable[0].bSlotUsed, 0);
  EXPECT_EQ(gRpgNpcTable[kNpcRunBase].bSlotUsed, 0);
  gPartyRoster = CPartyRoster{};
}

TEST_F(ProgramHooksTest, WithoutHooksThePressesAreTheGamesAndEventsAreDropped) {
  RestoreDefaultHooks();
  sGameFlow.bRunning = sGameFlow.bInGame = 1;
  MouseAt(120, 120);
  Send(plat::kMsgRButtonDown);
  fnHandMouseButtonsToGame();  // a frame step gave the press to the game
  Send(plat::kMsgRButtonUp);
  EXPECT_EQ(nMouseButtons, 0u) << "no menus: the release counts for the game";
  Send(plat::kMsgKeyDown, plat::kVkEscape, plat::KeyLongParam(0x01, false, false, false));
  EXPECT_EQ(Text(NodeAt(gMenuSystem, "RPG_MENU"), "MENU_STATE"), "UNDISPLAY_STATE");
  int32_t x = -1, y = -1;
  EXPECT_FALSE(fnRunCursorDebugHook(&x, &y));
  EXPECT_EQ(x, -1);
  // A widget event still answers true, and reaches nobody.
  EXPECT_TRUE(fnMenuEventToGame("PORTRAIT", menu_event::kRightClick, ""));
  EXPECT_TRUE(gGameEvents.empty());
}

}  // namespace
}  // namespace menu_test

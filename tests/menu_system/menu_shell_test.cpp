// The program's window procedure with the real menu system: button messages go to the widgets of
// gMenuSystem first, and Esc in a running game toggles RPG_MENU.
#include <gtest/gtest.h>

#include <vector>

#include "engine/shell/app_shell.h"
#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"
#include "menu_test_support.h"

namespace menu_test {
namespace {

constexpr const char* kMenus = R"(
RPG_MENU {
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

class MenuShellTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    WriteMenuFile(kMenus);
    ASSERT_TRUE(gMenuSystem.LoadForTest());
    nMouseButtons = 0;
    sMouseState = MenuMouseState{};
    sGameFlow = GameFlowFlags{};
    gDebugOutput = CDebugOutput{};
  }
  void TearDown() override {
    RemoveFile("menu_gb.ini");
    gMenuSystem.LoadForTest();
    MenuTest::TearDown();
  }
  void Send(uint32_t msg, plat::WordParam w = 0, plat::LongParam l = 0) { fnMainWndProc(g_hWnd, msg, w, l); }
  void MouseAt(int32_t x, int32_t y) {
    sMouseState.x = x;
    sMouseState.y = y;
  }
};

TEST_F(MenuShellTest, AButtonReleaseThatAWidgetTakesStaysAwayFromTheGame) {
  // Beside every widget the game gets press and release.
  MouseAt(10, 10);
  Send(plat::kMsgRButtonDown);
  EXPECT_EQ(nMouseButtons, kMouseRight);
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

TEST_F(MenuShellTest, EscapeTogglesTheRpgMenuOnlyInARunningGameWithoutAScript) {
  const plat::LongParam escScan = static_cast<plat::LongParam>(0x01) << 16;
  Send(plat::kMsgKeyDown, plat::kVkEscape, escScan);
  EXPECT_TRUE(gGameEvents.empty()) << "no game running";

  sGameFlow.bRunning = 1;
  sGameFlow.bInGame = 1;
  Send(plat::kMsgKeyDown, plat::kVkEscape, escScan);
  Send(plat::kMsgKeyUp, plat::kVkEscape, escScan);
  sGameFlow.bScriptBusy = 1;
  Send(plat::kMsgKeyDown, plat::kVkEscape, escScan);
  sGameFlow.bScriptBusy = 0;
  Send(plat::kMsgKeyDown, plat::kVkEscape, escScan);
  EXPECT_EQ(gGameEvents,
            (std::vector<GameEvent>{{"RPG_MENU", menu_event::kShown, ""}, {"RPG_MENU", menu_event::kHidden, ""}}));
  EXPECT_EQ(Text(NodeAt(gMenuSystem, "RPG_MENU"), "MENU_STATE"), "UNDISPLAY_STATE");
}

}  // namespace
}  // namespace menu_test

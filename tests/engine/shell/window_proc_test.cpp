// The main window procedure, message by message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/shell_hooks.h"
#include "engine/startup/debug_output.h"
#include "platform/backend.h"
#include "shell_world.h"

namespace {

class WindowProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    ResetShellTestWorld();
    nMouseButtons = 0;
    sMouseState = MenuMouseState{};
    gDebugOutput = CDebugOutput{};
    gDebugOutput.SetOutput(true, false);
  }
  void Send(uint32_t msg, plat::WordParam w = 0, plat::LongParam l = 0) { fnMainWndProc(g_hWnd, msg, w, l); }
};

TEST_F(WindowProcTest, MouseButtonsCountForTheGameOnlyWhenNoWidgetTakesThem) {
  struct Case {
    uint32_t msg;
    bool widgetTakes;
    uint32_t before;
    uint32_t after;
    bool menuAsked;
    int32_t left, right;  // sMouseState afterwards
  } cases[] = {
      {plat::kMsgLButtonDown, false, 0, kMouseLeft, true, 0, 1},
      {plat::kMsgLButtonDown, true, 0, 0, true, 0, 1},
      {plat::kMsgLButtonUp, false, kMouseLeft, 0, true, 1, 1},
      {plat::kMsgLButtonUp, true, kMouseLeft, kMouseLeft, true, 1, 1},
      {plat::kMsgRButtonDown, false, 0, kMouseRight, true, 1, 0},
      {plat::kMsgRButtonDown, true, 0, 0, true, 1, 0},
      {plat::kMsgRButtonUp, false, kMouseRight | kMouseLeft, kMouseLeft, true, 1, 1},
      // Double clicks and the middle button never ask the menus.
      {plat::kMsgLButtonDblClk, true, 0, kMouseLeft, false, 1, 1},
      {plat::kMsgRButtonDblClk, true, 0, kMouseRight, false, 1, 1},
      {plat::kMsgMButtonDown, true, 0, kMouseMiddle, false, 1, 1},
      {plat::kMsgMButtonDblClk, false, 0, kMouseMiddle, false, 1, 1},
      {plat::kMsgMButtonUp, false, kMouseMiddle | kMouseRight, kMouseRight, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.msg << " widget " << c.widgetTakes);
    gMenuRecorder = MenuRecorder{};
    gMenuRecorder.takeInput = c.widgetTakes;
    sMouseState = MenuMouseState{};
    nMouseButtons = c.before;
    fnHandMouseButtonsToGame();  // the game has read every earlier press
    Send(c.msg);
    EXPECT_EQ(nMouseButtons, c.after);
    EXPECT_EQ(gMenuRecorder.inputs.size(), c.menuAsked ? 1u : 0u);
    EXPECT_EQ(sMouseState.left, c.left);
    EXPECT_EQ(sMouseState.right, c.right);
  }
}

// A press released before a frame step handed it to the game stays set until the frame step
// after that one; a press the game has had is released at once; a new press keeps its bit.
TEST_F(WindowProcTest, AReleaseWaitsUntilAFrameStepHandedThePressToTheGame) {
  struct Button {
    uint32_t down, up, bit;
  } buttons[] = {{plat::kMsgLButtonDown, plat::kMsgLButtonUp, kMouseLeft},
                 {plat::kMsgRButtonDown, plat::kMsgRButtonUp, kMouseRight},
                 {plat::kMsgMButtonDown, plat::kMsgMButtonUp, kMouseMiddle},
                 {plat::kMsgLButtonDblClk, plat::kMsgLButtonUp, kMouseLeft}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << b.down);
    nMouseButtons = 0;
    fnHandMouseButtonsToGame();
    Send(b.down);
    Send(b.up);
    EXPECT_EQ(nMouseButtons, b.bit) << "released before any frame step";
    fnReleaseHeldMouseButtons();  // the start of the frame step that hands it over
    EXPECT_EQ(nMouseButtons, b.bit);
    fnHandMouseButtonsToGame();
    EXPECT_EQ(nMouseButtons, b.bit) << "what the game reads after that frame step";
    fnReleaseHeldMouseButtons();  // the next frame step
    EXPECT_EQ(nMouseButtons, 0u);
    // Handed over, then released: at once.
    Send(b.down);
    fnHandMouseButtonsToGame();
    Send(b.up);
    EXPECT_EQ(nMouseButtons, 0u);
    // The game reads and clears a quick press; a new press before the next frame step is kept.
    Send(b.down);
    Send(b.up);
    fnReleaseHeldMouseButtons();
    fnHandMouseButtonsToGame();
    nMouseButtons = 0;
    Send(b.down);
    fnReleaseHeldMouseButtons();
    EXPECT_EQ(nMouseButtons, b.bit) << "a new press is not undone by the earlier release";
  }
}

TEST_F(WindowProcTest, EscapeIsLoggedAndHandedToTheEscapeHookBeforeTheKeyTables) {
  // The hook sees the Esc key before the key tables do (what it does is the program's: see the
  // program hooks' tests).
  fnClearKeys();
  static bool latchedInHook = true;
  SetEscapeKeyHook([] {
    ++gMenuRecorder.escapes;
    latchedInHook = fnIsEscLatched();
  });
  Send(plat::kMsgKeyDown, plat::kVkEscape, plat::KeyLongParam(0x01, false, false, false));
  EXPECT_EQ(std::string(gDebugOutput.RecentLine(0)), "esc     (From program)");
  EXPECT_EQ(gMenuRecorder.escapes, 1);
  EXPECT_FALSE(latchedInHook);
  EXPECT_TRUE(fnIsEscLatched());
  // Releasing Esc and other keys log nothing and leave the hook alone.
  gDebugOutput = CDebugOutput{};
  gDebugOutput.SetOutput(true, false);
  Send(plat::kMsgKeyUp, plat::kVkEscape, plat::KeyLongParam(0x01, false, false, true));
  Send(plat::kMsgKeyDown, 'A', plat::KeyLongParam(0x1E, false, false, false));
  EXPECT_EQ(std::string(gDebugOutput.RecentLine(0)), "");
  EXPECT_EQ(gMenuRecorder.escapes, 1);
}

TEST_F(WindowProcTest, ActivationIsIgnoredUntilTheDisplayIsReady) {
  g_hWnd = 1;  // no window exists here, so this one is never the active window
  bDisplayReady = 0;
  bActive = 1;
  Send(plat::kMsgActivateApp, 0);
  EXPECT_EQ(bActive, 1);
  bDisplayReady = 1;
  Send(plat::kMsgActivateApp, 0);
  EXPECT_EQ(bActive, 0);
  // Activation counts only when this window is the active one.
  Send(plat::kMsgActivateApp, 1);
  EXPECT_EQ(bActive, 0);
  bDisplayReady = 0;
  g_hWnd = 0;
}

TEST_F(WindowProcTest, CreateActivates) {
  bActive = 0;
  Send(plat::kMsgCreate);
  EXPECT_EQ(bActive, 1);
}

// The procedure does not list the close: it goes to the default, which destroys the window, and
// the destruction ends the program (code 1, after the exit callbacks). A message the default does
// nothing with changes nothing.
TEST_F(WindowProcTest, OtherMessagesGoToTheDefault) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (!fnRegisterWndClass(1) || !fnCreateMainWnd(1)) _exit(70);
        fnAddExitCallback(ReportEnd);
        if (fnMainWndProc(g_hWnd, 0x0400, 0, 0) != 0 || plat::GetWindowProc(g_hWnd) == nullptr) _exit(71);
        fnMainWndProc(g_hWnd, plat::kMsgClose, 0, 0);
        _exit(72);
      },
      ::testing::ExitedWithCode(1), "^exit callback ran\n$");
}

}  // namespace

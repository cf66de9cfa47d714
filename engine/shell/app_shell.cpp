// The entry point, the main window and its procedure, and the two early ends.
#include "engine/shell/app_shell.h"

#include "engine/input/keyboard.h"
#include "engine/raster/pixel_ops.h"
#include "engine/shell/display.h"
#include "engine/shell/shell_hooks.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "platform/dialog.h"

InstanceHandle g_hInstance = 0;
plat::WindowId g_hWnd = 0;
int32_t bActive = 0;
int32_t nMouseX = 0;
int32_t nMouseY = 0;
uint32_t nMouseButtons = 0;
MenuMouseState sMouseState;

namespace {

constexpr const char* kWindowName = "Brevant";
// The display is always created on the primary display driver.
constexpr const void* kDefaultDisplayDriver = nullptr;

// Set by the first end that starts cleaning up. An end reached again from inside the clean-up
// (the window destroyed during the drain, an exit callback failing) does not drain again: it
// runs the releases, unless they have begun already, and goes out.
bool gEnding = false;
// Set when the releases begin: they run once, whichever end reaches them first.
bool gReleasing = false;

// Takes messages until the quit message; returns its code.
int DrainQueue() {
  plat::Message m;
  while (plat::WaitMessage(&m)) plat::DispatchMessage(m);
  return static_cast<int>(m.wParam);
}

void ReleaseAll() {
  if (gReleasing) return;
  gReleasing = true;
  fnReleaseDirectDraw();
  fnReleaseSound();
  fnRunExitCallbacks();
}

// The clean-up both early ends share; the process ends with code 1.
// BUGFIX: a nested end used to leave at once with code 1, skipping the display and sound
// releases and the exit callbacks whenever the first end had not reached them yet.
[[noreturn]] void EndNested() {
  ReleaseAll();
  plat::EndProcess(1);
}

[[noreturn]] void EndEarly() {
  gEnding = true;
  plat::PostQuit(0);
  DrainQueue();
  ReleaseAll();
  plat::EndProcess(1);
}

// The buttons of nMouseButtons set by a press that no frame step has handed to the game yet, and
// those whose release came before that and waits for it (a tap on a touchpad: down and up within
// one frame). Without this the game, which reads the buttons once a frame, never sees such a press.
uint32_t nPressesNotHanded = 0;
uint32_t nReleasesHeld = 0;

void PressButton(uint32_t bit) {
  nMouseButtons |= bit;
  nPressesNotHanded |= bit;
  nReleasesHeld &= ~bit;
}

void ReleaseButton(uint32_t bit) {
  if (nPressesNotHanded & bit) {
    nReleasesHeld |= bit;
  } else {
    nMouseButtons &= ~bit;
  }
}

void OnMouseButton(int32_t MenuMouseState::*field, int32_t state, uint32_t bit) {
  plat::SetSystemCursorVisible(false);
  sMouseState.*field = state;
  if (!fnRunMenuMouseHook(&sMouseState)) {
    if (state == 0) {
      PressButton(bit);
    } else {
      ReleaseButton(bit);
    }
  }
}

// An activation change, once the display exists: active only while the window has the focus; a
// primary surface lost meanwhile is restored and the current frame shown again.
void TakeActivation(bool activated) {
  if (!bDisplayReady) return;
  if (activated && plat::ActiveWindow() == g_hWnd) {
    bActive = 1;
    if (plat::SurfaceIsLost(lpDDSPrimary)) {
      plat::SurfaceRestore(lpDDSPrimary);
      fnFlipFrame();
    }
  } else {
    bActive = 0;
  }
}

}  // namespace

void fnTakeWindowActiveState() { TakeActivation(plat::ActiveWindow() == g_hWnd); }

void fnReleaseHeldMouseButtons() {
  const uint32_t due = nReleasesHeld & ~nPressesNotHanded;
  nMouseButtons &= ~due;
  nReleasesHeld &= ~due;
}

void fnHandMouseButtonsToGame() { nPressesNotHanded = 0; }

int fnFindPrevInstance() { return plat::RaiseRunningInstance(kWindowName, kWindowName) ? 1 : 0; }

bool fnRegisterWndClass(InstanceHandle) { return plat::RegisterWindowClass(kWindowName, fnMainWndProc); }

bool fnCreateMainWnd(InstanceHandle) {
  g_hWnd = plat::CreateMainWindow(kWindowName, kWindowName, 0, 0, kScreenWidth, kScreenHeight);
  return g_hWnd != 0;
}

int WinMain(InstanceHandle hInstance, InstanceHandle, const char*, int nCmdShow) {
  g_hInstance = hInstance;
  if (fnFindPrevInstance()) return 1;
  if (!fnRegisterWndClass(hInstance) || !fnCreateMainWnd(hInstance)) return 1;
  plat::ShowMainWindow(g_hWnd, nCmdShow != 0);
  if (!fnInitDirectDraw(kDefaultDisplayDriver) || !StorePixelFormatData()) return 1;
  fnDetectMmx();
  fnSelectBlendRow();
  if (!fnInitDirectSound()) {
    plat::ShowMessageBox(g_hWnd, "DSOUND Init Failed!", "ERR", plat::BoxButtons::kOk, plat::BoxIcon::kNone, false);
  }
  if (!fnCreateTimers()) fnFatalError("Create System Times is failed!");
  fnRunGameStartHook();
  plat::PostQuit(kQuitCode);
  int code = DrainQueue();
  gEnding = true;
  ReleaseAll();
  return code;
}

plat::MsgResult fnMainWndProc(plat::WindowId hWnd, uint32_t msg, plat::WordParam wParam, plat::LongParam lParam) {
  switch (msg) {
    case plat::kMsgCreate: bActive = 1; return 0;
    case plat::kMsgDestroy: fnShutdown();
    case plat::kMsgActivateApp: TakeActivation(wParam == 1); return 0;
    case plat::kMsgMouseMove:
      // The system cursor stays hidden: the program draws its own. (No back end sends the
      // set-cursor and frame-painting messages; the window has no frame of the system's.)
      plat::SetSystemCursorVisible(false);
      return 0;
    case plat::kMsgKeyDown:
      if (wParam == plat::kVkEscape) {
        gDebugOutput.Log("esc", kFromProgram);
        fnRunEscapeKeyHook();
      }
      fnOnScanCode(static_cast<uint8_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFF));
      return 0;
    case plat::kMsgKeyUp:
      fnOnScanCode(static_cast<uint8_t>(((static_cast<uint32_t>(lParam) >> 16) & 0xFF) | 0x80));
      return 0;
    case plat::kMsgLButtonDown: OnMouseButton(&MenuMouseState::left, 0, kMouseLeft); return 0;
    case plat::kMsgLButtonUp: OnMouseButton(&MenuMouseState::left, 1, kMouseLeft); return 0;
    case plat::kMsgRButtonDown: OnMouseButton(&MenuMouseState::right, 0, kMouseRight); return 0;
    case plat::kMsgRButtonUp: OnMouseButton(&MenuMouseState::right, 1, kMouseRight); return 0;
    case plat::kMsgLButtonDblClk:
      plat::SetSystemCursorVisible(false);
      PressButton(kMouseLeft);
      return 0;
    case plat::kMsgRButtonDblClk:
      plat::SetSystemCursorVisible(false);
      PressButton(kMouseRight);
      return 0;
    case plat::kMsgMButtonDown:
    case plat::kMsgMButtonDblClk:
      plat::SetSystemCursorVisible(false);
      PressButton(kMouseMiddle);
      return 0;
    case plat::kMsgMButtonUp:
      plat::SetSystemCursorVisible(false);
      ReleaseButton(kMouseMiddle);
      return 0;
    default: return plat::DefaultWindowProc(hWnd, msg, wParam, lParam);
  }
}

void fnFatalError(const char* text) {
  if (gEnding) EndNested();
  gEnding = true;
  if (lpDD) plat::DisplayRestoreMode(lpDD);
  if (text && *text) {
    plat::ShowMessageBox(g_hWnd, text, "ERROR", plat::BoxButtons::kOk, plat::BoxIcon::kExclamation, true);
  }
  EndEarly();
}

void fnShutdown() {
  if (gEnding) EndNested();
  EndEarly();
}

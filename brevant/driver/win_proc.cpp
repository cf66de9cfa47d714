// The main window's procedure during a battle: keys into the key tables, clicks into the
// mouse-event queue with the double-click test, activation, and the end of the process when the
// window is destroyed.
#include <cstdlib>

#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"

namespace {

// The last press time of each button (left, right, middle) and the last press position, which the
// three buttons share.
uint32_t gLastPressTime[3] = {};
int32_t gLastPressX = 0;
int32_t gLastPressY = 0;
// Reach in pixels along each axis on its own: after a press at x = 100, one at 105 is still near
// and one at 106 is not.
constexpr int32_t kDoubleClickReach = 5;

// The cast through int16_t keeps the sign: a low word of 0xFFFF is x = -1, not 65535.
int32_t LowWord(plat::LongParam lParam) { return static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFF); }
int32_t HighWord(plat::LongParam lParam) {
  return static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
}
// Bits 16 to 23 only; the repeat count below them and the flags above are dropped.
uint8_t ScanCode(plat::LongParam lParam) { return static_cast<uint8_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFF); }

void Press(int32_t button, plat::LongParam lParam, int32_t downCode, int32_t doubleCode) {
  const int32_t x = LowWord(lParam);
  const int32_t y = HighWord(lParam);
  nMouseX = x;
  nMouseY = y;
  fnPushMouseEvent(x, y, downCode);
  // With a double-click time of 500 and the last press at 10200, a press at 10600 is quick (10100
  // < 10200) and one at 10700 is not (10200 < 10200 fails). The time belongs to one button, so a
  // left press never pairs with a right one.
  const bool quick = nGameTime - g_nDoubleClickTime < gLastPressTime[button];
  const bool near = std::abs(x - gLastPressX) <= kDoubleClickReach && std::abs(y - gLastPressY) <= kDoubleClickReach;
  // Saved after the test and on every press, so a press of another button in between moves the
  // point the next press is measured from.
  gLastPressX = x;
  gLastPressY = y;
  if (quick && near) {
    fnPushMouseEvent(x, y, doubleCode);
    gLastPressTime[button] = 0;  // a third quick press gives no second double click
  } else {
    gLastPressTime[button] = nGameTime;
  }
}

void Release(plat::LongParam lParam, int32_t upCode) { fnPushMouseEvent(LowWord(lParam), HighWord(lParam), upCode); }

}  // namespace

// Forgets the earlier presses, so that the next press of each button counts as a first one.
void fnSlgResetClicks() {
  for (uint32_t& t : gLastPressTime) t = 0;
  gLastPressX = 0;
  gLastPressY = 0;
}

plat::MsgResult fnSlgWinProc(plat::WindowId window, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam) {
  switch (kind) {
    case plat::kMsgCreate: bAppPaused = 0; return 0;
    // Clean-up comes before the quit message. The loop then hands out what is still queued, and
    // those messages can re-enter this procedure after fnCleanAll has run, so the other cases must
    // bear that.
    case plat::kMsgDestroy: {
      fnCleanAll();
      plat::PostQuit(0);
      plat::Message m;
      while (plat::WaitMessage(&m)) plat::DispatchMessage(m);
      plat::EndProcess(1);
    }
    case plat::kMsgActivateApp: fnOnActivateApp(static_cast<int32_t>(wParam)); return 0;
    case plat::kMsgMouseMove: plat::SetSystemCursorVisible(false); return 0;
    case plat::kMsgKeyDown: fnOnScanCode(ScanCode(lParam)); return 0;
    // A release is the same code with bit 7 set: key 0x1E goes in as 0x1E when pressed and as 0x9E
    // when let go.
    case plat::kMsgKeyUp: fnOnScanCode(static_cast<uint8_t>(ScanCode(lParam) | 0x80)); return 0;
    case plat::kMsgLButtonDown:
      plat::SetSystemCursorVisible(false);
      // nMouseButtons keeps which buttons are held, while the queue keeps the order of the clicks;
      // each button case must update both.
      nMouseButtons |= kSlgMouseLeft;
      Press(0, lParam, kMouseLeftDown, kMouseLeftDouble);
      return 0;
    case plat::kMsgLButtonUp:
      plat::SetSystemCursorVisible(false);
      nMouseButtons &= ~kSlgMouseLeft;
      Release(lParam, kMouseLeftUp);
      return 0;
    case plat::kMsgRButtonDown:
      plat::SetSystemCursorVisible(false);
      nMouseButtons |= kSlgMouseRight;
      Press(1, lParam, kMouseRightDown, kMouseRightDouble);
      return 0;
    case plat::kMsgRButtonUp:
      plat::SetSystemCursorVisible(false);
      nMouseButtons &= ~kSlgMouseRight;
      Release(lParam, kMouseRightUp);
      return 0;
    case plat::kMsgMButtonDown:
      plat::SetSystemCursorVisible(false);
      nMouseButtons |= kSlgMouseMiddle;
      Press(2, lParam, kMouseMiddleDown, kMouseMiddleDouble);
      return 0;
    case plat::kMsgMButtonUp:
      plat::SetSystemCursorVisible(false);
      nMouseButtons &= ~kSlgMouseMiddle;
      Release(lParam, kMouseMiddleUp);
      return 0;
    default: return plat::DefaultWindowProc(window, kind, wParam, lParam);
  }
}

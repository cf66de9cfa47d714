// The battle's key tables, key tests, key reading and the mouse-event queue.
#include "brevant/engine/input_queue.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "brevant/engine/bmp.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "engine/common/scan_keys.h"
#include "platform/files.h"

KeyStateTables sKeyTables = {};
int32_t nEscFlag = 1;
uint32_t nMouseButtons = 0;
MouseEventQueueData MouseEventQueue = {};
int32_t nScreenshotCounter = 0;

namespace {

// 88 is 0x58, the scan code of F12; a higher code held alone does not count as a key, so fnReadKey
// then only ticks and gives 0.
constexpr int kLastQueriedCode = 88;

// The raw truth value; the two helpers below turn it round into the 0-while-held answer that the
// public key tests give.
bool Held(uint8_t scan) { return sKeyTables.aPlain[scan] != 0 || sKeyTables.aE0[scan] != 0; }
int32_t HeldEither(uint8_t scan) { return Held(scan) ? 0 : 1; }
int32_t HeldPlain(uint8_t scan) { return sKeyTables.aPlain[scan] != 0 ? 0 : 1; }

// The whole screen_buff under the first CAP%03d.BMP name whose file does not exist yet.
void TakeScreenshot() {
  if (!screen_buff) return;
  char name[32];
  std::snprintf(name, sizeof name, "CAP%03d.BMP", nScreenshotCounter);
  // With CAP000.BMP and CAP001.BMP on disk, a counter of 0 moves on to 2 and CAP002.BMP is
  // written. The INT32_MAX test comes before each increment, so the counter cannot overflow.
  while (plat::FileExists(name) && nScreenshotCounter < INT32_MAX) {
    ++nScreenshotCounter;
    std::snprintf(name, sizeof name, "CAP%03d.BMP", nScreenshotCounter);
  }
  // The counter moves on only after a successful save, so a failed one leaves the same number for
  // the next try.
  if (fnFileBmpSave(name, 0, 0, kSlgScreenWidth, kSlgScreenHeight, screen_buff) == 0 &&
      nScreenshotCounter < INT32_MAX) {
    ++nScreenshotCounter;
  }
}

}  // namespace

void fnOnScanCode(uint8_t b) {
  KeyStateTables& k = sKeyTables;
  // Releasing Esc does not set the flag back to 1: the press stays latched until fnClearKeys.
  if (fnCountScanCode(k.aPlain, k.aE0, &k.nPrefix, b)) nEscFlag = 0;
}

void fnClearKeys() {
  // This also drops a half-received prefix. A key still down physically counts as released until
  // its next press byte arrives.
  std::memset(&sKeyTables, 0, sizeof sKeyTables);
  nEscFlag = 1;
}

int32_t fnIsUpArrow() { return HeldEither(0x48); }
int32_t fnIsDownArrow() { return HeldEither(0x50); }
int32_t fnIsLeftArrow() { return HeldEither(0x4B); }
int32_t fnIsRightArrow() { return HeldEither(0x4D); }
int32_t fnIsInsertKey() { return HeldEither(0x52); }
int32_t fnIsDeleteKey() { return HeldEither(0x53); }
int32_t fnIsHomeKey() { return HeldEither(0x47); }
int32_t fnIsEndKey() { return HeldEither(0x4F); }
int32_t fnIsPageUpKey() { return HeldEither(0x49); }
int32_t fnIsPageDownKey() { return HeldEither(0x51); }
int32_t fnIsEnterKey() { return HeldEither(0x1C); }
int32_t fnIsSpaceKey() { return HeldPlain(0x39); }
int32_t fnIsTabKey() { return HeldPlain(0x0F); }
int32_t fnIsEscLatched() { return nEscFlag; }

int32_t fnAnyKeyDown() {
  for (int i = 0; i <= kLastQueriedCode; ++i) {
    if (sKeyTables.aPlain[i] != 0 || sKeyTables.aE0[i] != 0) return 0;
  }
  return 1;
}

int32_t fnGetCharKey() { return fnHeldCharKey(sKeyTables.aPlain, sKeyTables.aE0); }

int32_t fnGetFnKey() { return fnHeldFnKey(sKeyTables.aPlain, sKeyTables.aE0); }

int32_t fnReadKey() {
  fnPumpMessagesOnly();
  // With nothing held, the tick keeps the game clock and the CD poll going for callers that loop
  // on this function.
  if (fnAnyKeyDown() == 1) {
    fnFrameTick();
    return 0;
  }
  // The order of the tests decides between keys held together: Up with Left gives 38.
  if (fnIsUpArrow() == 0) return 38;
  if (fnIsDownArrow() == 0) return 40;
  if (fnIsLeftArrow() == 0) return 37;
  if (fnIsRightArrow() == 0) return 39;
  if (fnIsSpaceKey() == 0) return 32;
  if (fnIsEnterKey() == 0) return 13;
  if (fnIsEscLatched() == 0) {
    // Without this the latch would give 27 again on later calls, even for another key.
    fnClearKeys();
    return 27;
  }
  if (fnIsTabKey() == 0) {
    TakeScreenshot();
    // Clearing the tables keeps one Tab press from saving a picture on every call.
    fnClearKeys();
    return 9;
  }
  if (fnIsInsertKey() == 0) return 45;
  if (fnIsDeleteKey() == 0) return 46;
  if (fnIsPageUpKey() == 0) return 33;
  if (fnIsPageDownKey() == 0) return 34;
  if (fnIsHomeKey() == 0) return 36;
  if (fnIsEndKey() == 0) return 35;
  int32_t fn = fnGetFnKey();
  // F1 gives 111 + 1 = 112 and F12 gives 123.
  if (fn != 0) return 111 + fn;
  int32_t c = fnGetCharKey();
  if (c == 0) fnFrameTick();
  return c;
}

int32_t fnWaitKey() {
  // Keys and buttons already down on entry must not end the wait at once.
  fnClearKeys();
  fnWaitButtonsReleased(&nMouseButtons, fnFrameTick);
  int32_t key = 0;
  // The body can be empty because fnReadKey pumps the messages that change nMouseButtons.
  while ((key = fnReadKey()) == 0 && nMouseButtons == 0) {
  }
  fnClearKeys();
  fnWaitButtonsReleased(&nMouseButtons, fnFrameTick);
  return key;
}

void fnPushMouseEvent(int32_t x, int32_t y, int32_t code) {
  if (MouseEventQueue.nCount >= kMouseEventCapacity) return;
  MouseEventQueue.aEvents[MouseEventQueue.nCount++] = {x, y, code};
}

int32_t fnDrainMouseEvents(MouseEvent* out) {
  // The count is clamped to 0..10 before it sizes the copy. A null `out` discards the events but
  // still empties the queue and gives their number.
  int32_t n = MouseEventQueue.nCount;
  if (n < 0) n = 0;
  if (n > kMouseEventCapacity) n = kMouseEventCapacity;
  if (out) std::memcpy(out, MouseEventQueue.aEvents, sizeof(MouseEvent) * static_cast<size_t>(n));
  MouseEventQueue.nCount = 0;
  return n;
}

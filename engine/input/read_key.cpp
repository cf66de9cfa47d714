// Reading the held keys as one key, waiting for a key or a click, and the screenshot key.
#include <cstdio>

#include "engine/image/bmp.h"
#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "platform/files.h"

int32_t nScreenshotCounter = 0;

namespace {

// Virtual-key codes.
constexpr int32_t kVkTab = 9;
constexpr int32_t kVkEnter = 13;
constexpr int32_t kVkEscape = 27;
constexpr int32_t kVkSpace = 32;
constexpr int32_t kVkPageUp = 33;
constexpr int32_t kVkPageDown = 34;
constexpr int32_t kVkEnd = 35;
constexpr int32_t kVkHome = 36;
constexpr int32_t kVkLeft = 37;
constexpr int32_t kVkUp = 38;
constexpr int32_t kVkRight = 39;
constexpr int32_t kVkDown = 40;
constexpr int32_t kVkInsert = 45;
constexpr int32_t kVkDelete = 46;
constexpr int32_t kVkF1 = 112;
// F9..F12 are not passed on.
constexpr int32_t kLastPassedFnKey = 8;

constexpr int32_t kShotWidth = 640;
constexpr int32_t kShotHeight = 480;

// Saves the top-left 640 x 480 of the frame under the first free Cap%03d.BMP name. A failed write
// has already been shown on the message line by the writer.
void TakeScreenshot() {
  char name[32];
  std::snprintf(name, sizeof name, "Cap%03d.BMP", nScreenshotCounter);
  while (plat::FileExists(name) && nScreenshotCounter < INT32_MAX) {
    ++nScreenshotCounter;
    std::snprintf(name, sizeof name, "Cap%03d.BMP", nScreenshotCounter);
  }
  fnSaveBmp24(name, 0, 0, kShotWidth, kShotHeight, gFrameBuffer);
}

}  // namespace

int32_t fnReadKey() {
  fnPumpMessagesOnly();
  if (!fnAnyKeyDown()) {
    fnFrameTick();
    return 0;
  }
  if (fnIsUpArrow()) return kVkUp;
  if (fnIsDownArrow()) return kVkDown;
  if (fnIsLeftArrow()) return kVkLeft;
  if (fnIsRightArrow()) return kVkRight;
  if (fnIsSpaceKey()) return kVkSpace;
  if (fnIsEnterKey()) return kVkEnter;
  // The latch is looked at only while some key is held: an Esc pressed and let go between two
  // reads waits for the next key.
  if (fnIsEscLatched()) {
    fnClearKeys();
    return kVkEscape;
  }
  if (fnIsTabKey()) {
    TakeScreenshot();
    fnClearKeys();
    return kVkTab;
  }
  if (fnIsInsertKey()) return kVkInsert;
  if (fnIsDeleteKey()) return kVkDelete;
  if (fnIsPageUpKey()) return kVkPageUp;
  if (fnIsPageDownKey()) return kVkPageDown;
  if (fnIsHomeKey()) return kVkHome;
  if (fnIsEndKey()) return kVkEnd;
  if (const int32_t fn = fnGetFnKey(); fn != 0) {
    if (fn <= kLastPassedFnKey) return kVkF1 + fn - 1;
    fnFrameTick();
    return 0;
  }
  const int32_t c = fnGetCharKey();
  if (c == 0) fnFrameTick();
  return c;
}

int32_t fnWaitKey() {
  fnClearKeys();
  fnWaitMouseRelease();
  int32_t key = 0;
  do {
    key = fnReadKey();
  } while (key == 0 && nMouseButtons == 0);
  fnClearKeys();
  fnWaitMouseRelease();
  return key;
}

/*
 * Draws player messages into a frame buffer, either as rows down the screen or as a centred box.
 * The row position nMessageLineY is shared, so lines from different callers follow each other.
 * While no fonts are loaded, the two line functions leave the text to ShownWithoutFonts and draw
 * nothing. The box, when it waits, saves the pixels it will cover and puts them back afterwards.
 */
#include "engine/startup/messages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "engine/common/fills.h"
#include "engine/common/pixel_math.h"
#include "engine/input/keyboard.h"
#include "engine/raster/raster.h"
#include "engine/raster/sprites.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/sound/sound_channels.h"
#include "engine/startup/debug_output.h"
#include "engine/text/text.h"
#include "platform/dialog.h"

int32_t nMessageLineY = 0;

namespace {

// The longest text the box is sized for: its width must stay within a Sprite16's 16-bit width.
constexpr size_t kMessageBoxMaxBytes = (0xFFFF - 32) / 8;

// Without fonts a message can only go to a box and to the debug log.
bool ShownWithoutFonts(const char* text) {
  if (gTextAttr.bFontsLoaded) return false;
  gDebugOutput.Log(text, kFromProgram);
  plat::ShowMessageBox(g_hWnd, text ? text : "", "Message", plat::BoxButtons::kOk, plat::BoxIcon::kExclamation, false);
  return true;
}

}  // namespace

void fnDrawMessageLine(const char* text, uint16_t* buf) {
  if (ShownWithoutFonts(text)) return;
  fnSetTextColor(0, gSysColors[kSysWhite]);
  fnDrawText16(0, nMessageLineY, text, 0, buf);
  nMessageLineY += kMessageLineStep;
  // Rows run 0, 16 and so on to 448; the next would be 464, past 460, so it goes back to 0.
  if (nMessageLineY > kMessageLineLast) nMessageLineY = 0;
  fnPresentFrame(buf);
}

void fnReportMessage(const char* text, int32_t wait) {
  // Checked here as well as in fnDrawMessageLine, so that without fonts the function returns
  // before it presents the frame or waits for a key.
  if (ShownWithoutFonts(text)) return;
  fnDrawMessageLine(text, gFrameBuffer);
  fnPresentFrame(gFrameBuffer);
  if (wait == 1) {
    fnStopSound0();
    fnWaitKey();
  }
}

void fnShowMessageBox(const char* text, int32_t wait) {
  if (text == nullptr) text = "";
  fnSetTextColor(0, gSysColors[kSysWhite]);
  // The cap is 8187 bytes, giving a width of 65528, which still fits 16 bits. A text of 10 bytes
  // gives width 112 and x 264.
  const int32_t len = static_cast<int32_t>(std::min(std::strlen(text), kMessageBoxMaxBytes));
  const int32_t w = 8 * len + 32;
  const int32_t x = 320 - w / 2;
  const int32_t y = kMessageBoxTop;
  const int32_t h = kMessageBoxHeight;

  std::unique_ptr<uint16_t[]> saved;
  if (wait) {
    saved.reset(new (std::nothrow) uint16_t[2 + static_cast<size_t>(w) * h]());
    if (!saved) {
      fnDrawMessageLine("Memory error !", gFrameBuffer);
      fnFatalError("Memory Error!");
    }
    // Grabbed before any part of the box is drawn, or the restore would bring back the box itself.
    fnGrabBlock(x, y, w, h, reinterpret_cast<Sprite16*>(saved.get()), gFrameBuffer);
  }

  fnDrawGradientBox(x, y, w, h, 0);
  const uint16_t dark = fnMakePixel(8, 8, 8);
  const uint16_t white = gSysColors[kSysWhite];
  fnDrawHVLine(x + 2, y + 2, w - 4, 0, dark, gFrameBuffer);
  fnDrawHVLine(x + 2, y + 2, h - 4, 1, dark, gFrameBuffer);
  fnDrawHVLine(x + 2, y + h - 2, w - 4, 0, white, gFrameBuffer);
  fnDrawHVLine(x + w - 2, y + 2, h - 4, 1, white, gFrameBuffer);

  const int32_t textX = x + 16;
  const int32_t textY = y + 16;
  // The outline is switched on and off by texts of their own, so that it applies to this message
  // only.
  fnDrawText16(textX, textY, "~O1", 1, gFrameBuffer);
  fnDrawText16(textX, textY, text, 1, gFrameBuffer);
  fnDrawText16(textX, textY, "~O0", 1, gFrameBuffer);

  if (!wait) return;
  fnPresentFrame(gFrameBuffer);
  // A beep belongs here (MessageBeep(0)); the platform layer has no beep, so none sounds.
  fnWaitKey();
  fnDrawSpriteOpaque(x, y, reinterpret_cast<const Sprite16*>(saved.get()), gFrameBuffer);
  fnPresentFrame(gFrameBuffer);
}

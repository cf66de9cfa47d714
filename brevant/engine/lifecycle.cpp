// The battle library's engine lifecycle over the program's handed-over window and display.
#include "brevant/engine/lifecycle.h"

#include <cstdio>
#include <cstring>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/sound.h"
#include "engine/common/agf.h"
#include "engine/common/pixel_format.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kTimerPeriodMs = 5;
constexpr uint32_t kTimer11 = 11;
constexpr uint32_t kTimer12 = 12;  // never started, but stopped with the others
constexpr uint32_t kTimer13 = 13;
// Two bytes a pixel: 800 pixels make 1600 bytes.
constexpr size_t kRowBytes = static_cast<size_t>(kSlgScreenWidth) * 2;

ExitCallbackList gExitCallbacks = {};
uint32_t nLastClockStamp = 0;
// Set on the first entry to fnFatalError, so that a second one can be told apart.
bool gEnding = false;

// The presentation steps: copy the current frame into the back surface and flip.
void fnShowCurrentFrame() {
  // lpCurrentFrame stays set when nothing can be shown, so fnFlipFrame can present that frame
  // later.
  if (bAppPaused || !lpCurrentFrame || !lpDDSBack || !lpDDSPrimary) return;
  plat::LockedSurface locked;
  if (!plat::SurfaceLock(lpDDSBack, &locked)) return;
  // The pitch is added in bytes, hence the byte pointers; anything in a surface row past the first
  // 1600 bytes is left untouched.
  auto* dst = reinterpret_cast<uint8_t*>(locked.pixels);
  const auto* src = reinterpret_cast<const uint8_t*>(lpCurrentFrame);
  // One copy of the whole frame when the surface's rows lie end to end, else one a row.
  if (static_cast<size_t>(locked.pitch) == kRowBytes) {
    std::memcpy(dst, src, kRowBytes * kSlgScreenHeight);
  } else {
    for (int32_t row = 0; row < kSlgScreenHeight; ++row) {
      std::memcpy(dst, src, kRowBytes);
      dst += locked.pitch;
      src += kRowBytes;
    }
  }
  if (!plat::SurfaceUnlock(lpDDSBack)) return;
  // The flip is tried again only while the previous one is still drawing. A lost surface is
  // restored but not redrawn here; the picture returns with a later present.
  for (;;) {
    plat::FlipResult result = plat::SurfaceFlip(lpDDSPrimary);
    if (result == plat::FlipResult::kSurfaceLost) {
      plat::SurfaceRestore(lpDDSPrimary);
      return;
    }
    if (result != plat::FlipResult::kStillDrawing) return;
  }
}

}  // namespace

int32_t StorePixelFormatData() {
  uint32_t red = 0, green = 0, blue = 0;
  if (bNoDisplay || !lpDDSPrimary || !plat::SurfacePixelMasks(lpDDSPrimary, &red, &green, &blue)) return 1;
  // A 565 red mask is 0xF800 and passes. A 555 one is 0x7C00, which leaves 0x7800 and gives 0.
  bPixel565 = (red & 0xF800) == 0xF800 ? 1 : 0;
  // The AGF reader the library shares converts the pictures it decodes to the screen's layout.
  bAgfConvertTo555 = bPixel565 ? 0 : 1;
  // Shift and width follow from the lowest and highest set bits: green 0x07E0 has bits 5 to 10, so
  // shift 5, width 6 and no halving, while red 0x7C00 has bits 10 to 14, so shift 10, width 5 and
  // the halve flag set.
  auto channel = [](uint32_t mask, uint32_t* shift, uint32_t* width, uint32_t* halve) {
    *shift = fnLowestSetBit(mask);
    *width = fnHighestSetBit(mask) - *shift + 1;
    *halve = *width != 6 ? 1 : 0;
  };
  channel(red, &PixelFormatData.nRedShift, &PixelFormatData.nRedWidth, &PixelFormatData.bHalveRed);
  channel(green, &PixelFormatData.nGreenShift, &PixelFormatData.nGreenWidth, &PixelFormatData.bHalveGreen);
  channel(blue, &PixelFormatData.nBlueShift, &PixelFormatData.nBlueWidth, &PixelFormatData.bHalveBlue);
  // The masks themselves come from a second query; when it fails the 565 masks stay.
  uint32_t r = 0, g = 0, b = 0;
  if (plat::SurfacePixelMasks(lpDDSPrimary, &r, &g, &b)) {
    PixelFormatData.nRedMask = static_cast<uint16_t>(r);
    PixelFormatData.nGreenMask = static_cast<uint16_t>(g);
    PixelFormatData.nBlueMask = static_cast<uint16_t>(b);
  } else {
    PixelFormatData.nRedMask = 0xF800;
    PixelFormatData.nGreenMask = 0x07E0;
    PixelFormatData.nBlueMask = 0x001F;
  }
  return 0;
}

void fnSelectBlendRow() { lpfnBlendRow = bPixel565 ? fnBlendRow565 : fnBlendRow555; }

void fnDetectMmx() {
  // The flag is only ever cleared here; without MMX it keeps the value it had.
  if (plat::CpuHasMmx()) bNoMmx = 0;
}

int32_t fnInitGraphics() {
  // This must come first, because fnSelectBlendRow chooses by the bPixel565 it sets.
  if (StorePixelFormatData() != 0) return 1;
  fnSelectBlendRow();
  fnDetectMmx();
  return 0;
}

int32_t fnCreateTimers() {
  if (!fnStartCountingTimer(g_hMainWnd, kTimer11, kTimerPeriodMs, &TickCounters.nTimer11)) return 1;
  if (!fnStartCountingTimer(g_hMainWnd, kTimer13, kTimerPeriodMs, &TickCounters.nTimer13)) {
    // Timer 11 already runs at this point; stopping it means a failed call leaves no timer behind.
    plat::StopTimer(g_hMainWnd, kTimer11);
    plat::StopTimer(g_hMainWnd, kTimer12);
    return 1;
  }
  // When the exit list is full, nothing would stop the timers at the end, so they are stopped now
  // and the call fails.
  if (fnAddExitCallback(fnKillTimers) != 0) {
    fnKillTimers();
    return 1;
  }
  return 0;
}

void fnKillTimers() {
  plat::StopTimer(g_hMainWnd, kTimer11);
  plat::StopTimer(g_hMainWnd, kTimer12);
  plat::StopTimer(g_hMainWnd, kTimer13);
}

int32_t fnAddExitCallback(ExitCallback fn) { return fnExitListAdd(&gExitCallbacks, fn) ? 0 : 1; }

void fnRunExitCallbacks() { fnExitListRun(&gExitCallbacks); }

int32_t fnExitCallbackCount() { return gExitCallbacks.nCount; }

void fnPresentFrame(const uint16_t* buffer) {
  // Only the pointer is kept, and fnFlipFrame may read through it later: the buffer must stay
  // alive until another frame replaces it or fnCleanAll forgets it.
  lpCurrentFrame = buffer;
  fnShowCurrentFrame();
}

void fnFlipFrame() {
  if (!lpDDSPrimary || !plat::SurfaceIsLost(lpDDSPrimary)) return;
  plat::SurfaceRestore(lpDDSPrimary);
  fnShowCurrentFrame();
}

void fnOnActivateApp(int32_t active) {
  if (bNoDisplay) return;
  // An activation while another window is the active one still counts as paused. bAppPaused has to
  // be 0 before fnFlipFrame, since nothing is presented while it is set.
  if (active == 1 && plat::ActiveWindow() == g_hMainWnd) {
    bAppPaused = 0;
    fnFlipFrame();
  } else {
    bAppPaused = 1;
  }
}

void fnUpdateMousePos() { plat::GetCursorPosition(&nMouseX, &nMouseY); }

void fnPumpMessages() {
  fnPumpMessagesOnly();
  fnUpdateMousePos();
  uint32_t now = plat::MediaTime();
  // Unsigned subtraction gives the right step even when the clock wraps: from 0xFFFFFFF0 to 0x10
  // it adds 32.
  nGameTime += now - nLastClockStamp;
  nLastClockStamp = now;
}

void fnFrameTick() {
  fnPumpMessages();
  fnPollCdRepeat();
}

void fnRestoreDisplayMode() {
  if (lpDD) plat::DisplayRestoreMode(lpDD);
}

void fnReleaseDirectDraw() {
  if (lpDDSPrimary) plat::ReleaseSurface(lpDDSPrimary);
  // The null pointers make a second call do nothing, and stop fnShowCurrentFrame before it locks
  // the back surface.
  lpDDSPrimary = nullptr;
  if (lpDD) plat::ReleaseDisplay(lpDD);
  lpDD = nullptr;
}

int32_t fnCleanAll() {
  fnFreeNameList();
  fnStopMciFile();
  fnReleaseDirectDraw();
  fnReleaseSound();
  // The callbacks run while screen_buff still exists but after the display and the sound are gone,
  // so they must not rely on either of those.
  fnRunExitCallbacks();
  delete[] screen_buff;
  screen_buff = nullptr;
  // The current frame may lie in the buffer just freed, so it is forgotten as well.
  lpCurrentFrame = nullptr;
  fnGameLog("Clean all ...");
  return fnGameLog("End");
}

void fnFatalError(const char* text) {
  if (!text) text = "";
  if (gEnding) plat::EndProcess(1);  // a fatal error inside the fatal path
  gEnding = true;
  fnGameLog(text);
  fnGameLog("-- Break --");
  fnFreeNameList();
  fnStopMciFile();
  // The display mode goes back before the box opens, so the text appears on the ordinary desktop.
  fnRestoreDisplayMode();
  if (*text) {
    plat::ShowMessageBox(g_hMainWnd, text, "ERROR", plat::BoxButtons::kOk, plat::BoxIcon::kExclamation, true);
  }
  plat::PostQuit(0);
  // The remaining messages are dispatched before the surfaces and the sound are released, so their
  // handlers still find both. If one of them calls fnFatalError again, gEnding ends the process at
  // once.
  plat::Message m;
  while (plat::WaitMessage(&m)) plat::DispatchMessage(m);
  fnReleaseDirectDraw();
  fnReleaseSound();
  fnRunExitCallbacks();
  plat::EndProcess(1);
}

std::string fnFormatAssertText(const char* expr, const char* file, int32_t line, const char* note) {
  // Only a null note selects the short form; an empty one still adds the two spaces after the full
  // stop.
  const char* format = note ? "Assert(%s);\nFile %s, line %d.  %s" : "Assert(%s);\nFile %s, line %d.";
  if (!expr) expr = "";
  if (!file) file = "";
  int n = note ? std::snprintf(nullptr, 0, format, expr, file, line, note)
               : std::snprintf(nullptr, 0, format, expr, file, line);
  if (n < 0) return std::string(expr);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  if (note) {
    std::snprintf(text.data(), text.size(), format, expr, file, line, note);
  } else {
    std::snprintf(text.data(), text.size(), format, expr, file, line);
  }
  text.resize(static_cast<size_t>(n));
  return text;
}

int32_t fnAssert(const char* expr, const char* file, int32_t line, const char* note) {
  std::string text = fnFormatAssertText(expr, file, line, note);
  // Taken before the box opens, as the box would itself become the active window. Abort sends its
  // close message to this window, then ends the same way as Retry.
  plat::WindowId active = plat::ActiveWindow();
  plat::BoxAnswer answer = plat::ShowMessageBox(active, text.c_str(), "ASSERT FAILED",
                                                plat::BoxButtons::kAbortRetryIgnore, plat::BoxIcon::kStop, false);
  if (answer == plat::BoxAnswer::kIgnore) return 1;
  if (answer == plat::BoxAnswer::kAbort && active != 0) plat::SendToWindow(active, plat::kMsgClose, 0, 0);
  fnFatalError(text.c_str());
}

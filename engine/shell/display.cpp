// The exclusive display, the screen's pixel layout and the presentation of frames.
#include "engine/shell/display.h"

#include <cstring>

#include "engine/raster/pixel_ops.h"
#include "engine/shell/app_shell.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/messages.h"
#include "platform/dialog.h"

plat::Display* lpDD = nullptr;
plat::Surface* lpDDSPrimary = nullptr;
plat::Surface* lpDDSBack = nullptr;
int32_t bDisplayReady = 0;
uint16_t gFrameBuffer[kScreenPixels];
uint16_t gBackupFrameBuffer[kScreenPixels];
const uint16_t* lpPresentBuffer = gFrameBuffer;
int32_t b555Mode = 0;
int32_t bMmx = 0;
uint32_t nPresentedFrames = 0;

namespace {

// A flip that reports "still drawing" is tried again, but not for ever.
constexpr int kMaxFlipRetries = 16;

void DisplayMessage(const char* text) {
  plat::ShowMessageBox(g_hWnd, text, "Message", plat::BoxButtons::kOk, plat::BoxIcon::kNone, false);
}

// Undoes whatever part of the set-up was reached and returns false for the caller to pass on. A
// null text fails without a message box.
bool FailInit(const char* text) {
  if (text) DisplayMessage(text);
  fnReleaseDirectDraw();
  return false;
}

}  // namespace

bool fnInitDirectDraw(const void* /*driver*/) {
  // A repeated call starts from nothing, so an earlier display is not leaked.
  fnReleaseDirectDraw();
  lpDD = plat::CreateDisplay();
  if (!lpDD) return FailInit("DirectDraw Create Failed!");
  if (!plat::DisplayCheckInterface(lpDD)) return FailInit("DirectDraw2 Create Failed!,Please Setup DirectX");
  if (!plat::DisplaySetExclusive(lpDD, g_hWnd)) return FailInit("Counldn't set cooperative ");
  if (!plat::DisplaySetMode(lpDD, kScreenWidth, kScreenHeight, 16)) return FailInit("Counldn't set display mode  ");
  lpDDSPrimary = plat::DisplayCreateFlipChain(lpDD, true);
  // The chain is tried with the flag set, then once more without it before giving up.
  if (!lpDDSPrimary) lpDDSPrimary = plat::DisplayCreateFlipChain(lpDD, false);
  if (!lpDDSPrimary) return FailInit(nullptr);
  lpDDSBack = plat::SurfaceBackBuffer(lpDDSPrimary);
  if (!lpDDSBack) return FailInit(nullptr);
  // Set last, because TakeActivation and fnQueryRgbMasks use the primary surface once this is 1.
  bDisplayReady = 1;
  return true;
}

bool StorePixelFormatData() {
  // The RGB565 shifts and widths go in first, so they stand if the masks cannot be read.
  PixelFormatData.nRedShift = 11;
  PixelFormatData.nGreenShift = 5;
  PixelFormatData.nBlueShift = 0;
  PixelFormatData.nRedWidth = 5;
  PixelFormatData.nGreenWidth = 6;
  PixelFormatData.nBlueWidth = 5;
  uint32_t red = 0, green = 0, blue = 0;
  if (!plat::SurfacePixelMasks(lpDDSPrimary, &red, &green, &blue)) {
    fnReportMessage("StorePixelFormatData() failed\n", 0);
    return false;
  }
  // A 565 red mask of 0xF800 keeps all five tested bits and gives 0; a 555 mask of 0x7C00 leaves
  // 0x7800 and gives 1.
  b555Mode = (red & 0xF800) < 0xF800 ? 1 : 0;
  // Works for a contiguous mask: 0x07E0 has bits 5 to 10, so shift 5, width 6 and no halving;
  // 0x001F gives shift 0, width 5 and halving.
  auto channel = [](uint32_t mask, uint32_t* shift, uint32_t* width, uint32_t* halve) {
    *shift = fnLowestSetBit(mask);
    *width = fnHighestSetBit(mask) - *shift + 1;
    *halve = *width != 6 ? 1 : 0;
  };
  channel(red, &PixelFormatData.nRedShift, &PixelFormatData.nRedWidth, &PixelFormatData.bHalveRed);
  channel(green, &PixelFormatData.nGreenShift, &PixelFormatData.nGreenWidth, &PixelFormatData.bHalveGreen);
  channel(blue, &PixelFormatData.nBlueShift, &PixelFormatData.nBlueWidth, &PixelFormatData.bHalveBlue);
  uint32_t r = 0, g = 0, b = 0;
  if (fnQueryRgbMasks(&r, &g, &b)) {
    PixelFormatData.nRedMask = static_cast<uint16_t>(r);
    PixelFormatData.nGreenMask = static_cast<uint16_t>(g);
    PixelFormatData.nBlueMask = static_cast<uint16_t>(b);
  } else {
    fnReportMessage("StorePixelFormatData() failed", 1);
    PixelFormatData.nRedMask = 0xF800;
    PixelFormatData.nGreenMask = 0x07E0;
    PixelFormatData.nBlueMask = 0x001F;
  }
  return true;
}

// The outputs are written only on success, so the caller's values survive a return of 0.
int fnQueryRgbMasks(uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (bDisplayReady != 1) return 0;
  uint32_t r = 0, g = 0, b = 0;
  if (!plat::SurfacePixelMasks(lpDDSPrimary, &r, &g, &b)) return 0;
  *red = r & 0xFFFF;
  *green = g & 0xFFFF;
  *blue = b & 0xFFFF;
  return 1;
}

void fnDetectMmx() {
  if (plat::CpuHasMmx()) bMmx = 1;
}

void fnConvertPixelRun(uint16_t* sprite, int32_t words) {
  if (!sprite || words <= 2) return;
  // Starts past the two size words. Red and blue are doubled to the 6-bit range of green: 0xFFFF
  // becomes 62, 63, 62. The input is read as RGB565, so on a screen of another layout a second run
  // over the same sprite would garble it.
  for (int32_t i = 2; i < words; ++i) {
    uint16_t p = sprite[i];
    sprite[i] = fnMakePixel((p >> 10) & 62, (p >> 5) & 63, (p & 31) * 2);
  }
}

void fnFlipFrame() {
  if (!bActive || !lpPresentBuffer) return;
  plat::LockedSurface locked;
  if (!plat::SurfaceLock(lpDDSBack, &locked)) return;
  auto* dst = reinterpret_cast<uint8_t*>(locked.pixels);
  const auto* src = reinterpret_cast<const uint8_t*>(lpPresentBuffer);
  constexpr size_t kRowBytes = kScreenWidth * 2;
  // The pitch is in bytes; 800 pixels take 1600.
  if (locked.pitch == static_cast<int32_t>(kRowBytes)) {
    // Rows without padding: one copy of the whole frame (a copy per row costs a start-up each).
    std::memcpy(dst, src, kRowBytes * kScreenHeight);
  } else {
    for (int y = 0; y < kScreenHeight; ++y) {
      std::memcpy(dst + static_cast<size_t>(y) * locked.pitch, src + y * kRowBytes, kRowBytes);
    }
  }
  // The back buffer is unlocked before the flip; if that fails, the frame is dropped.
  if (!plat::SurfaceUnlock(lpDDSBack)) return;
  // Only a "still drawing" result goes round again; after 16 such results the frame is given up.
  for (int tries = 0; tries < kMaxFlipRetries; ++tries) {
    plat::FlipResult r = plat::SurfaceFlip(lpDDSPrimary);
    if (r == plat::FlipResult::kSurfaceLost) {
      plat::SurfaceRestore(lpDDSPrimary);  // this frame is not shown
      return;
    }
    if (r != plat::FlipResult::kStillDrawing) return;
  }
}

// The count rises even when fnFlipFrame shows nothing because the program is inactive. The pointer
// is kept after the call and TakeActivation may flip from it again, so `buffer` must stay valid
// until another one is presented.
void fnPresentFrame(const uint16_t* buffer) {
  ++nPresentedFrames;
  gDebugOutput.UpdateFps();
  gDebugOutput.DrawOverlay();
  lpPresentBuffer = buffer;
  fnFlipFrame();
}

// Does nothing without a display, so repeated calls are harmless. The surface goes before the
// display that created it; the back buffer belongs to the primary's flip chain, so its pointer is
// only cleared.
void fnReleaseDirectDraw() {
  if (!lpDD) return;
  if (lpDDSPrimary) plat::ReleaseSurface(lpDDSPrimary);
  lpDDSPrimary = nullptr;
  lpDDSBack = nullptr;
  plat::ReleaseDisplay(lpDD);
  lpDD = nullptr;
}

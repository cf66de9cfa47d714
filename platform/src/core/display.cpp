// The display device and its flip chain, kept in memory; a back end shows what is flipped.
#include "platform/display.h"

#include <cstring>
#include <utility>
#include <vector>

#include "core/backend_ops.h"
#include "platform/backend.h"

namespace plat {

// One 16-bit buffer of the flip chain. `pitch` is in bytes while `pixels` counts 16-bit units, so
// a row spans pitch / 2 elements. `lost` and `locked` each block SurfaceLock and SurfaceFlip.
struct Surface {
  bool alive = false;
  bool primary = false;
  bool lost = false;
  bool locked = false;
  std::vector<uint16_t> pixels;
  int32_t pitch = 1600;
};

// The flags record a fixed order of set-up: alive, exclusive, modeSet, then the surfaces; each
// call checks the step before it. Both surfaces are members, so the pointers handed out are
// addresses inside gDisplay and are never freed one by one.
struct Display {
  bool alive = false;
  bool exclusive = false;
  bool modeSet = false;
  Surface front;
  Surface back;
};

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

Display gDisplay;
// Read only when a flip chain is created; a change does not touch surfaces that already exist.
int32_t gPitch = 1600;

bool Fails(headless::Fault fault) { return headless::ShouldFail(fault); }
// The address is compared before anything is read, so a null or foreign pointer gives false
// without being followed.
bool Alive(Display* d) { return d == &gDisplay && d->alive; }
bool Alive(Surface* s) { return (s == &gDisplay.front || s == &gDisplay.back) && s->alive; }

}  // namespace

namespace detail {
void LoseAllSurfaces() {
  if (gDisplay.front.alive) gDisplay.front.lost = true;
  if (gDisplay.back.alive) gDisplay.back.lost = true;
}
void ResetDisplay() {
  // Must come before the surfaces are cleared, because the headless back end may still refer to
  // the pixels of the shown frame.
  ForgetShownFrame();
  gDisplay.alive = false;
  gDisplay.exclusive = false;
  gDisplay.modeSet = false;
  gDisplay.front = Surface{};
  gDisplay.back = Surface{};
  gPitch = 1600;
}
}  // namespace detail

namespace headless {
// A row must hold 800 whole 16-bit pixels: 1000 becomes 1600, and 1601 is rounded up to 1602.
void SetSurfacePitch(int32_t bytes) { gPitch = bytes < kWidth * 2 ? kWidth * 2 : (bytes + 1) & ~1; }
void LoseSurfaces() { detail::LoseAllSurfaces(); }
}  // namespace headless

Display* CreateDisplay() {
  Startup();
  if (Fails(headless::Fault::kDisplayCreate)) return nullptr;
  if (gDisplay.alive) return nullptr;  // one display per process
  gDisplay.alive = true;
  return &gDisplay;
}

bool DisplayCheckInterface(Display* display) { return Alive(display) && !Fails(headless::Fault::kDisplayInterface); }

bool DisplaySetExclusive(Display* display, WindowId window) {
  // Window 0 is refused on its own account, so it cannot match a MainWindow() that is 0 as well.
  if (!Alive(display) || window == 0 || window != detail::MainWindow()) return false;
  if (Fails(headless::Fault::kDisplayExclusive)) return false;
  display->exclusive = true;
  return true;
}

bool DisplaySetMode(Display* display, int width, int height, int bitsPerPixel) {
  if (!Alive(display) || !display->exclusive) return false;
  if (width != kWidth || height != kHeight || bitsPerPixel != 16) return false;
  if (Fails(headless::Fault::kDisplayMode)) return false;
  display->modeSet = true;
  // The back end hears of exclusive mode only here; DisplaySetExclusive merely records the flag.
  detail::Backend().SetExclusive(true);
  return true;
}

Surface* DisplayCreateFlipChain(Display* display, bool videoMemory) {
  if (!Alive(display) || !display->modeSet || display->front.alive) return nullptr;
  // The kind of memory only selects which fault is asked; the pixels live in ordinary vectors
  // either way.
  if (Fails(videoMemory ? headless::Fault::kFlipChainVideo : headless::Fault::kFlipChainSystem)) return nullptr;
  for (Surface* s : {&display->front, &display->back}) {
    *s = Surface{};
    s->alive = true;
    s->pitch = gPitch;
    // Every pixel starts at zero. A pitch of 1700 bytes gives 850 elements in each of the 600
    // rows.
    s->pixels.assign(static_cast<size_t>(gPitch / 2) * kHeight, 0);
  }
  // Only the front surface carries this mark, by which SurfaceFlip, SurfaceBackBuffer and
  // ReleaseSurface tell it from the back buffer.
  display->front.primary = true;
  return &display->front;
}

Surface* SurfaceBackBuffer(Surface* primary) {
  if (!Alive(primary) || !primary->primary) return nullptr;
  if (Fails(headless::Fault::kBackBuffer)) return nullptr;
  return &gDisplay.back;
}

// Exclusive use ends along with the mode, so DisplaySetExclusive must be called again before the
// next DisplaySetMode. The surfaces stay alive.
void DisplayRestoreMode(Display* display) {
  if (!Alive(display)) return;
  display->modeSet = false;
  display->exclusive = false;
  detail::Backend().SetExclusive(false);
}

void ReleaseSurface(Surface* surface) {
  if (!Alive(surface)) return;
  if (surface->primary) {
    detail::ForgetShownFrame();
    gDisplay.front = Surface{};
    gDisplay.back = Surface{};
  }
  // A back buffer goes with its primary surface; releasing it alone changes nothing.
}

void ReleaseDisplay(Display* display) {
  if (!Alive(display)) return;
  // Surfaces go first, then the mode. `alive` is cleared last because DisplayRestoreMode does
  // nothing on a display that is not alive.
  ReleaseSurface(&gDisplay.front);
  if (display->modeSet) DisplayRestoreMode(display);
  display->alive = false;
}

bool SurfacePixelMasks(Surface* surface, uint32_t* red, uint32_t* green, uint32_t* blue) {
  if (!Alive(surface) || Fails(headless::Fault::kPixelMasks)) return false;
  // The masks follow the layout the back end shows: five bits per colour, or six for green when it
  // is not 555.
  bool is555 = detail::Backend().Is555();
  *red = is555 ? 0x7C00 : 0xF800;
  *green = is555 ? 0x03E0 : 0x07E0;
  *blue = 0x001F;
  return true;
}

bool SurfaceLock(Surface* surface, LockedSurface* locked) {
  if (!Alive(surface) || surface->lost || surface->locked) return false;
  if (Fails(headless::Fault::kLock)) return false;
  surface->locked = true;
  // The pointer goes straight into the surface's vector, so it must not be used after the unlock:
  // the next flip hands that memory to the other surface, and a release frees it.
  locked->pixels = surface->pixels.data();
  locked->pitch = surface->pitch;
  locked->width = kWidth;
  locked->height = kHeight;
  return true;
}

bool SurfaceUnlock(Surface* surface) {
  if (!Alive(surface) || !surface->locked) return false;
  // Cleared before the fault is asked, so the surface can be locked again even when the unlock
  // reports failure.
  surface->locked = false;
  return !Fails(headless::Fault::kUnlock);
}

FlipResult SurfaceFlip(Surface* primary) {
  if (!Alive(primary) || !primary->primary) return FlipResult::kFailed;
  // Loss is tested before locks, so a caller learns that SurfaceRestore is needed even while a
  // surface is locked.
  if (primary->lost || gDisplay.back.lost) return FlipResult::kSurfaceLost;
  if (primary->locked || gDisplay.back.locked) return FlipResult::kFailed;
  if (Fails(headless::Fault::kFlip)) return FlipResult::kFailed;
  if (Fails(headless::Fault::kFlipLost)) {
    primary->lost = true;
    return FlipResult::kSurfaceLost;
  }
  // Swapping the vectors exchanges the two buffers without copying pixels, and the back buffer
  // then holds the previous frame. This relies on both surfaces having the same pitch, as
  // DisplayCreateFlipChain gives them.
  std::swap(primary->pixels, gDisplay.back.pixels);
  detail::Backend().Present(primary->pixels.data(), primary->pitch);
  return FlipResult::kOk;
}

bool SurfaceIsLost(Surface* surface) { return Alive(surface) && surface->lost; }

// Restoring the back buffer alone leaves a lost primary lost, and SurfaceFlip goes on reporting
// the loss.
bool SurfaceRestore(Surface* surface) {
  if (!Alive(surface) || Fails(headless::Fault::kRestore)) return false;
  // Restoring a primary surface restores its back buffer too; their contents are undefined.
  if (surface->primary) gDisplay.back.lost = false;
  surface->lost = false;
  return true;
}

bool CpuHasMmx() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("mmx");
#else
  return false;
#endif
}

bool CpuHasAvx2() {
#if defined(__x86_64__)
  // Asked once and kept for later calls.
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
#else
  return false;
#endif
}

}  // namespace plat

// The exclusive 800 x 600 x 16 display: a primary surface that is shown and one back buffer to
// draw into, flipped to present. The mode's pixels are RGB565 or RGB555 (the headless back end can
// be set to either; the window back end uses RGB565).
//
// The game creates the display in named steps, each of which can fail (the headless back end can
// be told to fail any of them, so that every failure path is tested). Handles stay valid until
// released; releasing twice, or releasing a surface the display already took with it, is harmless,
// because the program and the battle library both release the same objects.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/window.h"

namespace plat {

struct Display;  // the display device
struct Surface;  // the primary surface or its back buffer

// Step 1: opens the display device. nullptr on failure.
PLAT_API Display* CreateDisplay();
// Step 2: checks that the device offers the 16-bit flip-chain interface the game draws through.
PLAT_API bool DisplayCheckInterface(Display* display);
// Step 3: takes the screen for `window` alone (full screen, exclusive).
PLAT_API bool DisplaySetExclusive(Display* display, WindowId window);
// Step 4: sets the display mode.
PLAT_API bool DisplaySetMode(Display* display, int width, int height, int bitsPerPixel);
// Step 5: creates the primary surface with one back buffer, in video memory or in system memory.
PLAT_API Surface* DisplayCreateFlipChain(Display* display, bool videoMemory);
// Step 6: the back buffer attached to a primary surface.
PLAT_API Surface* SurfaceBackBuffer(Surface* primary);
// Gives the desktop its own mode again (the window back end leaves full screen).
PLAT_API void DisplayRestoreMode(Display* display);
// Releases the device and everything it created.
PLAT_API void ReleaseDisplay(Display* display);
// Releases a primary surface, and with it its back buffer.
PLAT_API void ReleaseSurface(Surface* surface);

// The pixel masks of a surface's format (red, green, blue). False when they cannot be read.
PLAT_API bool SurfacePixelMasks(Surface* surface, uint32_t* red, uint32_t* green, uint32_t* blue);

struct LockedSurface {
  uint16_t* pixels = nullptr;  // the top-left pixel
  int32_t pitch = 0;           // bytes from one row to the next (at least 1600)
  int32_t width = 0;
  int32_t height = 0;
};
PLAT_API bool SurfaceLock(Surface* surface, LockedSurface* locked);
PLAT_API bool SurfaceUnlock(Surface* surface);

enum class FlipResult { kOk, kSurfaceLost, kStillDrawing, kFailed };
// Shows the back buffer: the two surfaces swap their contents.
PLAT_API FlipResult SurfaceFlip(Surface* primary);
// A surface is lost when the display was taken away (the application lost the screen).
PLAT_API bool SurfaceIsLost(Surface* surface);
PLAT_API bool SurfaceRestore(Surface* surface);

// True when the processor offers MMX instructions.
PLAT_API bool CpuHasMmx();
// True when the processor offers AVX2 instructions (asked once): the pixel loops' widest forms.
PLAT_API bool CpuHasAvx2();

}  // namespace plat

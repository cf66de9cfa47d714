// The program's display: the exclusive 800 x 600 x 16 screen with one back buffer, the memory
// frame buffer every frame is drawn into, the screen's pixel layout and frame presentation.
#pragma once

#include <cstdint>

#include "engine/common/pixel_format.h"
#include "engine/common/pixel_math.h"
#include "platform/display.h"

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

extern plat::Display* lpDD;
extern plat::Surface* lpDDSPrimary;
extern plat::Surface* lpDDSBack;
// 1 once both surfaces exist; activation changes are ignored before that.
extern int32_t bDisplayReady;

// The main draw buffer of the whole program: rows of 800 pixels, top row first.
extern uint16_t gFrameBuffer[kScreenPixels];
// A second buffer of the same size for a saved copy of the screen.
extern uint16_t gBackupFrameBuffer[kScreenPixels];
// The buffer that fnFlipFrame copies to the screen. It starts as gFrameBuffer, so a presentation
// before the first frame shows the (black) frame buffer rather than nothing.
extern const uint16_t* lpPresentBuffer;

// The screen's pixel layout is PixelFormatData (engine/common/pixel_math.h); before it is read:
// shifts 11, 5, 0 and widths 5, 6, 5.
extern int32_t b555Mode;  // 1 on an RGB555 screen, 0 on RGB565
extern int32_t bMmx;      // 1 when the processor has MMX

// Creates the display; true on success. `driver` is always null (the primary display driver).
bool fnInitDirectDraw(const void* driver);
// Reads the primary surface's pixel format into PixelFormatData and b555Mode; true on success.
bool StorePixelFormatData();
// When the display is ready: the primary surface's three masks (low 16 bits) and 1; else 0.
int fnQueryRgbMasks(uint32_t* red, uint32_t* green, uint32_t* blue);
void fnDetectMmx();
// Converts a Sprite16 (u16 width, u16 height, pixels) in place from RGB565 to the screen layout;
// `words` counts the 16-bit words including the two size words.
void fnConvertPixelRun(uint16_t* sprite, int32_t words);
// Copies lpPresentBuffer to the back buffer and flips (only while the program is active).
void fnFlipFrame();
// The per-frame presentation: frame rate and debug overlay, then `buffer` is shown.
void fnPresentFrame(const uint16_t* buffer);
// The frames fnPresentFrame was given since the start (wrapping).
extern uint32_t nPresentedFrames;
void fnReleaseDirectDraw();

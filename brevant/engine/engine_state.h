// The battle library's engine state: what the program hands over once (its window, instance,
// display and the two surfaces), the display and pause flags, the screen's pixel layout, the
// library's game clock, the cursor position and the frame buffers.
//
// The library owns no window and no display of its own: the objects stored here are the program's,
// kept without a reference of the library's own. The pixel layout record (PixelFormatData) and the
// row blend (lpfnBlendRow) are the library's own copies in engine/common.
#pragma once

#include <cstdint>

#include "engine/common/blend_row.h"
#include "engine/common/pixel_math.h"
#include "platform/display.h"
#include "platform/window.h"

constexpr int32_t kSlgScreenWidth = 800;
constexpr int32_t kSlgScreenHeight = 600;
constexpr int32_t kSlgScreenPixels = kSlgScreenWidth * kSlgScreenHeight;

// The program's main window; timers and message boxes are bound to it. 0 until handed over.
extern plat::WindowId g_hMainWnd;
// The program's instance token. 0 until handed over.
extern uintptr_t g_hInstance;
// The program's display and its primary and back surfaces. Null until handed over.
extern plat::Display* lpDD;
extern plat::Surface* lpDDSPrimary;
extern plat::Surface* lpDDSBack;

// 1 until the display objects were handed over: the pixel masks cannot be read and activation
// messages are ignored meanwhile.
extern int32_t bNoDisplay;
// 1 while the game window is not the active window: nothing is presented, no sound starts.
extern int32_t bAppPaused;
// 1 on an RGB565 screen, 0 on RGB555.
extern int32_t bPixel565;
// 1 when the processor has no MMX (cleared when it has).
extern int32_t bNoMmx;

// The library's millisecond game clock, advanced by every fnPumpMessages.
extern uint32_t nGameTime;
// The cursor position in screen pixels, refreshed by every fnPumpMessages.
extern int32_t nMouseX;
extern int32_t nMouseY;

// The counters the library's two timers advance; the count of timer 13 feeds the CD repeat poll.
struct SlgTickCounterSet {
  uint32_t nTimer11;
  uint32_t nTimer13;
};
extern SlgTickCounterSet TickCounters;

// The library's frame buffer (800 x 600 pixels, rows top first): allocated by the battle driver,
// freed by fnCleanAll.
extern uint16_t* screen_buff;
// The buffer presentation copies, set by fnPresentFrame.
extern const uint16_t* lpCurrentFrame;

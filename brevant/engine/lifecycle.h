// The battle library's engine lifecycle: the pixel format of the handed-over screen, the library's
// timers 11 and 13 on the program's window, the exit-callback list, presentation of a frame, the
// frame tick with the game clock, activation, clean-up, the fatal-error path and the assertion box.
#pragma once

#include <cstdint>
#include <string>

#include "engine/common/shell_common.h"

// Reads the pixel format and chooses the row blend and the MMX flag: 0 ok, 1 when the format
// cannot be read.
int32_t fnInitGraphics();
// The primary surface's pixel format into PixelFormatData and bPixel565: 0 ok, 1 failure.
int32_t StorePixelFormatData();
// lpfnBlendRow for the screen's layout (the 565 routine when bPixel565 is 1).
void fnSelectBlendRow();
void fnDetectMmx();

// Starts timers 11 and 13 (5 ms) on g_hMainWnd and registers fnKillTimers: 0 ok, 1 failure.
int32_t fnCreateTimers();
void fnKillTimers();

// 0 when added, 1 when 32 are already registered (the function is then not stored).
int32_t fnAddExitCallback(ExitCallback fn);
// Calls the registered functions, last registered first; the list is kept.
void fnRunExitCallbacks();
int32_t fnExitCallbackCount();

// Makes `buffer` (800 x 600) the current frame and presents it (nothing while bAppPaused).
void fnPresentFrame(const uint16_t* buffer);
// When the primary surface is lost: restores it and presents the current frame again.
void fnFlipFrame();
// The application's activation changed (ignored while bNoDisplay).
void fnOnActivateApp(int32_t active);

// fnPumpMessages, then the CD repeat poll.
void fnFrameTick();
// Dispatches every pending message, refreshes the cursor position and advances nGameTime.
void fnPumpMessages();
// The message loop alone (fnPumpMessagesOnly), the frame mark and its busy wait
// (fnMarkTime, fnBusyWaitSinceMark) are the shared ones of engine/common/shell_common.h.
void fnUpdateMousePos();

void fnRestoreDisplayMode();
// Releases the primary surface and the display, and forgets both (the back surface goes with the
// primary).
void fnReleaseDirectDraw();

// The clean-up when the window is destroyed during a battle; the result of the last log write.
// Safe to call more than once.
int32_t fnCleanAll();
// Logs `text` and "-- Break --", cleans up, shows `text` in a box when it is not empty, and ends
// the process with code 1.
[[noreturn]] void fnFatalError(const char* text);
// The assertion box for a failed `expr` at `file`:`line`, with `note` when not null. 1 when the
// player chose Ignore; Abort and Retry end the process through fnFatalError with the box's text.
int32_t fnAssert(const char* expr, const char* file, int32_t line, const char* note);
// The text the assertion box shows, whatever the lengths of its parts.
std::string fnFormatAssertText(const char* expr, const char* file, int32_t line, const char* note);

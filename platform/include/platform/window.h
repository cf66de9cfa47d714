// The main window, its message queue, timers, the mouse cursor and the end of the process.
//
// The game is written as window procedures that answer messages one by one, so the layer carries
// a message record of its own: a kind, a word parameter and a long parameter. The kinds keep the
// numbers the game's messages always had, so traces read the same. Everything runs on one thread:
// messages, including timer ticks and input, are handled only when the game pumps the queue.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace plat {

using WindowId = uint32_t;  // 0 means no window
using WordParam = uintptr_t;
using LongParam = intptr_t;
using MsgResult = intptr_t;

using WindowProc = MsgResult (*)(WindowId window, uint32_t kind, WordParam wParam, LongParam lParam);
// Called for a timer tick that carries a callback; `time` is the tick count when it was queued.
using TimerProc = void (*)(WindowId window, uint32_t kind, uint32_t timerId, uint32_t time);

struct Message {
  WindowId window = 0;
  uint32_t kind = 0;
  WordParam wParam = 0;
  LongParam lParam = 0;
  uint32_t time = 0;
};

// Message kinds.
enum : uint32_t {
  kMsgCreate = 0x0001,       // sent while the window is created
  kMsgDestroy = 0x0002,      // sent while the window is destroyed
  kMsgClose = 0x0010,        // the user asked to close; the default procedure destroys the window
  kMsgQuit = 0x0012,         // wParam: the exit code given to PostQuit
  kMsgActivateApp = 0x001C,  // wParam: 1 when the application became active, 0 when it lost focus
  kMsgKeyDown = 0x0100,      // wParam: virtual-key code; lParam: see KeyLongParam
  kMsgKeyUp = 0x0101,
  kMsgTimer = 0x0113,      // wParam: timer id; lParam: the TimerProc, or 0
  kMsgMouseMove = 0x0200,  // lParam: x in bits 0..15, y in bits 16..31 (800 x 600 logical pixels)
  kMsgLButtonDown = 0x0201,
  kMsgLButtonUp = 0x0202,
  kMsgLButtonDblClk = 0x0203,
  kMsgRButtonDown = 0x0204,
  kMsgRButtonUp = 0x0205,
  kMsgRButtonDblClk = 0x0206,
  kMsgMButtonDown = 0x0207,
  kMsgMButtonUp = 0x0208,
  kMsgMButtonDblClk = 0x0209,
};

// Key messages carry the PC set-1 scan code in bits 16..23 of lParam, bit 24 set for keys sent
// with the E0 prefix (arrows, Insert, Delete, Home, End, Page keys, keypad Enter, right Ctrl and
// Alt), bit 30 set when the key was already down (auto-repeat), bit 31 set on release; bits 0..15
// hold the repeat count (1).
PLAT_API LongParam KeyLongParam(uint8_t scanCode, bool extended, bool wasDown, bool released);
// The virtual-key code the original platform gave a scan code (0 when it has none).
PLAT_API uint32_t VirtualKeyForScanCode(uint8_t scanCode, bool extended);
constexpr uint32_t kVkEscape = 0x1B;

// Mouse messages: lParam packs the cursor position.
inline LongParam MouseLongParam(int x, int y) {
  return static_cast<LongParam>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// ---- Windows -------------------------------------------------------------------------------------

// Registers a window class. False when the back end cannot (or the class is already registered).
PLAT_API bool RegisterWindowClass(const char* className, WindowProc proc);
// Creates the main window of a registered class; kMsgCreate reaches its procedure before this
// returns. 0 on failure. The layer has one main window per process.
PLAT_API WindowId CreateMainWindow(const char* className, const char* title, int x, int y, int width, int height);
// Shows (or hides, with show = false) the window; a minimised window is restored.
PLAT_API void ShowMainWindow(WindowId window, bool show);
// Destroys the window: kMsgDestroy reaches its procedure before this returns.
PLAT_API void DestroyMainWindow(WindowId window);

PLAT_API WindowProc GetWindowProc(WindowId window);
// Replaces the window's procedure and returns the previous one (nullptr when the window is unknown).
PLAT_API WindowProc SetWindowProc(WindowId window, WindowProc proc);
// What a procedure does with a message it does not handle (kMsgClose destroys the window).
PLAT_API MsgResult DefaultWindowProc(WindowId window, uint32_t kind, WordParam wParam, LongParam lParam);
// Calls the window's procedure at once, bypassing the queue.
PLAT_API MsgResult SendToWindow(WindowId window, uint32_t kind, WordParam wParam, LongParam lParam);
// The window that has the focus, or 0 while the application is in the background.
PLAT_API WindowId ActiveWindow();

// ---- One instance per user and data folder --------------------------------------------------------

// Looks for a running instance with this class and title (another process of the same user on the
// same data folder). When one runs, asks it to come to the front, restored when minimised, and
// returns true. The lock lives in GORSIN_INSTANCE_DIR when set, else in the user's runtime folder.
PLAT_API bool RaiseRunningInstance(const char* className, const char* title);

// ---- The queue ------------------------------------------------------------------------------------

PLAT_API void PostToWindow(WindowId window, uint32_t kind, WordParam wParam, LongParam lParam);
// Queues the quit message with its code; it is taken only after the messages posted before it.
PLAT_API void PostQuit(int code);
// Takes the next pending message. False when nothing is pending; the headless back end then moves
// its clock on to the next timer or scripted event, so that a loop that polls makes progress.
PLAT_API bool PollMessage(Message* message);
// Waits for the next message and takes it. False when it is the quit message (then `message` holds it).
PLAT_API bool WaitMessage(Message* message);
// Sleeps until a message can be taken (device input, a timer tick falling due, a scripted event)
// or the tick count reaches `tick`, whichever comes first; returns at once when one is pending or
// the time has come (a `tick` more than 2^31 ms ahead is taken as passed). The message is left for
// the next poll. A loop that pumps between its looks at the clock calls this after each pump, so
// that it neither spins nor wakes late. On the headless back end it returns at once: a poll that
// found nothing has already moved the virtual clock on to the next timer or scripted event.
PLAT_API void WaitForMessageUntilTick(uint32_t tick);
// The same, with the time given on the multimedia clock (MediaTime).
PLAT_API void WaitForMessageUntilMediaTime(uint32_t time);
// The same with no time of its own: until a message can be taken, or 100 ms at most (a message
// that some device fails to announce is still taken soon).
PLAT_API void WaitForNextMessage();
// Hands a message to its window's procedure, or to the TimerProc that a timer tick carries.
PLAT_API MsgResult DispatchMessage(const Message& message);

// ---- Timers -----------------------------------------------------------------------------------------

// Starts (or restarts) timer `id` on `window` with a period in milliseconds. Its ticks arrive as
// kMsgTimer when the queue holds nothing else, at most one pending per timer, and run `proc` when
// dispatched. False when the timer cannot be started.
PLAT_API bool StartTimer(WindowId window, uint32_t id, uint32_t periodMs, TimerProc proc);
// Stops a timer; false when it was not running.
PLAT_API bool StopTimer(WindowId window, uint32_t id);

// ---- Mouse ------------------------------------------------------------------------------------------

// The cursor position in the window's 800 x 600 logical pixels.
PLAT_API void GetCursorPosition(int32_t* x, int32_t* y);
// The system cursor over the window: the game draws its own and hides this one.
PLAT_API void SetSystemCursorVisible(bool visible);
// The longest gap between two clicks of a double click, in milliseconds (500); readable before the
// back end starts.
PLAT_API uint32_t DoubleClickTime();

// ---- The end --------------------------------------------------------------------------------------

// Flushes the C streams and ends the process with `code` at once, without running static
// destructors (as the game always ended).
[[noreturn]] PLAT_API void EndProcess(int code);

}  // namespace plat

// The program's skeleton: the entry point with the whole start-up and shutdown order, the main
// window and its procedure, the three 5 ms timers and their counters, the exit-callback list and
// the two early ends (the fatal-error path and the window's destruction).
#pragma once

#include <cstdint>

#include "engine/common/shell_common.h"
#include "platform/window.h"

using InstanceHandle = uintptr_t;

extern InstanceHandle g_hInstance;
extern plat::WindowId g_hWnd;
// 1 while the program is the active application; presentation and sound happen only then.
extern int32_t bActive;
// Takes bActive from the window's own state (whether it has the focus), as an activation change
// would; for when the window comes back from another procedure (the battle library's, during a
// tactical battle), which took the activation changes in between.
void fnTakeWindowActiveState();
// Cursor position in screen pixels, refreshed by every fnPumpMessages.
extern int32_t nMouseX;
extern int32_t nMouseY;
// The game's own mouse buttons (bit 1 left, 2 right, 4 middle), set only for presses that no menu
// widget took; read and cleared by the game code. A press released before the game's next frame
// step returned still reaches the game once: its bit stays set until the frame step after it.
extern uint32_t nMouseButtons;
constexpr uint32_t kMouseLeft = 1;
constexpr uint32_t kMouseRight = 2;
constexpr uint32_t kMouseMiddle = 4;
// What fnFrameTick does for that: at its start, the releases held back for presses that an earlier
// frame step handed to the game take effect; at its end, every press so far has been handed over.
void fnReleaseHeldMouseButtons();
void fnHandMouseButtonsToGame();

// The timers' counters: timer 1 is reset and read by fnWaitTicks; timer 3 has one counter for the
// cursor overlay and one for the CD repeat poll; timer 2 only counts.
struct TickCounterSet {
  uint32_t nTimer1;
  uint32_t nTimer2;
  uint32_t nTimer3Cursor;
  uint32_t nTimer3Cd;
};
extern TickCounterSet TickCounters;

// The exit code of a normal end.
constexpr int kQuitCode = 18;

// The entry point: 1 when start-up fails before the game runs, else the quit code 18.
int WinMain(InstanceHandle hInstance, InstanceHandle hPrevInstance, const char* cmdLine, int nCmdShow);
plat::MsgResult fnMainWndProc(plat::WindowId hWnd, uint32_t msg, plat::WordParam wParam, plat::LongParam lParam);

// 1 (after bringing it forward) when another instance runs, else 0.
int fnFindPrevInstance();
bool fnRegisterWndClass(InstanceHandle hInstance);
bool fnCreateMainWnd(InstanceHandle hInstance);

bool fnCreateTimers();
void fnKillTimers();

// The list itself is the shared one (engine/common/shell_common.h).
// 1 when added, 0 when 32 are already registered.
int fnAddExitCallback(ExitCallback fn);
// Calls the callbacks from the last registered to the first; the list is kept.
void fnRunExitCallbacks();
int32_t fnExitCallbackCount();

// Shows `text` (when not empty) in a box, cleans up and ends the process with code 1.
[[noreturn]] void fnFatalError(const char* text);
// The window's destruction: cleans up and ends the process with code 1.
[[noreturn]] void fnShutdown();

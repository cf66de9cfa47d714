// The pieces of the application shell that the program and the battle library share: the timers
// whose callbacks only count, the message pump, the frame mark with its busy wait, the wait for
// the mouse buttons' release and the exit-callback list.
//
// Built into both deliverables; each carries its own copy of the state (its own frame mark, its
// own counting timers). What differs between the two is passed in: the frame tick the release
// wait runs, the counters a timer advances, and the list the exit callbacks go into.
#pragma once

#include <cstdint>

#include "platform/window.h"

// ---- Counting timers ------------------------------------------------------------------------------

// Starts timer `id` (below kMaxCountingTimerId) on `window`: each dispatched tick increments
// `counterA` and, when not null, `counterB`. False when the timer cannot be started.
constexpr uint32_t kMaxCountingTimerId = 32;
bool fnStartCountingTimer(plat::WindowId window, uint32_t id, uint32_t periodMs, uint32_t* counterA,
                          uint32_t* counterB = nullptr);

// ---- Message pump and waits ---------------------------------------------------------------------

// Dispatches every pending message (timer ticks and input included).
void fnPumpMessagesOnly();
// The times fnPumpMessagesOnly ran since the start (wrapping): every wait and frame loop pumps,
// so code that runs long on its own can tell whether it has given the window its messages.
uint32_t fnMessagePumpCount();
// The frame mark: the tick count when fnMarkTime was last called.
void fnMarkTime();
uint32_t fnFrameMark();
// Spins on the tick count until `ms` milliseconds have passed since the frame mark, without
// pumping messages.
void fnBusyWaitSinceMark(uint32_t ms);
// Runs `frameTick` while any bit of `*buttons` is set.
void fnWaitButtonsReleased(const uint32_t* buttons, void (*frameTick)());

// ---- Exit-callback list -----------------------------------------------------------------------------

using ExitCallback = void (*)();
constexpr int kMaxExitCallbacks = 32;
struct ExitCallbackList {
  ExitCallback aCallbacks[kMaxExitCallbacks];
  int32_t nCount;
};
// Appends `fn`; false (nothing stored) when the list holds 32.
bool fnExitListAdd(ExitCallbackList* list, ExitCallback fn);
// Calls the callbacks from the last added to the first; the list is kept.
void fnExitListRun(const ExitCallbackList* list);

// The shared shell pieces: counting timers, the pump, the frame mark and its waits, the exit list.
#include "engine/common/shell_common.h"

#include "platform/clock.h"
#include "platform/window.h"

namespace {

// The counters belong to the caller and must outlive the timer, since each tick writes through
// these pointers.
struct TimerCounters {
  uint32_t* a;
  uint32_t* b;
};
TimerCounters gTimerCounters[kMaxCountingTimerId] = {};
uint32_t nFrameMarkTime = 0;
uint32_t nMessagePumps = 0;

void fnCountingTimerProc(plat::WindowId, uint32_t, uint32_t timerId, uint32_t) {
  // Keeps an id outside the table from indexing past its end.
  if (timerId >= kMaxCountingTimerId) return;
  const TimerCounters& c = gTimerCounters[timerId];
  if (c.a) ++*c.a;
  if (c.b) ++*c.b;
}

}  // namespace

bool fnStartCountingTimer(plat::WindowId window, uint32_t id, uint32_t periodMs, uint32_t* counterA,
                          uint32_t* counterB) {
  if (id >= kMaxCountingTimerId) return false;
  // Stored before the timer starts, so the first tick finds its counters. Starting the same id
  // again replaces them.
  gTimerCounters[id] = {counterA, counterB};
  return plat::StartTimer(window, id, periodMs, fnCountingTimerProc);
}

void fnPumpMessagesOnly() {
  // Counts calls, not messages: a pump that finds nothing pending counts too.
  ++nMessagePumps;
  plat::Message m;
  while (plat::PollMessage(&m)) plat::DispatchMessage(m);
}

uint32_t fnMessagePumpCount() { return nMessagePumps; }

void fnMarkTime() { nFrameMarkTime = plat::TickCount(); }

uint32_t fnFrameMark() { return nFrameMarkTime; }

void fnBusyWaitSinceMark(uint32_t ms) { plat::SleepSinceTick(nFrameMarkTime, ms); }

void fnWaitButtonsReleased(const uint32_t* buttons, void (*frameTick)()) {
  while (*buttons != 0) {
    // The tick may itself dispatch the release, so *buttons is tested again before sleeping;
    // otherwise the wait could go on until some unrelated message.
    frameTick();
    // Only a message (the release, a timer tick) can end the wait.
    if (*buttons != 0) plat::WaitForNextMessage();
  }
}

// The list must start with nCount at 0.
bool fnExitListAdd(ExitCallbackList* list, ExitCallback fn) {
  if (list->nCount >= kMaxExitCallbacks) return false;
  list->aCallbacks[list->nCount++] = fn;
  return true;
}

void fnExitListRun(const ExitCallbackList* list) {
  // nCount is read once, so a callback added during the run is not called.
  for (int32_t i = list->nCount - 1; i >= 0; --i) {
    if (list->aCallbacks[i]) list->aCallbacks[i]();
  }
}

// The three 5 ms timers. Their callbacks only count; ticks advance while some loop pumps messages.
#include "engine/common/shell_common.h"
#include "engine/shell/app_shell.h"

TickCounterSet TickCounters = {};

namespace {
constexpr uint32_t kTimerPeriodMs = 5;
}  // namespace

// Starts all three timers or leaves none running: each failure stops those already started.
bool fnCreateTimers() {
  if (!fnStartCountingTimer(g_hWnd, 1, kTimerPeriodMs, &TickCounters.nTimer1)) return false;
  if (!fnStartCountingTimer(g_hWnd, 2, kTimerPeriodMs, &TickCounters.nTimer2)) {
    plat::StopTimer(g_hWnd, 1);
    return false;
  }
  if (!fnStartCountingTimer(g_hWnd, 3, kTimerPeriodMs, &TickCounters.nTimer3Cursor, &TickCounters.nTimer3Cd)) {
    plat::StopTimer(g_hWnd, 1);
    plat::StopTimer(g_hWnd, 2);
    return false;
  }
  // ReleaseAll runs the exit callbacks, which is how the timers get stopped at the end. With the
  // callback list full nothing would stop them, so creation fails instead.
  if (!fnAddExitCallback(fnKillTimers)) {
    fnKillTimers();
    return false;
  }
  return true;
}

void fnKillTimers() {
  plat::StopTimer(g_hWnd, 1);
  plat::StopTimer(g_hWnd, 2);
  plat::StopTimer(g_hWnd, 3);
}

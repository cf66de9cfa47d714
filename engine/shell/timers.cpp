// The three 5 ms timers. Their callbacks only count; ticks advance while some loop pumps messages.
#include "engine/shell/app_shell.h"

TickCounterSet TickCounters = {};

namespace {

constexpr uint32_t kTimerPeriodMs = 5;

void fnTimerProc1(plat::WindowId, uint32_t, uint32_t, uint32_t) { ++TickCounters.nTimer1; }
void fnTimerProc2(plat::WindowId, uint32_t, uint32_t, uint32_t) { ++TickCounters.nTimer2; }
void fnTimerProc3(plat::WindowId, uint32_t, uint32_t, uint32_t) {
  ++TickCounters.nTimer3Cursor;
  ++TickCounters.nTimer3Cd;
}

}  // namespace

bool fnCreateTimers() {
  if (!plat::StartTimer(g_hWnd, 1, kTimerPeriodMs, fnTimerProc1)) return false;
  if (!plat::StartTimer(g_hWnd, 2, kTimerPeriodMs, fnTimerProc2)) {
    plat::StopTimer(g_hWnd, 1);
    return false;
  }
  if (!plat::StartTimer(g_hWnd, 3, kTimerPeriodMs, fnTimerProc3)) {
    plat::StopTimer(g_hWnd, 1);
    plat::StopTimer(g_hWnd, 2);
    return false;
  }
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

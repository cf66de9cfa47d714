// The message pumps, the frame step and the waits.
#include "engine/shell/frame_step.h"

#include "engine/shell/app_shell.h"
#include "engine/shell/shell_hooks.h"
#include "engine/sound/cd_audio.h"
#include "platform/clock.h"

uint32_t nFrameTime = 0;

namespace {
uint32_t nFrameMark = 0;
uint32_t nIntervalStart = 0;
uint32_t nIntervalLength = 0;
}  // namespace

void fnPumpMessagesOnly() {
  plat::Message m;
  while (plat::PollMessage(&m)) plat::DispatchMessage(m);
}

void fnPumpMessages() {
  fnPumpMessagesOnly();
  fnUpdateMousePos();
}

void fnUpdateMousePos() {
  plat::GetCursorPosition(&nMouseX, &nMouseY);
  sMouseState.x = nMouseX;
  sMouseState.y = nMouseY;
  fnRunMenuMouseHook(&sMouseState);
}

uint32_t fnFrameTick() {
  fnReleaseHeldMouseButtons();
  fnPumpMessages();
  fnPollCdRepeat();
  nFrameTime = plat::MediaTime();
  fnHandMouseButtonsToGame();
  return nFrameTime;
}

void fnMarkTime() { nFrameMark = plat::TickCount(); }

void fnWaitSinceMark(uint32_t ms) {
  while (plat::TickCount() - nFrameMark < ms) fnPumpMessages();
}

void fnBusyWaitSinceMark(uint32_t ms) {
  while (plat::TickCount() - nFrameMark < ms) {
  }
}

void fnWaitTicks(uint32_t n) {
  TickCounters.nTimer1 = 0;
  if (n == 0) return;
  // Until the counter reaches n (>=, so a tick never steps past the end of the wait).
  while (TickCounters.nTimer1 < n) fnFrameTick();
}

void fnWaitMouseRelease() {
  while (nMouseButtons != 0) fnFrameTick();
}

void fnStartIntervalTimer(uint32_t ms) {
  nIntervalStart = plat::MediaTime();
  nIntervalLength = ms;
}

int fnIntervalElapsed() {
  uint32_t now = plat::MediaTime();
  if (now - nIntervalStart < nIntervalLength) return 0;
  nIntervalStart = now;
  return 1;
}

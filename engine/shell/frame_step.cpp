// The message pumps, the frame step and the waits.
#include "engine/shell/frame_step.h"

#include "engine/shell/app_shell.h"
#include "engine/shell/shell_hooks.h"
#include "engine/sound/cd_audio.h"
#include "platform/clock.h"
#include "platform/window.h"

uint32_t nFrameTime = 0;

namespace {
uint32_t nIntervalStart = 0;
uint32_t nIntervalLength = 0;
}  // namespace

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

void fnWaitSinceMark(uint32_t ms) {
  while (plat::TickCount() - fnFrameMark() < ms) {
    fnPumpMessages();
    // Asleep until the next message or the end of the wait, whichever comes first.
    plat::WaitForMessageUntilTick(fnFrameMark() + ms);
  }
}

void fnWaitTicks(uint32_t n) {
  TickCounters.nTimer1 = 0;
  if (n == 0) return;
  // Until the counter reaches n (>=, so a tick never steps past the end of the wait).
  while (TickCounters.nTimer1 < n) {
    fnFrameTick();
    if (TickCounters.nTimer1 < n) plat::WaitForNextMessage();
  }
}

void fnWaitMouseRelease() {
  fnWaitButtonsReleased(&nMouseButtons, [] { fnFrameTick(); });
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

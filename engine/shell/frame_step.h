// The pieces every frame loop of the program is built from: the frame mark, the message pumps with
// the mouse update and the clock, the waits, and one shared interval timer.
#pragma once

#include <cstdint>

#include "engine/common/shell_common.h"

// The program's millisecond clock, stamped at the end of every fnFrameTick.
extern uint32_t nFrameTime;

// Dispatches every pending message, then refreshes the mouse.
void fnPumpMessages();
void fnUpdateMousePos();
// Pumps, polls the CD repeat and stamps nFrameTime; returns that time. The game's mouse buttons
// as it returns hold every press since the last frame step, even one already released.
uint32_t fnFrameTick();
// Pumps messages until `ms` milliseconds have passed since the frame mark.
void fnWaitSinceMark(uint32_t ms);
// fnPumpMessagesOnly, fnMarkTime and fnBusyWaitSinceMark (the wait without pumping) are the
// shared ones of engine/common/shell_common.h.
// Runs frame ticks until timer 1 has ticked `n` times (5 ms a tick).
void fnWaitTicks(uint32_t n);
// Runs frame ticks while a mouse button of the game is down.
void fnWaitMouseRelease();
void fnStartIntervalTimer(uint32_t ms);
// 0 before the interval has passed; else restarts it and returns 1.
int fnIntervalElapsed();

// The battle settings and the shared frame and input services.
#include "brevant/engine/services.h"

#include <cstdio>
#include <string>

#include "brevant/engine/game_log.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "platform/clock.h"

int32_t g_nSlgPace = 120;
int32_t g_nSlgMusicVolume = 80;
int32_t g_nSlgSoundVolume = 80;
int32_t g_nSlgMusicChannel = 3;
int32_t g_nSlgEffectNext = 0;
char g_szSlgMusicName[kSlgMusicNameBytes] = {};
int32_t g_nSlgLoadingPick = -1;
uint8_t g_cSlgKey = 0;
uint32_t g_dwSlgFrameMark = 0;

void fnSlgPollKey() {
  g_cSlgKey = static_cast<uint8_t>(fnReadKey());
  // The code is cut to a byte first, so one whose low byte is 0 counts as no key and leaves the
  // key tables alone.
  if (g_cSlgKey != 0) fnClearKeys();
}

void fnSlgFrameStart() { g_dwSlgFrameMark = plat::TickCount(); }

// The mark is only read here, so a loop that skips fnSlgFrameStart would measure from an old
// frame.
void fnSlgFrameWait(uint32_t ms) { plat::SleepSinceTick(g_dwSlgFrameMark, ms); }

int32_t fnSlgResetInput() {
  fnClearKeys();
  // Passing fnFrameTick keeps frames running during the wait; the queue is emptied afterwards so
  // that events arriving meanwhile are dropped too.
  fnWaitButtonsReleased(&nMouseButtons, fnFrameTick);
  MouseEventQueue.nCount = 0;
  return 0;
}

void fnSlgLogTime(const char* text) {
  char time[96];
  fnFormatUtcTime(time, sizeof time);
  std::string line = text ? text : "";
  line += " : ";
  line += time;
  fnGameLog(line.c_str());
}

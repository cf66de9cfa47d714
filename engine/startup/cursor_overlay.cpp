#include <cstdio>

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/startup/startup_hooks.h"
#include "engine/startup/system_init.h"
#include "engine/text/text.h"

// Compiled as GB2312 (the key's bytes are B5 F7 CA D4).
const char kDebugSwitchKey[] = "调试";

void fnDrawCursorAndDebug() {
  const int32_t x = nMouseX;
  const int32_t y = nMouseY;
  int32_t mapStartX = 0;
  int32_t mapStartY = 0;
  if (fnRunCursorDebugHook(&mapStartX, &mapStartY)) {
    char line[96];
    fnSetTextColor(0, gSysColors[kSysWhite]);
    std::snprintf(line, sizeof line, "Mouse$RED$(%03d,%03d)$NOR$", x, y);
    fnTextOut16(0, 0, line, gFrameBuffer);
    std::snprintf(line, sizeof line, "sGameConfig.nMapStartX:%d", mapStartX);
    fnTextOut16(0, 40, line, gFrameBuffer);
    std::snprintf(line, sizeof line, "sGameConfig.nMapStartY:%d", mapStartY);
    fnTextOut16(0, 70, line, gFrameBuffer);
  }
  fnAgfDrawFrame(&sCursorAnim.sView, gFrameBuffer, x, y, kScreenWidth, kScreenHeight);
  // Timer 3 ticks every 5 ms: the cursor moves on at most once per tick, in practice once a frame.
  if (TickCounters.nTimer3Cursor != 0) {
    fnAgfNextFrame(&sCursorAnim, 1);
    TickCounters.nTimer3Cursor = 0;
  }
}

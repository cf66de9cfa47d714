// The debug log's picture over every presented frame. Kept apart from the log itself so that
// code which only logs does not need the text renderer.
#include <cstdio>

#include "engine/shell/display.h"
#include "engine/startup/debug_output.h"
#include "engine/text/text.h"

void CDebugOutput::DrawOverlay() {
  if (!bEnabled || !bScreenOutput) return;
  // Without fonts the renderer would only complain (into this very log) on every frame.
  if (!gTextAttr.bFontsLoaded) return;
  char line[kLineBytes + 32];
  std::snprintf(line, sizeof line, "$RED$FPS:%d", nFrameRate);
  fnTextOut16(kOverlayFpsX, 0, line, gFrameBuffer);
  // Oldest first: the entry after the newest, round the ring to the newest at the bottom.
  for (int i = 0; i < kRingLines; ++i) {
    const char* message = aMessages[(nRingIndex + 1 + i) % kRingLines];
    if (message[0] == '\0') continue;
    std::snprintf(line, sizeof line, "$WHITE$%s$NOR$", message);
    fnTextOut16(0, kOverlayTop + kOverlayLineStep * i, line, gFrameBuffer);
  }
}

// The debug log's picture over every presented frame. Kept apart from the log itself so that
// code which only logs does not need the text renderer.
#include <cstdio>
#include <string>

#include "engine/shell/display.h"
#include "engine/startup/debug_output.h"
#include "engine/text/text.h"

namespace {

// Draws a logged line through the colour layer with every '~' shown as the character it is. A
// logged text is not the game's: its "~Z1" must not switch the renderer's zoom for all later text,
// nor a "~P" wait for a key on every frame. The line is drawn in pieces, each ending just after a
// '~' outside a $NAME$ (a '~' that ends a text is drawn as it stands); a piece starts 8 pixels per
// visible byte after the line's start, where the colour layer would have put it. Slot 0 keeps its
// colour from piece to piece, as from segment to segment.
void DrawLiteralLine(int32_t x, int32_t y, const char* line) {
  std::string piece;
  int32_t visible = 0;  // visible bytes of the pieces drawn so far
  bool inName = false;
  for (const char* p = line; *p != 0; ++p) {
    piece += *p;
    if (*p == '$') inName = !inName;
    if (*p == '~' && !inName && p[1] != 0) {
      fnTextOut16(x + 8 * visible, y, piece.c_str(), gFrameBuffer);
      visible += fnVisibleTextLength(piece.c_str());
      piece.clear();
    }
  }
  fnTextOut16(x + 8 * visible, y, piece.c_str(), gFrameBuffer);
}

}  // namespace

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
    DrawLiteralLine(0, kOverlayTop + kOverlayLineStep * i, line);
  }
}

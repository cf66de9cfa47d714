// The gradient box behind message boxes.
#include <algorithm>

#include "engine/raster/pixel_ops.h"
#include "engine/raster/raster.h"
#include "engine/shell/display.h"

// Each pixel is tinted with the r, b and level worked out at the pixel before it, so these three
// carry over from the end of one row to the start of the next. The bevel lines come last, so the
// tint does not change them.
void fnDrawGradientBox(int32_t x, int32_t y, int32_t w, int32_t h, int32_t flat) {
  const uint16_t dark = fnMakePixel(8, 8, 8);
  const uint16_t white = fnMakePixel(63, 63, 63);  // the system colour white
  const int32_t stepX = std::max(w / 63, 1);
  const int32_t stepY = std::max(h / 63, 1);
  int32_t r = 0, g = 0, b = 0, level = 0;
  int32_t rowCounter = y;
  bool greenRising = true;
  for (int32_t yy = y; yy < y + h; ++yy) {
    int32_t colCounter = x;
    int32_t backCounter = rowCounter - x;
    int32_t down = 0;
    for (int32_t xx = x; xx < x + w; ++xx) {
      const uint16_t colour = fnMakePixel(r, g, b);
      if (flat == 1) level = 0;
      fnTintPixelAt(xx, yy, colour, gFrameBuffer, level);
      if (xx % stepX == 0) {
        colCounter += 1;
        backCounter -= 1;
        // down and yy - y together take away at most w + h - 2, so the sum stays positive and % 16
        // gives 0..15; the fold leaves 0..8.
        level = (down - yy + y + w + h) % 16;
        if (level > 8) level = 16 - level;
      }
      // A count of 0..125 folded into a wave between 0 and 63: 100 becomes 26.
      b = (backCounter - y + x + w) % 126;
      if (b > 63) b = 126 - b;
      r = (colCounter - x - y + rowCounter) % 126;
      if (r > 63) r = 126 - r;
      down -= 1;
    }
    if (yy % stepY == 0) {
      rowCounter += 1;
      if (greenRising) {
        g += 1;
        if (g > 62) greenRising = false;
      } else {
        g -= 1;
        if (g <= 0) greenRising = true;
      }
    }
  }
  fnDrawHVLine(x + 2, y + 2, w - 4, 0, white, gFrameBuffer);
  fnDrawHVLine(x + 2, y + 2, h - 4, 1, white, gFrameBuffer);
  fnDrawHVLine(x + 2, y + h - 2, w - 4, 0, dark, gFrameBuffer);
  fnDrawHVLine(x + w - 2, y + 2, h - 4, 1, dark, gFrameBuffer);
}

/*
 * Paints rectangles, outlines and straight lines into a 16-bit raster of kRasterWidth pixels a
 * row. Each routine clips its coordinates first, because At and FillSpan check nothing. The buffer
 * must hold the full kRasterWidth x kRasterHeight pixels.
 */
#include "engine/common/fills.h"

#include <algorithm>

namespace {

void FillSpan(uint16_t* p, int32_t n, uint16_t colour) { std::fill(p, p + n, colour); }

uint16_t* At(uint16_t* buf, int32_t x, int32_t y) { return buf + static_cast<int64_t>(y) * kRasterWidth + x; }

}  // namespace

void fnFillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, kRasterWidth);
  y1 = std::min(y1, kRasterHeight);
  if (y0 >= y1 || x1 <= x0) return;
  for (int32_t y = y0; y < y1; ++y) FillSpan(At(buf, x0, y), x1 - x0, colour);
}

// Both corners are drawn, while fnFillRect stops before x1 and y1: 2 to 5 covers four columns here
// and three there. A side beyond the raster is drawn along the raster's edge.
void fnDrawRectClipped(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf) {
  x1 = std::min(x1, kRasterWidth - 1);
  y1 = std::min(y1, kRasterHeight - 1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  if (x1 < x0 || y1 < y0) return;
  FillSpan(At(buf, x0, y0), x1 - x0 + 1, colour);
  FillSpan(At(buf, x0, y1), x1 - x0 + 1, colour);
  for (int32_t y = y0; y <= y1; ++y) {
    *At(buf, x0, y) = colour;
    *At(buf, x1, y) = colour;
  }
}

void fnDrawHVLine(int32_t x, int32_t y, int32_t len, int32_t vertical, uint16_t colour, uint16_t* buf) {
  if (len <= 0) return;
  if (vertical == 0) {
    if (static_cast<int64_t>(x) + len >= kRasterWidth - 1) len = kRasterWidth - 1 - x;
    if (x < 0) {
      // x = -3 with len 10 becomes 7 pixels from column 0.
      len += x;
      x = 0;
    }
    if (len <= 0 || y < 0 || y >= kRasterHeight) return;
    FillSpan(At(buf, x, y), len, colour);
    return;
  }
  if (x < 0 || x >= kRasterWidth) return;
  int64_t end = std::min<int64_t>(static_cast<int64_t>(y) + len, kRasterHeight);
  for (int64_t row = std::max(y, 0); row < end; ++row) *At(buf, x, static_cast<int32_t>(row)) = colour;
}

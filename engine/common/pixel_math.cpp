/*
 * Composes, splits and tints pixels by the layout in PixelFormatData. A tint splits both pixels,
 * blends channel by channel and composes the result. fnInitTintTables must run before any tint
 * with a level of 0 or more, and while the masks are still 0 every composed pixel is 0.
 */
#include "engine/common/pixel_math.h"

// RGB565 shifts and widths until the display stores the real layout.
PixelFormatRecord PixelFormatData = {0, 0, 0, 11, 5, 0, 5, 6, 5, 0, 0, 0};
uint16_t gLightenTable[64][64];

void fnInitTintTables() {
  for (int k = 0; k < 64; ++k) {
    // The result never passes 63: k = 32, b = 21 gives 21 + 1344 / 63 = 42.
    for (int b = 0; b < 64; ++b) gLightenTable[k][b] = static_cast<uint16_t>(b + k * (63 - b) / 63);
  }
}

uint16_t fnMakePixel(int32_t r, int32_t g, int32_t b) {
  const PixelFormatRecord& f = PixelFormatData;
  // With 5-bit red at shift 11, 63 is halved to 31 and becomes 0xF800.
  uint32_t red = ((static_cast<uint32_t>(r) >> f.bHalveRed) << f.nRedShift) & f.nRedMask;
  uint32_t green = ((static_cast<uint32_t>(g) >> f.bHalveGreen) << f.nGreenShift) & f.nGreenMask;
  uint32_t blue = (static_cast<uint32_t>(b) >> f.bHalveBlue) & f.nBlueMask;
  return static_cast<uint16_t>(red | green | blue);
}

void fnSplitPixel(uint16_t pixel, int32_t* r, int32_t* g, int32_t* b) {
  const PixelFormatRecord& f = PixelFormatData;
  *r = static_cast<int32_t>(((pixel & f.nRedMask) >> f.nRedShift) << f.bHalveRed);
  *g = static_cast<int32_t>(((pixel & f.nGreenMask) >> f.nGreenShift) << f.bHalveGreen);
  *b = static_cast<int32_t>(((pixel & f.nBlueMask) >> f.nBlueShift) << f.bHalveBlue);
}

namespace {

// One channel of the tint: c of the colour, p of the pixel, both 0..63.
int32_t TintChannel(int32_t c, int32_t p, int32_t level) {
  if (level >= 0) {
    int32_t lowered = c > level ? c - level : 0;
    return gLightenTable[p & 63][lowered & 63];
  }
  int32_t raised = c - level;
  if (raised > 63) raised = 63;
  // raised is never below c, so the sum stays within 63: c = 10, p = 63, level = -20 gives 33 + 10
  // = 43.
  return p * (63 - raised) / 63 + c;
}

}  // namespace

uint16_t fnTintPixel(uint16_t colour, uint16_t pixel, int32_t level) {
  int32_t cr, cg, cb, pr, pg, pb;
  fnSplitPixel(colour, &cr, &cg, &cb);
  fnSplitPixel(pixel, &pr, &pg, &pb);
  return fnMakePixel(TintChannel(cr, pr, level), TintChannel(cg, pg, level), TintChannel(cb, pb, level));
}

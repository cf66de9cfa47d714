#include "engine/raster/pixel_ops.h"

#include "engine/common/agf.h"
#include "engine/common/fills.h"
#include "engine/shell/display.h"

void fnSelectBlendRow() {
  lpfnBlendRow = b555Mode ? fnBlendRow555 : fnBlendRow565;
  bAgfConvertTo555 = b555Mode ? 1 : 0;
  bAgfVectorConvert = bMmx ? 1 : 0;
}

void fnPaletteToPixels(const uint8_t* pal, uint16_t* out) {
  const PixelFormatRecord& f = PixelFormatData;
  for (int i = 0; i < 256; ++i) {
    uint32_t r = pal[3 * i];
    uint32_t g = pal[3 * i + 1];
    uint32_t b = pal[3 * i + 2];
    out[3 * i] = static_cast<uint16_t>(((r >> f.bHalveRed) << f.nRedShift) & f.nRedMask);
    out[3 * i + 1] = static_cast<uint16_t>(((g >> f.bHalveGreen) << f.nGreenShift) & f.nGreenMask);
    out[3 * i + 2] = static_cast<uint16_t>(((b >> f.bHalveBlue) << f.nBlueShift) & f.nBlueMask);
  }
}

void fnTintPixelAt(int32_t x, int32_t y, uint16_t colour, uint16_t* buf, int32_t level) {
  if (x < 0 || x >= kRasterWidth || y < 0 || y >= kRasterHeight) return;
  uint16_t& p = buf[y * kRasterWidth + x];
  p = fnTintPixel(colour, p, level);
}

void fnDarkenPixel(int32_t x, int32_t y, uint16_t* buf) {
  // The system colour black.
  fnTintPixelAt(x, y, fnMakePixel(0, 0, 0), buf, -30);
}

uint16_t fnBlendPixel(uint16_t a, uint16_t b, int32_t w) {
  const bool is555 = PixelFormatData.bHalveGreen != 0;
  const int32_t red = is555 ? 0x7C00 : 0xF800;
  const int32_t green = is555 ? 0x03E0 : 0x07E0;
  auto field = [&](int32_t m) { return ((((a & m) * w) >> 5) + (((b & m) * (32 - w)) >> 5)) & m; };
  int32_t blue = (((a & 31) * w) >> 5) + (((b & 31) * (32 - w)) >> 5);
  return static_cast<uint16_t>(field(red) | field(green) | (blue & 31));
}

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

void fnTintRun(uint16_t* pixels, int32_t n, uint16_t colour, int32_t level) {
  const PixelFormatRecord& f = PixelFormatData;
  const uint32_t rMax = (f.nRedMask >> f.nRedShift) << f.bHalveRed;
  const uint32_t gMax = (f.nGreenMask >> f.nGreenShift) << f.bHalveGreen;
  const uint32_t bMax = (f.nBlueMask >> f.nBlueShift) << f.bHalveBlue;
  if (rMax > 63 || gMax > 63 || bMax > 63 || n < 64) {
    // A layout wider than 6 bits a channel, or too short a run to pay for the tables.
    for (int32_t i = 0; i < n; ++i) pixels[i] = fnTintPixel(colour, pixels[i], level);
    return;
  }
  // For each channel value v a pixel can split into: the result's field of that channel, taken
  // from the tint of a pixel whose channels all are v (each field of the result depends only on
  // the same channel of the pixel).
  uint16_t red[64], green[64], blue[64];
  for (int32_t v = 0; v < 64; ++v) {
    const uint16_t out = fnTintPixel(colour, fnMakePixel(v, v, v), level);
    red[v] = static_cast<uint16_t>(out & f.nRedMask);
    green[v] = static_cast<uint16_t>(out & f.nGreenMask);
    blue[v] = static_cast<uint16_t>(out & f.nBlueMask);
  }
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t p = pixels[i];
    pixels[i] = static_cast<uint16_t>(red[((p & f.nRedMask) >> f.nRedShift) << f.bHalveRed] |
                                      green[((p & f.nGreenMask) >> f.nGreenShift) << f.bHalveGreen] |
                                      blue[((p & f.nBlueMask) >> f.nBlueShift) << f.bHalveBlue]);
  }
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

/*
 * Draws and copies rectangles of 16-bit pixels between sprites, packed blocks and the screen-sized
 * buffer. Each drawing function and fnCopyBlock only choose arguments for Blit, which does the
 * clipping and the keying, so the two keyed drawers behave the same. fnGrabBlock goes the other
 * way, from buffer to sprite, and fnCopyRectClipped does its own clipping because both of its
 * sides have their own size. No state is kept between calls.
 */
#include "engine/raster/sprites.h"

#include <algorithm>
#include <cstring>

#include "engine/common/fills.h"

namespace {

// Copies a w x h block of rows `pitch` pixels apart to (x, y) of an 800 x 600 buffer, cut at its
// edges; keyed skips pixels of 0.
void Blit(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pixels, int32_t pitch, uint16_t* buf,
          bool keyed) {
  if (w < 1 || h < 1) return;
  // Columns c0 to c1 of the block are the visible ones: x = -5 with w = 20 gives 5 to 20, x = 790
  // gives 0 to 10. The arithmetic is 64-bit so that extreme coordinates cannot overflow.
  const int64_t c0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t c1 = std::min<int64_t>(w, static_cast<int64_t>(kRasterWidth) - x);
  const int64_t r0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
  const int64_t r1 = std::min<int64_t>(h, static_cast<int64_t>(kRasterHeight) - y);
  if (c1 <= c0 || r1 <= r0) return;
  for (int64_t r = r0; r < r1; ++r) {
    const uint16_t* src = pixels + r * pitch + c0;
    uint16_t* dst = buf + (y + r) * kRasterWidth + x + c0;
    const int64_t n = c1 - c0;
    if (!keyed) {
      std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
      continue;
    }
    for (int64_t i = 0; i < n; ++i) {
      if (src[i] != 0) dst[i] = src[i];
    }
  }
}

}  // namespace

void fnDrawSpriteOpaque(int32_t x, int32_t y, const Sprite16* sprite, uint16_t* buf) {
  Blit(x, y, sprite->nWidth, sprite->nHeight, fnSpritePixels(sprite), sprite->nWidth, buf, false);
}

void fnDrawSpriteKeyed(int32_t x, int32_t y, const Sprite16* sprite, uint16_t* buf) {
  Blit(x, y, sprite->nWidth, sprite->nHeight, fnSpritePixels(sprite), sprite->nWidth, buf, true);
}

void fnDrawSpriteKeyedClipped(int32_t x, int32_t y, const Sprite16* sprite, uint16_t* buf) {
  Blit(x, y, sprite->nWidth, sprite->nHeight, fnSpritePixels(sprite), sprite->nWidth, buf, true);
}

void fnGrabBlock(int32_t x, int32_t y, int32_t w, int32_t h, Sprite16* sprite, const uint16_t* buf) {
  // The size must fit the sprite's 16-bit fields; a refused call leaves the sprite untouched.
  if (w < 1 || h < 1 || w > 0xFFFF || h > 0xFFFF) return;
  sprite->nWidth = static_cast<uint16_t>(w);
  sprite->nHeight = static_cast<uint16_t>(h);
  uint16_t* out = fnSpritePixels(sprite);
  for (int64_t r = 0; r < h; ++r) {
    const int64_t row = y + r;
    for (int64_t c = 0; c < w; ++c) {
      const int64_t col = x + c;
      const bool inside = row >= 0 && row < kRasterHeight && col >= 0 && col < kRasterWidth;
      // Outside pixels are still written, so the rows stay w apart as the stored size says.
      out[r * w + c] = inside ? buf[row * kRasterWidth + col] : 0;
    }
  }
}

void fnCopyBlock(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* pixels, uint16_t* buf) {
  Blit(x, y, w, h, pixels, w, buf, false);
}

void fnCopyRectClipped(int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH, const uint16_t* src, uint16_t* dst,
                       int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  int64_t x0 = sx, y0 = sy, x1 = dx, y1 = dy, cw = w, ch = h;
  // A cut at any edge moves both corners by the same amount.
  auto cutLow = [](int64_t& a, int64_t& b, int64_t& len) {
    if (a < 0) {
      b -= a;
      len += a;
      a = 0;
    }
  };
  // With sx = -3, dx = 10 and w = 8 this gives source 0, destination 13 and width 5. The later
  // cuts on the destination only raise the source origin, so it cannot become negative again.
  cutLow(x0, x1, cw);
  cutLow(y0, y1, ch);
  cutLow(x1, x0, cw);
  cutLow(y1, y0, ch);
  // Both origins are now at least 0, so the far edges only shorten the copy.
  cw = std::min({cw, static_cast<int64_t>(srcW) - x0, static_cast<int64_t>(dstW) - x1});
  ch = std::min({ch, static_cast<int64_t>(srcH) - y0, static_cast<int64_t>(dstH) - y1});
  if (cw < 1 || ch < 1) return;
  for (int64_t r = 0; r < ch; ++r) {
    std::memcpy(dst + (y1 + r) * dstW + x1, src + (y0 + r) * srcW + x0, static_cast<size_t>(cw) * sizeof(uint16_t));
  }
}

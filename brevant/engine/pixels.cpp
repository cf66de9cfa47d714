#include "brevant/engine/pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "brevant/engine/engine_state.h"
#include "engine/common/agf.h"
#include "engine/common/fills.h"
#include "engine/common/pixel_math.h"

namespace {

// The half-and-half mask of the screen's layout: every channel's top bit cleared after a shift.
uint16_t HalfMask() { return bPixel565 ? 0x7BEF : 0x3DEF; }

// The part of a w x h block placed at (x, y) that lies inside a bufW x bufH buffer, in block
// coordinates: columns c0..c1-1, rows r0..r1-1 (empty when c1 <= c0 or r1 <= r0).
struct Cut {
  int64_t c0, c1, r0, r1;
  bool Empty() const { return c1 <= c0 || r1 <= r0; }
};

Cut CutToBuffer(int64_t x, int64_t y, int64_t w, int64_t h, int64_t bufW, int64_t bufH) {
  return Cut{std::max<int64_t>(0, -x), std::min<int64_t>(w, bufW - x), std::max<int64_t>(0, -y),
             std::min<int64_t>(h, bufH - y)};
}

// Columns x0..x1-1 of rows y0..y1-1 cut to the 800 x 600 buffer, each pixel through `op`.
template <class Op>
void ForEachInRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t* buf, Op op) {
  if (buf == nullptr || y0 >= y1) return;
  const int32_t left = std::max(x0, 0);
  const int32_t right = std::min(x1, kRasterWidth);
  const int32_t top = std::max(y0, 0);
  const int32_t bottom = std::min(y1, kRasterHeight);
  for (int32_t y = top; y < bottom; ++y) {
    uint16_t* row = buf + static_cast<int64_t>(y) * kRasterWidth;
    for (int32_t x = left; x < right; ++x) row[x] = op(row[x]);
  }
}

// A w x h cell to (x, y) of the 800 x 600 buffer, cut to it; `row(d, s, n)` writes the n cell
// pixels from s over the buffer's pixels from d, a visible row of the cell at a time.
template <class Row>
void BlitCell(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf, Row row) {
  if (cell == nullptr || buf == nullptr || w <= 0 || h <= 0) return;
  const Cut cut = CutToBuffer(x, y, w, h, kRasterWidth, kRasterHeight);
  if (cut.Empty()) return;
  for (int64_t r = cut.r0; r < cut.r1; ++r) {
    row(buf + (y + r) * kRasterWidth + x + cut.c0, cell + r * w + cut.c0, cut.c1 - cut.c0);
  }
}

// The w x h cell stretched to outW x outH (nearest neighbour) at (x, y) of a bufW x bufH buffer;
// `put(d, s)` writes one pixel.
template <class Put>
void StretchCell(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW, int32_t outH,
                 uint16_t* buf, int32_t bufW, int32_t bufH, Put put) {
  if (cell == nullptr || buf == nullptr || w <= 0 || h <= 0 || outW <= 0 || outH <= 0) return;
  const Cut cut = CutToBuffer(x, y, outW, outH, bufW, bufH);
  if (cut.Empty()) return;
  for (int64_t r = cut.r0; r < cut.r1; ++r) {
    const uint16_t* s = cell + (r * h / outH) * w;
    uint16_t* d = buf + (y + r) * bufW;
    for (int64_t c = cut.c0; c < cut.c1; ++c) put(d + x + c, s[c * w / outW]);
  }
}

const auto PutPlain = [](uint16_t* d, uint16_t s) { *d = s; };
const auto PutKeyed = [](uint16_t* d, uint16_t s) {
  if (s != 0) *d = s;
};

const auto CopyRow = [](uint16_t* d, const uint16_t* s, int64_t n) {
  std::memcpy(d, s, static_cast<size_t>(n) * sizeof *d);
};

// The n pixels of s over d where they are not 0, eight a step where SSE2 is there: a pixel of 0
// leaves the one under it (written back as it was).
const auto KeyedRow = [](uint16_t* d, const uint16_t* s, int64_t n) {
  int64_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i keep = _mm_cmpeq_epi16(src, zero);  // src is 0 in these lanes
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_and_si128(keep, under), src));
  }
#endif
  for (; i < n; ++i) PutKeyed(d + i, s[i]);
};

// A row op that writes each pixel through `put(d, s)`.
template <class Put>
auto EachPixel(Put put) {
  return [put](uint16_t* d, const uint16_t* s, int64_t n) {
    for (int64_t i = 0; i < n; ++i) put(d + i, s[i]);
  };
}

}  // namespace

uint16_t fnMakePixelRGB(int32_t r, int32_t g, int32_t b) {
  if (bPixel565) return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xFF) >> 3));
  return static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | ((b & 0xFF) >> 3));
}

void fnDrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf) {
  if (buf == nullptr) return;
  if (x0 == x1) {
    fnDrawHVLine(x0, std::min(y0, y1), std::abs(y1 - y0), 1, colour, buf);
    return;
  }
  if (y0 == y1) {
    fnDrawHVLine(std::min(x0, x1), y0, std::abs(x1 - x0), 0, colour, buf);
    return;
  }
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int64_t dx = static_cast<int64_t>(x1) - x0;
  const int64_t dy = static_cast<int64_t>(y1) - y0;
  // One pixel per column, the right end itself not drawn: steep lines keep their gaps.
  for (int64_t k = 0; k < dx; ++k) {
    const int64_t px = x0 + k;
    const int64_t py = y0 + k * dy / dx;
    if (px < 0 || px >= kRasterWidth || py < 0 || py >= kRasterHeight) continue;
    buf[py * kRasterWidth + px] = colour;
  }
}

void fnBlitKeyed(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* src, uint16_t* dst) {
  // Cut to the buffer: nothing is copied outside it.
  BlitCell(x, y, w, h, src, dst, KeyedRow);
}

void fnBlendRectHalf(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour, uint16_t* buf) {
  const uint16_t m = HalfMask();
  const uint16_t half = static_cast<uint16_t>((colour >> 1) & m);
  ForEachInRect(x0, y0, x1, y1, buf, [m, half](uint16_t p) { return static_cast<uint16_t>(((p >> 1) & m) + half); });
}

void fnGreyRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t* buf) {
  if (bPixel565) {
    ForEachInRect(x0, y0, x1, y1, buf, [](uint16_t p) {
      const uint32_t r6 = 2u * (p >> 11);
      const uint32_t g6 = (p >> 5) & 63u;
      const uint32_t b6 = 2u * (p & 31u);
      const uint32_t g = (5 * r6 + 9 * g6 + 2 * b6) / 16;
      return static_cast<uint16_t>((g / 2) << 11 | g << 5 | (g / 2));
    });
  } else {
    ForEachInRect(x0, y0, x1, y1, buf, [](uint16_t p) {
      const uint32_t g = (5 * ((p >> 10) & 31u) + 9 * ((p >> 5) & 31u) + 2 * (p & 31u)) / 16;
      return static_cast<uint16_t>(g << 10 | g << 5 | g);
    });
  }
}

void fnDrawShadowScaled(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t scaleX, int32_t scaleY,
                        int32_t bufW, int32_t bufH) {
  if (view == nullptr || buf == nullptr || view->lpRuns == nullptr || scaleX < 0 || scaleY < 0) return;
  const int64_t w = view->nWidth;
  const int64_t h = view->nHeight;
  if (w < 1 || h < 1 || bufW < 1 || bufH < 1) return;
  uint16_t* mask = new (std::nothrow) uint16_t[static_cast<size_t>(w * h)]();
  if (mask == nullptr) return;
  fnAgfMakeAlphaMask(mask, view->lpRuns, view->nRunCount, static_cast<int32_t>(w * h));
  const uint16_t m = HalfMask();
  const int64_t bandTop = y + (2 * h) / 3;
  // The band is cut to the buffer on all four sides, not only at row 599 and the right edge. The shear still counts
  // from the band's lowest drawn row.
  const int64_t bottom = std::min<int64_t>(y + h - 1, static_cast<int64_t>(bufH) - 1);
  int64_t shear = 0;
  for (int64_t r = bottom; r >= bandTop && r >= 0; --r, ++shear) {
    const int64_t maskRow = (r - bandTop) * 3;
    if (maskRow >= h) continue;
    const uint16_t* alpha = mask + maskRow * w;
    uint16_t* row = buf + r * bufW;
    const int64_t left = x + shear;
    const int64_t c0 = std::max<int64_t>(0, -left);
    const int64_t c1 = std::min<int64_t>(w, bufW - left);
    for (int64_t c = c0; c < c1; ++c) {
      if (alpha[c] >= 15) row[left + c] = static_cast<uint16_t>((row[left + c] >> 1) & m);
    }
  }
  delete[] mask;
}

void fnDrawShadow(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH) {
  fnDrawShadowScaled(view, buf, x, y, 100, 100, bufW, bufH);
}

uint16_t fnBlendTextPixel(uint16_t cell, uint16_t pixel, int32_t level) { return fnTintPixel(cell, pixel, level); }

void fnBlitGlyph(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf) {
  BlitCell(x, y, w, h, cell, buf, CopyRow);
}

void fnBlitGlyphKeyed(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf) {
  BlitCell(x, y, w, h, cell, buf, KeyedRow);
}

void fnBlitGlyphBlend(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf, int32_t level) {
  BlitCell(x, y, w, h, cell, buf, EachPixel([level](uint16_t* d, uint16_t s) { *d = fnBlendTextPixel(s, *d, level); }));
}

void fnBlitGlyphKeyedBlend(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, uint16_t* buf,
                           int32_t level) {
  BlitCell(x, y, w, h, cell, buf, EachPixel([level](uint16_t* d, uint16_t s) {
             if (s != 0) *d = fnBlendTextPixel(s, *d, level);
           }));
}

void fnStretchGlyph(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW, int32_t outH,
                    uint16_t* buf, int32_t bufW, int32_t bufH) {
  StretchCell(x, y, w, h, cell, outW, outH, buf, bufW, bufH, PutPlain);
}

void fnStretchGlyphKeyed(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW, int32_t outH,
                         uint16_t* buf, int32_t bufW, int32_t bufH) {
  StretchCell(x, y, w, h, cell, outW, outH, buf, bufW, bufH, PutKeyed);
}

void fnStretchGlyphBlend(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW, int32_t outH,
                         uint16_t* buf, int32_t bufW, int32_t bufH, int32_t level) {
  StretchCell(x, y, w, h, cell, outW, outH, buf, bufW, bufH,
              [level](uint16_t* d, uint16_t s) { *d = fnBlendTextPixel(s, *d, level); });
}

void fnStretchGlyphKeyedBlend(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* cell, int32_t outW,
                              int32_t outH, uint16_t* buf, int32_t bufW, int32_t bufH, int32_t level) {
  StretchCell(x, y, w, h, cell, outW, outH, buf, bufW, bufH, [level](uint16_t* d, uint16_t s) {
    if (s != 0) *d = fnBlendTextPixel(s, *d, level);
  });
}

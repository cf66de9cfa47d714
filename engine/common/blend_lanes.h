// The row blend written once over a vector width, and the walk of an AGF frame's runs, for the
// translation units that instantiate them: blend_row.cpp (plain and 8-pixel SSE2 forms) and
// blend_row_avx2.cpp (16 pixels a step; compiled for AVX2, used only where the processor has
// it). Everything here has internal linkage, so code compiled for AVX2 never stands in for the
// SSE2 copy.
//
// The vector forms compute each channel in its own 16-bit lane: a channel times 31 never leaves
// it, so they give exactly the pixels of the plain per-channel rule of blend_row.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/common/agf.h"
#include "engine/common/blend_row.h"

#define ENGINE_BLEND_INLINE static inline __attribute__((always_inline))

namespace {
namespace blend_lanes {

// One pixel by the rule, channel by channel.
template <bool k555>
ENGINE_BLEND_INLINE uint16_t BlendOne(uint16_t d, uint16_t s, uint32_t keep, uint32_t alpha) {
  constexpr int kRedShift = k555 ? 10 : 11;
  constexpr uint32_t kGreen = k555 ? 31 : 63;
  const uint32_t r = (((d >> kRedShift) & 31u) * keep + ((s >> kRedShift) & 31u) * alpha) >> 5;
  const uint32_t g = (((d >> 5) & kGreen) * keep + ((s >> 5) & kGreen) * alpha) >> 5;
  const uint32_t b = ((d & 31u) * keep + (s & 31u) * alpha) >> 5;
  return static_cast<uint16_t>(r << kRedShift | g << 5 | b);
}

// kLanes pixels (8: one SSE2 register, 16: one AVX2 register).
template <int kLanes, bool k555>
ENGINE_BLEND_INLINE void BlendLanes(uint16_t* dst, const uint16_t* src, uint16_t keep, uint16_t alpha) {
  typedef uint16_t Pixels __attribute__((vector_size(2 * kLanes)));
  constexpr int kRedShift = k555 ? 10 : 11;
  constexpr uint16_t kGreen = k555 ? 31 : 63;
  Pixels d, s;
  std::memcpy(&d, dst, sizeof d);
  std::memcpy(&s, src, sizeof s);
  const Pixels r = (((d >> kRedShift) & 31) * keep + ((s >> kRedShift) & 31) * alpha) >> 5;
  const Pixels g = (((d >> 5) & kGreen) * keep + ((s >> 5) & kGreen) * alpha) >> 5;
  const Pixels b = ((d & 31) * keep + (s & 31) * alpha) >> 5;
  const Pixels out = (r << kRedShift) | (g << 5) | b;
  std::memcpy(dst, &out, sizeof out);
}

// The whole row blend: kWide takes 16 pixels a step first; then 8 a step; then one by one.
template <bool k555, bool kWide>
ENGINE_BLEND_INLINE void BlendSpan(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  if (n <= 0 || alpha == 0) return;
  if (alpha >= 31) {
    std::memmove(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
    return;
  }
  const auto keep = static_cast<uint16_t>(31 - alpha);
  const auto a = static_cast<uint16_t>(alpha);
  int32_t i = 0;
  if constexpr (kWide) {
    for (; i + 16 <= n; i += 16) BlendLanes<16, k555>(dst + i, src + i, keep, a);
  }
  for (; i + 8 <= n; i += 8) BlendLanes<8, k555>(dst + i, src + i, keep, a);
  for (; i < n; ++i) dst[i] = BlendOne<k555>(dst[i], src[i], keep, a);
}

// Copies n pixels between buffers that do not overlap, 16 (kWide) or 8 a step: the runs of a
// sprite are short, and a call to memcpy would cost more than the copy.
template <int kLanes>
ENGINE_BLEND_INLINE void CopyLanes(uint16_t* dst, const uint16_t* src) {
  typedef uint16_t Pixels __attribute__((vector_size(2 * kLanes)));
  Pixels p;
  std::memcpy(&p, src, sizeof p);
  std::memcpy(dst, &p, sizeof p);
}

template <bool kWide>
ENGINE_BLEND_INLINE void CopySpan(uint16_t* dst, const uint16_t* src, int32_t n) {
  if (n > 256) {
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
    return;
  }
  int32_t i = 0;
  if constexpr (kWide) {
    for (; i + 16 <= n; i += 16) CopyLanes<16>(dst + i, src + i);
  }
  for (; i + 8 <= n; i += 8) CopyLanes<8>(dst + i, src + i);
  for (; i < n; ++i) dst[i] = src[i];
}

// The blend of one run of a frame over the buffer (they never overlap).
template <bool k555, bool kWide>
ENGINE_BLEND_INLINE void BlendRun(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  if (alpha >= 31) {
    CopySpan<kWide>(dst, src, n);
  } else {
    BlendSpan<k555, kWide>(dst, src, alpha, n);
  }
}

// The window of a frame drawn at (x, y) that lies inside the buffer, in frame coordinates:
// columns c0..c1-1, rows r0..r1-1.
struct Window {
  int64_t c0, c1, r0, r1;
};

// The general walk from run `run` on, which starts at (row, col) of the frame: every run is cut
// at the row ends and at the window's edges.
template <class Blend>
ENGINE_BLEND_INLINE void WalkRunsFrom(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW,
                                      const Window& win, int32_t lower, const uint16_t* run,
                                      const uint16_t* const runsEnd, int64_t row, int64_t col, Blend blend) {
  const int64_t w = view->nWidth;
  // Rows above the window: whole runs are passed over until one reaches row r0.
  for (; run < runsEnd; ++run) {
    const int64_t len = *run & 0x7FF;
    const int32_t alpha = static_cast<int32_t>(*run >> 11) - lower;
    if (row >= win.r0 || (alpha > 0 && (win.r0 - row) * w - col < len)) break;
    col += len;
    if (col >= w) {
      row += col / w;
      col %= w;
    }
  }
  if (row >= win.r1) return;
  // From here the cut of a run into row pieces starts at (row, col), maybe above the window.
  uint16_t* dstRow = buf + (y + row) * bufW + x;
  const uint16_t* srcRow = view->lpPixels + row * w;
  for (; run < runsEnd; ++run) {
    int64_t len = *run & 0x7FF;
    const int32_t alpha = static_cast<int32_t>(*run >> 11) - lower;
    if (alpha <= 0) {
      col += len;
      if (col >= w) {
        row += col / w;
        col %= w;
        if (row >= win.r1) return;
        dstRow = buf + (y + row) * bufW + x;
        srcRow = view->lpPixels + row * w;
      }
      continue;
    }
    for (;;) {
      const int64_t piece = std::min(len, w - col);
      if (row >= win.r0) {
        const int64_t from = std::max(col, win.c0);
        const int64_t to = std::min(col + piece, win.c1);
        if (to > from)
          blend(dstRow + from, srcRow + from, static_cast<uint32_t>(alpha), static_cast<int32_t>(to - from));
      }
      len -= piece;
      col += piece;
      if (col == w) {
        col = 0;
        if (++row >= win.r1) return;
        dstRow += bufW;
        srcRow += w;
      }
      if (len == 0) break;
    }
  }
}

// Walks the runs of the view in raster order and hands every visible piece of a run with a
// non-zero alpha to blend(dst, src, alpha, n). `lower` is subtracted from each run's alpha
// (floor 0). The row and column are carried along (no division per run); a run that goes on
// past a row's end is cut there.
template <class Blend>
ENGINE_BLEND_INLINE void WalkRuns(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW,
                                  int32_t bufH, int32_t lower, Blend blend) {
  if (view == nullptr || buf == nullptr || view->lpRuns == nullptr || view->lpPixels == nullptr) return;
  const int64_t w = view->nWidth;
  const int64_t h = view->nHeight;
  if (w < 1 || h < 1 || view->nRunCount < 2 || bufW < 1 || bufH < 1) return;
  const Window win = {
      std::max<int64_t>(0, -static_cast<int64_t>(x)), std::min<int64_t>(w, static_cast<int64_t>(bufW) - x),
      std::max<int64_t>(0, -static_cast<int64_t>(y)), std::min<int64_t>(h, static_cast<int64_t>(bufH) - y)};
  if (win.c1 - win.c0 < 1 || win.r1 - win.r0 < 1) return;
  const uint16_t* run = view->lpRuns;
  const uint16_t* const runsEnd = run + (view->nRunCount - 1);
  int64_t row = 0;
  int64_t col = 0;
  if (win.c0 == 0 && win.c1 == w && win.r0 == 0 && win.r1 == h) {
    // The whole frame is visible, and runs of an intact frame end at row ends: such runs need no
    // cut. The first run past a row's end leaves the rest to the general walk.
    uint16_t* dstRow = buf + static_cast<int64_t>(y) * bufW + x;
    const uint16_t* srcRow = view->lpPixels;
    for (; run < runsEnd; ++run) {
      const int64_t len = *run & 0x7FF;
      if (col + len > w) break;
      const int32_t alpha = static_cast<int32_t>(*run >> 11) - lower;
      if (alpha > 0 && len > 0)
        blend(dstRow + col, srcRow + col, static_cast<uint32_t>(alpha), static_cast<int32_t>(len));
      col += len;
      if (col == w) {
        col = 0;
        if (++row >= h) return;
        dstRow += bufW;
        srcRow += w;
      }
    }
    if (run == runsEnd) return;
  }
  WalkRunsFrom(view, buf, x, y, bufW, win, lower, run, runsEnd, row, col, blend);
}

// The walk with the blend of one layout inlined into it.
template <bool kWide>
ENGINE_BLEND_INLINE void DrawRunsInline(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW,
                                        int32_t bufH, int32_t lower, bool b555) {
  if (b555) {
    WalkRuns(view, buf, x, y, bufW, bufH, lower, BlendRun<true, kWide>);
  } else {
    WalkRuns(view, buf, x, y, bufW, bufH, lower, BlendRun<false, kWide>);
  }
}

}  // namespace blend_lanes
}  // namespace

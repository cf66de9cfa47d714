// Drawing decoded AGF frames with alpha, plain and faded, and the per-pixel alpha mask.
#include <algorithm>

#include "engine/common/agf.h"
#include "engine/common/blend_row.h"

namespace {

// Walks the runs of the view in raster order and hands every visible piece of a run with a
// non-zero alpha to the row blend. `lower` is subtracted from each run's alpha (floor 0).
void DrawRuns(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
              int32_t lower) {
  if (view == nullptr || buf == nullptr || view->lpRuns == nullptr || view->lpPixels == nullptr) return;
  const int64_t w = view->nWidth;
  const int64_t h = view->nHeight;
  if (w < 1 || h < 1 || view->nRunCount < 2 || bufW < 1 || bufH < 1) return;
  // The visible window in frame coordinates: columns c0..c1-1, rows r0..r1-1.
  const int64_t c0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t c1 = std::min<int64_t>(w, static_cast<int64_t>(bufW) - x);
  const int64_t r0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
  const int64_t r1 = std::min<int64_t>(h, static_cast<int64_t>(bufH) - y);
  if (c1 - c0 < 1 || r1 - r0 < 1) return;
  const int64_t total = w * h;
  const int64_t firstVisible = r0 * w;
  const int64_t endVisible = r1 * w;
  int64_t pos = 0;
  for (int32_t i = 0; i + 1 < view->nRunCount && pos < endVisible; ++i) {
    const uint16_t run = view->lpRuns[i];
    int64_t len = std::min<int64_t>(run & 0x7FF, total - pos);
    const int32_t alpha = std::max(static_cast<int32_t>(run >> 11) - lower, 0);
    if (alpha == 0 || pos + len <= firstVisible) {
      pos += len;
      continue;
    }
    // A run may end a row and go on in the next: it is cut at every row end.
    while (len > 0 && pos < endVisible) {
      const int64_t row = pos / w;
      const int64_t col = pos - row * w;
      const int64_t piece = std::min(len, w - col);
      if (row >= r0) {
        const int64_t from = std::max(col, c0);
        const int64_t to = std::min(col + piece, c1);
        if (to > from) {
          uint16_t* dst = buf + (y + row) * bufW + x + from;
          const uint16_t* src = view->lpPixels + row * w + from;
          lpfnBlendRow(dst, src, static_cast<uint32_t>(alpha), static_cast<int32_t>(to - from));
        }
      }
      pos += piece;
      len -= piece;
    }
  }
}

}  // namespace

void fnAgfDrawFrame(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH) {
  DrawRuns(view, buf, x, y, bufW, bufH, 0);
}

void fnAgfDrawFrameFaded(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
                         int32_t level) {
  DrawRuns(view, buf, x, y, bufW, bufH, 31 - (level & 31));
}

void fnAgfMakeAlphaMask(uint16_t* mask, const uint16_t* runs, int32_t runCount, int32_t maskPixels) {
  if (mask == nullptr || runs == nullptr) return;
  int64_t pos = 0;
  for (int32_t i = 0; i + 1 < runCount && pos < maskPixels; ++i) {
    const int64_t len = std::min<int64_t>(runs[i] & 0x7FF, maskPixels - pos);
    std::fill(mask + pos, mask + pos + len, static_cast<uint16_t>(runs[i] >> 11));
    pos += len;
  }
}

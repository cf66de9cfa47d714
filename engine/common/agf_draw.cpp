// Drawing decoded AGF frames with alpha, plain and faded, and the per-pixel alpha mask.
#include <algorithm>

#include "engine/common/agf.h"
#include "engine/common/blend_lanes.h"
#include "engine/common/blend_row.h"

namespace {

// Every visible piece of a run with a non-zero alpha goes to the row blend. When that is one of
// the two layouts' blends, the walk with the blend inlined draws it (the same pixels).
void DrawRuns(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
              int32_t lower) {
  const BlendRowFunc blend = lpfnBlendRow;
  if (blend == fnBlendRow565 || blend == fnBlendRow555) {
    const bool b555 = blend == fnBlendRow555;
    if (fnHaveAvx2()) {
      fnAgfDrawRunsAvx2(view, buf, x, y, bufW, bufH, lower, b555);
    } else {
      fnAgfDrawRunsSse2(view, buf, x, y, bufW, bufH, lower, b555);
    }
    return;
  }
  blend_lanes::WalkRuns(view, buf, x, y, bufW, bufH, lower, blend);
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

// The row blends and the AGF run walk with AVX2, 16 pixels a step. This file alone is compiled
// for AVX2; the callers use it only when fnHaveAvx2().
#include "engine/common/blend_lanes.h"

using namespace blend_lanes;

void fnBlendRow565Avx2(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  BlendSpan<false, true>(dst, src, alpha, n);
}

void fnBlendRow555Avx2(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  BlendSpan<true, true>(dst, src, alpha, n);
}

void fnAgfDrawRunsAvx2(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
                       int32_t lower, bool b555) {
  DrawRunsInline<true>(view, buf, x, y, bufW, bufH, lower, b555);
}

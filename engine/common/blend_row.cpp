/*
 * Routes each row blend to a vector form the processor can run. fnBlendRow565 and fnBlendRow555
 * ask fnHaveAvx2 on each call and hand their arguments on unchanged. The plain forms stay off that
 * path and take one pixel after another through BlendOne.
 */
#include "engine/common/blend_row.h"

#include "engine/common/blend_lanes.h"
#include "platform/display.h"

BlendRowFunc lpfnBlendRow = fnBlendRow565;

using namespace blend_lanes;

namespace {

template <bool k555>
void BlendRowPlain(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  if (n <= 0 || alpha == 0) return;
  // Full alpha needs its own copy: through the blend, a channel of 31 over 0 would come out as 31
  // * 31 >> 5 = 30.
  if (alpha >= 31) {
    std::memmove(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
    return;
  }
  for (int32_t i = 0; i < n; ++i) dst[i] = BlendOne<k555>(dst[i], src[i], 31 - alpha, alpha);
}

}  // namespace

bool fnHaveAvx2() { return plat::CpuHasAvx2(); }

void fnBlendRow565Plain(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  BlendRowPlain<false>(dst, src, alpha, n);
}

void fnBlendRow555Plain(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  BlendRowPlain<true>(dst, src, alpha, n);
}

void fnBlendRow565Sse2(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  BlendSpan<false, false>(dst, src, alpha, n);
}

void fnBlendRow555Sse2(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  BlendSpan<true, false>(dst, src, alpha, n);
}

void fnBlendRow565(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  if (fnHaveAvx2()) {
    fnBlendRow565Avx2(dst, src, alpha, n);
  } else {
    fnBlendRow565Sse2(dst, src, alpha, n);
  }
}

void fnBlendRow555(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  if (fnHaveAvx2()) {
    fnBlendRow555Avx2(dst, src, alpha, n);
  } else {
    fnBlendRow555Sse2(dst, src, alpha, n);
  }
}

// A run's alpha falls by lower before the blend: 10 with lower 4 blends at 6, and a run of 4 or
// less draws nothing.
void fnAgfDrawRunsSse2(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
                       int32_t lower, bool b555) {
  DrawRunsInline<false>(view, buf, x, y, bufW, bufH, lower, b555);
}

#include "engine/common/blend_row.h"

#include <cstring>

BlendRowFunc lpfnBlendRow = fnBlendRow565;

namespace {

using namespace pixel_pairs;

// Eight pixels at a time, channel by channel in 16-bit lanes (the same sums as the pairs below:
// a channel times 31 never leaves its lane).
typedef uint16_t Pixels8 __attribute__((vector_size(16)));

template <bool k555>
inline void BlendEight(uint16_t* dst, const uint16_t* src, uint16_t keep, uint16_t alpha) {
  constexpr int kRedShift = k555 ? 10 : 11;
  constexpr uint16_t kGreen = k555 ? 31 : 63;
  Pixels8 d, s;
  std::memcpy(&d, dst, sizeof d);
  std::memcpy(&s, src, sizeof s);
  const Pixels8 r = (((d >> kRedShift) & 31) * keep + ((s >> kRedShift) & 31) * alpha) >> 5;
  const Pixels8 g = (((d >> 5) & kGreen) * keep + ((s >> 5) & kGreen) * alpha) >> 5;
  const Pixels8 b = ((d & 31) * keep + (s & 31) * alpha) >> 5;
  const Pixels8 out = (r << kRedShift) | (g << 5) | b;
  std::memcpy(dst, &out, sizeof out);
}

template <bool k555>
inline void BlendRow(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  constexpr uint32_t mask = k555 ? kSpread555 : kSpread565;
  if (n <= 0 || alpha == 0) return;
  if (alpha >= 31) {
    std::memmove(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
    return;
  }
  const uint64_t mask2 = mask | (static_cast<uint64_t>(mask) << 32);
  const uint32_t keep = 31 - alpha;
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    BlendEight<k555>(dst + i, src + i, static_cast<uint16_t>(keep), static_cast<uint16_t>(alpha));
  }
  for (; i + 2 <= n; i += 2) {
    uint64_t d = Spread2(dst + i, mask);
    uint64_t s = Spread2(src + i, mask);
    Pack2(((d * keep + s * alpha) >> 5) & mask2, dst + i);
  }
  if (i < n) {
    uint32_t d = Spread1(dst[i], mask);
    uint32_t s = Spread1(src[i], mask);
    dst[i] = Pack1(((d * keep + s * alpha) >> 5) & mask);
  }
}

}  // namespace

void fnBlendRow565(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  BlendRow<false>(dst, src, alpha, n);
}

void fnBlendRow555(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n) {
  BlendRow<true>(dst, src, alpha, n);
}

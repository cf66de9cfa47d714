#include "brevant/engine/pixels.h"

#include "engine/common/fills.h"

void fnBlitKeyed(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* src, uint16_t* dst) {
  if (src == nullptr || dst == nullptr || w <= 0 || h <= 0) return;
  // Cut to the buffer (the original copied without clipping).
  int32_t c0 = x < 0 ? -x : 0;
  int32_t r0 = y < 0 ? -y : 0;
  int32_t c1 = w;
  int32_t r1 = h;
  if (static_cast<int64_t>(x) + c1 > kRasterWidth) c1 = kRasterWidth - x;
  if (static_cast<int64_t>(y) + r1 > kRasterHeight) r1 = kRasterHeight - y;
  for (int32_t r = r0; r < r1; ++r) {
    const uint16_t* s = src + static_cast<int64_t>(r) * w;
    uint16_t* d = dst + static_cast<int64_t>(y + r) * kRasterWidth;
    for (int32_t c = c0; c < c1; ++c) {
      if (s[c] != 0) d[x + c] = s[c];
    }
  }
}

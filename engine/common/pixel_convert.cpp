/*
 * Converts by dropping green's lowest bit and moving red and green down one place.
 */
#include "engine/common/pixel_convert.h"

#include <cstring>

void fnConvert565To555Mmx(uint16_t* dst, const uint16_t* src, int32_t n) {
  constexpr uint64_t kHigh = 0xFFC0FFC0FFC0FFC0ull;
  constexpr uint64_t kBlue = 0x001F001F001F001Full;
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t four;
    std::memcpy(&four, src + i, sizeof four);
    // The mask clears each pixel's low six bits before the shift, so none slips into the
    // neighbouring pixel: 0xFFFF becomes 0x7FE0 | 0x1F = 0x7FFF.
    four = ((four & kHigh) >> 1) | (four & kBlue);
    std::memcpy(dst + i, &four, sizeof four);
  }
  for (; i < n; ++i) dst[i] = static_cast<uint16_t>(((src[i] & 0xFFC0u) >> 1) | (src[i] & 0x1Fu));
}

void fnConvert565To555(uint16_t* pixels, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    uint32_t p = pixels[i];
    pixels[i] = static_cast<uint16_t>(((p >> 1) & 0x7FE0u) | (p & 0x1Fu));
  }
}

/*
 * Converts RGB565 pixels to RGB555 in two interchangeable ways, one pixel at a time or in SSE2
 * blocks of eight. Without SSE2 the second routine runs its scalar loop over the whole buffer.
 */
#include "pixel555.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tresmol {

void Convert565To555Plain(uint16_t* dst, const uint16_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = Pixel565To555(src[i]);
}

void fnConvert565To555Mmx(uint16_t* dst, const uint16_t* src, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  // The vector form ((p & 0xFFC0) >> 1) | (p & 0x1F) equals the plain one for every pixel.
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFFC0));
  const __m128i blue = _mm_set1_epi16(0x001F);
  for (; i + 8 <= n; i += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i q = _mm_or_si128(_mm_srli_epi16(_mm_and_si128(p, high), 1), _mm_and_si128(p, blue));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), q);
  }
#endif
  // After the vector loop this takes the last n % 8 pixels. For example, 0xFFFF becomes 0x7FE0 |
  // 0x1F = 0x7FFF.
  for (; i < n; ++i) {
    dst[i] = static_cast<uint16_t>(((src[i] & 0xFFC0) >> 1) | (src[i] & 0x1F));
  }
}

}  // namespace tresmol

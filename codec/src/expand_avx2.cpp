// Expand and ExpandTwice with AVX2: one gather fetches four codewords (32 bytes). This file alone
// is compiled for AVX2; the callers use it only when the processor has AVX2.
#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>

#include "expand.h"

namespace tresmol {

namespace {
// Codewords index[0] .. index[3], in that order.
inline __m256i GatherFour(const uint8_t* codebook, const uint8_t* index) {
  uint32_t four;
  std::memcpy(&four, index, 4);
  const __m128i lanes = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(four)));
  return _mm256_i32gather_epi64(reinterpret_cast<const long long*>(codebook), lanes, 8);
}
}  // namespace

void ExpandAvx2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  size_t t = 0;
  for (; t + 4 <= count; t += 4) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * t), GatherFour(codebook, index + t));
  }
  if (t < count) ExpandSse2(dst + 4 * t, codebook, index + t, count - t);
}

void ExpandTwiceAvx2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  size_t t = 0;
  for (; t + 4 <= count; t += 4) {
    const __m256i four = GatherFour(codebook, index + t);
    // Within each 128-bit half, the low doubling is the half's first codeword, the high one
    // its second: halves 0 of both hold codewords 0 and 1, halves 1 codewords 2 and 3.
    const __m256i low = _mm256_unpacklo_epi16(four, four);
    const __m256i high = _mm256_unpackhi_epi16(four, four);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 8 * t), _mm256_permute2x128_si256(low, high, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 8 * t + 16), _mm256_permute2x128_si256(low, high, 0x31));
  }
  if (t < count) ExpandTwiceSse2(dst + 8 * t, codebook, index + t, count - t);
}

}  // namespace tresmol

#endif

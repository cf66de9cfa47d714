// Expand and ExpandTwice with AVX2: eight codewords (64 bytes) a step. This file alone
// is compiled for AVX2; the callers use it only when the processor has AVX2.
#if defined(__x86_64__)

#include <immintrin.h>

#include <cstring>

#include "expand.h"

namespace tresmol {

namespace {
// Codewords k and k + 1 of the eight whose index bytes are `eight` (index[0] in the low byte).
inline __m128i LoadTwo(const uint8_t* codebook, uint64_t eight, int k) {
  const auto at = [&](int i) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(codebook + 8 * ((eight >> (8 * i)) & 0xFF)));
  };
  return _mm_unpacklo_epi64(at(k), at(k + 1));
}
// Codewords k .. k + 3 of the eight, in that order: 8-byte loads joined in registers (a gather of
// the four is slower on the processors measured), the eight index bytes read in one load.
inline __m256i LoadFour(const uint8_t* codebook, uint64_t eight, int k) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(LoadTwo(codebook, eight, k)), LoadTwo(codebook, eight, k + 2),
                                 1);
}
inline uint64_t EightIndices(const uint8_t* index) {
  uint64_t eight;
  std::memcpy(&eight, index, 8);
  return eight;  // little-endian: index[0] in the low byte
}

// The four codewords' pixels each twice, to dst .. dst + 31.
inline void StoreTwice(uint16_t* dst, __m256i four) {
  // Within each 128-bit half, the low doubling is the half's first codeword, the high one its
  // second: halves 0 of both hold codewords 0 and 1, halves 1 codewords 2 and 3.
  const __m256i low = _mm256_unpacklo_epi16(four, four);
  const __m256i high = _mm256_unpackhi_epi16(four, four);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_permute2x128_si256(low, high, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 16), _mm256_permute2x128_si256(low, high, 0x31));
}
}  // namespace

void ExpandAvx2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  size_t t = 0;
  for (; t + 8 <= count; t += 8) {
    const uint64_t eight = EightIndices(index + t);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * t), LoadFour(codebook, eight, 0));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * t + 16), LoadFour(codebook, eight, 4));
  }
  if (t < count) ExpandSse2(dst + 4 * t, codebook, index + t, count - t);
}

void ExpandTwiceAvx2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  size_t t = 0;
  for (; t + 8 <= count; t += 8) {
    const uint64_t eight = EightIndices(index + t);
    StoreTwice(dst + 8 * t, LoadFour(codebook, eight, 0));
    StoreTwice(dst + 8 * t + 32, LoadFour(codebook, eight, 4));
  }
  if (t < count) ExpandTwiceSse2(dst + 8 * t, codebook, index + t, count - t);
}

}  // namespace tresmol

#endif

/*
 * Looks up the pixels of a run of index bytes, at single or double width. On x86-64, Expand and
 * ExpandTwice ask HaveAvx2 on each call and take the AVX2 or SSE2 routine; elsewhere they run the
 * plain loops. Output is exactly 4 or 8 pixels per index, so callers need no padding after dst.
 */
#include "expand.h"

#include <cstring>

#include "bytes/le_bytes.h"
#include "vq_search.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace tresmol {

void ExpandPlain(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  for (size_t t = 0; t < count; ++t) {
    // The codebook offset is in bytes: index 3, pixel 2 is read at 8 * 3 + 2 * 2 = 28.
    for (int p = 0; p < 4; ++p) dst[4 * t + p] = fnReadU16(codebook + 8 * index[t] + 2 * p);
  }
}

void ExpandTwicePlain(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  for (size_t t = 0; t < count; ++t) {
    for (int p = 0; p < 4; ++p) {
      const uint16_t pixel = fnReadU16(codebook + 8 * index[t] + 2 * p);
      dst[8 * t + 2 * p] = pixel;
      dst[8 * t + 2 * p + 1] = pixel;
    }
  }
}

#if defined(__x86_64__)

namespace {
// Loads exactly 8 bytes, so index 255 ends at byte 2048, the codebook's end.
inline __m128i LoadCodeword(const uint8_t* codebook, uint8_t index) {
  return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(codebook + 8 * index));
}
}  // namespace

void ExpandSse2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  size_t t = 0;
  for (; t + 2 <= count; t += 2) {
    const __m128i two = _mm_unpacklo_epi64(LoadCodeword(codebook, index[t]), LoadCodeword(codebook, index[t + 1]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * t), two);
  }
  // An odd last codeword goes to the plain loop, since a 16-byte store would write four pixels too
  // many. With count 5, it fills dst[16] to dst[19].
  if (t < count) ExpandPlain(dst + 4 * t, codebook, index + t, count - t);
}

void ExpandTwiceSse2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  for (size_t t = 0; t < count; ++t) {
    const __m128i four = LoadCodeword(codebook, index[t]);
    // Interleaving the codeword with itself turns a b c d into a a b b c c d d, a full store, so
    // no tail remains.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8 * t), _mm_unpacklo_epi16(four, four));
  }
}

void Expand(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  if (HaveAvx2()) {
    ExpandAvx2(dst, codebook, index, count);
  } else {
    ExpandSse2(dst, codebook, index, count);
  }
}

void ExpandTwice(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  if (HaveAvx2()) {
    ExpandTwiceAvx2(dst, codebook, index, count);
  } else {
    ExpandTwiceSse2(dst, codebook, index, count);
  }
}

#else

void Expand(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  ExpandPlain(dst, codebook, index, count);
}

void ExpandTwice(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count) {
  ExpandTwicePlain(dst, codebook, index, count);
}

#endif

}  // namespace tresmol

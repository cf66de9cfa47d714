// The nearest-codeword search with AVX2, eight codewords per register. This file alone is
// compiled for AVX2; FindNearestFast calls it only when the processor has AVX2.
#if defined(__x86_64__)

#include <immintrin.h>

#include "vq_search_lanes.h"

namespace tresmol {
namespace {

// The eight-lane operations that the shared search templates are instantiated with. Load and Store
// use the aligned instructions, so their pointers must be 32-byte aligned; the alignas(32) book
// and result arrays meet this at offsets that are multiples of eight.
struct Avx2Lanes {
  using Reg = __m256i;
  static constexpr int kWidth = 8;
  TRESMOL_LANE Reg Set1(int32_t x) { return _mm256_set1_epi32(x); }
  TRESMOL_LANE Reg Iota(int32_t x) { return _mm256_setr_epi32(x, x + 1, x + 2, x + 3, x + 4, x + 5, x + 6, x + 7); }
  TRESMOL_LANE Reg Load(const int32_t* p) { return _mm256_load_si256(reinterpret_cast<const Reg*>(p)); }
  TRESMOL_LANE void Store(int32_t* p, Reg r) { _mm256_store_si256(reinterpret_cast<Reg*>(p), r); }
  TRESMOL_LANE Reg Add(Reg a, Reg b) { return _mm256_add_epi32(a, b); }
  TRESMOL_LANE Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
  TRESMOL_LANE Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
  // With all 32 byte flags set the mask is 0xFFFFFFFF, which is -1 as an int.
  TRESMOL_LANE bool AllTrue(Reg mask) { return _mm256_movemask_epi8(mask) == -1; }
  // Folds the upper four lanes onto the lower four, then the pairs, then the neighbours, which
  // leaves the signed minimum in lane 0.
  TRESMOL_LANE int32_t SmallestLane(Reg r) {
    __m128i m = _mm_min_epi32(_mm256_castsi256_si128(r), _mm256_extracti128_si256(r, 1));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, 0x4E));
    m = _mm_min_epi32(m, _mm_shuffle_epi32(m, 0xB1));
    return _mm_cvtsi128_si32(m);
  }
  TRESMOL_LANE Reg Equal(Reg a, Reg b) { return _mm256_cmpeq_epi32(a, b); }
  TRESMOL_LANE Reg Sub(Reg a, Reg b) { return _mm256_sub_epi32(a, b); }
  // For d = -9 the 16-bit halves are (-9, -1), so the sum is 81 + 1 = 82, shifted down to 5. A
  // difference beyond 16 bits would give a wrong square.
  TRESMOL_LANE Reg SquareShift4(Reg d) { return _mm256_srli_epi32(_mm256_madd_epi16(d, d), 4); }
  TRESMOL_LANE Reg Less(Reg a, Reg b) { return _mm256_cmpgt_epi32(b, a); }
  // blendv takes its second operand where the mask is set, hence b before a.
  TRESMOL_LANE Reg Select(Reg mask, Reg a, Reg b) { return _mm256_blendv_epi8(b, a, mask); }
};

}  // namespace

// Measures all 256 codewords in 16 steps of two registers.
uint32_t FindNearestAvx2(const VqVector& v, const SearchBook& book, uint32_t* distance) {
  return SearchLanes<Avx2Lanes>(v, book, distance);
}

// Works on the sum-ordered rows and may stop before all 32 groups are visited.
uint32_t FindNearestBoundedAvx2(const VqVector& v, const SearchBook& book, uint32_t* distance) {
  return SearchBounded<Avx2Lanes>(v, book, distance);
}

}  // namespace tresmol

#endif

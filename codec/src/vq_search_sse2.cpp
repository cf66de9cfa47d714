// The nearest-codeword search with SSE2, four codewords per register.
#if defined(__x86_64__)

#include <emmintrin.h>

#include "vq_search_lanes.h"

namespace tresmol {
namespace {

// Supplies the lane template with its operations on four signed 32-bit integers. SSE2 has no
// 32-bit minimum, low multiply or blend, so compares, masks and a 16-bit multiply stand in.
struct Sse2Lanes {
  using Reg = __m128i;
  static constexpr int kWidth = 4;
  TRESMOL_LANE Reg Set1(int32_t x) { return _mm_set1_epi32(x); }
  TRESMOL_LANE Reg Iota(int32_t x) { return _mm_setr_epi32(x, x + 1, x + 2, x + 3); }
  // Load and Store need p aligned to 16 bytes.
  TRESMOL_LANE Reg Load(const int32_t* p) { return _mm_load_si128(reinterpret_cast<const Reg*>(p)); }
  TRESMOL_LANE void Store(int32_t* p, Reg r) { _mm_store_si128(reinterpret_cast<Reg*>(p), r); }
  TRESMOL_LANE Reg Add(Reg a, Reg b) { return _mm_add_epi32(a, b); }
  TRESMOL_LANE Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
  TRESMOL_LANE Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
  TRESMOL_LANE bool AllTrue(Reg mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
  // Each step keeps the smaller of a lane and its swapped partner, first across halves, then
  // between neighbours: {7, 3, 9, 5} gives {7, 3, 7, 3}, then 3 everywhere.
  TRESMOL_LANE int32_t SmallestLane(Reg r) {
    Reg m = Select(Less(r, _mm_shuffle_epi32(r, 0x4E)), r, _mm_shuffle_epi32(r, 0x4E));
    m = Select(Less(m, _mm_shuffle_epi32(m, 0xB1)), m, _mm_shuffle_epi32(m, 0xB1));
    return _mm_cvtsi128_si32(m);
  }
  TRESMOL_LANE Reg Equal(Reg a, Reg b) { return _mm_cmpeq_epi32(a, b); }
  TRESMOL_LANE Reg Sub(Reg a, Reg b) { return _mm_sub_epi32(a, b); }
  // The difference must fit a signed 16-bit value. A negative d has -1 in its upper half, so the
  // sum is d * d + 1; no square is 15 modulo 16, so the shift hides the extra 1.
  TRESMOL_LANE Reg SquareShift4(Reg d) { return _mm_srli_epi32(_mm_madd_epi16(d, d), 4); }
  TRESMOL_LANE Reg Less(Reg a, Reg b) { return _mm_cmplt_epi32(a, b); }
  TRESMOL_LANE Reg Select(Reg mask, Reg a, Reg b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
  }
};

}  // namespace

uint32_t FindNearestSse2(const VqVector& v, const SearchBook& book, uint32_t* distance) {
  return SearchLanes<Sse2Lanes>(v, book, distance);
}

uint32_t FindNearestBoundedSse2(const VqVector& v, const SearchBook& book, uint32_t* distance) {
  return SearchBounded<Sse2Lanes>(v, book, distance);
}

}  // namespace tresmol

#endif

// The vector nearest-codeword search, written once over a register type `L` and instantiated
// by vq_search_sse2.cpp (four 32-bit lanes) and vq_search_avx2.cpp (eight lanes). Everything
// here has internal linkage, so code compiled for AVX2 never stands in for the SSE2 copy.
//
// Each lane keeps the smallest distance seen and its codeword. A lane takes a new codeword only
// when it is strictly nearer, so it holds the lowest index among its equals, and the smallest
// (distance, index) pair over the lanes is the first minimum overall.
//
// A 32-bit difference d (|d| <= 32767) is the 16-bit pair (d, 0) or (d, -1), so the 16-bit
// multiply-add of d with itself gives d x d + (1 when d < 0) in one step. A distance is at most
// 12 x 66585600 < 2^31, so signed compares order them.
#pragma once

#include "vq_search.h"

// The register operations of a lane type; inlined even in unoptimised builds, where the search
// would otherwise make a call per instruction.
#define TRESMOL_LANE static inline __attribute__((always_inline))

namespace tresmol {
namespace {

template <class L>
uint32_t SearchLanes(const VqVector& v, const SearchBook& book, uint32_t* distance) {
  using Reg = typename L::Reg;
  constexpr int kWidth = L::kWidth;  // codewords per register; two registers per step
  Reg vc[kComponents];
  for (int i = 0; i < kComponents; ++i) vc[i] = L::Set1(v.c[i]);
  Reg best[2] = {L::Set1(0x7FFFFFFF), L::Set1(0x7FFFFFFF)};
  Reg bestIndex[2] = {L::Set1(0), L::Set1(0)};
  Reg index[2] = {L::Iota(0), L::Iota(kWidth)};
  const Reg step = L::Set1(2 * kWidth);

  for (int k = 0; k < kCodewords; k += 2 * kWidth) {
    Reg acc[2] = {L::Set1(0), L::Set1(0)};
    for (int i = 0; i < kComponents; ++i) {
      for (int h = 0; h < 2; ++h) {
        const Reg d = L::Sub(vc[i], L::Load(&book.comp[i][k + h * kWidth]));
        acc[h] = L::Add(acc[h], L::SquareShift4(d));
      }
    }
    for (int h = 0; h < 2; ++h) {
      const Reg nearer = L::Less(acc[h], best[h]);
      best[h] = L::Select(nearer, acc[h], best[h]);
      bestIndex[h] = L::Select(nearer, index[h], bestIndex[h]);
      index[h] = L::Add(index[h], step);
    }
  }

  alignas(32) int32_t dist[2 * kWidth];
  alignas(32) int32_t idx[2 * kWidth];
  for (int h = 0; h < 2; ++h) {
    L::Store(dist + h * kWidth, best[h]);
    L::Store(idx + h * kWidth, bestIndex[h]);
  }
  int lane = 0;
  for (int l = 1; l < 2 * kWidth; ++l) {
    if (dist[l] < dist[lane] || (dist[l] == dist[lane] && idx[l] < idx[lane])) lane = l;
  }
  *distance = static_cast<uint32_t>(dist[lane]);
  return static_cast<uint32_t>(idx[lane]);
}

}  // namespace
}  // namespace tresmol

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

#include <algorithm>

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

// Keeps per lane the nearest (distance, index) pair, the lower index among equal distances.
template <class L>
TRESMOL_LANE void TakeNearer(typename L::Reg acc, typename L::Reg index, typename L::Reg* best,
                             typename L::Reg* bestIndex) {
  const typename L::Reg take = L::Or(L::Less(acc, *best), L::And(L::Equal(acc, *best), L::Less(index, *bestIndex)));
  *best = L::Select(take, acc, *best);
  *bestIndex = L::Select(take, index, *bestIndex);
}

// The search over the codewords ordered by sum (vq_search.h), a register of codewords a step.
template <class L>
uint32_t SearchBounded(const VqVector& v, const SearchBook& book, uint32_t* distance) {
  using Reg = typename L::Reg;
  constexpr int kWidth = L::kWidth;
  constexpr int kGroups = kCodewords / kWidth;
  Reg vc[kComponents];
  int64_t sum = 0;
  for (int i = 0; i < kComponents; ++i) {
    vc[i] = L::Set1(v.c[i]);
    sum += v.c[i];
  }
  Reg best = L::Set1(0x7FFFFFFF);
  Reg bestIndex = L::Set1(0);
  int64_t bestSoFar = 0x7FFFFFFF;
  auto group = [&](int g) {
    const int j = g * kWidth;
    Reg acc = L::Set1(0);
    for (int i = 0; i < kComponents / 2; ++i) {
      acc = L::Add(acc, L::SquareShift4(L::Sub(vc[i], L::Load(&book.sorted[i][j]))));
    }
    // Half the components already put every codeword of the group beyond the best: none of them
    // can be nearest (the sums only grow).
    if (L::AllTrue(L::Less(L::Set1(static_cast<int32_t>(bestSoFar)), acc))) return;
    for (int i = kComponents / 2; i < kComponents; ++i) {
      acc = L::Add(acc, L::SquareShift4(L::Sub(vc[i], L::Load(&book.sorted[i][j]))));
    }
    TakeNearer<L>(acc, L::Load(&book.sortedIndex[j]), &best, &bestIndex);
    bestSoFar = std::min<int64_t>(bestSoFar, L::SmallestLane(acc));
  };
  // A codeword whose sum lies `gap` from the vector's is strictly farther than the best so far.
  auto mayBeNearer = [&](int64_t gap) { return gap * gap <= 192 * bestSoFar + 2160; };
  // The first codeword of sum at least the vector's starts the search; the bucket of the sum
  // leaves a binary search over the few codewords whose sums share that bucket.
  const int64_t bucket = std::min<int64_t>(sum >> kSumBucketShift, kSumBuckets - 1);
  int first = book.bucketStart[bucket];
  int count = (bucket + 1 < kSumBuckets ? book.bucketStart[bucket + 1] : kCodewords) - first;
  while (count > 0) {
    const int half = count / 2;
    if (book.sortedSum[first + half] < sum) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  const int start = std::min(first / kWidth, kGroups - 1);
  group(start);
  // Groups below `start` hold sums below the vector's, groups above it sums at least as large.
  int low = start - 1;
  int high = start + 1;
  for (;;) {
    const int64_t lowGap = low >= 0 ? sum - book.sortedSum[low * kWidth + kWidth - 1] : -1;
    const int64_t highGap = high < kGroups ? book.sortedSum[high * kWidth] - sum : -1;
    const bool lowOpen = lowGap >= 0 && mayBeNearer(lowGap);
    const bool highOpen = highGap >= 0 && mayBeNearer(highGap);
    if (!lowOpen && !highOpen) break;
    if (lowOpen && (!highOpen || lowGap <= highGap)) {
      group(low--);
    } else {
      group(high++);
    }
    // A side found too far stays so: the best only comes nearer.
    if (!lowOpen) low = -1;
    if (!highOpen) high = kGroups;
  }

  // The smallest distance over the lanes, and the lowest index among the lanes that hold it.
  const int32_t nearest = L::SmallestLane(best);
  *distance = static_cast<uint32_t>(nearest);
  return static_cast<uint32_t>(
      L::SmallestLane(L::Select(L::Equal(best, L::Set1(nearest)), bestIndex, L::Set1(0x7FFFFFFF))));
}

}  // namespace
}  // namespace tresmol

/*
 * Finds the codeword nearest to a vector and builds the tables that speed up the search.
 * BuildSearchBook must fill a book before FindNearestFast uses it, and again after the codebook
 * changes, because the book holds copies. FindNearestPlain reads the codebook directly. On x86-64
 * the fast search picks the AVX2 or SSE2 bounded routine by a cached processor check; elsewhere it
 * is a scalar loop over the transposed copy.
 */
#include "vq_search.h"

#include <algorithm>

namespace tresmol {

uint32_t Distance(const VqVector& v, const VqVector& c) {
  uint32_t sum = 0;
  for (int i = 0; i < kComponents; ++i) sum += ComponentDistance(v.c[i] - c.c[i]);
  return sum;
}

void BuildSearchBook(const VqVector* codebook, SearchBook* book) {
  int64_t sums[kCodewords];
  int32_t order[kCodewords];
  for (int k = 0; k < kCodewords; ++k) {
    sums[k] = 0;
    for (int i = 0; i < kComponents; ++i) {
      book->comp[i][k] = codebook[k].c[i];
      sums[k] += codebook[k].c[i];
    }
    order[k] = k;
  }
  std::sort(order, order + kCodewords,
            [&](int32_t a, int32_t b) { return sums[a] != sums[b] ? sums[a] < sums[b] : a < b; });
  for (int j = 0; j < kCodewords; ++j) {
    const int32_t k = order[j];
    book->sortedIndex[j] = k;
    book->sortedSum[j] = sums[k];
    for (int i = 0; i < kComponents; ++i) book->sorted[i][j] = codebook[k].c[i];
  }
  // j only moves forward, since sums and bucket bounds both rise. If the sums begin 100, 3000,
  // 5000, the bounds 0, 2048, 4096 give starts 0, 1, 2. A bucket above the largest sum gets 256,
  // which a byte could not hold.
  int j = 0;
  for (int b = 0; b < kSumBuckets; ++b) {
    while (j < kCodewords && book->sortedSum[j] < (int64_t{b} << kSumBucketShift)) ++j;
    book->bucketStart[b] = static_cast<uint16_t>(j);
  }
}

uint32_t FindNearestPlain(const VqVector& v, const VqVector* codebook, uint32_t* distance) {
  uint32_t best = 0;
  uint32_t bestDistance = Distance(v, codebook[0]);
  for (uint32_t k = 1; k < kCodewords; ++k) {
    const uint32_t d = Distance(v, codebook[k]);
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  *distance = bestDistance;
  return best;
}

#if defined(__x86_64__)

bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}

uint32_t FindNearestFast(const VqVector& v, const SearchBook& book, uint32_t* distance) {
  return HaveAvx2() ? FindNearestBoundedAvx2(v, book, distance) : FindNearestBoundedSse2(v, book, distance);
}

#else

bool HaveAvx2() { return false; }

uint32_t FindNearestFast(const VqVector& v, const SearchBook& book, uint32_t* distance) {
  uint32_t best = 0;
  uint32_t bestDistance = 0xFFFFFFFF;
  for (uint32_t k = 0; k < kCodewords; ++k) {
    uint32_t d = 0;
    for (int i = 0; i < kComponents; ++i) d += ComponentDistance(v.c[i] - book.comp[i][k]);
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  *distance = bestDistance;
  return best;
}

#endif

}  // namespace tresmol

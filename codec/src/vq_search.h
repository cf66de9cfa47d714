// Distances and the nearest-codeword search of the VQ encoder.
//
// A vector is four horizontally adjacent pixels as 12 components (blue, green, red of each
// pixel, each 8-bit value x 128, so 0 .. 32640). The distance between a vector v and a codeword
// c is the sum over the components of (d x d + (1 when d < 0)) >> 4, d = v - c. The nearest
// codeword is the first one with the smallest distance (ties go to the lower index).
//
// FindNearestPlain is the reference, straight from that rule. FindNearestFast gives the same
// index and distance for components in 0 .. 32767, from a transposed copy of the codebook
// (SearchBook): with AVX2 when the processor has it (eight codewords per register), else SSE2
// (four per register).
//
// FindNearestFast also passes over codewords that cannot be nearest. The book keeps the codewords
// ordered by the sum S of their components as well; each component distance is at least
// (d x d - 15) / 16 and the sum of the d x d at least (S(v) - S(c))^2 / 12, so a codeword with
// (S(v) - S(c))^2 > 192 x best + 2160 is strictly farther than the best one found. The search
// starts at the codewords of sums nearest S(v) and goes outward a register of codewords at a
// time until both sides are that far; ties still go to the lower index.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tresmol {

inline constexpr int kComponents = 12;
inline constexpr int kCodewords = 256;
inline constexpr int32_t kMaxComponent = 32640;  // 255 x 128

struct alignas(16) VqVector {
  int32_t c[kComponents];
};
static_assert(sizeof(VqVector) == 48);

// The codebook by component: comp[c][k] is component c of codeword k (rows aligned for AVX2);
// the same ordered by component sum (ties by index): sorted[c][j] is component c of codeword
// sortedIndex[j], whose sum is sortedSum[j].
// bucketStart[b] is the first position j whose sortedSum[j] >= b << kSumBucketShift.
inline constexpr int kSumBucketShift = 11;
inline constexpr int kSumBuckets = 256;  // 12 x 32767 >> 11 = 191 at most, in the searches' range
struct alignas(32) SearchBook {
  int32_t comp[kComponents][kCodewords];
  int32_t sorted[kComponents][kCodewords];
  int32_t sortedIndex[kCodewords];
  int64_t sortedSum[kCodewords];
  uint16_t bucketStart[kSumBuckets];
};

inline uint32_t ComponentDistance(int32_t d) {
  const uint32_t u = static_cast<uint32_t>(d);
  return (u * u + (d < 0 ? 1u : 0u)) >> 4;
}

uint32_t Distance(const VqVector& v, const VqVector& c);

void BuildSearchBook(const VqVector* codebook, SearchBook* book);

// Both return the nearest codeword's index and store its distance in *distance.
uint32_t FindNearestPlain(const VqVector& v, const VqVector* codebook, uint32_t* distance);
uint32_t FindNearestFast(const VqVector& v, const SearchBook& book, uint32_t* distance);

// The vector searches behind FindNearestFast, on x86-64 (FindNearestAvx2 only when HaveAvx2()).
bool HaveAvx2();
#if defined(__x86_64__)
uint32_t FindNearestSse2(const VqVector& v, const SearchBook& book, uint32_t* distance);
uint32_t FindNearestAvx2(const VqVector& v, const SearchBook& book, uint32_t* distance);
// The searches that pass over codewords by their sums, as FindNearestFast does.
uint32_t FindNearestBoundedSse2(const VqVector& v, const SearchBook& book, uint32_t* distance);
uint32_t FindNearestBoundedAvx2(const VqVector& v, const SearchBook& book, uint32_t* distance);
#endif

}  // namespace tresmol

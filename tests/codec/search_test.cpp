// Distances and the nearest-codeword search: the rule's arithmetic, and the fast search equal
// to the plain one in index and distance, ties included.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "vq_search.h"

namespace {

using namespace tresmol;

TEST(VqDistance, ComponentTable) {
  struct Row {
    int32_t d;
    uint32_t expected;
  };
  // (d x d + (1 when d < 0)) >> 4
  for (const Row& r : {Row{0, 0}, Row{4, 1}, Row{-4, 1}, Row{-1, 0}, Row{1, 0}, Row{15, 14}, Row{-15, 14}, Row{16, 16},
                       Row{32640, 66585600}, Row{-32640, 66585600}}) {
    EXPECT_EQ(ComponentDistance(r.d), r.expected) << r.d;
  }
}

TEST(VqDistance, SumsTwelveComponents) {
  VqVector v{};
  VqVector c{};
  for (int i = 0; i < kComponents; ++i) {
    v.c[i] = 100 * i;
    c.c[i] = 100 * i + (i % 2 ? 4 : -8);  // d alternates 8 and -4: 4 + 1 per pair
  }
  EXPECT_EQ(Distance(v, c), 6u * 4 + 6u * 1);
}

VqVector RandomVector(std::mt19937& rng, int32_t levels) {
  // levels == 0: any component; otherwise one of a few values, so that ties are common.
  std::uniform_int_distribution<int32_t> any(0, kMaxComponent);
  std::uniform_int_distribution<int32_t> level(0, levels - 1);
  VqVector v;
  for (int i = 0; i < kComponents; ++i) v.c[i] = levels == 0 ? any(rng) : 128 * level(rng);
  return v;
}

using Search = uint32_t (*)(const VqVector&, const SearchBook&, uint32_t*);

// Every search the library may use on this machine.
std::vector<std::pair<const char*, Search>> Searches() {
  std::vector<std::pair<const char*, Search>> searches = {{"fast", FindNearestFast}};
#if defined(__x86_64__)
  searches.push_back({"sse2", FindNearestSse2});
  searches.push_back({"bounded sse2", FindNearestBoundedSse2});
  if (HaveAvx2()) searches.push_back({"avx2", FindNearestAvx2});
  if (HaveAvx2()) searches.push_back({"bounded avx2", FindNearestBoundedAvx2});
#endif
  return searches;
}

void ExpectSameSearch(const VqVector* codebook, const SearchBook& book, const VqVector& v) {
  uint32_t plainDistance = 0;
  const uint32_t plain = FindNearestPlain(v, codebook, &plainDistance);
  for (const auto& [name, search] : Searches()) {
    uint32_t distance = 0;
    ASSERT_EQ(search(v, book, &distance), plain) << name;
    ASSERT_EQ(distance, plainDistance) << name;
  }
}

TEST(VqSearch, VectorSearchesEqualPlainOnRandomData) {
  std::mt19937 rng(20240517);
  for (int levels : {0, 3, 2}) {
    for (int b = 0; b < 10; ++b) {
      VqVector codebook[kCodewords];
      for (auto& c : codebook) c = RandomVector(rng, levels);
      SearchBook book;
      BuildSearchBook(codebook, &book);
      for (int n = 0; n < 3500; ++n) {
        ASSERT_NO_FATAL_FAILURE(ExpectSameSearch(codebook, book, RandomVector(rng, levels)))
            << "levels " << levels << " codebook " << b << " vector " << n;
      }
    }
  }
}

TEST(VqSearch, TiesGoToTheLowerIndex) {
  VqVector codebook[kCodewords];
  for (int k = 0; k < kCodewords; ++k) {
    for (int i = 0; i < kComponents; ++i) codebook[k].c[i] = 1000 + 7 * k;
  }
  // Codewords 9, 77 and 200 equal the vector; 77 and 200 lie in other lanes of the searches.
  VqVector v{};
  for (int i = 0; i < kComponents; ++i) v.c[i] = 30000;
  codebook[9] = codebook[77] = codebook[200] = v;
  SearchBook book;
  BuildSearchBook(codebook, &book);
  ExpectSameSearch(codebook, book, v);
  uint32_t distance = 1;
  EXPECT_EQ(FindNearestPlain(v, codebook, &distance), 9u);
  EXPECT_EQ(distance, 0u);

  // All codewords alike: the first one, at the largest possible distance.
  VqVector far{};
  for (auto& c : codebook) c = VqVector{};
  for (int i = 0; i < kComponents; ++i) far.c[i] = kMaxComponent;
  BuildSearchBook(codebook, &book);
  ExpectSameSearch(codebook, book, far);
  EXPECT_EQ(FindNearestPlain(far, codebook, &distance), 0u);
  EXPECT_EQ(distance, 12u * 66585600u);
}

TEST(VqSearch, BoundedSearchesKeepTiesAcrossTheSumOrder) {
  // Pairs of codewords at equal distances on both sides of the vector in sum order (one
  // component 100 above, one 100 below), with the higher index on the side searched first; and
  // codewords of one sum but other components, which no bound can pass over.
  std::mt19937 rng(8);
  for (int trial = 0; trial < 200; ++trial) {
    VqVector codebook[kCodewords];
    VqVector v;
    for (int i = 0; i < kComponents; ++i) v.c[i] = 1000 + static_cast<int32_t>(rng() % 30000);
    for (int k = 0; k < kCodewords; ++k) {
      codebook[k] = v;
      const int i = static_cast<int>(rng() % kComponents);
      const int32_t step = 100 * (1 + static_cast<int32_t>(rng() % 20));
      switch (k % 3) {
        case 0: codebook[k].c[i] += step; break;
        case 1: codebook[k].c[i] -= step; break;
        default:  // the same sum as the vector, moved in two components
          codebook[k].c[i] += step;
          codebook[k].c[(i + 1) % kComponents] -= step;
          break;
      }
    }
    SearchBook book;
    BuildSearchBook(codebook, &book);
    ASSERT_NO_FATAL_FAILURE(ExpectSameSearch(codebook, book, v)) << trial;
    for (int n = 0; n < 20; ++n) {
      VqVector u = codebook[rng() % kCodewords];
      u.c[rng() % kComponents] += 50;
      ASSERT_NO_FATAL_FAILURE(ExpectSameSearch(codebook, book, u)) << trial << " " << n;
    }
  }
}

}  // namespace

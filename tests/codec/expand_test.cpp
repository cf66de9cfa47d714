// The vector expansions of index bytes write exactly the pixels of the plain ones, for every run
// length up to a few registers' worth and at any alignment of the output and the indices.
#include "expand.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "vq_search.h"

namespace {

using namespace tresmol;
using ExpandFn = void (*)(uint16_t*, const uint8_t*, const uint8_t*, size_t);

struct Variant {
  const char* name;
  ExpandFn once;
  ExpandFn twice;
  bool available;
};

std::vector<Variant> Variants() {
  std::vector<Variant> v = {{"dispatched", Expand, ExpandTwice, true}};
#if defined(__x86_64__)
  v.push_back({"sse2", ExpandSse2, ExpandTwiceSse2, true});
  v.push_back({"avx2", ExpandAvx2, ExpandTwiceAvx2, HaveAvx2()});
#endif
  return v;
}

TEST(Expand, VectorPathsWriteThePlainPixels) {
  std::mt19937 rng(17);
  std::vector<uint8_t> codebook(2048 + 1);
  std::vector<uint8_t> index(80 + 3);
  for (const Variant& variant : Variants()) {
    if (!variant.available) continue;
    for (size_t count = 0; count <= 67; ++count) {
      for (size_t shift = 0; shift < 4; ++shift) {
        for (auto& b : codebook) b = uint8_t(rng());
        for (auto& b : index) b = uint8_t(rng());
        // Every index appears at the run's ends in some case, 0 and 255 among them.
        if (count > 0) index[shift] = uint8_t(count * 4 + shift);
        if (count > 1) index[shift + count - 1] = uint8_t(255 - count);
        const uint8_t* book = codebook.data() + (shift & 1);  // records lie at any alignment
        const uint8_t* idx = index.data() + shift;
        // One spare pixel before and after each output shows writes out of place.
        std::vector<uint16_t> plain(8 * count + 2 + shift, 0xABCD);
        std::vector<uint16_t> fast(plain);
        ExpandPlain(plain.data() + 1 + shift, book, idx, count);
        variant.once(fast.data() + 1 + shift, book, idx, count);
        ASSERT_EQ(fast, plain) << variant.name << " once, " << count << " vectors, shift " << shift;
        ExpandTwicePlain(plain.data() + 1 + shift, book, idx, count);
        variant.twice(fast.data() + 1 + shift, book, idx, count);
        ASSERT_EQ(fast, plain) << variant.name << " twice, " << count << " vectors, shift " << shift;
      }
    }
  }
}

TEST(Expand, PlainTakesTheCodewordsLittleEndianPixels) {
  std::vector<uint8_t> codebook(2048, 0);
  const uint8_t pixels[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  std::copy(pixels, pixels + 8, codebook.begin() + 8 * 200);
  const uint8_t index[2] = {200, 0};
  uint16_t once[8];
  ExpandPlain(once, codebook.data(), index, 2);
  EXPECT_EQ(std::vector<uint16_t>(once, once + 8), (std::vector<uint16_t>{0x0201, 0x0403, 0x0605, 0x0807, 0, 0, 0, 0}));
  uint16_t twice[8];
  ExpandTwicePlain(twice, codebook.data(), index, 1);
  EXPECT_EQ(std::vector<uint16_t>(twice, twice + 8),
            (std::vector<uint16_t>{0x0201, 0x0201, 0x0403, 0x0403, 0x0605, 0x0605, 0x0807, 0x0807}));
}

}  // namespace

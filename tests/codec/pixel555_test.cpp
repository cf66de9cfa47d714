// The RGB565 -> RGB555 conversion: the vector and plain routines agree with the rule for every
// pixel value, at every length and alignment.
#include "pixel555.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace tresmol;

TEST(Pixel555, RuleOnChosenPixels) {
  // Red and green move down a bit, the lowest green bit goes, blue stays.
  EXPECT_EQ(Pixel565To555(0xFFFF), 0x7FFF);
  EXPECT_EQ(Pixel565To555(0xF800), 0x7C00);  // full red
  EXPECT_EQ(Pixel565To555(0x07E0), 0x03E0);  // full green
  EXPECT_EQ(Pixel565To555(0x0020), 0x0000);  // lowest green bit only
  EXPECT_EQ(Pixel565To555(0x001F), 0x001F);  // full blue
  EXPECT_EQ(Pixel565To555(0xC306), 0x6186);
}

TEST(Pixel555, VectorEqualsPlainForAllValues) {
  std::vector<uint16_t> all(65536);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i);
  std::vector<uint16_t> plain(all.size());
  std::vector<uint16_t> vec(all.size());
  Convert565To555Plain(plain.data(), all.data(), all.size());
  fnConvert565To555Mmx(vec.data(), all.data(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(plain[i], Pixel565To555(all[i])) << i;
    ASSERT_EQ(vec[i], plain[i]) << i;
  }
}

TEST(Pixel555, InPlaceAtAnyLengthAndAlignment) {
  // Buffers at odd byte addresses and lengths that leave every tail size.
  for (size_t offset = 0; offset < 4; ++offset) {
    for (size_t n = 0; n <= 19; ++n) {
      std::vector<uint8_t> raw(2 * n + 8, 0xA5);
      std::vector<uint16_t> expected(n);
      for (size_t i = 0; i < n; ++i) {
        const uint16_t p = static_cast<uint16_t>(0x9E37 * (i + 1) + offset);
        std::memcpy(raw.data() + offset + 2 * i, &p, 2);
        expected[i] = Pixel565To555(p);
      }
      // The codebook in a decode block is converted through an aligned copy; the routine
      // itself takes any 16-bit buffer, including one it converts in place.
      std::vector<uint16_t> buf(n);
      if (n != 0) std::memcpy(buf.data(), raw.data() + offset, 2 * n);
      fnConvert565To555Mmx(buf.data(), buf.data(), n);
      EXPECT_EQ(buf, expected) << "offset " << offset << " n " << n;
    }
  }
}

}  // namespace

// vanmake and vanplay as a person runs them: a list of BMP files in, dest.van out, BMP frames
// back out of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "codec_test_util.h"

namespace {

using codectest::Exists;
using codectest::ReadBytes;

class Tools : public codectest::InTempFolder {};

TEST_F(Tools, MakeThenPlayAtDoubleSize) {
  // Four frames of the colour (200, 100, 50): the encoder makes it 0xC306, which vanplay writes
  // back with each channel's top bits repeated: red 24 -> 198, green 24 -> 97, blue 6 -> 49.
  const std::vector<uint8_t> rgb = [] {
    std::vector<uint8_t> v;
    for (int i = 0; i < 32 * 16; ++i) v.insert(v.end(), {200, 100, 50});
    return v;
  }();
  std::string list;
  for (int f = 0; f < 4; ++f) {
    const std::string name = "in" + std::to_string(f) + ".bmp";
    ASSERT_TRUE(vanfix::WriteBmp(name, 32, 16, rgb.data()));
    list += name + "\n";
  }
  codectest::WriteText("list.txt", list);
  ASSERT_EQ(std::system(VANMAKE " list.txt > make.txt"), 0);
  ASSERT_TRUE(Exists("dest.van"));
  ASSERT_EQ(std::system(VANPLAY " dest.van out --double > play.txt"), 0);
  for (int f = 0; f < 4; ++f) {
    const std::vector<uint8_t> bmp = ReadBytes("out000" + std::to_string(f) + ".bmp");
    ASSERT_EQ(bmp.size(), 54u + 64 * 32 * 3) << f;
    for (size_t p = 54; p < bmp.size(); p += 3) {
      ASSERT_EQ(bmp[p], 49);
      ASSERT_EQ(bmp[p + 1], 97);
      ASSERT_EQ(bmp[p + 2], 198);
    }
  }
  EXPECT_FALSE(Exists("out0004.bmp"));
  EXPECT_NE(std::system(VANPLAY " list.txt bad > /dev/null 2>&1"), 0);
}

}  // namespace

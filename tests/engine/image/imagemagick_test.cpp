// Pictures made and read by ImageMagick (Debian's imagemagick, installed by scripts/setup.sh), as
// a paint program of any time would make and read them: PCX pictures of 8-bit palette colours
// and of 24 bits, 37 pixels wide (an odd width: each line is padded to an even byte count), read
// pixel for pixel; and a screenshot BMP read back with its size and its pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/common/pixel_math.h"
#include "engine/image/bmp.h"
#include "engine/image/pcx.h"
#include "tests/engine/image/image_test_support.h"
#include "tests/engine/raster/pixel_layout.h"

namespace {

constexpr int kW = 37;
constexpr int kH = 9;

struct Rgb8 {
  uint8_t r, g, b;
};

// Writes a binary PPM of `pixels` (kW x kH).
void WritePpm(const std::string& path, const std::vector<Rgb8>& pixels) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kW << " " << kH << "\n255\n";
  for (const Rgb8& p : pixels) out << static_cast<char>(p.r) << static_cast<char>(p.g) << static_cast<char>(p.b);
}

// Reads a binary PPM (as ImageMagick writes one); false when it is not one.
bool ReadPpm(const std::string& path, int* w, int* h, std::vector<Rgb8>* pixels) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  if (!(in >> magic >> *w >> *h >> max) || magic != "P6" || max != 255) return false;
  in.get();
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() != size_t(*w) * size_t(*h) * 3) return false;
  pixels->clear();
  for (size_t i = 0; i < bytes.size(); i += 3) {
    pixels->push_back({uint8_t(bytes[i]), uint8_t(bytes[i + 1]), uint8_t(bytes[i + 2])});
  }
  return true;
}

bool Convert(const std::string& arguments) {
  return std::system((std::string(CONVERT_PROGRAM) + " " + arguments).c_str()) == 0;
}

class ImageMagickTest : public ::testing::Test {
 protected:
  void SetUp() override { test_pixels::UseLayout(false); }
  std::string At(const std::string& name) const { return folder.path() + "/" + name; }
  test_images::DataFolder folder;
};

struct PcxCase {
  const char* what;
  const char* options;  // how ImageMagick is told to write it
  bool fewColours;      // 256 colours or fewer, so a palette holds them exactly
};

TEST_F(ImageMagickTest, PcxPicturesAreReadPixelForPixel) {
  const PcxCase cases[] = {{"8-bit palette", "-type Palette +dither", true}, {"24-bit", "-type TrueColor", false}};
  for (const PcxCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Rgb8> source;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        source.push_back(c.fewColours ? Rgb8{uint8_t(x % 8 * 36), uint8_t(y * 28), uint8_t((x + y) % 3 * 120)}
                                      : Rgb8{uint8_t(x * 7), uint8_t(255 - y * 13), uint8_t(x * y)});
      }
    }
    WritePpm(At("source.ppm"), source);
    ASSERT_TRUE(Convert(At("source.ppm") + " " + c.options + " " + At("picture.pcx")));
    std::vector<uint16_t> dst(kW * kH + 1, 0xBEEF);
    ASSERT_EQ(fnLoadPcx("PICTURE.PCX", dst.data(), kW * kH), 0);
    for (int i = 0; i < kW * kH; ++i) {
      // Each 8-bit channel divided by 4 before it becomes a pixel.
      const Rgb8& p = source[size_t(i)];
      ASSERT_EQ(dst[size_t(i)], fnMakePixel(p.r / 4, p.g / 4, p.b / 4)) << "pixel " << i % kW << "," << i / kW;
    }
    EXPECT_EQ(dst[kW * kH], 0xBEEF);
  }
}

TEST_F(ImageMagickTest, AScreenshotIsReadBackWithItsSizeAndPixels) {
  std::vector<uint16_t> screen(size_t{kScreenWidth} * kScreenHeight, 0);
  // Columns 100..136 of rows 50..58: a few pixels worked by hand, the rest a pattern.
  for (int y = 50; y < 50 + kH; ++y) {
    for (int x = 100; x < 100 + kW; ++x) screen[size_t(y) * kScreenWidth + x] = static_cast<uint16_t>(x * 977 + y * 31);
  }
  screen[50 * kScreenWidth + 100] = 0xFFFF;    // white
  screen[50 * kScreenWidth + 101] = 16 << 11;  // red 16 of 31
  screen[50 * kScreenWidth + 102] = 32 << 5;   // green 32 of 63
  screen[58 * kScreenWidth + 136] = 1;         // blue 1 of 31, the last pixel
  ASSERT_EQ(fnSaveBmp24("shot.bmp", 100, 50, 100 + kW, 50 + kH, screen.data()), 0);
  ASSERT_TRUE(Convert(At("shot.bmp") + " " + At("shot.ppm")));
  int w = 0, h = 0;
  std::vector<Rgb8> read;
  ASSERT_TRUE(ReadPpm(At("shot.ppm"), &w, &h, &read));
  ASSERT_EQ(w, kW);
  ASSERT_EQ(h, kH);
  // A channel of n bits becomes (c x 100 / (2^n - 1)) x 255 / 100: 16 of 31 is 130, 32 of 63 is
  // 127, 1 of 31 is 7.
  auto is = [&](int x, int y, int r, int g, int b) {
    const Rgb8& p = read[size_t(y) * kW + x];
    return p.r == r && p.g == g && p.b == b;
  };
  EXPECT_TRUE(is(0, 0, 255, 255, 255));
  EXPECT_TRUE(is(1, 0, 130, 0, 0));
  EXPECT_TRUE(is(2, 0, 0, 127, 0));
  EXPECT_TRUE(is(kW - 1, kH - 1, 0, 0, 7));
  auto scale = [](int c, int m) { return c * 100 / m * 255 / 100; };
  for (int y = 0; y < kH; ++y) {
    for (int x = 3; x < kW - 1; ++x) {
      const uint16_t p = screen[size_t(50 + y) * kScreenWidth + size_t(100 + x)];
      ASSERT_TRUE(is(x, y, scale(p >> 11, 31), scale((p >> 5) & 63, 63), scale(p & 31, 31))) << x << "," << y;
    }
  }
}

}  // namespace

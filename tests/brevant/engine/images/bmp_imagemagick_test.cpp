// Screenshots written by fnFileBmpSave, read back by ImageMagick: the format (BMP3, a BMP with the
// 40-byte info header) and size `identify` reports and the pixels `convert ... txt:` lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "brevant/engine/bmp.h"
#include "images_test_support.h"

namespace {

using test_images::DataFolder;
using test_images::Layout;

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out.append(chunk, n);
  pclose(p);
  return out;
}

// The "x,y: (r,g,b)" entry of ImageMagick's text listing for one pixel, as "r,g,b".
std::string PixelOf(const std::string& listing, int x, int y) {
  const std::string key = "\n" + std::to_string(x) + "," + std::to_string(y) + ": (";
  const size_t at = listing.find(key);
  if (at == std::string::npos) return "";
  const size_t from = at + key.size();
  std::string rgb = listing.substr(from, listing.find(')', from) - from);
  std::string out;
  for (char c : rgb) {
    if (c != ' ') out += c;
  }
  return out;
}

TEST(ScreenshotInImageMagick, TheWholeScreenIn565) {
  DataFolder folder;
  Layout layout(true);
  std::vector<uint16_t> screen(800 * 600, 0x0000);
  for (int x = 0; x < 800; ++x) screen[x] = 0xF800;        // top row red
  for (int y = 0; y < 600; ++y) screen[y * 800] = 0x001F;  // left column blue
  screen[599 * 800 + 799] = 0xFFFF;
  screen[123 * 800 + 456] = 0x8410;  // 565 grey: red 16, green 32, blue 16
  ASSERT_EQ(fnFileBmpSave("CAP000.BMP", 0, 0, 800, 600, screen.data()), 0);
  const std::string file = folder.path() + "/CAP000.BMP";
  EXPECT_EQ(RunCommand(std::string(IDENTIFY_PROGRAM) + " -format '%m %w %h' '" + file + "'"), "BMP3 800 600");
  const std::string listing = "\n" + RunCommand(std::string(CONVERT_PROGRAM) + " '" + file + "' -depth 8 txt:-");
  EXPECT_EQ(PixelOf(listing, 1, 0), "248,0,0");
  EXPECT_EQ(PixelOf(listing, 799, 0), "248,0,0");
  EXPECT_EQ(PixelOf(listing, 0, 0), "0,0,248");  // the column is drawn after the row
  EXPECT_EQ(PixelOf(listing, 0, 599), "0,0,248");
  EXPECT_EQ(PixelOf(listing, 799, 599), "248,252,248");
  EXPECT_EQ(PixelOf(listing, 456, 123), "128,128,128");
  EXPECT_EQ(PixelOf(listing, 400, 300), "0,0,0");
}

TEST(ScreenshotInImageMagick, AnOddWidthIn555) {
  DataFolder folder;
  Layout layout(false);
  std::vector<uint16_t> screen(800 * 600, 0);
  // A 5 x 3 area from (10, 20): pixel (i, j) with red i, green 4 j, blue 31 - i (5-bit channels).
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 5; ++i)
      screen[(20 + j) * 800 + 10 + i] = static_cast<uint16_t>(i << 10 | (4 * j) << 5 | (31 - i));
  }
  ASSERT_EQ(fnFileBmpSave("odd.bmp", 10, 20, 15, 23, screen.data()), 0);
  const std::string file = folder.path() + "/odd.bmp";
  EXPECT_EQ(RunCommand(std::string(IDENTIFY_PROGRAM) + " -format '%m %w %h' '" + file + "'"), "BMP3 5 3");
  const std::string listing = "\n" + RunCommand(std::string(CONVERT_PROGRAM) + " '" + file + "' -depth 8 txt:-");
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 5; ++i) {
      // Each 5-bit channel c becomes c << 3.
      const std::string want =
          std::to_string(i * 8) + "," + std::to_string(4 * j * 8) + "," + std::to_string((31 - i) * 8);
      EXPECT_EQ(PixelOf(listing, i, j), want) << i << ',' << j;
    }
  }
}

}  // namespace

// The encoder's readers: BMP forms taken and refused, the TGA header check, and the list file.
#include "images.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "codec_test_util.h"
#include "image_list.h"

namespace {

using namespace tresmol;
using codectest::WriteText;

// Bytes are in R, G, B order, rows from the top. Neighbouring bytes differ by 7 or 8 (0, 7, 14,
// 22, ...), so swapped channels show. With 16 pixels a row, each row starts 96 higher than the
// last (mod 256), so a flipped picture shows too.
std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> rgb(3 * size_t(w) * size_t(h));
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 3);
  return rgb;
}

class ImageReaders : public codectest::InTempFolder {};

TEST_F(ImageReaders, BmpFormsThatDecode) {
  const int w = 16;
  const int h = 5;
  const std::vector<uint8_t> rgb = Pattern(w, h);
  struct Form {
    const char* name;
    vanfix::BmpOptions options;
  };
  for (const Form& form :
       {Form{"plain.bmp", {}}, Form{"topdown.bmp", {24, true, 40}}, Form{"v5.bmp", {24, false, 124}}}) {
    ASSERT_TRUE(vanfix::WriteBmp(form.name, w, h, rgb.data(), form.options));
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(ReadBmpHeader(form.name, &width, &height)) << form.name;
    EXPECT_EQ(width, w);
    EXPECT_EQ(height, h);
    // Filled with 0xEE so that the zero fourth byte checked below must have been written by the
    // loader.
    std::vector<uint8_t> pixels(4 * w * h, 0xEE);
    ASSERT_TRUE(LoadBmpPixels(form.name, pixels.data(), w * h, &width, &height)) << form.name;
    // Whichever way the file stores its rows, pixel p counts from the top left, and R, G, B comes
    // out as B, G, R, 0.
    for (int p = 0; p < w * h; ++p) {
      ASSERT_EQ(pixels[4 * p], rgb[3 * p + 2]) << form.name << " pixel " << p;  // blue
      ASSERT_EQ(pixels[4 * p + 1], rgb[3 * p + 1]);
      ASSERT_EQ(pixels[4 * p + 2], rgb[3 * p]);
      ASSERT_EQ(pixels[4 * p + 3], 0);
    }
  }
}

TEST_F(ImageReaders, BmpFormsRefused) {
  const std::vector<uint8_t> rgb = Pattern(16, 4);
  const std::vector<uint8_t> good = vanfix::EncodeBmp(16, 4, rgb.data());
  // Each case starts from a fresh copy of the good file, so one change alone must cause the
  // refusal.
  auto variant = [&](auto change) {
    std::vector<uint8_t> b = good;
    change(b);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // A 16-pixel row is 48 bytes and needs no padding, so the byte cut from the end belongs to a
  // pixel. Setting b[11] to 0x10 puts the pixel offset at 4096 or more, far beyond the 192 bytes
  // of pixels and their headers.
  const std::vector<Case> cases = {
      {"32 bits", vanfix::EncodeBmp(16, 4, rgb.data(), {32, false, 40})},
      {"8 bits", variant([](auto& b) { b[28] = 8; })},
      {"compressed", variant([](auto& b) { b[30] = 1; })},
      {"not BM", variant([](auto& b) { b[0] = 'X'; })},
      {"core header", variant([](auto& b) { b[14] = 12; })},
      {"zero width", variant([](auto& b) { b[18] = 0; })},
      {"rows cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"pixel offset past the end", variant([](auto& b) { b[11] = 0x10; })},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(vanfix::WriteFileBytes("x.bmp", c.bytes));
    int32_t w = 0;
    int32_t h = 0;
    // Room for exactly 16 x 4 pixels, so the intact picture would fit.
    std::vector<uint8_t> pixels(4 * 64);
    // The header reader must refuse the shortened rows as well, so it has to compare the file's
    // length with the size the header gives.
    EXPECT_FALSE(ReadBmpHeader("x.bmp", &w, &h)) << c.what;
    EXPECT_FALSE(LoadBmpPixels("x.bmp", pixels.data(), 64, &w, &h)) << c.what;
  }
  int32_t w = 0;
  int32_t h = 0;
  EXPECT_FALSE(ReadBmpHeader("missing.bmp", &w, &h));
  // A good file larger than the caller's buffer is not loaded.
  ASSERT_TRUE(vanfix::WriteFileBytes("x.bmp", good));
  // The capacity is counted in pixels of 4 bytes; 63 is one short of 16 x 4.
  std::vector<uint8_t> small(4 * 63);
  EXPECT_FALSE(LoadBmpPixels("x.bmp", small.data(), 63, &w, &h));
}

TEST_F(ImageReaders, RandomCorruptionsNeverCrash) {
  const std::vector<uint8_t> rgb = Pattern(32, 8);
  const std::vector<uint8_t> good = vanfix::EncodeBmp(32, 8, rgb.data());
  // The fixed seed gives the same corruptions on every run.
  std::mt19937 rng(11);
  int loaded = 0;
  for (int round = 0; round < 1000; ++round) {
    std::vector<uint8_t> b = good;
    for (int c = 0; c < 3; ++c) {
      const size_t at = rng() % 60;  // mostly the headers
      b[at] = static_cast<uint8_t>(rng());
    }
    // Every fourth file is also cut to a random length, from empty up to its full size.
    if (round % 4 == 0) b.resize(rng() % (b.size() + 1));
    ASSERT_TRUE(vanfix::WriteFileBytes("x.bmp", b));
    int32_t w = 0;
    int32_t h = 0;
    std::vector<uint8_t> pixels(4 * 32 * 8);
    if (ReadBmpHeader("x.bmp", &w, &h)) {
      ASSERT_GT(w, 0);
      ASSERT_GT(h, 0);
    }
    loaded += LoadBmpPixels("x.bmp", pixels.data(), 32 * 8, &w, &h) ? 1 : 0;
  }
  // Some damaged files must still load, or a loader that refuses everything would pass.
  EXPECT_GT(loaded, 0);
}

TEST_F(ImageReaders, TgaHeader) {
  // Fields are set only when all 18 header bytes exist, as b[17] would otherwise lie past the end.
  auto tga = [](uint8_t type, uint8_t bits, uint8_t descriptor, size_t length) {
    std::vector<uint8_t> b(length, 0);
    if (length >= 18) {
      b[2] = type;
      b[12] = 0x40;  // width 320
      b[13] = 0x01;
      b[14] = 0xF0;  // height 240
      b[16] = bits;
      b[17] = descriptor;
    }
    return b;
  };
  struct Case {
    std::vector<uint8_t> bytes;
    bool accepted;
  };
  // Type 2 with 24 or 32 bits is taken. An 18-byte file without any pixels passes, so only the
  // header is checked.
  for (const Case& c :
       {Case{tga(2, 24, 0, 18), true}, Case{tga(2, 32, 8, 40), true}, Case{tga(10, 24, 0, 18), false},
        Case{tga(2, 16, 0, 18), false}, Case{tga(2, 24, 0x20, 18), false}, Case{tga(2, 24, 0, 17), false}}) {
    ASSERT_TRUE(vanfix::WriteFileBytes("x.tga", c.bytes));
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_EQ(ReadTgaHeader("x.tga", &w, &h), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(w, 320);
      EXPECT_EQ(h, 240);
    }
  }
}

// Collects names until Next first returns false, so the result shows where the list ends.
std::vector<std::string> ReadList(const char* text) {
  WriteText("list.txt", text);
  ImageList list("list.txt");
  std::vector<std::string> names;
  std::string name;
  while (list.Next(&name)) names.push_back(name);
  return names;
}

TEST_F(ImageReaders, ListFile) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(ReadList("a.bmp\nb.bmp\nc.bmp\n"), (Names{"a.bmp", "b.bmp", "c.bmp"}));
  EXPECT_EQ(ReadList("a.bmp\r\nb.bmp\r\n"), (Names{"a.bmp", "b.bmp"}));
  EXPECT_EQ(ReadList("a.bmp\nb.bmp"), (Names{"a.bmp", "b.bmp"}));  // no newline at the end
  // A name equal to the one before it ends the list, and c.bmp is not reached.
  EXPECT_EQ(ReadList("a.bmp\nb.bmp\nb.bmp\nc.bmp\n"), (Names{"a.bmp", "b.bmp"}));
  // An empty line ends the list too, also when it holds just a carriage return.
  EXPECT_EQ(ReadList("a.bmp\n\nc.bmp\n"), (Names{"a.bmp"}));
  EXPECT_EQ(ReadList("a.bmp\n\r\nc.bmp\n"), (Names{"a.bmp"}));
  EXPECT_EQ(ReadList(""), Names{});
  const std::string longName(300, 'n');
  // A 300-character name comes back whole, and the next line is still read as its own name.
  EXPECT_EQ(ReadList((longName + "\nx\n").c_str()), (Names{longName, "x"}));
  ImageList missing("no-such-list.txt");
  EXPECT_FALSE(missing.IsOpen());
  std::string name;
  // Next on a list that did not open returns false, just as at the end of a list.
  EXPECT_FALSE(missing.Next(&name));
}

}  // namespace

// SNA pictures: every step of the reader with its code and its text in the game log, the out
// arguments untouched on every failure, and the layout conversion of a whole picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brevant/engine/images_sna.h"
#include "images_test_support.h"
#include "tools/image/sna_writer.h"

namespace {

using image_writers::SnaOptions;
using image_writers::SnaPicture;
using image_writers::WrittenFile;
using test_images::ClearLog;
using test_images::DataFolder;
using test_images::Layout;
using test_images::LogLines;

// Makes a test picture whose pixels depend on their position, so a shifted, dropped or swapped
// pixel shows in a comparison. `layout` is the file's own layout number: 1 for 565, 0 for 555.
SnaPicture Picture(uint32_t w, uint32_t h, uint16_t layout) {
  SnaPicture p;
  p.width = w;
  p.height = h;
  p.layout = layout;
  // The product wraps at 32 bits and its upper half becomes the pixel: 0 for i = 0, 0x9E37 for i =
  // 1, 0x3C6E for i = 2, where the product has already wrapped. Neighbours therefore differ widely
  // instead of counting up.
  for (uint32_t i = 0; i < w * h; ++i) p.pixels.push_back(static_cast<uint16_t>(i * 2654435761u >> 16));
  return p;
}

// Holds the file name exactly as the step test passes it to the loader, backslashes included, so
// the two must change together.
const std::string kReadError = "SNA File map\\slg\\m01.sna read error!";

// One way to spoil a good file, and what the loader must answer. `damage` patches the finished
// bytes and is null where `options` makes the fault while the file is being written.
struct Step {
  const char* what;
  std::function<void(WrittenFile&)> damage;
  int32_t code;
  std::string text;  // the one line logged, or "" for none
  // Last and defaulted, so that a row leaves it out unless the packed stream itself must hold a
  // pixel too few (-1) or too many (1).
  SnaOptions options = {};
};

TEST(SnaSteps, EachFailureHasItsCodeAndTextAndLeavesTheOutArgumentsAlone) {
  // clang-format off
  const std::vector<Step> steps = {
      {"truncated header", [](WrittenFile& f) { f.Truncate(39); }, 4, kReadError},
      {"signature", [](WrittenFile& f) { f.Fill("signature", 'X'); }, 5, " Not SNA File!"},
      {"marker", [](WrittenFile& f) { f.Set("marker", 0x1B); }, 5, " Not SNA File!"},
      {"version 2", [](WrittenFile& f) { f.Set("version", 2); }, 5, " SNA Version Unsupport!(Now 0x01)"},
      {"version 0", [](WrittenFile& f) { f.Set("version", 0); }, 5, " SNA Version Unsupport!(Now 0x01)"},
      {"15 bits", [](WrittenFile& f) { f.Set("bits", 15); }, 8, "SNA Image PixelBit Unsupport!(Only 16bit)"},
      {"compression 1", [](WrittenFile& f) { f.Set("compression", 1); }, 8,
       "SNA Image Compression Unsupport!(Only LZW)"},
      {"width 0", [](WrittenFile& f) { f.Set("width", 0); }, 8, "SNA Image Size Unsupport!(1-500,000)"},
      {"width 500001", [](WrittenFile& f) { f.Set("width", 500001); }, 8, "SNA Image Size Unsupport!(1-500,000)"},
      {"height 0", [](WrittenFile& f) { f.Set("height", 0); }, 8, "SNA Image Size Unsupport!(1-500,000)"},
      {"height 500001", [](WrittenFile& f) { f.Set("height", 500001); }, 8,
       "SNA Image Size Unsupport!(1-500,000)"},
      // The header is checked before its order's later steps: bits before compression before size.
      {"bits and size", [](WrittenFile& f) { f.Set("bits", 8); f.Set("width", 0); }, 8,
       "SNA Image PixelBit Unsupport!(Only 16bit)"},
      {"packed length cut", [](WrittenFile& f) { f.Truncate(42); }, 4, kReadError},
      {"packed length beyond the file",
       [](WrittenFile& f) { f.Set("packed_length", f.Get("packed_length") + 1); }, 4, kReadError},
      {"packed length 0xFFFFFFFF", [](WrittenFile& f) { f.Set("packed_length", 0xFFFFFFFFu); }, 4, kReadError},
      {"packed bytes cut", [](WrittenFile& f) { f.Truncate(f.bytes.size() - 1); }, 4, kReadError},
      // Sizes in 64 bits: 65536 x 32768 x 2 is 2^32, which 32 bits would wrap to 0.
      {"size wrapping 32 bits", [](WrittenFile& f) { f.Set("width", 65536); f.Set("height", 32768); }, 11, ""},
      {"500000 x 500000", [](WrittenFile& f) { f.Set("width", 500000); f.Set("height", 500000); }, 11, ""},
      {"corrupt stream", [](WrittenFile& f) { f.Fill("packed", 0xFF); }, 4, kReadError},
      {"empty stream", [](WrittenFile& f) { f.Set("packed_length", 0); }, 4, kReadError},
      {"stream one pixel short", nullptr, 4, kReadError, SnaOptions{-1}},
      {"stream one pixel long", nullptr, 4, kReadError, SnaOptions{1}},
      // The header says a larger picture than the stream holds.
      {"header wider than the stream", [](WrittenFile& f) { f.Set("width", 13); }, 4, kReadError},
  };
  // clang-format on
  for (const Step& step : steps) {
    // A new folder for each step keeps the log lines of earlier steps out of the comparison below.
    DataFolder folder;
    std::filesystem::create_directories(folder.path() + "/map/slg");
    // The undamaged picture has 84 pixels, 168 bytes unpacked. The row that sets the width to 13
    // thus asks for 13 x 7 x 2 = 182 bytes, more than the stream gives.
    WrittenFile file = image_writers::WriteSna(Picture(12, 7, 1), step.options);
    // Calling an empty std::function would throw, and the two rows with a null `damage` have one.
    if (step.damage) step.damage(file);
    folder.Write("map\\slg\\m01.sna", file.bytes);
    // The pointer starts at a local variable rather than at null, so a failing load that stores
    // null is caught as well as one that stores a buffer. The negative sizes serve the same end:
    // no picture has them.
    uint16_t sentinel = 0;
    uint16_t* pixels = &sentinel;
    int32_t w = -7;
    int32_t h = -9;
    EXPECT_EQ(fnLoadSnaFile("map\\slg\\m01.sna", &pixels, &w, &h), step.code) << step.what;
    EXPECT_EQ(pixels, &sentinel) << step.what;
    EXPECT_EQ(w, -7) << step.what;
    EXPECT_EQ(h, -9) << step.what;
    // The whole log is compared, so an extra line fails the step too; the rows with code 11 expect
    // no line at all.
    const std::vector<std::string> want =
        step.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{step.text};
    EXPECT_EQ(LogLines(folder), want) << step.what;
  }
}

TEST(SnaSteps, AMissingFileOrAFolderIsNotFound) {
  DataFolder folder;
  // Makes `map` as well as a folder named like a picture. For m01.sna only the file is absent,
  // while m02.sna exists but cannot be read as a file.
  std::filesystem::create_directories(folder.path() + "/map/m02.sna");
  for (const char* name : {"map\\m01.sna", "map\\m02.sna"}) {
    // Both names share one folder, so the first name's message has to go before the second is
    // tried.
    ClearLog(folder);
    uint16_t* pixels = nullptr;
    int32_t w = 3;
    int32_t h = 4;
    EXPECT_EQ(fnLoadSnaFile(name, &pixels, &w, &h), 2) << name;
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(LogLines(folder), (std::vector<std::string>{std::string("File ") + name + " is not find!"}));
  }
}

// Loads `picture` on a screen of the given layout; the pixels come back in the screen's layout.
std::vector<uint16_t> Load(const SnaPicture& picture, bool screen565, int32_t* w, int32_t* h) {
  DataFolder folder;
  // Has to be in place before the load, since the screen's layout decides whether the pixels are
  // converted.
  Layout layout(screen565);
  folder.Write("pic.sna", image_writers::WriteSna(picture).bytes);
  uint16_t* pixels = nullptr;
  EXPECT_EQ(fnLoadSnaFile("pic.sna", &pixels, w, h), 0);
  EXPECT_TRUE(LogLines(folder).empty());
  // A failed EXPECT does not leave the function, so a null pointer must be stopped here before the
  // copy reads from it.
  if (pixels == nullptr) return {};
  std::vector<uint16_t> out(pixels, pixels + static_cast<size_t>(*w) * *h);
  // On success the caller owns the pixel array; it is released once its contents are copied out.
  delete[] pixels;
  return out;
}

// Covers both file layouts on both screens. Green's sixth bit is what conversion cannot keep: 555
// white 0x7FFF becomes 0x7FE0 x 2 OR 31 = 0xFFDF, not 0xFFFF, and 565 pixel 0x0020, that bit
// alone, becomes 0.
TEST(SnaLoad, KeepsOrConvertsTheLayout) {
  struct Case {
    const char* what;
    uint16_t fileLayout;
    bool screen565;
    std::vector<uint16_t> stored, expected;
  };
  const Case cases[] = {
      // 555 to 565: ((p AND 0xFFE0) x 2) OR (p AND 31).
      {"555 file on a 565 screen",
       0,
       true,
       {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0421, 0x0000},
       {0xF800, 0x07C0, 0x001F, 0xFFDF, 0x0841, 0x0000}},
      {"565 file on a 565 screen",
       1,
       true,
       {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0020, 0x1234},
       {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0020, 0x1234}},
      // 565 to 555: ((p >> 1) AND 0x7FE0) OR (p AND 31).
      {"565 file on a 555 screen",
       1,
       false,
       {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0020, 0x1234},
       {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x0914}},
      {"555 file on a 555 screen",
       0,
       false,
       {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0421, 0x1234},
       {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0421, 0x1234}},
  };
  for (const Case& c : cases) {
    SnaPicture p;
    // Three by two matches the six pixels of each row in the table, and unequal sides reveal a
    // swapped width and height.
    p.width = 3;
    p.height = 2;
    p.layout = c.fileLayout;
    p.pixels = c.stored;
    int32_t w = 0;
    int32_t h = 0;
    EXPECT_EQ(Load(p, c.screen565, &w, &h), c.expected) << c.what;
    EXPECT_EQ(w, 3) << c.what;
    EXPECT_EQ(h, 2) << c.what;
  }
}

// With file and screen both 565 nothing is converted, so the 15743 loaded pixels must equal the
// stored ones. The odd, unequal sides would expose rows padded to an even width or read in the
// wrong order.
TEST(SnaLoad, APictureComesBackRowByRow) {
  const SnaPicture p = Picture(173, 91, 1);
  int32_t w = 0;
  int32_t h = 0;
  EXPECT_EQ(Load(p, true, &w, &h), p.pixels);
  EXPECT_EQ(w, 173);
  EXPECT_EQ(h, 91);
}

}  // namespace

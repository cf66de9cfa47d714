// The BMP screenshot writer: headers, bottom-up rows padded to 4 bytes, source rows 800 pixels
// apart, the channels by shifts in each layout, and the refusals with their texts.
#include "brevant/engine/bmp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images_test_support.h"

namespace {

using test_images::ClearLog;
using test_images::DataFolder;
using test_images::Layout;
using test_images::LogLines;
using test_images::ReadBack;

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}
uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return b.at(at) | b.at(at + 1) << 8; }

std::vector<uint8_t> Bgr(const std::vector<uint8_t>& b, size_t at) { return {b.at(at), b.at(at + 1), b.at(at + 2)}; }

TEST(FileBmpSave, TheWholeScreen) {
  DataFolder folder;
  Layout layout(true);
  std::vector<uint16_t> screen(800 * 600, 0x0000);
  screen[0] = 0xFFFF;                // top left
  screen[599 * 800 + 799] = 0xF800;  // bottom right
  screen[300 * 800 + 2] = 0x07E0;
  ASSERT_EQ(fnFileBmpSave("CAP000.BMP", 0, 0, 800, 600, screen.data()), 0);
  const std::vector<uint8_t> b = ReadBack(folder, "CAP000.BMP");
  ASSERT_EQ(b.size(), 1440054u);  // 800 x 600 x 3 + 54: 2400-byte rows need no padding
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), 1440054u);
  EXPECT_EQ(U32(b, 6), 0u);
  EXPECT_EQ(U32(b, 10), 54u);
  EXPECT_EQ(U32(b, 14), 40u);
  EXPECT_EQ(U32(b, 18), 800u);
  EXPECT_EQ(U32(b, 22), 600u);
  EXPECT_EQ(U16(b, 26), 1u);
  EXPECT_EQ(U16(b, 28), 24u);
  EXPECT_EQ(U32(b, 30), 0u);
  EXPECT_EQ(U32(b, 34), 1440000u);
  EXPECT_EQ(U32(b, 38), 2834u);
  EXPECT_EQ(U32(b, 42), 2834u);
  EXPECT_EQ(U32(b, 46), 0u);
  EXPECT_EQ(U32(b, 50), 0u);
  // Bottom-up: the file's first row is the screen's row 599. 565 white: blue (p << 3) AND F8,
  // green (p >> 3) AND FC, red (p >> 8) AND F8.
  EXPECT_EQ(Bgr(b, 54 + 599 * 2400), (std::vector<uint8_t>{0xF8, 0xFC, 0xF8}));
  EXPECT_EQ(Bgr(b, 54 + 799 * 3), (std::vector<uint8_t>{0x00, 0x00, 0xF8}));
  EXPECT_EQ(Bgr(b, 54 + 299 * 2400 + 2 * 3), (std::vector<uint8_t>{0x00, 0xFC, 0x00}));
  EXPECT_TRUE(LogLines(folder).empty());
}

TEST(FileBmpSave, RowsPaddedAndSourceRowsEightHundredApart) {
  DataFolder folder;
  Layout layout(false);
  std::vector<uint16_t> screen(800 * 600, 0);
  // A 3 x 2 area from (5, 7) in 555: row 7 red, white, blue; row 8 green, black, grey.
  screen[7 * 800 + 5] = 0x7C00;
  screen[7 * 800 + 6] = 0x7FFF;
  screen[7 * 800 + 7] = 0x001F;
  screen[8 * 800 + 5] = 0x03E0;
  screen[8 * 800 + 6] = 0x0000;
  screen[8 * 800 + 7] = 0x4210;  // 16, 16, 16
  screen[7 * 800 + 8] = 0x7FFF;  // outside the area
  ASSERT_EQ(fnFileBmpSave("shot.bmp", 5, 7, 8, 9, screen.data()), 0);
  const std::vector<uint8_t> b = ReadBack(folder, "shot.bmp");
  // Rows of 9 bytes padded to 12: 54 + 2 x 12.
  ASSERT_EQ(b.size(), 78u);
  EXPECT_EQ(U32(b, 2), 78u);
  EXPECT_EQ(U32(b, 18), 3u);
  EXPECT_EQ(U32(b, 22), 2u);
  EXPECT_EQ(U32(b, 34), 24u);
  // 555: blue (p << 3) AND F8, green (p >> 2) AND F8, red (p >> 7) AND F8; 16 gives 0x80.
  const std::vector<uint8_t> rows(b.begin() + 54, b.end());
  EXPECT_EQ(rows, (std::vector<uint8_t>{0x00, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x80, 0x80, 0x80, 0, 0, 0,
                                        0x00, 0x00, 0xF8, 0xF8, 0xF8, 0xF8, 0xF8, 0x00, 0x00, 0, 0, 0}));
}

TEST(FileBmpSave, RefusalsAndTheirTexts) {
  DataFolder folder;
  std::vector<uint16_t> screen(800 * 600, 0);
  const std::string noName =
      "fnFileBmpSave:\xD2\xAA\xB1\xA3\xB4\xE6\xB5\xC4\xCE\xC4\xBC\xFE\xC3\xFB\xB2\xBB\xB4\xE6\xD4\xDA\xA3\xA1";
  const std::string noData = "fnFileBmpSave:\xC3\xBB\xD3\xD0\xCA\xFD\xBE\xDD\xD2\xAA\xB1\xA3\xB4\xE6\xA3\xA1";
  const std::string badSize = "fnFileBmpSave:\xB1\xA3\xB4\xE6\xB5\xC4\xB4\xF3\xD0\xA1\xB6\xA8\xD2\xE5\xB4\xED\xA3\xA1";
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    bool source;
    std::string text;
  };
  const Case cases[] = {
      {nullptr, 0, 0, 800, 600, true, noName},
      {"a.bmp", 0, 0, 800, 600, false, noData},
      {"a.bmp", 10, 0, 10, 600, true, badSize},
      {"a.bmp", 0, 5, 800, 4, true, badSize},
      {"a.bmp", -1, 0, 800, 600, true, badSize},
      {"a.bmp", 0, 0, 801, 600, true, badSize},
      {"a.bmp", 0, 0, 800, 601, true, badSize},
      {"no\\such\\folder\\a.bmp", 0, 0, 8, 8, true, "fnFileBmpSave:no\\such\\folder\\a.bmp is open failed!"},
  };
  for (const Case& c : cases) {
    ClearLog(folder);
    EXPECT_EQ(fnFileBmpSave(c.name, c.x0, c.y0, c.x1, c.y1, c.source ? screen.data() : nullptr), 1) << c.text;
    EXPECT_EQ(LogLines(folder), (std::vector<std::string>{c.text}));
  }
  EXPECT_TRUE(ReadBack(folder, "a.bmp").empty());
}

}  // namespace

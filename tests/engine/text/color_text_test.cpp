// The $NAME$ colour layer, its three name tables, the grid text and the visible length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/text/text_test_support.h"

namespace {

using text_test::FontKind;
using text_test::FramePicture;
using text_test::kPaper;
using text_test::Picture;
using text_test::SamePicture;

class ColorTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.LoadTestFonts();
    fnSetDefaultTextColors();
  }
  const font_builder::FontSet& fonts() const { return world_.fonts; }
  text_test::TextWorld world_;
};

TEST_F(ColorTextTest, NamesColourTheTextAfterThem) {
  fnTextOut16(100, 50, "$RED$ab$NOR$cd", nullptr);
  fnTextOut24(100, 100, "$RED$ab$NOR$cd", nullptr);
  Picture want;
  const uint16_t red = gSysColors[kSysRed];
  const uint16_t white = gSysColors[kSysWhite];
  want.StampAscii(fonts(), 16, "ab", 100, 50, red);
  want.StampAscii(fonts(), 16, "cd", 116, 50, white);
  want.StampAscii(fonts(), 24, "ab", 100, 100, red);
  want.StampAscii(fonts(), 24, "cd", 124, 100, white);
  EXPECT_TRUE(SamePicture(FramePicture(), want));
  EXPECT_EQ(gTextAttr.aColors[0], white);
}

TEST_F(ColorTextTest, SegmentsStartEightOrTwelvePixelsPerByteAlreadyDrawn) {
  // The offset counts bytes, codes included, and takes no notice of zoom.
  fnDrawColorText16(100, 50, "~C0ab$GREEN$c", 0x0701);
  Picture want;
  want.StampAscii(fonts(), 16, "ab", 100, 50, gSysColors[kSysWhite]);
  want.StampAscii(fonts(), 16, "c", 140, 50, gSysColors[kSysGreen]);
  EXPECT_TRUE(SamePicture(FramePicture(), want));
}

TEST_F(ColorTextTest, EachCallerHasItsOwnNameTable) {
  const struct {
    const char* name;
    SysColor in16, in24, inGrid;
  } table[] = {
      {"RED", kSysRed, kSysRed, kSysRed},
      {"GREEN", kSysGreen, kSysGreen, kSysGreen},
      {"BLACK", kSysBlack, kSysBlack, kSysBlack},
      {"CYAN", kSysCyan, kSysCyan, kSysCyan},
      {"WHITE", kSysWhite, kSysWhite, kSysWhite},
      {"PINK", kSysMagenta, kSysMagenta, kSysMagenta},
      {"YELLOW", kSysYellow, kSysDarkBlue, kSysYellow},
      {"BLUE", kSysDarkBlue, kSysBlue, kSysBlue},
      {"NOR", kSysWhite, kSysWhite, kSysBlack},
  };
  constexpr uint16_t kBefore = 0x5555;
  for (const auto& t : table) {
    std::string lower = t.name;
    for (char& c : lower) c = char(c - 'A' + 'a');
    const std::string mixed = std::string(1, t.name[0]) + lower.substr(1);
    for (const std::string& name : {std::string(t.name), lower, mixed}) {
      SCOPED_TRACE(name);
      const bool known = name != mixed;
      const std::string text = "$" + name + "$\x02";
      // The dot is drawn at the start point in the colour the name chose.
      fnSetTextColor(0, kBefore);
      fnDrawColorText16(100, 50, text.c_str(), 1);
      EXPECT_EQ(gFrameBuffer[50 * 800 + 100], known ? gSysColors[t.in16] : kBefore);
      fnSetTextColor(0, kBefore);
      fnDrawColorText24(100, 50, text.c_str(), 1);
      EXPECT_EQ(gFrameBuffer[50 * 800 + 100], known ? gSysColors[t.in24] : kBefore);
      // The grid text starts from white and ends on white.
      fnSetTextColor(0, kBefore);
      fnDrawGridText16(100, 50, 16, 0, 1, text.c_str());
      EXPECT_EQ(gFrameBuffer[50 * 800 + 100], known ? gSysColors[t.inGrid] : gSysColors[kSysWhite]);
      EXPECT_EQ(gTextAttr.aColors[0], gSysColors[kSysWhite]);
    }
  }
}

TEST_F(ColorTextTest, GridTextLaysOutCellsAndLines) {
  // 20 two-byte characters in cells of 2 bytes, 16 a line.
  std::string text;
  for (int i = 0; i < 20; ++i) {
    text += char(0xB0 + i / 8);
    text += char(0xA1 + i % 8);
  }
  fnDrawGridText16(202, 120, 16, 8, 1, text.c_str());
  Picture want;
  for (int i = 0; i < 20; ++i) {
    const uint32_t index = (0xB0 + i / 8 - 0x81) * 128 + 0xA1 + i % 8;
    want.Stamp(fonts(), FontKind::kChine16, index, 202 + 16 * (i % 16), 120 + 16 * (i / 16), gSysColors[kSysWhite]);
  }
  EXPECT_TRUE(SamePicture(FramePicture(), want));
}

TEST_F(ColorTextTest, GridNamesDropTheUnfinishedCell) {
  // Cells of 3 bytes, one a line: "a" is dropped at the name; "bcd" fills a cell, "ef" is the rest.
  fnDrawGridText16(100, 50, 1, 0, 2, "a$RED$bcdef");
  Picture want;
  const uint16_t red = gSysColors[kSysRed];
  want.StampAscii(fonts(), 16, "bcd", 100, 50, red);
  want.StampAscii(fonts(), 16, "ef", 100, 66, red);
  EXPECT_TRUE(SamePicture(FramePicture(), want));
}

TEST_F(ColorTextTest, LongNamesAndSegmentsAreCutNotOverrun) {
  const std::string longName = "$" + std::string(200, 'R') + "$";
  const std::string longText = std::string(1000, 'a') + longName + std::string(600, 'b');
  fnSetTextColor(0, 0x5555);
  fnTextOut16(0, 0, longText.c_str(), nullptr);
  fnTextOut24(0, 100, longText.c_str(), nullptr);
  fnDrawGridText16(0, 200, 4, 0, 400, longText.c_str());
  fnDrawGridText16(0, 300, -5, 0, -7, longText.c_str());
  // A name of 63 bytes or more is cut to its first 63 and then unknown; "RED" plus 60 more is not RED.
  fnSetTextColor(0, 0x5555);
  fnTextOut16(0, 400, ("$RED" + std::string(70, ' ') + "$x").c_str(), nullptr);
  EXPECT_EQ(gTextAttr.aColors[0], 0x5555);
  // The 24-pixel line shows the a's of its first segment across the screen, in the first colour.
  Picture want;
  want.StampAscii(fonts(), 24, std::string(255, 'a').c_str(), 0, 100, 0x5555);
  Picture got = FramePicture();
  for (int32_t y = 100; y < 124; ++y) {
    for (int32_t x = 0; x < 800; ++x) ASSERT_EQ(got.At(x, y), want.At(x, y)) << x << ", " << y;
  }
}

TEST_F(ColorTextTest, VisibleLengthCountsTheBytesOutsideNames) {
  const struct {
    const char* text;
    int32_t length;
  } cases[] = {{"", 0}, {"$RED$ab$NOR$", 2}, {"abc", 3}, {"a$b", 1}, {"$$", 0}, {"\xBB\xB6$RED$x", 3}};
  for (const auto& c : cases) EXPECT_EQ(fnVisibleTextLength(c.text), c.length) << c.text;
  EXPECT_EQ(fnVisibleTextLength(nullptr), 0);
}

}  // namespace

// Measuring coded strings: the longest line in bytes (a GB pair 2, a single byte 1, codes none),
// half a cell a byte, the lines at line gap plus line height.
#include <gtest/gtest.h>

#include "tests/brevant/engine/text/text_world.h"

namespace {

TEST(TextMeasure, WidthAndHeightTable) {
  slg_text_test::TextWorld world;
  world.LoadTestFonts();
  const struct {
    const char* text;
    int32_t size;
    int32_t spacing;
    int32_t lineGap;
    int32_t width;
    int32_t height;
  } cases[] = {
      {"AB~NABC", 16, 0, 0, 24, 32},           // (3 / 2) x 16 + 1 x 8
      {"\xBB\xB6\xBB\xB6", 16, 0, 0, 32, 16},  // two pairs, 4 bytes
      {"A", 24, 0, 0, 12, 24},                 // half of 24
      {"~W20ABC", 16, 0, 0, 30, 16},           // c = 20: 20 + 10
      {"ABC", 16, 4, 0, 30, 16},               // c = 16 + 4
      {"ABC", 16, 5, 0, 31, 16},               // c = 21: 21 + 10 (c / 2 truncates)
      {"A~NB~NC", 16, 0, 3, 8, 57},            // three lines of 16 + 3
      {"A\xB0", 16, 0, 0, 16, 16},             // the lone lead byte counts 1
      {"\xB0\xA1\xB0", 16, 0, 0, 24, 16},      // a pair and a lone lead byte
      {"~N", 16, 0, 0, 0, 32},
      {"", 16, 0, 0, 0, 16},
      {"~QAB~", 16, 0, 0, 16, 16},   // skipped codes count nothing
      {"~H20~NA", 16, 0, 0, 8, 40},  // the line height at the end counts for every line
      {"~C12", 16, 0, 0, 0, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    fnResetTextAttr();
    fnSetTextAttr(kTextAttrSpacing, c.spacing);
    fnSetTextAttr(kTextAttrLineGap, c.lineGap);
    int32_t w = -1;
    int32_t h = -1;
    fnMeasureCodedString(c.text, c.size, &w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

// The codes' changes outlast the measuring; the size argument replaces an earlier cell width.
TEST(TextMeasure, CodesStayChangedAfterMeasuring) {
  slg_text_test::TextWorld world;
  world.LoadTestFonts();
  fnResetTextAttr();
  int32_t w = 0;
  int32_t h = 0;
  fnMeasureCodedString("~W30~H40~D5A", 16, &w, &h);
  EXPECT_EQ(gTextAttributes.nCellWidth, 30);
  EXPECT_EQ(gTextAttributes.nLineHeight, 40);
  EXPECT_EQ(gTextAttributes.nShadowDistance, 5);
  fnMeasureCodedString("AB", 24, &w, &h);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 24);
  EXPECT_EQ(gTextAttributes.nShadowDistance, 5);
}

}  // namespace

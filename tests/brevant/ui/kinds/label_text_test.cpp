// Labels placed by their alignment codes, and text areas' lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/ui/label.h"
#include "brevant/ui/text_area.h"
#include "kinds_world.h"

namespace {

using ui_kinds_test::KindsWorld;

// "abcd" measured at 16: four single bytes, (4 / 2) x 16 = 32 pixels; at 24: 48. A label 200 x 40.
TEST(Label, AlignmentCodes) {
  KindsWorld world;
  struct Case {
    int32_t code;
    int32_t size;
    bool ok;
    int32_t across;
    int32_t down;
  };
  const std::vector<Case> cases = {
      {0, 16, true, 0, 0},     {11, 16, true, 84, 12}, {22, 16, true, 168, 24},
      {2, 16, true, 0, 24},    {20, 16, true, 168, 0}, {11, 24, true, 76, 8},
      {22, 24, true, 152, 16}, {33, 16, false, 0, 0},  {13, 16, false, 84, 0},
  };
  for (const Case& c : cases) {
    LLabel label(100, 100, 200, 40, "abcd", 0, c.size);
    EXPECT_EQ(label.SetAlignment(c.code), c.ok) << c.code;
    EXPECT_EQ(label.GetAcrossOffset(), c.across) << c.code << " at " << c.size;
    EXPECT_EQ(label.GetDownOffset(), c.down) << c.code << " at " << c.size;
    EXPECT_EQ(label.GetAlignment(), c.ok ? c.code : 0) << c.code;
  }
}

TEST(Label, AnEmptyTextStoresTheCodeOnly) {
  KindsWorld world;
  LLabel label(100, 100, 200, 40, "", 0, 16);
  EXPECT_FALSE(label.SetAlignment(11));
  EXPECT_EQ(label.GetAlignment(), 11);
  EXPECT_EQ(label.GetAcrossOffset(), 0);
  EXPECT_TRUE(label.Draw(world.screen.data()));
  EXPECT_TRUE(slg_text_test::SamePicture(world.screen, slg_text_test::Picture(600, KindsWorld::kPaper)));
  // The stored code is applied to the next text: "ab" is 16 wide, (200 - 16) / 2 = 92.
  label.SetText("ab");
  EXPECT_EQ(label.GetAcrossOffset(), 92);
  EXPECT_EQ(label.GetDownOffset(), 12);
}

// The text in white at (x + across, y + down), drawn at 16 even for a label of size 24.
TEST(Label, DrawsInWhiteAtItsOffsets) {
  KindsWorld world;
  LLabel label(100, 100, 200, 40, "abcd", 11, 24);
  fnSetTextAttr(kTextAttrColour, 0x1F);
  ASSERT_TRUE(label.Draw(world.screen.data()));
  slg_text_test::Picture want(600, KindsWorld::kPaper);
  const uint32_t glyphs[] = {'a', 'b', 'c', 'd'};
  for (int i = 0; i < 4; ++i)
    want.Stamp(world.fonts, font_builder::FontKind::kAsc15, glyphs[i], 176 + 8 * i, 108, 0xFFFF);
  EXPECT_TRUE(slg_text_test::SamePicture(world.screen, want));
  EXPECT_EQ(gTextAttributes.nFontSize, 16);
  EXPECT_EQ(gTextAttributes.nColour, 0xFFFF);
}

// Lines at (x + 4, y + 6 + 20 k); the last line "e" has no "\n" and is drawn all the same.
TEST(TextArea, DrawsTheLastLineWithoutNewline) {
  for (bool is555 : {false, true}) {
    KindsWorld world(is555);
    LTextArea area(100, 100, 300, 30, 20, 4, 6, 16);
    EXPECT_FALSE(area.SetText(nullptr));
    ASSERT_TRUE(area.SetText("ab\ncd\ne"));
    ASSERT_TRUE(area.Draw(world.screen.data()));
    const uint16_t ink = is555 ? 0x4122 : 0x8262;  // RGB (128, 77, 22)
    slg_text_test::Picture want(600, KindsWorld::kPaper);
    const char* lines[] = {"ab", "cd", "e"};
    for (int k = 0; k < 3; ++k)
      for (int i = 0; lines[k][i] != 0; ++i)
        want.Stamp(world.fonts, font_builder::FontKind::kAsc15, uint8_t(lines[k][i]), 104 + 8 * i, 106 + 20 * k, ink);
    EXPECT_TRUE(slg_text_test::SamePicture(world.screen, want)) << is555;
    EXPECT_EQ(gTextAttributes.nColour, 0xFFFF);
    EXPECT_EQ(area.GetMargin(), 4);
  }
}

TEST(TextArea, FontSizes) {
  KindsWorld world;
  EXPECT_EQ(LTextArea(0, 0, 1, 1, 20, 0, 0, 8).GetFontSize(), 8);
  EXPECT_EQ(LTextArea(0, 0, 1, 1, 20, 0, 0, 24).GetFontSize(), 24);
  EXPECT_EQ(LTextArea(0, 0, 1, 1, 20, 0, 0, 15).GetFontSize(), 16);
}

}  // namespace

// Labels, text boxes and mouse labels: where the caption goes, in which style, the style and
// caption commands, wrapping and line pitch, and the label that follows the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_codes.h"
#include "menu/widgets/text_box.h"
#include "widget_test.h"

namespace menu_test {
namespace {

constexpr int32_t kFont16 = 0;
constexpr int32_t kFont24 = 1;
constexpr int32_t kOpaque = 0;
constexpr int32_t kClear = 1;
constexpr uint32_t kWhite = 0xFFFFFF;

class LabelTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    LoadFonts();
  }
  // The frame of texts drawn in one style, each at its place.
  struct Placed {
    std::string text;
    int32_t x, y;
  };
  std::vector<uint16_t> Texts(int32_t font, int32_t mode, uint32_t front, const std::vector<Placed>& texts) {
    return Reference([&] {
      canvas->SetTextStyle(font, mode, front, 0);
      for (const Placed& t : texts) canvas->DrawText(t.text.c_str(), t.x, t.y);
    });
  }
};

TEST_F(LabelTest, TheCaptionIsPlacedInTheAreaByAlignModeAndCentredWithoutOne) {
  // A 4-byte caption at size 16 is 8 x 4 = 32 pixels wide; the box is 200 x 40 at (100, 200),
  // its LEFT and TOP take no part. Every alignment puts the text at y = 200 + 20 - 8.
  struct Case {
    const char* align;  // null: no ALIGN_MODE
    int32_t x;          // -1: no text at all
  } cases[] = {
      {nullptr, 100 + 100 - 16},       {"ALIGN_CENTER", 184}, {"ALIGN_LEFT", 100},
      {"ALIGN_RIGHT", 100 + 200 - 32}, {"ALIGN_MIDDLE", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align ? c.align : "(none)");
    MenuSource s;
    s.Widget("NAME", "LABEL_TYPE").Value("X", 100).Value("Y", 200).Box("AREA", 5, 7, 200, 40).Text("CAPTION", "ABCD");
    if (c.align) s.Text("ALIGN_MODE", c.align);
    Build(s.Close());
    Redraw();
    if (c.x < 0) {
      EXPECT_EQ(CountNonZero(), 0);
    } else {
      EXPECT_TRUE(FrameIs(Texts(kFont16, kClear, kWhite, {{"ABCD", c.x, 212}})));
    }
  }
}

TEST_F(LabelTest, FontSizeTextModeAndColoursMakeTheStyle) {
  WriteFile("back.agf", image_writers::WriteAgf({SolidFrame(300, 40, 0x39E7)}).bytes);
  MenuSource s;
  // Size 24, opaque, red, over an image of its own: the text cells cover the image in black.
  s.Widget("BIG", "LABEL_TYPE", 100, 100, 300, 40)
      .Image("NORMAL_IMAGE", "back.agf")
      .Text("CAPTION", "Big")
      .Value("FONT_SIZE", 24)
      .Text("TEXT_MODE", "TEXT_PUT")
      .Value("FRONT_COLOR", 0xFF0000)
      .Close();
  Build(s);
  Redraw();
  // x = 100 + 150 - (12 x 3) / 2, y = 100 + 20 - 12.
  const std::vector<uint16_t> want = Reference([&] {
    canvas->DrawImage(100, 100, "back.agf");
    canvas->SetTextStyle(kFont24, kOpaque, 0xFF0000, 0);
    canvas->DrawText("Big", 232, 108);
  });
  EXPECT_TRUE(FrameIs(want));
  EXPECT_GT(CountIn(232, 108, 268, 132, 0), 0) << "opaque text fills its cells";
  EXPECT_GT(CountIn(232, 108, 268, 132, canvas->ColorToPixel(0xFF0000)), 0);

  // Transparent: the image shows between the strokes.
  ASSERT_TRUE(NodeAt(*menus, "BIG")->SetChildString("TEXT_MODE", "TEXT_PEST"));
  Redraw();
  EXPECT_EQ(CountIn(232, 108, 268, 132, 0), 0);
}

TEST_F(LabelTest, AnUnknownSizeOrModeDrawsInTheStyleLeftBefore) {
  MenuSource s;
  s.Widget("FIRST", "LABEL_TYPE", 100, 100, 100, 40)
      .Text("CAPTION", "One")
      .Value("FONT_SIZE", 24)
      .Value("FRONT_COLOR", 0x00FF00)
      .Close();
  // Size 20: placed by its own size (y = 200 + 20 - 10, width 10 x 2), drawn in FIRST's style.
  s.Widget("ODD_SIZE", "LABEL_TYPE", 100, 200, 100, 40).Text("CAPTION", "Tw").Value("FONT_SIZE", 20).Close();
  s.Widget("ODD_MODE", "LABEL_TYPE", 100, 300, 100, 40).Text("CAPTION", "Th").Text("TEXT_MODE", "TEXT_BOLD").Close();
  Build(s);
  Redraw();
  EXPECT_TRUE(
      FrameIs(Texts(kFont24, kClear, 0x00FF00, {{"One", 150 - 18, 108}, {"Tw", 150 - 10, 210}, {"Th", 150 - 8, 312}})));
}

TEST_F(LabelTest, CaptionAndStyleCommands) {
  MenuSource s;
  s.Widget("PANEL", "BASE_TYPE").Widget("NAME", "LABEL_TYPE", 0, 0, 10, 10).Text("TEXT_MODE", "TEXT_PUT").Close();
  Build(s.Close());
  const std::string label = "PANEL:=:NAME";
  EXPECT_TRUE(Send(label, menu_cmd::kSetCaption, "Hello"));
  EXPECT_EQ(Key(label, "CAPTION"), "Hello") << "created";
  EXPECT_TRUE(Send(label, menu_cmd::kSetCaption, ""));
  EXPECT_EQ(Key(label, "CAPTION"), "");
  char* none = nullptr;
  EXPECT_FALSE(menus->Command(label.c_str(), menu_cmd::kSetCaption, none));

  struct Case {
    const char* arg;
    int32_t size, front, back;
    const char* mode;
  } cases[] = {
      {"24,ff0000,0,TEXT_PUT", 24, 0xFF0000, 0, "TEXT_PUT"},   {"16", 16, 0, 0, "TEXT_PUT"},  // the mode stays
      {"24,0xFF,zz,TEXT_PEST", 24, 0xFF, 0, "TEXT_PEST"},      {"16,,,TEXT_BOLD", 16, 0, 0, "TEXT_PEST"},
      {"x,ffffff,00ff00", 0, 0xFFFFFF, 0x00FF00, "TEXT_PEST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    // The style is set, but the command's answer is the base command's, which knows no 17.
    EXPECT_FALSE(Send(label, menu_cmd::kSetTextStyle, c.arg));
    EXPECT_EQ(Number(label, "FONT_SIZE"), c.size);
    EXPECT_EQ(Number(label, "FRONT_COLOR"), c.front);
    EXPECT_EQ(Number(label, "BACK_COLOR"), c.back);
    EXPECT_EQ(Key(label, "TEXT_MODE"), c.mode);
  }
  // A base widget has no caption.
  EXPECT_FALSE(Send("PANEL", menu_cmd::kSetCaption, "x"));
  EXPECT_FALSE(Has("PANEL", "CAPTION"));
}

TEST_F(LabelTest, AHiddenLabelOrOneWithoutPositionShowsNoText) {
  MenuSource s;
  s.Widget("GONE", "LABEL_TYPE", 100, 100, 100, 40).Text("CAPTION", "Gone").Close();
  s.Widget("LOOSE", "LABEL_TYPE").Text("CAPTION", "Loose").Close();
  Build(s);
  ASSERT_TRUE(NodeAt(*menus, "GONE")->SetChildString("MENU_STATE", "UNDISPLAY_STATE"));
  Redraw();
  EXPECT_EQ(CountNonZero(), 0);
}

// ---------------------------------------------------------------------------------------------
// Text boxes

std::string Times(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

TEST(TextBoxWrapTest, LinesHoldTwiceTheWidthInFontSizesOfColumns) {
  const std::string gb = "\xB0\xA1";  // one GB2312 character
  const std::string a20 = Times("a", 20);
  struct Case {
    std::string text;
    int32_t size, width;
    std::string want;
  } cases[] = {
      // 160 pixels at size 16: ten full-width characters or twenty bytes of ASCII a line; the
      // break follows the last character too.
      {Times(gb, 20), 16, 160, Times(gb, 10) + "\n" + Times(gb, 10) + "\n"},
      {Times("a", 25), 16, 160, a20 + "\n" + "aaaaa"},
      {Times("a", 19) + gb + "b", 16, 160, Times("a", 19) + gb + "\nb"},
      {Times(gb, 4), 24, 50, Times(gb, 2) + "\n" + Times(gb, 2) + "\n"},
      // A line feed of the text counts one column and starts no new count.
      {"abc\ndef", 16, 32, "abc\n\ndef"},
      {"abcd\nef", 16, 32, "abcd\n\nef"},
      // Too narrow, or no font size: nothing.
      {"abc", 16, 15, ""},
      {"abc", 16, 0, ""},
      {"abc", 0, 160, ""},
      {"abc", -16, 160, ""},
      // A lead byte at the end stands alone.
      {"ab\xB0", 16, 160, "ab\xB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " size " << c.size << " width " << c.width);
    EXPECT_EQ(text_box::Wrap(c.text, c.size, c.width), c.want);
  }
}

TEST(TextBoxWrapTest, AtMost1023BytesAreReadAndWrittenAndNoCharacterIsCut) {
  EXPECT_EQ(text_box::Wrap(Times("a", 2000), 16, 16).size(), 1023u);
  const std::string wide = "a" + Times("\xB0\xA1", 600);
  const std::string wrapped = text_box::Wrap(wide, 16, 16000);
  EXPECT_EQ(wrapped, wide.substr(0, 1023)) << "a and 511 whole characters";
  const std::string even = Times("\xB0\xA1", 600);
  EXPECT_EQ(text_box::Wrap(even, 16, 16000), even.substr(0, 1022));
}

TEST_F(LabelTest, TextBoxLinesArePitchedAndAligned) {
  // Twenty-five bytes in 160 pixels: "aaaa...a" (20) and "aaaaa" (5), widths 160 and 40.
  struct Case {
    const char* align;
    int32_t base, rate;  // 0: the key is absent
    std::vector<Placed> lines;
  } cases[] = {
      {nullptr, 0, 0, {{Times("a", 20), 50, 300}, {"aaaaa", 50, 300 + 24}}},  // 3 x 16 / 2
      {"ALIGN_LEFT", 4, 5, {{Times("a", 20), 50, 300}, {"aaaaa", 50, 300 + 20}}},
      {"ALIGN_RIGHT", 0, 0, {{Times("a", 20), 50, 300}, {"aaaaa", 50 + 160 - 40, 324}}},
      {"ALIGN_CENTER", 0, 0, {{Times("a", 20), 50, 300}, {"aaaaa", 50 + 80 - 20, 324}}},
      // A base of 0 has no pitch to give: lines one font size apart.
      {nullptr, -1, 7, {{Times("a", 20), 50, 300}, {"aaaaa", 50, 316}}},
      {"ALIGN_JUSTIFY", 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align ? c.align : "(none)");
    MenuSource s;
    s.Widget("PAGE", "BASE_TYPE").Value("X", 40).Value("Y", 200);
    s.Widget("STORY", "TEXT_BOX_TYPE", 10, 100, 160, 100).Text("CAPTION", Times("a", 25));
    if (c.align) s.Text("ALIGN_MODE", c.align);
    if (c.base != 0) s.Value("LINE_HEIGHT_BASE", c.base < 0 ? 0 : c.base).Value("LINE_HEIGHT_RATE", c.rate);
    Build(s.Close().Close());
    Redraw();
    EXPECT_EQ(Key("PAGE:=:STORY", "TEXT_BOX_CAPTION"), Times("a", 20) + "\naaaaa");
    EXPECT_EQ(Key("PAGE:=:STORY", "ALREADY_CUT_STRING"), "YES");
    if (c.lines.empty()) {
      EXPECT_EQ(CountNonZero(), 0);
    } else {
      EXPECT_TRUE(FrameIs(Texts(kFont16, kClear, kWhite, c.lines)));
    }
  }
}

TEST_F(LabelTest, ANewCaptionIsWrappedAtTheNextDraw) {
  MenuSource s;
  s.Widget("STORY", "TEXT_BOX_TYPE", 10, 10, 160, 100).Text("CAPTION", Times("b", 21)).Close();
  Build(s);
  Redraw();
  EXPECT_EQ(Key("STORY", "TEXT_BOX_CAPTION"), Times("b", 20) + "\nb");
  // The wrapped text is kept: a caption changed behind its back is not seen.
  ASSERT_TRUE(NodeAt(*menus, "STORY")->SetChildString("CAPTION", "quiet"));
  Redraw();
  EXPECT_EQ(Key("STORY", "TEXT_BOX_CAPTION"), Times("b", 20) + "\nb");
  EXPECT_TRUE(Send("STORY", menu_cmd::kSetCaption, "new"));
  EXPECT_FALSE(Has("STORY", "ALREADY_CUT_STRING"));
  Redraw();
  EXPECT_EQ(Key("STORY", "TEXT_BOX_CAPTION"), "new");
  EXPECT_TRUE(FrameIs(Texts(kFont16, kClear, kWhite, {{"new", 10, 10}})));
}

TEST_F(LabelTest, ATextBoxWithFontSizeZeroOrNoWidthDrawsNothing) {
  MenuSource s;
  s.Widget("ZERO", "TEXT_BOX_TYPE", 10, 10, 160, 100).Text("CAPTION", "text").Value("FONT_SIZE", 0).Close();
  s.Widget("NARROW", "TEXT_BOX_TYPE").Value("X", 10).Value("Y", 200).Text("CAPTION", "text").Close();
  Build(s);
  Redraw();
  EXPECT_EQ(Key("ZERO", "TEXT_BOX_CAPTION"), "");
  EXPECT_EQ(Key("NARROW", "TEXT_BOX_CAPTION"), "");
  EXPECT_EQ(CountNonZero(), 0);
}

// ---------------------------------------------------------------------------------------------
// Mouse labels

TEST_F(LabelTest, AMouseLabelFollowsTheMouseAndStaysOnTheScreen) {
  struct Case {
    int32_t left, top;  // AREA's LEFT and TOP; the box is 100 x 40
    int32_t mx, my;
    int32_t x, y;
  } cases[] = {
      {0, 0, 300, 200, 300, 200}, {0, 0, 750, 200, 700, 200},    // 750 + 100 reaches 801: pulled back to 800 - 100
      {0, 0, 700, 560, 700, 560},                                // 700 + 100 and 560 + 40 end on the last pixel
      {0, 0, 701, 561, 700, 560}, {20, 10, 750, 580, 680, 550},  // 800 - 20 - 100, 600 - 10 - 40
      {-30, -20, 10, 5, 30, 20},                                 // pushed off the near edges: -LEFT, -TOP
      {-30, -20, 40, 30, 40, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mouse " << c.mx << "," << c.my << " box at " << c.left << "," << c.top);
    MenuSource s;
    s.Widget("TIP", "MOUSE_LABEL_TYPE").Value("X", 0).Value("Y", 0).Box("AREA", c.top, c.left, 100, 40).Close();
    Build(s);
    EXPECT_FALSE(Mouse(c.mx, c.my)) << "never takes the mouse";
    EXPECT_EQ(Number("TIP", "X"), c.x);
    EXPECT_EQ(Number("TIP", "Y"), c.y);
  }
}

TEST_F(LabelTest, AMouseLabelIsPlacedOnTheScreenWhateverItsParent) {
  MenuSource s;
  s.Widget("PANEL", "BASE_TYPE").Value("X", 300).Value("Y", 300);
  s.Widget("TIP", "MOUSE_LABEL_TYPE", 0, 0, 100, 40).Text("CAPTION", "Tip").Text("ALIGN_MODE", "ALIGN_LEFT").Close();
  s.Widget("NOBOX", "MOUSE_LABEL_TYPE").Value("X", 5).Value("Y", 6).Close();
  Build(s.Close());
  EXPECT_FALSE(Mouse(120, 80));
  EXPECT_EQ(Number("PANEL:=:NOBOX", "X"), 5) << "without AREA it stays";
  Redraw();
  EXPECT_TRUE(FrameIs(Texts(kFont16, kClear, kWhite, {{"Tip", 120, 80 + 20 - 8}})));
  // Hidden, it still follows (so it shows up under the mouse), but is not drawn.
  ASSERT_TRUE(NodeAt(*menus, "PANEL:=:TIP")->SetChildString("MENU_STATE", "UNDISPLAY_STATE"));
  EXPECT_FALSE(Mouse(200, 90));
  EXPECT_EQ(Number("PANEL:=:TIP", "X"), 200);
  Redraw();
  EXPECT_EQ(CountNonZero(), 0);
}

}  // namespace
}  // namespace menu_test

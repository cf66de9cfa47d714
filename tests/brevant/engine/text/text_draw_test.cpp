// Drawing with the battle library's renderer, in RGB565 and RGB555: every tilde code, both sizes,
// the stretch, outline and shadow, opaque cells, clipping, texts cut short inside a code, the GB
// pair with lead byte 0x80 and the lone lead byte at the end. Expected pictures are stamped from
// the font builder's glyphs with colours worked out by hand from the pixel rules.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "brevant/engine/pixels.h"
#include "tests/brevant/engine/text/text_world.h"

namespace {

using slg_text_test::FontKind;
using slg_text_test::kPaper;
using slg_text_test::Picture;
using slg_text_test::SamePicture;

// The colours of one layout, composed by hand: (255, 0, 0), (0, 255, 0), (0, 0, 255), and
// "ff0000" in lower case, whose "ff" counts 47 x 16 + 47 = 799 (0x31F; the bits kept of it are 0x18).
struct DrawLayout {
  bool is555;
  uint16_t red;
  uint16_t green;
  uint16_t blue;
  uint16_t lowerRed;
  uint16_t red12;  // "~C12": red 0x12, green and blue missing (0)
};
void PrintTo(const DrawLayout& l, std::ostream* os) { *os << (l.is555 ? "RGB555" : "RGB565"); }

constexpr DrawLayout k565 = {false, 0xF800, 0x07E0, 0x001F, 0x1800, 0x1000};
constexpr DrawLayout k555 = {true, 0x7C00, 0x03E0, 0x001F, 0x0C00, 0x0800};

constexpr uint16_t kWhite = 0xFFFF;
constexpr int kX = 100;
constexpr int kY = 50;
constexpr uint32_t kGbBBB6 = (0xBB - 0x81) * 128 + 0xB6;

class TextDrawTest : public ::testing::TestWithParam<DrawLayout> {
 protected:
  void SetUp() override {
    world_ = std::make_unique<slg_text_test::TextWorld>(GetParam().is555);
    world_->LoadTestFonts();
  }
  const font_builder::FontSet& fonts() const { return world_->fonts; }
  std::unique_ptr<slg_text_test::TextWorld> world_;
};

// One glyph of the expected picture at an offset from the start point, repeated sx x sy.
struct Glyph {
  FontKind kind;
  uint32_t index;
  int dx;
  int dy;
  int colour;  // 0 white, 1 red, 2 lower-case red
  int sx = 1;
  int sy = 1;
};
struct DrawCase {
  const char* text;
  int size;
  std::vector<Glyph> glyphs;
};

TEST_P(TextDrawTest, CodedStringsDrawTheirGlyphs) {
  using K = FontKind;
  const DrawLayout& l = GetParam();
  const DrawCase cases[] = {
      {"AB", 16, {{K::kAsc15, 'A', 0, 0, 0}, {K::kAsc15, 'B', 8, 0, 0}}},
      {"~CFF0000AB", 16, {{K::kAsc15, 'A', 0, 0, 1}, {K::kAsc15, 'B', 8, 0, 1}}},
      {"~cff0000AB", 16, {{K::kAsc15, 'A', 0, 0, 2}, {K::kAsc15, 'B', 8, 0, 2}}},
      {"~CFF0000A~IB", 16, {{K::kAsc15, 'A', 0, 0, 1}, {K::kAsc15, 'B', 8, 0, 0}}},
      {"~QAB", 16, {{K::kAsc15, 'A', 0, 0, 0}, {K::kAsc15, 'B', 8, 0, 0}}},
      {"~qA", 16, {{K::kAsc15, 'A', 0, 0, 0}}},
      {"AB~", 16, {{K::kAsc15, 'A', 0, 0, 0}, {K::kAsc15, 'B', 8, 0, 0}}},
      {"A~NB", 16, {{K::kAsc15, 'A', 0, 0, 0}, {K::kAsc15, 'B', 0, 16, 0}}},
      {"A~nB", 24, {{K::kAscii24, 'A', 0, 0, 0}, {K::kAscii24, 'B', 0, 24, 0}}},
      // A lone lead byte at the end is a single-byte glyph.
      {"A\xB0", 16, {{K::kAsc15, 'A', 0, 0, 0}, {K::kAsc15, 0xB0, 8, 0, 0}}},
      {"\xBB\xB6"
       "A",
       16,
       {{K::kChine16, kGbBBB6, 0, 0, 0}, {K::kAsc15, 'A', 16, 0, 0}}},
      {"A\xBB\xB6"
       "B",
       24,
       {{K::kAscii24, 'A', 0, 0, 0}, {K::kChine24, kGbBBB6, 16, 0, 0}, {K::kAscii24, 'B', 40, 0, 0}}},
      // Lead byte 0x80: an empty cell, advancing as a pair.
      {"\x80\x41"
       "B",
       16,
       {{K::kAsc15, 'B', 16, 0, 0}}},
      {"\x80\xC1"
       "B",
       24,
       {{K::kAscii24, 'B', 24, 0, 0}}},
      // Colour 0 is the empty pixel: nothing shows in transparent mode.
      {"~C000000AB", 16, {}},
      // Cut short inside a code: nothing drawn, nothing read past the end.
      {"~C12", 16, {}},
      {"~A", 16, {}},
      {"~", 16, {}},
      // Stretches to the cell width and line height by whole factors.
      {"~W16~H32AB", 16, {{K::kAsc15, 'A', 0, 0, 0, 2, 2}, {K::kAsc15, 'B', 16, 0, 0, 2, 2}}},
      {"~w32A", 16, {{K::kAsc15, 'A', 0, 0, 0, 4, 1}}},
      {"~W48~H48\xBB\xB6", 24, {{K::kChine24, kGbBBB6, 0, 0, 0, 2, 2}}},
  };
  const uint16_t colours[] = {kWhite, l.red, l.lowerRed};
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.text);
    fnResetTextAttr();
    Picture got;
    fnDrawCodedString(kX, kY, c.text, got.data(), 1, c.size);
    Picture want;
    for (const Glyph& g : c.glyphs)
      want.Stamp(fonts(), g.kind, g.index, kX + g.dx, kY + g.dy, colours[g.colour], g.sx, g.sy);
    EXPECT_TRUE(SamePicture(got, want));
  }
}

TEST_P(TextDrawTest, OpaqueCellsTakeTheBackColour) {
  const DrawLayout& l = GetParam();
  fnResetTextAttr();
  Picture got;
  fnDrawCodedString(kX, kY,
                    "~B0000FFA\x80\x41"
                    "B",
                    got.data(), 0, 16);
  Picture want;
  want.Fill(kX, kY, 8 + 16 + 8, 16, l.blue);
  want.Stamp(fonts(), FontKind::kAsc15, 'A', kX, kY, kWhite);
  want.Stamp(fonts(), FontKind::kAsc15, 'B', kX + 24, kY, kWhite);
  EXPECT_TRUE(SamePicture(got, want));
}

// The one-pixel glyphs (at (0, 0) of their cells) with an outline and a shadow at distance 3:
// the pixel moves to (1, 1), its four neighbours take the outline, and the five inked pixels cast
// their shadow 3 pixels right and down, where the cell was empty. A 16 x 16 cell grows to 21 x 21
// and an 8 x 16 one to 13 x 21; each advances by its grown width.
void StampDecoratedDot(Picture* p, int x, int y, uint16_t ink, uint16_t ring, uint16_t shade) {
  const int ringAt[4][2] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
  for (const auto& r : ringAt) p->Set(x + r[0] + 3, y + r[1] + 3, shade);
  p->Set(x + 4, y + 4, shade);
  for (const auto& r : ringAt) p->Set(x + r[0], y + r[1], ring);
  p->Set(x + 1, y + 1, ink);
}

TEST_P(TextDrawTest, OutlineAndShadowGrowTheCell) {
  const DrawLayout& l = GetParam();
  const char* text = "~O0000FF~D3~S00FF00\xA1\xA1\x01\x01";
  for (int transparent : {1, 0}) {
    SCOPED_TRACE(transparent);
    fnResetTextAttr();
    fnSetTextAttr(kTextAttrSpacing, 2);
    Picture got;
    fnDrawCodedString(kX, kY, transparent ? text : (std::string("~BFF0000") + text).c_str(), got.data(), transparent,
                      16);
    Picture want;
    if (!transparent) {
      want.Fill(kX, kY, 21, 21, l.red);
      want.Fill(kX + 23, kY, 13, 21, l.red);
      want.Fill(kX + 38, kY, 13, 21, l.red);
    }
    StampDecoratedDot(&want, kX, kY, kWhite, l.blue, l.green);
    StampDecoratedDot(&want, kX + 23, kY, kWhite, l.blue, l.green);
    StampDecoratedDot(&want, kX + 38, kY, kWhite, l.blue, l.green);
    EXPECT_TRUE(SamePicture(got, want));
  }
}

// A shadow never covers the cell's own pixels: the 2 x 2 block at (1, 1) with distance 1 casts
// only the three pixels that fall outside it.
TEST_P(TextDrawTest, ShadowFallsOnlyWhereTheCellWasEmpty) {
  const DrawLayout& l = GetParam();
  fnResetTextAttr();
  Picture got;
  fnDrawCodedString(kX, kY, "~D1~S00FF00\xA1\xA2", got.data(), 1, 16);
  Picture want;
  want.Fill(kX + 1, kY + 1, 2, 2, kWhite);
  want.Set(kX + 3, kY + 2, l.green);
  want.Set(kX + 3, kY + 3, l.green);
  want.Set(kX + 2, kY + 3, l.green);
  EXPECT_TRUE(SamePicture(got, want));
}

TEST_P(TextDrawTest, BlendLevelTintsEachPixel) {
  fnResetTextAttr();
  Picture got;
  fnDrawCodedString(kX, kY, "~A-5A", got.data(), 1, 16);
  EXPECT_EQ(gTextAttributes.nBlendLevel, 5);
  Picture want;
  want.Stamp(fonts(), FontKind::kAsc15, 'A', kX, kY, fnTintPixel(kWhite, kPaper, 5));
  EXPECT_TRUE(SamePicture(got, want));
}

TEST_P(TextDrawTest, PlainStringsDrawTheTildeAsAGlyph) {
  fnResetTextAttr();
  Picture got;
  fnDrawString(kX, kY, "~CA", got.data());
  Picture want;
  want.Stamp(fonts(), FontKind::kAsc15, '~', kX, kY, kWhite);
  want.Stamp(fonts(), FontKind::kAsc15, 'C', kX + 8, kY, kWhite);
  want.Stamp(fonts(), FontKind::kAsc15, 'A', kX + 16, kY, kWhite);
  EXPECT_TRUE(SamePicture(got, want));
}

// Setting the size brings the cell width and the line height back to it.
TEST_P(TextDrawTest, SizeAfterAWiderCellStartsUnstretched) {
  fnResetTextAttr();
  Picture first;
  fnDrawCodedString(kX, kY, "~W30A", first.data(), 1, 16);
  EXPECT_EQ(gTextAttributes.nCellWidth, 30);
  Picture got;
  fnDrawCodedString(kX, kY, "AB", got.data(), 1, 24);
  EXPECT_EQ(gTextAttributes.nCellWidth, 24);
  Picture want;
  want.Stamp(fonts(), FontKind::kAscii24, 'A', kX, kY, kWhite);
  want.Stamp(fonts(), FontKind::kAscii24, 'B', kX + 16, kY, kWhite);
  EXPECT_TRUE(SamePicture(got, want));
}

// Cells across every edge keep only their pixels inside the buffer; a buffer with guard zones
// around it shows any write outside.
TEST_P(TextDrawTest, CellsAreClippedToTheBuffer) {
  const DrawLayout& l = GetParam();
  const struct {
    int x, y;
    const char* text;
    int sx, sy;
  } cases[] = {{795, 595, "A", 1, 1}, {-4, -5, "A", 1, 1}, {790, -20, "~W16~H32A", 2, 2}, {-6, 580, "~W16~H32A", 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    fnResetTextAttr();
    std::vector<uint16_t> guarded(3 * 800 * 600, kPaper);
    uint16_t* buf = guarded.data() + 800 * 600;
    fnDrawCodedString(c.x, c.y, (std::string("~B0000FF") + c.text).c_str(), buf, 0, 16);
    Picture got;
    std::copy(buf, buf + 800 * 600, got.px.begin());
    Picture want;
    want.Fill(c.x, c.y, 8 * c.sx, 16 * c.sy, l.blue);
    want.Stamp(fonts(), FontKind::kAsc15, 'A', c.x, c.y, kWhite, c.sx, c.sy);
    EXPECT_TRUE(SamePicture(got, want));
    for (int i = 0; i < 800 * 600; ++i) {
      ASSERT_EQ(guarded[i], kPaper);
      ASSERT_EQ(guarded[2 * 800 * 600 + i], kPaper);
    }
  }
}

// Numbers beyond 32 bits stop at 2147483647: a cell that wide and high is cut to the buffer, the
// next advance leaves it, and nothing is written outside it.
TEST_P(TextDrawTest, HugeCellsStayInsideTheBuffer) {
  fnResetTextAttr();
  std::vector<uint16_t> guarded(3 * 800 * 600, kPaper);
  uint16_t* buf = guarded.data() + 800 * 600;
  fnDrawCodedString(-5, -5, "~B0000FF~W99999999999~H99999999999AB~N~W-7~H-9AB", buf, 0, 16);
  EXPECT_EQ(gTextAttributes.nCellWidth, 7);  // the minus sign has no effect
  // The first A's cell covers the whole buffer: every pixel is the back colour or the ink of
  // the glyph's columns and rows stretched beyond the screen (its top-left pixel's).
  const uint16_t corner = fonts().Pixel(FontKind::kAsc15, 'A', 0, 0) ? kWhite : GetParam().blue;
  EXPECT_EQ(buf[0], corner);
  EXPECT_EQ(buf[800 * 600 - 1], corner);
  for (int i = 0; i < 800 * 600; ++i) {
    ASSERT_EQ(guarded[i], kPaper);
    ASSERT_EQ(guarded[2 * 800 * 600 + i], kPaper);
  }
}

TEST_P(TextDrawTest, CodesSetTheirAttributes) {
  const DrawLayout& l = GetParam();
  using F = int32_t TextAttributes::*;
  const struct {
    const char* text;
    F field;
    int32_t value;
  } cases[] = {
      {"~A-5", &TextAttributes::nBlendLevel, 5},
      {"~a12x", &TextAttributes::nBlendLevel, 12},
      {"~A", &TextAttributes::nBlendLevel, 0},
      {"~A99999999999", &TextAttributes::nBlendLevel, 2147483647},
      {"~D0", &TextAttributes::nShadowDistance, 1},
      {"~d7", &TextAttributes::nShadowDistance, 7},
      {"~D99", &TextAttributes::nShadowDistance, 10},
      {"~H20", &TextAttributes::nLineHeight, 20},
      {"~W30", &TextAttributes::nCellWidth, 30},
      {"~CFF0000", &TextAttributes::nColour, l.red},
      {"~C12", &TextAttributes::nColour, l.red12},
      {"~C", &TextAttributes::nColour, 0},
      {"~B0000FF", &TextAttributes::nBackColour, l.blue},
      {"~o00FF00", &TextAttributes::nOutlineColour, l.green},
      {"~S0000FF", &TextAttributes::nShadowColour, l.blue},
      {"~W30~H40~CFF0000~I", &TextAttributes::nCellWidth, 16},
      {"~CFF0000~i", &TextAttributes::nColour, 0xFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    fnResetTextAttr();
    int32_t w = -1;
    int32_t h = -1;
    fnMeasureCodedString(c.text, 16, &w, &h);
    EXPECT_EQ(gTextAttributes.*c.field, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TextDrawTest, ::testing::Values(k565, k555),
                         [](const ::testing::TestParamInfo<DrawLayout>& i) {
                           return i.param.is555 ? "Rgb555" : "Rgb565";
                         });

TEST(TextCodes, ArgumentReadersStopAtTheEnd) {
  slg_text_test::TextWorld world;
  const struct {
    const char* text;
    int32_t used;
    int32_t value;
  } decimals[] = {{"-5x", 2, 5}, {"x", 0, 0},     {"--5", 1, 0},
                  {"", 0, 0},    {"0042", 4, 42}, {"2147483648", 10, 2147483647}};
  for (const auto& d : decimals) {
    int32_t value = -1;
    EXPECT_EQ(fnParseDecimal(d.text, &value), d.used) << d.text;
    EXPECT_EQ(value, d.value) << d.text;
  }
  const struct {
    const char* text;
    int32_t used;
    uint16_t pixel;
  } colours[] = {{"FF0000AB", 6, 0xF800}, {"0000FF", 6, 0x001F}, {"12", 2, 0x1000}, {"", 0, 0}, {"FFFFF", 5, 0xFFFE}};
  for (const auto& c : colours) {
    uint16_t pixel = 1;
    EXPECT_EQ(fnParseColour(c.text, &pixel), c.used) << c.text;
    EXPECT_EQ(pixel, c.pixel) << c.text;
  }
}

}  // namespace

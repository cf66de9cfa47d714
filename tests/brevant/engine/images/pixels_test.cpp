// The battle library's pixel primitives, pixel for pixel in both screen layouts. Every expected
// value is worked out by hand from the rules written beside it.
#include "brevant/engine/pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "images_test_support.h"

namespace {

using test_images::GuardedBuffer;
using test_images::Layout;
using test_images::MemoryFrame;
using test_images::P;
using Pixels = std::vector<std::string>;

// fnMakePixelRGB: 565 ((r & F8) << 8) | ((g & FC) << 3) | (b >> 3); 555 ((r & F8) << 7) |
// ((g & F8) << 2) | (b >> 3).
TEST(MakePixelRGB, ComposesEachLayout) {
  struct Case {
    int r, g, b;
    uint16_t p565, p555;
  };
  const Case cases[] = {
      {255, 255, 255, 0xFFFF, 0x7FFF}, {40, 40, 40, 0x2945, 0x14A5},  // 0x2800 | 0x0140 | 5; 0x1400 | 0x00A0 | 5
      {0, 255, 255, 0x07FF, 0x03FF},   {255, 255, 0, 0xFFE0, 0x7FE0},
      {7, 3, 7, 0x0000, 0x0000},  // below every channel's lowest step
      {8, 4, 8, 0x0821, 0x0401},  // 8 << 8 | 4 << 3 | 1; 8 << 7 | 0 | 1 (g 4 AND F8 is 0)
  };
  for (const Case& c : cases) {
    {
      Layout layout(true);
      EXPECT_EQ(fnMakePixelRGB(c.r, c.g, c.b), c.p565) << c.r << ' ' << c.g << ' ' << c.b;
    }
    Layout layout(false);
    EXPECT_EQ(fnMakePixelRGB(c.r, c.g, c.b), c.p555) << c.r << ' ' << c.g << ' ' << c.b;
  }
}

// One pixel per column from the left end, y = ya + k x (yb - ya) / (xb - xa) truncated toward
// zero, the right end not drawn; straight lines through fnDrawHVLine; off-screen pixels skipped.
TEST(DrawLine, OnePixelPerColumnTruncatedTowardZero) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    Pixels expected;
  };
  const Case cases[] = {
      {"steep", 10, 10, 13, 40, {P(10, 10, 0x1234), P(11, 20, 0x1234), P(12, 30, 0x1234)}},
      {"steep, ends swapped", 13, 40, 10, 10, {P(10, 10, 0x1234), P(11, 20, 0x1234), P(12, 30, 0x1234)}},
      // k (-10) / 3: -3 and -6 (a floor would give -4 and -7).
      {"rising", 20, 50, 23, 40, {P(21, 47, 0x1234), P(22, 44, 0x1234), P(20, 50, 0x1234)}},
      {"off the left and top", -2, -1, 2, 3, {P(0, 1, 0x1234), P(1, 2, 0x1234)}},
      {"off the bottom right", 798, 598, 802, 602, {P(798, 598, 0x1234), P(799, 599, 0x1234)}},
      {"vertical from the smaller y", 5, 10, 5, 7, {P(5, 7, 0x1234), P(5, 8, 0x1234), P(5, 9, 0x1234)}},
      {"horizontal from the smaller x", 9, 4, 6, 4, {P(6, 4, 0x1234), P(7, 4, 0x1234), P(8, 4, 0x1234)}},
      {"a point", 3, 3, 3, 3, {}},
  };
  for (const Case& c : cases) {
    GuardedBuffer buf(800, 600, 0);
    fnDrawLine(c.x0, c.y0, c.x1, c.y1, 0x1234, buf.data());
    Pixels want = c.expected;
    std::sort(want.begin(), want.end());
    Pixels got = buf.Changed(0);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << c.what;
    EXPECT_TRUE(buf.GuardsIntact()) << c.what;
  }
}

// A 4 x 3 block (pixels 1..12, pixel 6 is 0) copied keyed; cut to the 800 x 600 buffer.
TEST(BlitKeyed, SkipsZeroAndKeepsToTheBuffer) {
  const std::vector<uint16_t> block = {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12};
  struct Case {
    const char* what;
    int x, y;
    Pixels expected;
  };
  const Case cases[] = {
      {"inside",
       10,
       20,
       {P(10, 20, 1), P(11, 20, 2), P(12, 20, 3), P(13, 20, 4), P(10, 21, 5), P(12, 21, 7), P(13, 21, 8), P(10, 22, 9),
        P(11, 22, 0xA), P(12, 22, 0xB), P(13, 22, 0xC)}},
      // Columns 2, 3 of rows 1, 2 land on columns 0, 1 of rows 0, 1.
      {"over the top left corner", -2, -1, {P(0, 0, 7), P(1, 0, 8), P(0, 1, 0xB), P(1, 1, 0xC)}},
      {"over the bottom right corner", 798, 598, {P(798, 598, 1), P(799, 598, 2), P(798, 599, 5)}},
      {"wholly outside", 800, 0, {}},
      {"wholly above", 0, -3, {}},
  };
  for (const Case& c : cases) {
    GuardedBuffer buf(800, 600, 0);
    fnBlitKeyed(c.x, c.y, 4, 3, block.data(), buf.data());
    EXPECT_EQ(buf.Changed(0), c.expected) << c.what;
    EXPECT_TRUE(buf.GuardsIntact()) << c.what;
  }
}

// The row copies (eight pixels a step, then one by one) against a plain pixel-by-pixel copy
// written here: cells of odd and even widths around the step of eight, with zeros among their
// pixels, placed across every edge of the buffer and inside it.
TEST(BlitKeyed, RowCopiesEqualThePlainCopyAtEveryCut) {
  struct Blit {
    const char* name;
    void (*blit)(int32_t, int32_t, int32_t, int32_t, const uint16_t*, uint16_t*);
    bool keyed;
  };
  const Blit blits[] = {{"fnBlitKeyed", fnBlitKeyed, true},
                        {"fnBlitGlyphKeyed", fnBlitGlyphKeyed, true},
                        {"fnBlitGlyph", fnBlitGlyph, false}};
  std::vector<uint16_t> under(800 * 600);
  for (size_t i = 0; i < under.size(); ++i) under[i] = static_cast<uint16_t>(0x8000 | (i * 7919));
  std::vector<uint16_t> want;
  GuardedBuffer buf(800, 600, 0);
  for (int32_t w : {1, 7, 8, 9, 15, 16, 17, 31, 64}) {
    const int32_t h = 3;
    std::vector<uint16_t> cell(static_cast<size_t>(w) * h);
    // Zeros alone, in runs and at both ends of rows; no other pixel is 0.
    for (size_t i = 0; i < cell.size(); ++i) cell[i] = (i % 3 == 0 || i % 11 < 4) ? 0 : static_cast<uint16_t>(i + 1);
    for (int32_t x : {-w - 1, -w, -w + 1, -3, 0, 5, 400, 800 - w, 800 - w + 1, 797, 799, 800}) {
      for (int32_t y : {-3, -1, 0, 300, 597, 598, 600}) {
        for (const Blit& b : blits) {
          want = under;
          for (int32_t r = 0; r < h; ++r) {
            for (int32_t c = 0; c < w; ++c) {
              const uint16_t s = cell[static_cast<size_t>(r) * w + c];
              if (x + c < 0 || x + c >= 800 || y + r < 0 || y + r >= 600 || (b.keyed && s == 0)) continue;
              want[static_cast<size_t>(y + r) * 800 + x + c] = s;
            }
          }
          std::copy(under.begin(), under.end(), buf.data());
          b.blit(x, y, w, h, cell.data(), buf.data());
          ASSERT_TRUE(std::equal(want.begin(), want.end(), buf.data()))
              << b.name << " of a " << w << " x " << h << " cell at (" << x << ", " << y << ")";
          ASSERT_TRUE(buf.GuardsIntact()) << b.name << " at (" << x << ", " << y << ")";
        }
      }
    }
  }
}

// p = ((p >> 1) AND m) + ((colour >> 1) AND m), m 0x7BEF (565) or 0x3DEF (555).
TEST(BlendRectHalf, MixesHalfAndHalfInsideTheBuffer) {
  struct Case {
    bool b565;
    uint16_t pixel, colour, expected;
  };
  const Case cases[] = {
      {true, 0xFFFF, 0x0000, 0x7BEF},  // colour 0 halves: red 15, green 31, blue 15
      {false, 0x7FFF, 0x0000, 0x3DEF},
      {true, 0xF800, 0x001F, 0x780F},   // red 31 and blue 31 meet at 15 and 15
      {false, 0x7C00, 0x03E0, 0x3DE0},  // red 15, green 15
  };
  for (const Case& c : cases) {
    Layout layout(c.b565);
    GuardedBuffer buf(800, 600, c.pixel);
    fnBlendRectHalf(-5, -5, 3, 2, c.colour, buf.data());
    // Columns 0..2 of rows 0..1 only.
    Pixels want;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) want.push_back(P(x, y, c.expected));
    }
    EXPECT_EQ(buf.Changed(c.pixel), want) << std::hex << c.pixel;
    EXPECT_TRUE(buf.GuardsIntact());
  }
  Layout layout(true);
  GuardedBuffer buf(800, 600, 0x1234);
  fnBlendRectHalf(10, 5, 20, 5, 0, buf.data());  // y0 = y1
  fnBlendRectHalf(10, 9, 20, 4, 0, buf.data());  // y0 > y1
  fnBlendRectHalf(795, 595, 900, 700, 0, buf.data());
  EXPECT_EQ(buf.Changed(0x1234).size(), 25u);  // 5 x 5 at the bottom right corner
  EXPECT_TRUE(buf.GuardsIntact());
}

// 565: g = (5 x 2R5 + 9 x G6 + 2 x 2B5) / 16, pixel (g / 2, g, g / 2); 555: g = (5R + 9G + 2B) /
// 16 on the 5-bit channels, pixel (g, g, g).
TEST(GreyRect, TurnsEachPixelGrey) {
  struct Case {
    bool b565;
    uint16_t pixel, expected;
  };
  const Case cases[] = {
      {true, 0xF800, 0x4A69},   // g = 310 / 16 = 19: red 9, green 19, blue 9
      {true, 0x07E0, 0x8C71},   // g = 567 / 16 = 35: red 17, green 35, blue 17
      {true, 0xFFFF, 0xFFDF},   // g = 1001 / 16 = 62: red 31, green 62, blue 31
      {true, 0x001F, 0x18E3},   // g = 124 / 16 = 7: red 3, green 7, blue 3
      {false, 0x7C00, 0x2529},  // g = 155 / 16 = 9
      {false, 0x03E0, 0x4631},  // g = 279 / 16 = 17
      {false, 0x7FFF, 0x7FFF},  // g = 496 / 16 = 31
  };
  for (const Case& c : cases) {
    Layout layout(c.b565);
    GuardedBuffer buf(800, 600, c.pixel);
    fnGreyRect(798, -1, 805, 1, buf.data());
    // Columns 798, 799 of row 0 only.
    EXPECT_EQ(buf.At(798, 0), c.expected) << std::hex << c.pixel;
    EXPECT_EQ(buf.At(799, 0), c.expected) << std::hex << c.pixel;
    EXPECT_EQ(buf.Changed(c.pixel).size(), c.expected == c.pixel ? 0u : 2u) << std::hex << c.pixel;
    EXPECT_TRUE(buf.GuardsIntact());
  }
}

// The shadow band of a 3 x 30 frame at (100, 100): rows 129 up to 120; row 129 takes mask row 27
// at x 100, row 128 mask row 24 at x 101, and so on; pixels under a mask value of 15 or more are
// halved.
TEST(DrawShadow, SquashedShearedAndHalved) {
  // Mask row 27: alpha 31, 31, 14; row 24: 15, 0, 0; all else 0.
  std::vector<uint8_t> alpha(3 * 30, 0);
  alpha[27 * 3 + 0] = 31;
  alpha[27 * 3 + 1] = 31;
  alpha[27 * 3 + 2] = 14;
  alpha[24 * 3 + 0] = 15;
  MemoryFrame frame(3, 30, std::vector<uint16_t>(90, 0x1111), alpha);
  struct Case {
    const char* what;
    bool b565;
    int x, y;
    Pixels expected;
  };
  const Case cases[] = {
      {"565", true, 100, 100, {P(101, 128, 0x7BEF), P(100, 129, 0x7BEF), P(101, 129, 0x7BEF)}},
      {"555", false, 100, 100, {P(101, 128, 0x3DEF), P(100, 129, 0x3DEF), P(101, 129, 0x3DEF)}},
      // Column 0 of row 129 falls at x -1 and is cut; row 128 starts at x 0.
      {"left edge", true, -1, 100, {P(0, 128, 0x7BEF), P(0, 129, 0x7BEF)}},
      // The band runs from row 4 (mask row 27) up to row 0 (mask row 15); rows above 0 are cut.
      {"top edge", true, 50, -25, {P(51, 3, 0x7BEF), P(50, 4, 0x7BEF), P(51, 4, 0x7BEF)}},
  };
  for (const Case& c : cases) {
    Layout layout(c.b565);
    const uint16_t fill = c.b565 ? 0xFFFF : 0x7FFF;
    GuardedBuffer buf(800, 600, fill);
    fnDrawShadow(&frame.view, buf.data(), c.x, c.y, 800, 600);
    EXPECT_EQ(buf.Changed(fill), c.expected) << c.what;
    EXPECT_TRUE(buf.GuardsIntact()) << c.what;
  }
}

// An opaque 3 x 30 frame at (100, 95) over a 104 x 120 buffer: the band rows 115..124 are cut at
// row 119 (the buffer's last); row 119 covers x 100..102, each row above one column further right,
// cut at column 103.
TEST(DrawShadow, CutToTheGivenBufferOnAllSides) {
  Layout layout(true);
  MemoryFrame frame(3, 30, std::vector<uint16_t>(90, 0x1111), std::vector<uint8_t>(90, 31));
  GuardedBuffer buf(104, 120, 0xFFFF);
  fnDrawShadow(&frame.view, buf.data(), 100, 95, 104, 120);
  const Pixels want = {P(103, 116, 0x7BEF), P(102, 117, 0x7BEF), P(103, 117, 0x7BEF),
                       P(101, 118, 0x7BEF), P(102, 118, 0x7BEF), P(103, 118, 0x7BEF),
                       P(100, 119, 0x7BEF), P(101, 119, 0x7BEF), P(102, 119, 0x7BEF)};
  EXPECT_EQ(buf.Changed(0xFFFF), want);
  EXPECT_TRUE(buf.GuardsIntact());

  // Negative scale values draw nothing.
  GuardedBuffer other(104, 120, 0xFFFF);
  fnDrawShadowScaled(&frame.view, other.data(), 100, 95, -1, 100, 104, 120);
  fnDrawShadowScaled(&frame.view, other.data(), 100, 95, 100, -1, 104, 120);
  EXPECT_TRUE(other.Changed(0xFFFF).empty());
  fnDrawShadowScaled(&frame.view, other.data(), 100, 95, 0, 0, 104, 120);
  EXPECT_EQ(other.Changed(0xFFFF), want);
}

// Glyph cells: pixels outside the 800 x 600 screen skipped; keyed forms skip 0; the stretch of
// 2 x 2 to 4 x 4 repeats each pixel in a 2 x 2 block.
TEST(GlyphBlits, CutKeyedAndStretched) {
  const std::vector<uint16_t> cell = {1, 0, 3, 4};
  {
    GuardedBuffer buf(800, 600, 9);
    fnBlitGlyph(799, 599, 2, 2, cell.data(), buf.data());
    EXPECT_EQ(buf.Changed(9), (Pixels{P(799, 599, 1)}));
    fnBlitGlyph(-1, -1, 2, 2, cell.data(), buf.data());
    EXPECT_EQ(buf.Changed(9), (Pixels{P(0, 0, 4), P(799, 599, 1)}));
    EXPECT_TRUE(buf.GuardsIntact());
  }
  {
    GuardedBuffer buf(800, 600, 9);
    fnBlitGlyph(10, 10, 2, 2, cell.data(), buf.data());
    fnBlitGlyphKeyed(20, 10, 2, 2, cell.data(), buf.data());
    EXPECT_EQ(buf.Changed(9), (Pixels{P(10, 10, 1), P(11, 10, 0), P(20, 10, 1), P(10, 11, 3), P(11, 11, 4),
                                      P(20, 11, 3), P(21, 11, 4)}));
  }
  {
    GuardedBuffer buf(6, 5, 9);
    fnStretchGlyph(1, 1, 2, 2, cell.data(), 4, 4, buf.data(), 6, 5);
    EXPECT_EQ(buf.Changed(9),
              (Pixels{P(1, 1, 1), P(2, 1, 1), P(3, 1, 0), P(4, 1, 0), P(1, 2, 1), P(2, 2, 1), P(3, 2, 0), P(4, 2, 0),
                      P(1, 3, 3), P(2, 3, 3), P(3, 3, 4), P(4, 3, 4), P(1, 4, 3), P(2, 4, 3), P(3, 4, 4), P(4, 4, 4)}));
    EXPECT_TRUE(buf.GuardsIntact());
  }
  {
    // Keyed, and cut to the given size: rows 3 and 4 of the stretch at y 2 fall off a 5-row buffer.
    GuardedBuffer buf(6, 5, 9);
    fnStretchGlyphKeyed(3, 2, 2, 2, cell.data(), 4, 4, buf.data(), 6, 5);
    EXPECT_EQ(buf.Changed(9),
              (Pixels{P(3, 2, 1), P(4, 2, 1), P(3, 3, 1), P(4, 3, 1), P(3, 4, 3), P(4, 4, 3), P(5, 4, 4)}));
    EXPECT_TRUE(buf.GuardsIntact());
  }
}

}  // namespace

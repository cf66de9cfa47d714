// The row-at-a-time glyph painter against the painting rule applied pixel by pixel in raster
// order (each inked pixel, then its shadow; each empty one filled when opaque; ghost ink darkens
// what lies there), on random masks of every size, with every combination of zoom, shadow, ghost
// and background, at positions across the buffer's edges.
#include "engine/text/glyph_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/raster/pixel_ops.h"
#include "engine/raster/raster.h"
#include "tests/engine/text/text_test_support.h"

namespace {

using text_test::Picture;

void PaintByRule(int32_t x, int32_t y, const GlyphMask& m, uint16_t ink, uint16_t back, bool opaque, bool zoom,
                 bool shadow, bool ghost, uint16_t* buf) {
  auto inkAt = [&](int32_t px, int32_t py) {
    if (ghost) {
      fnDarkenPixel(px, py, buf);
    } else {
      fnPutPixel(px, py, ink, buf);
    }
  };
  const int z = zoom ? 2 : 1;
  for (int32_t r = 0; r < m.nHeight; ++r) {
    for (int32_t c = 0; c < m.nWidth; ++c) {
      const int32_t px = x + z * c;
      const int32_t py = y + z * r;
      const bool inked = m.aPixels[r * m.nWidth + c] != 0;
      for (int d = 0; d < z * z; ++d) {
        if (inked) {
          inkAt(px + d % z, py + d / z);
        } else if (opaque) {
          fnPutPixel(px + d % z, py + d / z, back, buf);
        }
      }
      if (!inked || !shadow) continue;
      if (!zoom) {
        fnPutPixel(px + 1, py + 1, 0, buf);
      } else {
        for (const auto& [dx, dy] : {std::pair{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}})
          fnPutPixel(px + dx, py + dy, 0, buf);
      }
    }
  }
}

class GlyphRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { world_.LoadTestFonts(); }
  text_test::TextWorld world_;
};

TEST_F(GlyphRowsTest, RowPainterGivesThePixelsOfThePixelRule) {
  std::mt19937 rng(23);
  const uint16_t ink = 0xF81F;
  fnSetTextColor(2, ink);
  const PaletteEntry& e = gTextBgPalette[3];
  const uint16_t back = fnMakePixel(e.r, e.g, e.b);
  // A buffer of varied pixels, so that ghost ink and shadows show what they darken or cover.
  std::vector<uint16_t> paper(kScreenPixels);
  for (size_t i = 0; i < paper.size(); ++i) paper[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  for (int trial = 0; trial < 160; ++trial) {
    GlyphMask m{};
    m.nWidth = static_cast<uint16_t>(1 + rng() % 24);
    m.nHeight = static_cast<uint16_t>(1 + rng() % 24);
    const uint32_t density = rng() % 4;  // empty-ish to full
    for (int i = 0; i < m.nWidth * m.nHeight; ++i) m.aPixels[i] = rng() % 4 < density ? 255 : 0;
    const int32_t x = trial % 3 == 0 ? static_cast<int32_t>(rng() % 100) - 60 : static_cast<int32_t>(rng() % 120) + 690;
    const int32_t y = trial % 2 == 0 ? static_cast<int32_t>(rng() % 100) - 60 : static_cast<int32_t>(rng() % 120) + 490;
    const bool zoom = rng() & 1;
    const bool shadow = rng() & 1;
    const bool ghost = rng() & 1;
    const bool opaque = rng() & 1;
    const int32_t bgMode = opaque ? 3 * 256 : 1;
    Picture want;
    want.px = paper;
    Picture got;
    got.px = paper;
    PaintByRule(x, y, m, ink, back, opaque, zoom, shadow, ghost, want.data());
    gTextAttr.bGhost = ghost;
    fnPaintGlyph16(x, y, &m, 2, bgMode, zoom, shadow, got.data());
    gTextAttr.bGhost = 0;
    ASSERT_TRUE(want.px == got.px) << "trial " << trial << " at " << x << "," << y << " size " << m.nWidth << "x"
                                   << m.nHeight << " zoom " << zoom << " shadow " << shadow << " ghost " << ghost
                                   << " opaque " << opaque;
  }
}

TEST_F(GlyphRowsTest, RowsOfTheFontsBitsAndBackToAMask) {
  // A 16-pixel double-byte glyph: the leftmost pixel is the highest bit of the row's first byte.
  uint8_t glyph[32] = {};
  glyph[0] = 0x80;   // row 0, column 0
  glyph[3] = 0x01;   // row 1, column 15
  glyph[31] = 0x81;  // row 15, columns 8 and 15
  GlyphRows rows;
  fnGlyphRowsFromFont(glyph, kChine16Layout, 16, &rows);
  EXPECT_EQ(rows.nWidth, 16);
  EXPECT_EQ(rows.nHeight, 16);
  EXPECT_EQ(rows.aRows[0], 1u);
  EXPECT_EQ(rows.aRows[1], 1u << 15);
  EXPECT_EQ(rows.aRows[15], (1u << 8) | (1u << 15));
  GlyphMask mask;
  fnGlyphRowsToMask(rows, &mask);
  EXPECT_EQ(mask.aPixels[0], 255);
  EXPECT_EQ(mask.aPixels[1], 0);
  EXPECT_EQ(mask.aPixels[16 + 15], 255);
  EXPECT_EQ(mask.aPixels[15 * 16 + 8], 255);
  GlyphRows back;
  ASSERT_TRUE(fnGlyphRowsFromMask(&mask, &back));
  for (int r = 0; r < 16; ++r) EXPECT_EQ(back.aRows[r], rows.aRows[r]) << r;
  // A single-byte 16-pixel glyph has 15 stored rows and an empty 16th.
  uint8_t single[15];
  std::fill(single, single + 15, 0xFF);
  fnGlyphRowsFromFont(single, kAsc15Layout, 16, &rows);
  EXPECT_EQ(rows.nHeight, 16);
  EXPECT_EQ(rows.aRows[14], 0xFFu);
  EXPECT_EQ(rows.aRows[15], 0u);
}

}  // namespace

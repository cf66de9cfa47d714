// Pixel arithmetic and row blends in both screen layouts.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/common/blend_row.h"
#include "engine/raster/pixel_ops.h"
#include "tests/engine/raster/pixel_layout.h"

using namespace test_pixels;

class PixelMath : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseLayout(is555()); }
  void TearDown() override { UseLayout(false); }
  bool is555() const { return GetParam(); }
  // A 0..63 channel as the layout keeps it (5-bit channels lose their lowest bit).
  int Keep(int c, bool fiveBits) const { return fiveBits ? c & ~1 : c; }
};

INSTANTIATE_TEST_SUITE_P(Layouts, PixelMath, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rgb555" : "Rgb565"; });

TEST_P(PixelMath, MakePixelPlacesEachChannel) {
  struct Case {
    int r, g, b;
    uint16_t p565, p555;
  };
  const Case cases[] = {
      {63, 63, 63, 0xFFFF, 0x7FFF}, {63, 0, 0, 0xF800, 0x7C00},  {0, 63, 0, 0x07E0, 0x03E0},
      {0, 0, 63, 0x001F, 0x001F},   {8, 22, 44, 0x22D6, 0x1176}, {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fnMakePixel(c.r, c.g, c.b), is555() ? c.p555 : c.p565) << c.r << "," << c.g << "," << c.b;
  }
}

TEST_P(PixelMath, SplitIsTheInverseOfMake) {
  for (int r = 0; r < 64; r += 3) {
    for (int g = 0; g < 64; g += 5) {
      for (int b = 0; b < 64; b += 7) {
        int sr, sg, sb;
        fnSplitPixel(fnMakePixel(r, g, b), &sr, &sg, &sb);
        EXPECT_EQ(sr, Keep(r, true));
        EXPECT_EQ(sg, Keep(g, is555()));
        EXPECT_EQ(sb, Keep(b, true));
      }
    }
  }
}

TEST_P(PixelMath, PaletteFieldsOrTogetherToThePixel) {
  std::vector<uint8_t> pal(768);
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<uint8_t>((i * 37) % 64);
  std::vector<uint16_t> out(768);
  fnPaletteToPixels(pal.data(), out.data());
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(out[3 * i] | out[3 * i + 1] | out[3 * i + 2], fnMakePixel(pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]));
    EXPECT_EQ(out[3 * i] & ~PixelFormatData.nRedMask, 0);
    EXPECT_EQ(out[3 * i + 1] & ~PixelFormatData.nGreenMask, 0);
    EXPECT_EQ(out[3 * i + 2] & ~PixelFormatData.nBlueMask, 0);
  }
}

TEST_P(PixelMath, TintRules) {
  const uint16_t black = fnMakePixel(0, 0, 0);
  for (int v = 0; v < 64; v += 9) {
    const uint16_t p = fnMakePixel(v, 63 - v, v / 2);
    int pr, pg, pb;
    fnSplitPixel(p, &pr, &pg, &pb);
    // Level 0 with black leaves the pixel; -30 with black keeps 33/63 of each channel.
    EXPECT_EQ(fnTintPixel(black, p, 0), p);
    EXPECT_EQ(fnTintPixel(black, p, -30), fnMakePixel(pr * 33 / 63, pg * 33 / 63, pb * 33 / 63));
    // Level 30 with white: the colour (62 in a 5-bit channel, 63 in a 6-bit one) lowered by 30,
    // screened over the pixel.
    const uint16_t white = fnMakePixel(63, 63, 63);
    const int wg = is555() ? 62 : 63;
    auto screen = [](int c, int q) { return c + q * (63 - c) / 63; };
    EXPECT_EQ(fnTintPixel(white, p, 30), fnMakePixel(screen(32, pr), screen(wg - 30, pg), screen(32, pb)));
    // A colour channel at or below the level drops to 0 before the screen.
    const uint16_t dim = fnMakePixel(20, 20, 20);
    EXPECT_EQ(fnTintPixel(dim, p, 30), fnMakePixel(pr, pg, pb));
    // Below 0, the raised colour is capped at 63: the pixel's share vanishes.
    const uint16_t grey = fnMakePixel(40, 40, 40);
    EXPECT_EQ(fnTintPixel(grey, p, -30), fnMakePixel(40, 40, 40));
  }
}

TEST_P(PixelMath, TintAtAndDarkenStayInsideTheBuffer) {
  GuardedScreen s(fnMakePixel(62, 62, 62));
  const uint16_t before = s.at(5, 5);
  fnDarkenPixel(5, 5, s.buf());
  EXPECT_EQ(s.at(5, 5), fnMakePixel(62 * 33 / 63, 62 * 33 / 63, 62 * 33 / 63));
  for (auto [x, y] : {std::pair{-1, 0}, {800, 0}, {0, -1}, {0, 600}, {-5000, -5000}}) {
    fnDarkenPixel(x, y, s.buf());
    fnTintPixelAt(x, y, 0, s.buf(), 10);
  }
  EXPECT_TRUE(s.GuardsIntact());
  EXPECT_EQ(s.CountNot(before), 1);
}

// A run (one row) tinted at once is the tint of each of its pixels: every pixel value, for colours and
// levels of both signs and both ends (the lookup by channel must give the per-pixel rule exactly).
TEST_P(PixelMath, ATintedRunIsEachPixelTinted) {
  std::vector<uint16_t> every(65536);
  for (size_t i = 0; i < every.size(); ++i) every[i] = static_cast<uint16_t>(i);
  const uint16_t colours[] = {fnMakePixel(0, 0, 0), fnMakePixel(63, 63, 63), fnMakePixel(40, 12, 57),
                              fnMakePixel(5, 60, 31)};
  for (uint16_t colour : colours) {
    for (int32_t level : {-63, -30, -1, 0, 1, 12, 30, 63, 70}) {
      std::vector<uint16_t> run = every;
      fnTintRows(run.data(), static_cast<int32_t>(run.size()), 1, static_cast<int32_t>(run.size()), colour, level);
      int wrong = 0;
      for (size_t i = 0; i < every.size(); ++i) wrong += run[i] != fnTintPixel(colour, every[i], level);
      EXPECT_EQ(wrong, 0) << "colour " << colour << " level " << level;
    }
  }
  // A short run, and none.
  uint16_t few[3] = {0x1234, 0xFFFF, 0};
  const uint16_t want[3] = {fnTintPixel(colours[2], 0x1234, 30), fnTintPixel(colours[2], 0xFFFF, 30),
                            fnTintPixel(colours[2], 0, 30)};
  fnTintRows(few, 3, 1, 3, colours[2], 30);
  fnTintRows(few, 0, 1, 0, colours[2], 30);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(few[i], want[i]) << i;
}

// A block of rows tinted at once: each pixel of the block is the tint of what it held, every
// pixel beside it (left, right, above, below, between the rows) is left as it was; blocks wide and
// narrow, of one row and of many, and large ones (tinted through a table of every pixel value)
// one after another with the same tint and with another.
TEST_P(PixelMath, ATintedBlockIsEachPixelTintedAndNothingBeside) {
  constexpr int32_t kStride = 800, kRows = 60;
  std::vector<uint16_t> before(static_cast<size_t>(kStride) * kRows);
  for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint16_t>(i * 40503u + 17u);
  struct Case {
    int32_t x, y, width, rows, level;
  };
  const Case cases[] = {{5, 3, 300, 30, -30},  {0, 0, 800, 60, 30},   {10, 5, 780, 50, 30},
                        {0, 10, 700, 50, -30}, {790, 10, 10, 25, 12}, {100, 20, 3, 22, -63},
                        {7, 39, 640, 1, 20},   {9, 9, 20, 2, 30},     {0, 0, 800, 60, -1}};
  const uint16_t colour = fnMakePixel(40, 12, 57);
  for (const Case& c : cases) {
    std::vector<uint16_t> block = before;
    fnTintRows(&block[static_cast<size_t>(c.y) * kStride + c.x], c.width, c.rows, kStride, colour, c.level);
    int wrong = 0, touched = 0;
    for (int32_t y = 0; y < kRows; ++y) {
      for (int32_t x = 0; x < kStride; ++x) {
        const size_t i = static_cast<size_t>(y) * kStride + x;
        const bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.rows;
        wrong += block[i] != (inside ? fnTintPixel(colour, before[i], c.level) : before[i]);
        touched += block[i] != before[i];
      }
    }
    EXPECT_EQ(wrong, 0) << c.x << "," << c.y << " " << c.width << "x" << c.rows;
    EXPECT_GT(touched, 0) << c.x << "," << c.y << " " << c.width << "x" << c.rows;
  }
}

TEST_P(PixelMath, WeightedBlendEnds) {
  const uint16_t a = fnMakePixel(63, 10, 40);
  const uint16_t b = fnMakePixel(2, 50, 8);
  EXPECT_EQ(fnBlendPixel(a, b, 32), a);
  EXPECT_EQ(fnBlendPixel(a, b, 0), b);
  // Half of full red over black: 31 x 16 >> 5 = 15.
  const uint16_t red = fnMakePixel(63, 0, 0);
  const Channels half = Split(fnBlendPixel(red, 0, 16), is555());
  EXPECT_EQ(half.r, 15);
  EXPECT_EQ(half.g, 0);
  EXPECT_EQ(half.b, 0);
}

// The row blend by its rule, channel by channel.
uint16_t BlendByRule(uint16_t d, uint16_t s, uint32_t alpha, bool is555) {
  if (alpha == 31) return s;
  if (alpha == 0) return d;
  Channels cd = Split(d, is555), cs = Split(s, is555);
  auto mix = [&](int x, int y) { return static_cast<int>((x * (31 - alpha) + y * alpha) >> 5); };
  return Join({mix(cd.r, cs.r), mix(cd.g, cs.g), mix(cd.b, cs.b)}, is555);
}

TEST_P(PixelMath, RowBlendFollowsItsRuleAtEveryAlpha) {
  const BlendRowFunc blend = is555() ? fnBlendRow555 : fnBlendRow565;
  EXPECT_EQ(lpfnBlendRow, blend);
  const uint16_t valid = is555() ? 0x7FFF : 0xFFFF;
  std::mt19937 rng(7);
  for (int n : {0, 1, 2, 7, 64}) {
    for (uint32_t alpha = 0; alpha <= 31; ++alpha) {
      std::vector<uint16_t> d(n + 1), s(n + 1);
      for (int i = 0; i <= n; ++i) {
        d[i] = static_cast<uint16_t>(rng() & valid);
        s[i] = static_cast<uint16_t>(rng() & valid);
      }
      std::vector<uint16_t> out = d;
      lpfnBlendRow(out.data(), s.data(), alpha, n);
      for (int i = 0; i < n; ++i) ASSERT_EQ(out[i], BlendByRule(d[i], s[i], alpha, is555())) << n << " " << alpha;
      ASSERT_EQ(out[n], d[n]) << "the pixel after the row is left";
    }
  }
}

TEST_P(PixelMath, RowBlendAtSixteen) {
  // Alpha 16: each channel is (d x 15 + s x 16) >> 5.
  const uint16_t d = Join({20, 20, 20}, is555());
  const uint16_t s = Join({31, 0, 10}, is555());
  uint16_t out = d;
  lpfnBlendRow(&out, &s, 16, 1);
  const Channels c = Split(out, is555());
  EXPECT_EQ(c.r, (20 * 15 + 31 * 16) >> 5);
  EXPECT_EQ(c.g, (20 * 15 + 0 * 16) >> 5);
  EXPECT_EQ(c.b, (20 * 15 + 10 * 16) >> 5);
}

// Rectangles, lines, line clipping, the elliptical ring and the point-in-polygon test.
#include "engine/raster/raster.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "tests/engine/raster/pixel_layout.h"

using namespace test_pixels;

namespace {

constexpr uint16_t kInk = 0x1234;

class Raster : public ::testing::Test {
 protected:
  void SetUp() override { UseLayout(false); }
  GuardedScreen s;
};

// The pixels set inside a rectangle and outside it.
struct Count {
  int inside = 0;
  int outside = 0;
};
Count CountInk(GuardedScreen& s, int x0, int y0, int x1, int y1) {
  Count c;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (s.at(x, y) != kInk) continue;
      (x >= x0 && x < x1 && y >= y0 && y < y1 ? c.inside : c.outside)++;
    }
  }
  return c;
}

}  // namespace

TEST_F(Raster, FillRectIsCutAtEveryEdge) {
  // {x0, y0, x1, y1} and the part of it inside the buffer.
  const std::tuple<int, int, int, int, int, int, int, int> cases[] = {
      {10, 10, 20, 15, 10, 10, 20, 15}, {-5, 10, 4, 12, 0, 10, 4, 12},        {795, 10, 810, 12, 795, 10, 800, 12},
      {10, -3, 12, 2, 10, 0, 12, 2},    {10, 598, 12, 700, 10, 598, 12, 600}, {-100, -100, 900, 700, 0, 0, 800, 600},
      {900, 10, 950, 20, 0, 0, 0, 0},   {10, 20, 5, 30, 0, 0, 0, 0},          {10, 20, 15, 20, 0, 0, 0, 0},
  };
  for (auto [x0, y0, x1, y1, ex0, ey0, ex1, ey1] : cases) {
    GuardedScreen g;
    fnFillRect(x0, y0, x1, y1, kInk, g.buf());
    Count c = CountInk(g, ex0, ey0, ex1, ey1);
    EXPECT_EQ(c.inside, (ex1 - ex0) * (ey1 - ey0)) << x0 << "," << y0 << "," << x1 << "," << y1;
    EXPECT_EQ(c.outside, 0);
    EXPECT_TRUE(g.GuardsIntact());
  }
}

TEST_F(Raster, RectOutlineIsCutToTheBuffer) {
  fnDrawRectClipped(-5, -5, 900, 700, kInk, s.buf());
  for (int x = 0; x < 800; ++x) EXPECT_TRUE(s.at(x, 0) == kInk && s.at(x, 599) == kInk) << x;
  for (int y = 0; y < 600; ++y) EXPECT_TRUE(s.at(0, y) == kInk && s.at(799, y) == kInk) << y;
  EXPECT_EQ(CountInk(s, 0, 0, 800, 600).inside, 2 * 800 + 2 * 598);
  GuardedScreen g;
  fnDrawRectClipped(10, 20, 13, 22, kInk, g.buf());
  EXPECT_EQ(CountInk(g, 10, 20, 14, 23).inside, 4 + 4 + 1 + 1);
  EXPECT_EQ(g.at(11, 21), 0);
  fnDrawRectClipped(810, 5, 900, 9, kInk, g.buf());
  fnDrawRectClipped(-50, 5, -2, 9, kInk, g.buf());
  EXPECT_EQ(CountInk(g, 0, 0, 800, 600).inside, 10);
  EXPECT_TRUE(g.GuardsIntact());
}

TEST_F(Raster, HorizontalAndVerticalLines) {
  // A line reaching column 799 ends at column 798.
  fnDrawHVLine(790, 0, 20, 0, kInk, s.buf());
  EXPECT_EQ(CountInk(s, 790, 0, 799, 1).inside, 9);
  EXPECT_EQ(CountInk(s, 790, 0, 799, 1).outside, 0);
  struct Case {
    int x, y, len, vertical;
    int ex0, ey0, ex1, ey1;  // the pixels expected, as a rectangle
  };
  const Case cases[] = {
      {-5, 3, 10, 0, 0, 3, 5, 4},  {10, 3, 0, 0, 0, 0, 0, 0},   {10, 3, -4, 0, 0, 0, 0, 0},
      {10, -1, 5, 0, 0, 0, 0, 0},  {10, 600, 5, 0, 0, 0, 0, 0}, {5, 595, 10, 1, 5, 595, 6, 600},
      {5, -3, 5, 1, 5, 0, 6, 2},   {800, 5, 5, 1, 0, 0, 0, 0},  {-1, 5, 5, 1, 0, 0, 0, 0},
      {5, 10, 3, 1, 5, 10, 6, 13}, {799, 4, 3, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    GuardedScreen g;
    fnDrawHVLine(c.x, c.y, c.len, c.vertical, kInk, g.buf());
    Count n = CountInk(g, c.ex0, c.ey0, c.ex1, c.ey1);
    EXPECT_EQ(n.inside, (c.ex1 - c.ex0) * (c.ey1 - c.ey0)) << c.x << "," << c.y << "," << c.len << "," << c.vertical;
    EXPECT_EQ(n.outside, 0);
    EXPECT_TRUE(g.GuardsIntact());
  }
}

TEST_F(Raster, PixelsAndTintedRectanglesKeepToTheBuffer) {
  fnPutPixel(3, 4, kInk, s.buf());
  for (auto [x, y] : {std::pair{-1, 0}, {800, 0}, {0, -1}, {0, 600}}) fnPutPixel(x, y, kInk, s.buf());
  EXPECT_EQ(CountInk(s, 3, 4, 4, 5).inside, 1);
  EXPECT_EQ(CountInk(s, 3, 4, 4, 5).outside, 0);
  GuardedScreen g(fnMakePixel(40, 40, 40));
  fnDarkenRect(-10, -10, 5, 5, g.buf());
  fnLightenRect(795, 595, 900, 900, fnMakePixel(63, 63, 63), g.buf());
  EXPECT_EQ(g.at(4, 4), fnMakePixel(40 * 33 / 63, 40 * 33 / 63, 40 * 33 / 63));
  // White is 62 in the 5-bit channels and 63 in the 6-bit green; lowered by 30, screened over 40.
  EXPECT_EQ(g.at(799, 599), fnMakePixel(32 + 40 * 31 / 63, 33 + 40 * 30 / 63, 32 + 40 * 31 / 63));
  EXPECT_EQ(g.CountNot(fnMakePixel(40, 40, 40)), 25 + 25);
  EXPECT_TRUE(g.GuardsIntact());
}

TEST(ClipLine, SegmentsAgainstTheTopLeftArea) {
  struct Case {
    int x0, y0, x1, y1;
    int result;
    int cx0, cy0, cx1, cy1;
  };
  // Expected ends worked out by the crossing rules (products first, truncating divisions).
  const Case cases[] = {
      {-10, 5, -3, 100, 0, 0, 0, 0, 0},         // wholly left
      {650, 5, 700, 100, 0, 0, 0, 0, 0},        // wholly right
      {5, -10, 100, -1, 0, 0, 0, 0, 0},         // wholly above
      {5, 480, 100, 900, 0, 0, 0, 0, 0},        // wholly below
      {10, 20, 300, 400, 1, 10, 20, 300, 400},  // inside, unchanged
      {-10, 10, 10, 10, 1, 0, 10, 10, 10},
      {-100, -100, 100, 100, 1, 0, 0, 100, 100},
      {320, -50, 320, 500, 1, 320, 0, 320, 479},
      {-7, 0, 3, 10, 1, 0, 7, 3, 10},
      {700, 240, 600, 240, 1, 639, 240, 600, 240},
      {-20, 500, 20, 460, 1, 1, 479, 20, 460},
      {-10, 5, 5, -10, 0, 0, 0, 0, 0},  // passes the corner outside
      {7, 7, 7, 7, 1, 7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    int a = -1, b = -1, d = -1, e = -1;
    EXPECT_EQ(fnClipLine(c.x0, c.y0, c.x1, c.y1, &a, &b, &d, &e), c.result) << c.x0 << "," << c.y0;
    if (c.result) {
      EXPECT_EQ(std::tie(a, b, d, e), std::tie(c.cx0, c.cy0, c.cx1, c.cy1)) << c.x0 << "," << c.y0;
    }
  }
}

TEST_F(Raster, ClippedLineStepsAlongItsLongerAxis) {
  fnDrawLineClipped(0, 0, 3, 9, kInk, s.buf());
  // n = 9: x = k x 3 / 9.
  for (int k = 0; k <= 9; ++k) EXPECT_EQ(s.at(k * 3 / 9, k), kInk) << k;
  EXPECT_EQ(CountInk(s, 0, 0, 800, 600).inside, 10);
  GuardedScreen g;
  fnDrawLineClipped(9, 3, 0, 0, kInk, g.buf());
  for (int k = 0; k <= 9; ++k) EXPECT_EQ(g.at(k, k * 3 / 9), kInk) << k;
  std::mt19937 rng(3);
  GuardedScreen r;
  for (int i = 0; i < 300; ++i) {
    auto v = [&] { return static_cast<int>(rng() % 3000) - 1200; };
    fnDrawLineClipped(v(), v(), v(), v(), kInk, r.buf());
  }
  EXPECT_EQ(CountInk(r, 0, 0, 640, 480).outside, 0);
  EXPECT_TRUE(r.GuardsIntact());
}

TEST_F(Raster, EllipseRingThresholdsSymmetryAndArea) {
  const int cx = 100, cy = 100, rx = 20, ry = 8;
  EXPECT_EQ(fnFillEllipseRing(cx, cy, rx, ry, s.buf(), 0, 0, 800, 600, kInk), 1);
  int set = 0;
  for (int y = cy - ry; y <= cy + ry; ++y) {
    for (int x = cx - rx; x <= cx + rx; ++x) {
      // A pixel of the ring is a mirror of a point of the top-left quarter inside the band.
      const int qx = x <= cx ? x : 2 * cx - x;
      const int qy = y <= cy ? y : 2 * cy - y;
      const long d = (qx - cx) * (qx - cx) * 1000000L / (rx * rx) + (qy - cy) * (qy - cy) * 1000000L / (ry * ry);
      EXPECT_EQ(s.at(x, y) == kInk, d >= 900001 && d <= 1099999) << x << "," << y << " d=" << d;
      set += s.at(x, y) == kInk;
    }
  }
  EXPECT_EQ(CountInk(s, cx - rx, cy - ry, cx + rx + 1, cy + ry + 1).outside, 0);
  EXPECT_GT(set, 40);
  EXPECT_EQ(s.at(cx + rx, cy), kInk);
  EXPECT_EQ(s.at(cx, cy - ry), kInk);
  // Wholly outside: nothing, result 0.
  GuardedScreen g;
  EXPECT_EQ(fnFillEllipseRing(-30, 100, 20, 8, g.buf(), 0, 0, 800, 600, kInk), 0);
  EXPECT_EQ(fnFillEllipseRing(100, 700, 20, 8, g.buf(), 0, 0, 800, 600, kInk), 0);
  EXPECT_EQ(fnFillEllipseRing(100, 100, 0, 8, g.buf(), 0, 0, 800, 600, kInk), 0);
  // The area is open: column 0 (= left) is never drawn.
  EXPECT_EQ(fnFillEllipseRing(0, 100, 20, 8, g.buf(), 0, 0, 800, 600, kInk), 1);
  for (int y = 0; y < 600; ++y) EXPECT_NE(g.at(0, y), kInk);
  EXPECT_EQ(g.at(20, 100), kInk);
  EXPECT_TRUE(g.GuardsIntact());
}

TEST(EllipseRing, BufferHoldsOnlyItsArea) {
  // A 50 x 40 buffer standing for the area 100..149 x 200..239.
  std::vector<uint16_t> area(50 * 40 + 50, 0);
  EXPECT_EQ(fnFillEllipseRing(120, 220, 10, 5, area.data(), 100, 200, 50, 40, kInk), 1);
  EXPECT_EQ(area[(220 - 200) * 50 + (130 - 100)], kInk);  // (cx + rx, cy)
  EXPECT_EQ(area[(215 - 200) * 50 + (120 - 100)], kInk);  // (cx, cy - ry)
  for (size_t i = 50 * 40; i < area.size(); ++i) EXPECT_EQ(area[i], 0);
}

TEST(PointInPolygon, ConvexPolygons) {
  const int32_t cw[] = {0, 0, 0, 30, 30, 0};
  const int32_t ccw[] = {0, 0, 30, 0, 0, 30};
  EXPECT_EQ(fnPointInConvexPolygon(10, 10, cw, 3), 1);
  EXPECT_EQ(fnPointInConvexPolygon(10, 10, ccw, 3), 1);
  EXPECT_EQ(fnPointInConvexPolygon(20, 20, ccw, 3), 0);  // beyond the long edge
  EXPECT_EQ(fnPointInConvexPolygon(-1, 5, ccw, 3), 0);
  EXPECT_EQ(fnPointInConvexPolygon(15, 0, ccw, 3), 1);   // on an edge
  EXPECT_EQ(fnPointInConvexPolygon(15, 15, ccw, 3), 1);  // on the long edge
  EXPECT_EQ(fnPointInConvexPolygon(99, 99, ccw, 1), 1);
  EXPECT_EQ(fnPointInConvexPolygon(99, 99, ccw, 0), 1);
  // On the line of the closing edge but beyond its ends: outside; on that edge: inside.
  EXPECT_EQ(fnPointInConvexPolygon(0, 60, ccw, 3), 0);
  EXPECT_EQ(fnPointInConvexPolygon(0, 15, ccw, 3), 1);
  const int32_t quad[] = {10, 10, 50, 10, 50, 40, 10, 40};
  EXPECT_EQ(fnPointInConvexPolygon(30, 25, quad, 4), 1);
  EXPECT_EQ(fnPointInConvexPolygon(51, 25, quad, 4), 0);
}

// The menu canvas: screen set-up, colours, clipped lines, images at their hot spot, and text in
// a style.
#include "menu/menu_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/shell/display.h"
#include "engine/text/text.h"
#include "menu_test_support.h"

namespace menu_test {
namespace {

// Checks a 16-bit drawing canvas by drawing into the shared gFrameBuffer and reading the pixels
// back. Shapes are judged by pixel counts, end points and filled rectangles, colours by the pixel
// value they turn into. MenuTest supplies the ready canvas, while the set-up tests make canvases
// of their own. A count speaks for one drawing, so the buffer is cleared or filled with a known
// pattern between drawings.
class MenuCanvasTest : public MenuTest {
 protected:
  // The pixels set in row y of the 800-wide frame buffer.
  std::vector<int32_t> RowPixels(int32_t y) const {
    std::vector<int32_t> xs;
    for (int32_t x = 0; x < kScreenWidth; ++x) {
      if (Pixel(x, y) != 0) xs.push_back(x);
    }
    return xs;
  }
  // Pixels of colour `c` inside columns x0..x1-1 of rows y0..y1-1.
  int CountIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) const {
    int n = 0;
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) n += Pixel(x, y) == c;
    }
    return n;
  }
};

TEST_F(MenuCanvasTest, SetScreenTakesOnlyKnownFormatsAndModes) {
  CMenuCanvas fresh;
  EXPECT_FALSE(fresh.Clear()) << "not set yet";
  struct Case {
    int32_t format, mode;
    bool withBuffer, ok;
  } cases[] = {
      {0, 0, true, true},  {1, 1, true, true},   {2, 0, true, false},
      {0, 2, true, false}, {-1, 0, true, false}, {1, 0, false, false},
  };
  // Each case gets a new canvas, so a refused set-up cannot lean on an earlier good one. A refused
  // canvas reports a size of 0 x 0, and its Clear and DrawLine return false.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << "/" << c.mode << "/" << c.withBuffer);
    CMenuCanvas one;
    EXPECT_EQ(one.SetScreen(c.format, c.mode, c.withBuffer ? gFrameBuffer : nullptr), c.ok);
    EXPECT_EQ(one.Clear(), c.ok);
    EXPECT_EQ(one.Width(), c.ok ? (c.mode == 0 ? 800 : 640) : 0);
    EXPECT_EQ(one.Height(), c.ok ? (c.mode == 0 ? 600 : 480) : 0);
    EXPECT_EQ(one.DrawLine(0, 0, 5, 5, canvas_colour::kWhite), c.ok) << "an unset canvas draws nothing";
  }
}

TEST_F(MenuCanvasTest, ClearFillsTheModesPixelsOnly) {
  // A non-zero pattern lets the cleared pixels be counted as zeros.
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0x5555});
  CMenuCanvas small;
  ASSERT_TRUE(small.SetScreen(canvas_format::kRgb565, canvas_mode::k640x480, gFrameBuffer));
  ASSERT_TRUE(small.Clear());
  EXPECT_EQ(std::count(gFrameBuffer, gFrameBuffer + kScreenPixels, 0), 640 * 480);
  // With rows packed 640 apart this is the first pixel past the smaller screen, so it must keep
  // the pattern.
  EXPECT_EQ(gFrameBuffer[640 * 480], 0x5555);
}

TEST_F(MenuCanvasTest, ColoursConvertToTheScreensLayout) {
  // Red 0x12 >> 3 is 2, green 0x34 >> 2 is 13 and blue 0x56 >> 3 is 10, so (2 << 11) | (13 << 5) |
  // 10 gives 0x11AA.
  EXPECT_EQ(canvas->ColorToPixel(0x123456), 0x11AA);
  CMenuCanvas rgb555;
  ASSERT_TRUE(rgb555.SetScreen(canvas_format::kRgb555, canvas_mode::k800x600, gFrameBuffer));
  // Green has five bits here: 0x34 >> 3 is 6, and (2 << 10) | (6 << 5) | 10 gives 0x08CA. Bit 15
  // stays clear, which is why white is 0x7FFF.
  EXPECT_EQ(rgb555.ColorToPixel(0x123456), 0x08CA);
  EXPECT_EQ(rgb555.ColorToPixel(0xFFFFFF), 0x7FFF);

  // The line colour indices (RGB565 pixels of the RGB888 colours).
  const struct {
    int32_t index;
    uint16_t pixel;
  } indices[] = {{0, 0x0000}, {1, 0xFFFF}, {2, 0xF800}, {3, 0x7BEF}, {4, 0x001F},
                 {5, 0x07E0}, {6, 0x07FF}, {7, 0xFFFF}, {-3, 0xFFFF}};
  // The fill differs from the pixels in the table, so index 0 is seen to draw black and not just
  // to leave the buffer alone.
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0x1111});
  // Indices outside 0 to 6, here 7 and -3, come out white. A line whose two ends are equal still
  // sets its one pixel.
  for (const auto& c : indices) {
    ASSERT_TRUE(canvas->DrawLine(10, 10, 10, 10, c.index));
    EXPECT_EQ(Pixel(10, 10), c.pixel) << "index " << c.index;
  }
}

TEST_F(MenuCanvasTest, LinesAreCutToTheBufferWithBothEndsDrawn) {
  ASSERT_TRUE(canvas->DrawLine(-10, 5, 900, 5, canvas_colour::kWhite));
  std::vector<int32_t> row = RowPixels(5);
  ASSERT_EQ(row.size(), 800u);
  EXPECT_EQ(row.front(), 0);
  EXPECT_EQ(row.back(), 799);
  EXPECT_EQ(CountNonZero(), 800);

  canvas->Clear();
  // Runs upwards from below the buffer to above it: the direction must not matter, and rows 0 to
  // 599 remain.
  ASSERT_TRUE(canvas->DrawLine(3, 700, 3, -50, canvas_colour::kWhite));
  EXPECT_EQ(CountNonZero(), 600);
  EXPECT_NE(Pixel(3, 599), 0);

  // A shallow and a steep diagonal: one pixel per step of the longer axis, ends included.
  canvas->Clear();
  ASSERT_TRUE(canvas->DrawLine(20, 20, 29, 23, canvas_colour::kWhite));
  EXPECT_EQ(CountNonZero(), 10);
  EXPECT_NE(Pixel(20, 20), 0);
  EXPECT_NE(Pixel(29, 23), 0);
  // Nine steps in x against three in y: each of the ten columns holds one pixel, so the line has
  // no gap and no doubled step.
  for (int32_t x = 20; x <= 29; ++x) EXPECT_EQ(CountIn(x, 0, x + 1, 600, 0xFFFF), 1) << x;
  canvas->Clear();
  ASSERT_TRUE(canvas->DrawLine(50, 60, 48, 40, canvas_colour::kWhite));
  // The longer axis goes from row 60 to row 40, 20 steps, which makes 21 pixels with both ends.
  EXPECT_EQ(CountNonZero(), 21);
  EXPECT_NE(Pixel(50, 60), 0);
  EXPECT_NE(Pixel(48, 40), 0);

  // Through the corner: the part inside is kept.
  canvas->Clear();
  ASSERT_TRUE(canvas->DrawLine(-10, -10, 10, 10, canvas_colour::kWhite));
  // Of the points (-10, -10) to (10, 10), those from 0 to 10 lie inside.
  EXPECT_EQ(CountNonZero(), 11);
  EXPECT_NE(Pixel(0, 0), 0);
  canvas->Clear();
  ASSERT_TRUE(canvas->DrawLine(790, 590, 2000, 1800, canvas_colour::kWhite));
  EXPECT_NE(Pixel(799, 599), 0);

  // Wholly outside: nothing.
  canvas->Clear();
  EXPECT_FALSE(canvas->DrawLine(-5, -5, -1, -9, canvas_colour::kWhite));
  EXPECT_FALSE(canvas->DrawLine(800, 0, 900, 599, canvas_colour::kWhite));
  // The span INT32_MAX - INT32_MIN does not fit in 32 bits, so clipping must cope with distances
  // wider than the coordinates themselves.
  EXPECT_FALSE(canvas->DrawLine(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MIN, canvas_colour::kWhite));
  EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(MenuCanvasTest, ImagesSitOnTheirHotSpot) {
  WriteAnimation("box.agf", 1, 4, 3, 1, 2);
  ASSERT_TRUE(canvas->DrawImage(100, 50, "box.agf"));
  EXPECT_EQ(CountNonZero(), 12);
  // The 4 x 3 picture has its hot spot at (1, 2), so drawing at (100, 50) puts its top left at
  // (99, 48).
  EXPECT_EQ(CountIn(99, 48, 103, 51, FrameColour(0)), 12);

  // Centred in a box: (w - width) / 2 and (h - height) / 2, truncated toward zero.
  struct Case {
    int32_t w, h;
    int32_t left, top;  // where the image's top left lands, for a box at (200, 100)
  } cases[] = {{20, 10, 200 + 8 - 1, 100 + 3 - 2}, {5, 4, 200 + 0 - 1, 100 + 0 - 2}, {1, 0, 200 - 1 - 1, 100 - 1 - 2}};
  // A box smaller than the picture gives negative offsets: for width 1, (1 - 4) / 2 is -1, where
  // rounding down would give -2. The hot spot is then taken off as in DrawImage.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    canvas->Clear();
    ASSERT_TRUE(canvas->DrawImageCentred(200, 100, c.w, c.h, "box.agf"));
    EXPECT_EQ(CountIn(c.left, c.top, c.left + 4, c.top + 3, FrameColour(0)), 12);
  }

  // Cut at the buffer's edges.
  canvas->Clear();
  ASSERT_TRUE(canvas->DrawImage(799, 599, "box.agf"));
  // The top left lands at (798, 597), which leaves columns 798 and 799 of rows 597 to 599.
  EXPECT_EQ(CountNonZero(), 3 * 2);
  // A picture that exists but lies far outside still returns true, unlike a line with nothing
  // inside. The extreme coordinates must also survive taking off the hot spot.
  ASSERT_TRUE(canvas->DrawImage(INT32_MIN, INT32_MAX, "box.agf"));

  EXPECT_FALSE(canvas->DrawImage(0, 0, ""));
  EXPECT_FALSE(canvas->DrawImage(0, 0, nullptr));
  EXPECT_FALSE(canvas->DrawImage(0, 0, "missing.agf"));
  EXPECT_FALSE(canvas->DrawImageCentred(0, 0, 9, 9, "missing.agf"));
}

TEST_F(MenuCanvasTest, TextIsDrawnInTheStyleAndTheRenderersColourIsGivenBack) {
  LoadFonts();
  struct Case {
    int32_t font, mode;
    int32_t cellW, cellH;
    bool drawn, opaque;
  } cases[] = {
      {0, 1, 8, 16, true, false},
      {1, 1, 16, 24, true, false},
      {0, 0, 8, 16, true, true},
      {2, 1, 16, 24, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "font " << c.font << " mode " << c.mode);
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0x1234});
    ASSERT_TRUE(canvas->SetTextStyle(c.font, c.mode, 0x00FF00, 0xFF0000));
    ASSERT_TRUE(canvas->DrawText("W", 300, 300));
    // The style's green is gone from the renderer's first colour after the call, so later text
    // does not inherit it.
    EXPECT_EQ(gTextAttr.aColors[0], 0xFFFF);
    const int cell = c.cellW * c.cellH;
    const int inked = CountIn(300, 300, 300 + c.cellW, 300 + c.cellH, 0x07E0);
    const int untouched = CountIn(300, 300, 300 + c.cellW, 300 + c.cellH, 0x1234);
    EXPECT_EQ(inked > 0, c.drawn);
    if (c.drawn) {
      // In a transparent cell each pixel that is not ink still holds 0x1234. An opaque cell paints
      // its background over some of them, so the equality must fail there.
      EXPECT_EQ(untouched == cell - inked, !c.opaque) << "a transparent cell keeps what was there";
    }
    // Pixels that kept the pattern are those outside the cell plus the untouched ones inside it. A
    // single stray pixel outside makes the count too small.
    EXPECT_EQ(std::count(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1234), kScreenPixels - cell + untouched)
        << "nothing outside the cell";
  }
  EXPECT_TRUE(canvas->DrawText(nullptr, 0, 0));
}

}  // namespace
}  // namespace menu_test

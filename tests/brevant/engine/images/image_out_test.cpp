// Frames drawn with a clip rectangle and with an added colour, and the layout conversions.
// Frames are built in memory; expected pixels come from the rules (opaque runs copy the image
// pixel, a run of alpha a gives (d x (31 - a) + s x a) >> 5 a channel).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/engine/images_out.h"
#include "brevant/engine/pixels.h"
#include "images_test_support.h"

namespace {

using test_images::DataFolder;
using test_images::GuardedBuffer;
using test_images::Layout;
using test_images::LogLines;
using test_images::MemoryFrame;
using test_images::P;
using Pixels = std::vector<std::string>;

// A 4 x 3 frame, pixel (x, y) = 0x100 + 16y + x: one opaque run of 6 (row 0 and two pixels of row
// 1: it goes on across the row end), a transparent run of 2, an opaque run of 4.
struct FourByThree {
  MemoryFrame frame{4, 3, Image(), {31, 31, 31, 31, 31, 31, 0, 0, 31, 31, 31, 31}};
  static std::vector<uint16_t> Image() {
    std::vector<uint16_t> p;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) p.push_back(static_cast<uint16_t>(0x100 + 16 * y + x));
    }
    return p;
  }
};

// The image pixels that land at (x0, y0) within columns cl..cr-1 and rows ct..cb-1 of the
// buffer, by the frame's mask (opaque but the two transparent pixels).
Pixels Expected(int x0, int y0, int cl, int ct, int cr, int cb) {
  Pixels out;
  for (int by = ct; by < cb; ++by) {
    for (int bx = cl; bx < cr; ++bx) {
      const int x = bx - x0;
      const int y = by - y0;
      if (x < 0 || x >= 4 || y < 0 || y >= 3 || (y == 1 && x >= 2)) continue;
      out.push_back(P(bx, by, static_cast<uint16_t>(0x100 + 16 * y + x)));
    }
  }
  return out;
}

TEST(ImageOut, ClipRectangleAndBuffer) {
  FourByThree f;
  struct Case {
    const char* what;
    int x, y, left, top, right, bottom;
    Pixels expected;
  };
  const Case cases[] = {
      {"the whole buffer", 10, 10, 0, 0, 20, 15, Expected(10, 10, 0, 0, 20, 15)},
      {"clip ending left of x", 10, 10, 0, 0, 10, 15, {}},
      {"clip ending above y", 10, 10, 0, 0, 20, 10, {}},
      // Right and bottom are excluded: columns 11, 12 of rows 10, 11.
      {"half-open clip", 10, 10, 11, 10, 13, 12, Expected(10, 10, 11, 10, 13, 12)},
      {"clip larger than the buffer", 18, 13, -100, -100, 10000, 10000, Expected(18, 13, 0, 0, 20, 15)},
      {"clip inside, frame over the corner", -2, -1, 1, 0, 20, 15, Expected(-2, -1, 1, 0, 20, 15)},
      {"starting beyond the buffer", 20, 0, 0, 0, 100, 100, {}},
      {"empty clip", 10, 10, 12, 11, 12, 13, {}},
  };
  for (const Case& c : cases) {
    Layout layout(true);
    GuardedBuffer buf(20, 15, 0);
    fnImageOut(&f.frame.view, buf.data(), c.x, c.y, c.left, c.top, c.right, c.bottom, 20, 15);
    EXPECT_EQ(buf.Changed(0), c.expected) << c.what;
    EXPECT_TRUE(buf.GuardsIntact()) << c.what;
  }
}

TEST(ImageOut, BlendsEachRunWithItsAlpha) {
  // White at alpha 16 over black: red (31 x 16) >> 5 = 15, green (63 x 16) >> 5 = 31, blue 15.
  MemoryFrame frame(2, 1, {0xFFFF, 0xFFFF}, {16, 31});
  Layout layout(true);
  GuardedBuffer buf(4, 2, 0);
  fnImageOut(&frame.view, buf.data(), 1, 1, 0, 0, 4, 2, 4, 2);
  EXPECT_EQ(buf.Changed(0), (Pixels{P(1, 1, 0x7BEF), P(2, 1, 0xFFFF)}));
  // 555: white 0x7FFF at alpha 16: every channel 15.
  MemoryFrame frame555(1, 1, {0x7FFF}, {16});
  Layout layout555(false);
  GuardedBuffer buf555(2, 2, 0);
  fnImageOut(&frame555.view, buf555.data(), 0, 0, 0, 0, 2, 2, 2, 2);
  EXPECT_EQ(buf555.Changed(0), (Pixels{P(0, 0, 0x3DEF)}));
  // The same through a clip rectangle smaller than the buffer.
  GuardedBuffer clipped555(2, 2, 0);
  fnImageOut(&frame555.view, clipped555.data(), 0, 0, 0, 0, 1, 1, 2, 2);
  EXPECT_EQ(clipped555.Changed(0), (Pixels{P(0, 0, 0x3DEF)}));
  Layout back565(true);
  GuardedBuffer clipped(4, 2, 0);
  fnImageOut(&frame.view, clipped.data(), 1, 1, 0, 0, 2, 2, 4, 2);
  EXPECT_EQ(clipped.Changed(0), (Pixels{P(1, 1, 0x7BEF)}));
}

TEST(ImageOut, FrameAtMinusTenFromItsEleventhColumn) {
  std::vector<uint16_t> pix;
  for (int i = 0; i < 16; ++i) pix.push_back(static_cast<uint16_t>(0x40 + i));
  MemoryFrame frame(16, 1, pix, std::vector<uint8_t>(16, 31));
  Layout layout(true);
  const Pixels want = {P(0, 0, 0x4A), P(1, 0, 0x4B), P(2, 0, 0x4C), P(3, 0, 0x4D), P(4, 0, 0x4E), P(5, 0, 0x4F)};
  GuardedBuffer a(8, 1, 0);
  fnImageOut(&frame.view, a.data(), -10, 0, -50, -50, 50, 50, 8, 1);
  EXPECT_EQ(a.Changed(0), want);
  GuardedBuffer b(8, 1, 0);
  fnImageOutAddColor(&frame.view, b.data(), -10, 0, 8, 1, 0, 0);
  EXPECT_EQ(b.Changed(0), want);
  EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
}

TEST(ImageOut, NullImageOrBufferIsLogged) {
  DataFolder folder;
  FourByThree f;
  GuardedBuffer buf(20, 15, 0);
  fnImageOut(nullptr, buf.data(), 0, 0, 0, 0, 20, 15, 20, 15);
  fnImageOut(&f.frame.view, nullptr, 0, 0, 0, 0, 20, 15, 20, 15);
  const std::string text =
      "Error \xCD\xBC\xCF\xF1\xCA\xE4\xB3\xF6\xBA\xAF\xCA\xFD\xB7\xA2\xCF\xD6\xBF\xD5\xB5\xC4\xCD\xBC\xCF\xF1\xD6"
      "\xB8\xD5\xEB(LPestImage)";
  EXPECT_EQ(LogLines(folder), (std::vector<std::string>{text, text}));
  EXPECT_TRUE(buf.Changed(0).empty());
}

// Alpha below 11 blends; 11 to 31 adds the colour channel by channel, saturated.
TEST(ImageOutAddColor, AddsSaturatedAboveAlphaTen) {
  struct Case {
    const char* what;
    int32_t layout;
    uint16_t image, colour;
    uint8_t alpha;
    uint16_t under, expected;
  };
  const Case cases[] = {
      // 0xF800 + 0x2945 (fnMakePixelRGB(40, 40, 40) on 565): red stays 0xF800, green 0x0140, blue 5.
      {"565 red saturates", 0, 0xF800, 0x2945, 31, 0x1234, 0xF945},
      {"565 green saturates", 0, 0x07E0, 0x2945, 20, 0, 0x2FE5},
      {"565 blue saturates", 0, 0x001F, 0x2945, 11, 0, 0x295F},
      {"565 alpha 11 adds", 0, 0x0000, 0x2945, 11, 0xFFFF, 0x2945},
      // White at alpha 10 over black: red (31 x 10) >> 5 = 9, green (63 x 10) >> 5 = 19, blue 9.
      {"alpha 10 blends", 0, 0xFFFF, 0x2945, 10, 0x0000, 0x4A69},
      {"alpha 0 leaves the buffer", 0, 0xFFFF, 0x2945, 0, 0x1234, 0x1234},
      // 555: 0x7C00 + 0x14A5 (fnMakePixelRGB(40, 40, 40) on 555): red 0x7C00, green 0xA0, blue 5.
      {"555 red saturates", 1, 0x7C00, 0x14A5, 31, 0, 0x7CA5},
      {"555 green saturates", 7, 0x03E0, 0x14A5, 31, 0, 0x17E5},
      // Bit 10 is green in 565 (0x400 + 0x400 saturates at 0x07E0) and red in 555 (0x0800).
      {"flag 0 is the 565 adder", 0, 0x0400, 0x0400, 31, 0, 0x07E0},
      {"flag 1 is the 555 adder", 1, 0x0400, 0x0400, 31, 0, 0x0800},
  };
  for (const Case& c : cases) {
    Layout layout(c.layout == 0);
    MemoryFrame frame(1, 1, {c.image}, {c.alpha});
    GuardedBuffer buf(3, 3, c.under);
    fnImageOutAddColor(&frame.view, buf.data(), 1, 1, 3, 3, c.colour, c.layout);
    EXPECT_EQ(buf.At(1, 1), c.expected) << c.what;
    EXPECT_EQ(buf.Changed(c.under).size(), c.expected == c.under ? 0u : 1u) << c.what;
  }
}

TEST(ImageOutAddColor, CutToTheBuffer) {
  FourByThree f;
  Layout layout(true);
  GuardedBuffer buf(20, 15, 0);
  fnImageOutAddColor(&f.frame.view, buf.data(), 18, -1, 20, 15, 0, 0);
  EXPECT_EQ(buf.Changed(0), Expected(18, -1, 0, 0, 20, 15));
  EXPECT_TRUE(buf.GuardsIntact());
}

TEST(LayoutConversion, InPlaceBothWays) {
  // 555 to 565: ((p AND 0xFFE0) x 2) OR (p AND 31).
  std::vector<uint16_t> p = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0421};
  fnConvert555To565(p.data(), static_cast<int32_t>(p.size()));
  EXPECT_EQ(p, (std::vector<uint16_t>{0xF800, 0x07C0, 0x001F, 0xFFDF, 0x0841}));
  // 565 to 555: ((p >> 1) AND 0x7FE0) OR (p AND 31).
  std::vector<uint16_t> q = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0020};
  fnConvert565To555(q.data(), static_cast<int32_t>(q.size()));
  EXPECT_EQ(q, (std::vector<uint16_t>{0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000}));
}

}  // namespace

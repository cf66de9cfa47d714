// Plain sprites, block grabs and copies, and the clipped rectangle copy.
#include "engine/raster/sprites.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/common/fills.h"
#include "tests/engine/raster/pixel_layout.h"

using namespace test_pixels;

namespace {

// A w x h sprite whose pixel (x, y) is 1 + x + 100 y, with every pixel (x + y) % 3 == 0 transparent
// when `holes` is set.
std::vector<uint16_t> MakeSprite(int w, int h, bool holes) {
  std::vector<uint16_t> words(2 + static_cast<size_t>(w) * h);
  words[0] = static_cast<uint16_t>(w);
  words[1] = static_cast<uint16_t>(h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      words[2 + y * w + x] = holes && (x + y) % 3 == 0 ? 0 : static_cast<uint16_t>(1 + x + 100 * y);
  }
  return words;
}
Sprite16* AsSprite(std::vector<uint16_t>& words) { return reinterpret_cast<Sprite16*>(words.data()); }

constexpr uint16_t kBack = 0x7777;

}  // namespace

TEST(Sprites, DrawnAndCutAtEveryEdge) {
  const int w = 12, h = 7;
  // Positions at each edge of the buffer and beyond.
  const std::pair<int, int> places[] = {{20, 30}, {-5, 30},   {795, 30}, {20, -3},  {20, 596},
                                        {-5, -3}, {795, 596}, {-20, 30}, {900, 30}, {20, 700}};
  for (bool keyed : {false, true}) {
    for (int drawer = 0; drawer < (keyed ? 2 : 1); ++drawer) {
      for (auto [px, py] : places) {
        auto words = MakeSprite(w, h, keyed);
        GuardedScreen s(kBack);
        if (!keyed) {
          fnDrawSpriteOpaque(px, py, AsSprite(words), s.buf());
        } else if (drawer == 0) {
          fnDrawSpriteKeyed(px, py, AsSprite(words), s.buf());
        } else {
          fnDrawSpriteKeyedClipped(px, py, AsSprite(words), s.buf());
        }
        EXPECT_TRUE(s.GuardsIntact());
        for (int y = 0; y < 600; ++y) {
          for (int x = 0; x < 800; ++x) {
            const int sx = x - px, sy = y - py;
            uint16_t want = kBack;
            if (sx >= 0 && sx < w && sy >= 0 && sy < h && words[2 + sy * w + sx] != 0) want = words[2 + sy * w + sx];
            ASSERT_EQ(s.at(x, y), want) << px << "," << py << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

TEST(Sprites, GrabBlockAndPutItBack) {
  GuardedScreen s;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) s.at(x, y) = static_cast<uint16_t>(x * 7 + y * 13 + 1);
  }
  std::vector<uint16_t> words(2 + 30 * 20, 0xEEEE);
  fnGrabBlock(100, 200, 30, 20, AsSprite(words), s.buf());
  EXPECT_EQ(AsSprite(words)->nWidth, 30);
  EXPECT_EQ(AsSprite(words)->nHeight, 20);
  EXPECT_EQ(words[2 + 5 * 30 + 4], s.at(104, 205));
  // Parts outside the buffer come out 0.
  fnGrabBlock(790, 590, 30, 20, AsSprite(words), s.buf());
  EXPECT_EQ(words[2], s.at(790, 590));
  EXPECT_EQ(words[2 + 10], 0);
  EXPECT_EQ(words[2 + 10 * 30], 0);
  // Nothing for a height below 1: the sprite keeps its size.
  fnGrabBlock(0, 0, 5, 0, AsSprite(words), s.buf());
  EXPECT_EQ(AsSprite(words)->nWidth, 30);
  // Back where it came from.
  fnGrabBlock(100, 200, 30, 20, AsSprite(words), s.buf());
  std::vector<uint16_t> saved(s.buf(), s.buf() + 800 * 600);
  fnFillRect(0, 0, 800, 600, 0, s.buf());
  fnDrawSpriteOpaque(100, 200, AsSprite(words), s.buf());
  EXPECT_EQ(s.at(129, 219), saved[219 * 800 + 129]);
  EXPECT_EQ(s.at(130, 219), 0);
}

TEST(Sprites, CopyBlockIsCut) {
  std::vector<uint16_t> px(10 * 4);
  for (int i = 0; i < 40; ++i) px[i] = static_cast<uint16_t>(i + 1);
  GuardedScreen s;
  fnCopyBlock(-3, 598, 10, 4, px.data(), s.buf());
  EXPECT_EQ(s.at(0, 598), 4);
  EXPECT_EQ(s.at(6, 599), 10 + 10);
  EXPECT_EQ(s.CountNot(0), 7 * 2);
  fnCopyBlock(5, 5, 10, 0, px.data(), s.buf());
  EXPECT_EQ(s.CountNot(0), 7 * 2);
  EXPECT_TRUE(s.GuardsIntact());
}

TEST(CopyRectClipped, OnlyThePartInsideBothBuffersKeepingItsPlace) {
  const int srcW = 40, srcH = 30, dstW = 25, dstH = 20;
  std::vector<uint16_t> src(srcW * srcH);
  for (int i = 0; i < srcW * srcH; ++i) src[i] = static_cast<uint16_t>(i + 1);
  struct Case {
    int sx, sy, dx, dy, w, h;
  };
  const Case cases[] = {
      {2, 3, 4, 5, 10, 8},    // wholly inside
      {2, 3, -4, 5, 10, 8},   // destination cut at the left
      {2, 3, 20, 5, 10, 8},   // at the right
      {2, 3, 4, -6, 10, 8},   // at the top
      {2, 3, 4, 15, 10, 8},   // at the bottom
      {-5, -2, 4, 5, 10, 8},  // source cut at the left and top
      {35, 25, 0, 0, 10, 8},  // source cut at the right and bottom
      {0, 0, -30, 0, 10, 8},  // nothing left
      {0, 0, 0, 0, 0, 8},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> dst(dstW * dstH + 16, 0);
    fnCopyRectClipped(srcW, srcH, dstW, dstH, src.data(), dst.data(), c.sx, c.sy, c.dx, c.dy, c.w, c.h);
    for (int y = 0; y < dstH; ++y) {
      for (int x = 0; x < dstW; ++x) {
        // The rectangle's own coordinates of this destination pixel, and its source pixel.
        const int rx = x - c.dx, ry = y - c.dy;
        const int sx = c.sx + rx, sy = c.sy + ry;
        const bool copied = rx >= 0 && rx < c.w && ry >= 0 && ry < c.h && sx >= 0 && sx < srcW && sy >= 0 && sy < srcH;
        ASSERT_EQ(dst[y * dstW + x], copied ? src[sy * srcW + sx] : 0)
            << c.sx << "," << c.sy << "," << c.dx << "," << c.dy << " at " << x << "," << y;
      }
    }
    for (int i = dstW * dstH; i < dstW * dstH + 16; ++i) EXPECT_EQ(dst[i], 0);
  }
}

// AGF animations written by the test writer and read back: blocks, chunks, wrap, seek, files,
// drawing with alpha at the buffer's edges, fading, the alpha mask, the hit test and RGB555.
#include <gtest/gtest.h>

#include <vector>

#include "engine/common/pixel_convert.h"
#include "engine/image/agf_file.h"
#include "engine/shell/app_shell.h"
#include "tests/engine/image/image_test_support.h"
#include "tests/engine/raster/pixel_layout.h"

using namespace image_writers;
using namespace test_images;
using namespace test_pixels;

namespace {

// Builds small AGF animations in memory or on disk, opens them through the engine and compares the
// decoded view, drawn buffer, mask or hit result with the source frames. Opening only prepares the
// record; a next-frame or seek call fills its view, which the drawing and hit-test calls then use.
// The pixel layout is shared state that decoding and drawing depend on, so it is set before a file
// is opened and put back to RGB565 after each fixture test. An animation opened from memory needs
// its bytes kept alive until it is closed.
class Agf : public ::testing::Test {
 protected:
  void SetUp() override { UseLayout(false); }
  void TearDown() override {
    // Some tests have closed the record already, so this relies on closing a closed record being
    // harmless.
    fnAgfClose(&anim);
    UseLayout(false);
  }
  // Takes the bytes into the fixture first, since callers often pass a temporary and the record
  // does not own a copy. Returns the frame count. A test that opens repeatedly closes the record
  // before calling this again, because the assignment replaces the bytes it reads.
  int32_t Open(const WrittenFile& file) {
    bytes = file.bytes;
    return fnAgfOpenMemory(bytes.data(), bytes.size(), &anim);
  }
  std::vector<uint8_t> bytes;
  AgfAnim anim;
};

}  // namespace

TEST_F(Agf, FramesComeBackAcrossBlocksAndShortChunks) {
  const auto frames = PatternFrames(20, 6, 5);
  // Twenty frames fill blocks of 8, 8 and 4. Chunk sizes 3, 5 and 12 do not divide a block evenly,
  // while 1 and 8 are the extremes that do.
  for (uint8_t k : {1, 3, 5, 8, 12}) {
    AgfOptions o;
    o.framesPerChunk = k;
    ASSERT_EQ(Open(WriteAgf(frames, o)), 20) << int(k);
    for (int i = 0; i < 20; ++i) {
      // The first call after opening shows frame 0, not frame 1.
      fnAgfNextFrame(&anim, 0);
      ASSERT_TRUE(ShowsFrame(anim.sView, frames[i])) << "k " << int(k) << " frame " << i;
    }
    // Past the last frame: without wrap the view keeps it, with wrap frame 0 comes again.
    fnAgfNextFrame(&anim, 0);
    EXPECT_TRUE(ShowsFrame(anim.sView, frames[19]));
    fnAgfNextFrame(&anim, 1);
    EXPECT_TRUE(ShowsFrame(anim.sView, frames[0]));
    fnAgfNextFrame(&anim, 1);
    EXPECT_TRUE(ShowsFrame(anim.sView, frames[1]));
    fnAgfClose(&anim);
  }
}

TEST_F(Agf, OpeningParsesTheHeaderAndDecodesNothing) {
  AgfOptions o;
  // A negative value checks that the hot spot is read as signed.
  o.hotX = -12;
  o.hotY = 34;
  // The image size differs from the 4 x 4 frames, so the getters must answer from the header and
  // not from a frame.
  o.imageWidth = 321;
  o.imageHeight = 123;
  // Uneven section sizes, 19 in total, move the data behind them; decoding frame 0 correctly at
  // the end shows that they were skipped.
  o.sectionSizes = {4, 0, 9, 0, 0, 1, 0, 0, 2, 3};
  const auto frames = PatternFrames(3, 4, 4);
  ASSERT_EQ(Open(WriteAgf(frames, o)), 3);
  EXPECT_EQ(fnAgfHotSpotX(&anim), -12);
  EXPECT_EQ(fnAgfHotSpotY(&anim), 34);
  EXPECT_EQ(fnAgfImageWidth(&anim), 321);
  EXPECT_EQ(fnAgfImageHeight(&anim), 123);
  EXPECT_TRUE(IsEmpty(anim.sView));
  EXPECT_EQ(anim.bMapped, 0);
  EXPECT_EQ(anim.bOwnsCopy, 0);
  fnAgfNextFrame(&anim, 0);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[0]));
}

TEST_F(Agf, SeekShowsTheFrameAndGoesOnFromIt) {
  const auto frames = PatternFrames(20, 5, 3);
  AgfOptions o;
  o.framesPerChunk = 3;
  ASSERT_EQ(Open(WriteAgf(frames, o)), 20);
  // With three frames a chunk, 13 is block 1, frame 5, the last of its chunk. The step to 14
  // therefore has to go on into the next chunk.
  fnAgfSeek(&anim, 13);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[13]));
  fnAgfNextFrame(&anim, 0);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[14]));
  fnAgfSeek(&anim, 20);  // F: nothing changes
  fnAgfSeek(&anim, -1);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[14]));
  // Getting 15 here shows that the refused seeks left the play position alone as well as the
  // picture.
  fnAgfNextFrame(&anim, 0);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[15]));
  // A seek backwards to the last frame of block 0, so the next step must enter block 1.
  fnAgfSeek(&anim, 7);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[7]));
  fnAgfNextFrame(&anim, 0);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[8]));
  fnAgfSeek(&anim, 0);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[0]));
  // Block 2, frame 3 is frame 2 * 8 + 3 = 19.
  fnAgfSeekBlock(&anim, 2, 3);
  EXPECT_TRUE(ShowsFrame(anim.sView, frames[19]));
}

TEST_F(Agf, DecodeBufferGrowsForALargerBlock) {
  auto frames = PatternFrames(8, 4, 4);
  // The first block holds eight frames of 16 pixels, the second three of 3200. The second round
  // wraps back to the small block and grows into the large one again.
  for (int i = 0; i < 3; ++i) frames.push_back(PatternFrame(8 + i, 64, 50));
  ASSERT_EQ(Open(WriteAgf(frames)), 11);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 11; ++i) {
      fnAgfNextFrame(&anim, 1);
      ASSERT_TRUE(ShowsFrame(anim.sView, frames[i])) << i;
    }
  }
}

TEST_F(Agf, FilesOpenMappedOrCopied) {
  DataFolder folder;
  const auto frames = PatternFrames(10, 7, 3);
  ASSERT_TRUE(plat::MakeFolder("image"));
  folder.Write("image/walk.agf", WriteAgf(frames).bytes);
  for (int keep : {1, 0}) {
    // The file was written as image/walk.agf; opening it with a backslash and other letter case
    // checks the path lookup too.
    ASSERT_EQ(fnAgfOpen("IMAGE\\Walk.AGF", &anim, keep), 10);
    EXPECT_EQ(anim.bMapped, keep);
    EXPECT_EQ(anim.bOwnsCopy, 1 - keep);
    EXPECT_EQ(anim.lpMapping != nullptr, keep == 1);
    for (int i = 0; i < 10; ++i) {
      fnAgfNextFrame(&anim, 0);
      ASSERT_TRUE(ShowsFrame(anim.sView, frames[i])) << keep << " " << i;
    }
    fnAgfClose(&anim);
    EXPECT_EQ(anim.lpData, nullptr);
    EXPECT_EQ(anim.lpDecode, nullptr);
    EXPECT_EQ(anim.bMapped, 0);
  }
  EXPECT_EQ(fnAgfOpen("image\\missing.agf", &anim, 1), 0);
  EXPECT_EQ(anim.lpData, nullptr);
  // Opening a record that is open closes it first.
  ASSERT_EQ(fnAgfOpen("image\\walk.agf", &anim, 1), 10);
  ASSERT_EQ(fnAgfOpen("image\\walk.agf", &anim, 0), 10);
  // The second open asked for a copy, so a leftover mapping from the first would show here.
  EXPECT_EQ(anim.bMapped, 0);
  fnAgfClose(&anim);
  // A file as large as an AGF may be opens; a larger one is refused before it is mapped or copied.
  std::filesystem::resize_file(plat::DataFolder() + "/image/walk.agf", kAgfFileLimit);
  // Growing the file only appends zeros after the animation, so the frame count stays 10.
  ASSERT_EQ(fnAgfOpen("image\\walk.agf", &anim, 1), 10);
  fnAgfClose(&anim);
  // 4 GiB is 2 to the 32nd, which a size cut to 32 bits would take for 0. The 64-bit type is
  // needed because the shift would overflow an int.
  std::filesystem::resize_file(plat::DataFolder() + "/image/walk.agf", uint64_t{4} << 30);
  for (int keep : {1, 0}) EXPECT_EQ(fnAgfOpen("image\\walk.agf", &anim, keep), 0) << keep;
}

// Runs each drawing test once per pixel layout; the parameter is true for RGB555.
class AgfDraw : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { UseLayout(GetParam()); }
  void TearDown() override {
    fnAgfClose(&anim);
    UseLayout(false);
  }
  // Returns nothing because ASSERT needs a void function. It decodes frame 0, so the view is ready
  // to draw.
  void Open(const std::vector<AgfFrame>& frames) {
    bytes = WriteAgf(frames).bytes;
    ASSERT_EQ(fnAgfOpenMemory(bytes.data(), bytes.size(), &anim), static_cast<int32_t>(frames.size()));
    fnAgfNextFrame(&anim, 0);
  }
  // The blend of one pixel by its rule.
  uint16_t Blend(uint16_t d, uint16_t s, int alpha) {
    if (alpha <= 0) return d;
    if (alpha >= 31) return s;
    Channels a = Split(d, GetParam()), b = Split(s, GetParam());
    auto mix = [&](int x, int y) { return (x * (31 - alpha) + y * alpha) >> 5; };
    return Join({mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)}, GetParam());
  }
  std::vector<uint8_t> bytes;
  AgfAnim anim;
};

INSTANTIATE_TEST_SUITE_P(Layouts, AgfDraw, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rgb555" : "Rgb565"; });

TEST_P(AgfDraw, RunsBlendWithTheirAlpha) {
  const int alphas[8] = {0, 0, 1, 1, 16, 16, 31, 31};
  const uint16_t valid = GetParam() ? 0x7FFF : 0xFFFF;
  // Stored pixels are RGB565; an RGB555 screen sees them converted.
  AgfFrame f = MakeFrame(
      8, 2, [](int x, int y) { return 0xF81F - x * 0x0841 + y * 0x20; },
      [&](int x, int y) { return y == 0 ? alphas[x] : 31; });
  Open({f});
  const std::vector<uint16_t> src = GetParam() ? To555(f.pixels) : f.pixels;
  const uint16_t back = static_cast<uint16_t>(0x4A69 & valid);
  // -1 stands for the unfaded call. Level 31 must look the same, and level 0 lowers even alpha 31
  // to nothing.
  for (int level : {-1, 31, 20, 0}) {
    GuardedScreen s(back);
    if (level < 0) {
      fnAgfDrawFrame(&anim.sView, s.buf(), 10, 20, 800, 600);
    } else {
      fnAgfDrawFrameFaded(&anim.sView, s.buf(), 10, 20, 800, 600, level);
    }
    // Faded: every alpha lowered by 31 - level, floor 0.
    const int lower = level < 0 ? 0 : 31 - level;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 8; ++x) {
        // At level 20 every alpha drops by 11: 31 becomes 20, 16 becomes 5, and 1 goes below zero,
        // which Blend treats as transparent.
        const int a = (y == 0 ? alphas[x] : 31) - lower;
        EXPECT_EQ(s.at(10 + x, 20 + y), Blend(back, src[y * 8 + x], a)) << level << " " << x << "," << y;
      }
    }
    int changedOutside = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) changedOutside += (x < 10 || x >= 18 || y < 20 || y >= 22) && s.at(x, y) != back;
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_TRUE(s.GuardsIntact());
  }
}

TEST_P(AgfDraw, CutAtEveryEdgeOfTheBuffer) {
  // The low five bits run from 1 to 20 and survive the RGB555 conversion, so no drawn pixel can be
  // mistaken for the zero background.
  AgfFrame f = MakeFrame(
      20, 10, [](int x, int y) { return 1 + x + 32 * y; }, [](int, int) { return 31; });
  Open({f});
  const std::vector<uint16_t> src = GetParam() ? To555(f.pixels) : f.pixels;
  struct Case {
    int x, y, bufW, bufH;
  };
  // The cases cover a full view, a cut at each side, three positions wholly outside, and a 12 x 8
  // buffer smaller than the frame.
  const Case cases[] = {{100, 100, 800, 600}, {-10, 50, 800, 600}, {795, 0, 800, 600}, {0, 595, 800, 600},
                        {30, -3, 800, 600},   {-25, 5, 800, 600},  {800, 5, 800, 600}, {5, 600, 800, 600},
                        {-5, -5, 12, 8},      {6, 4, 12, 8}};
  for (const Case& c : cases) {
    GuardedScreen s;
    fnAgfDrawFrame(&anim.sView, s.buf(), c.x, c.y, c.bufW, c.bufH);
    EXPECT_TRUE(s.GuardsIntact());
    for (int by = 0; by < c.bufH; ++by) {
      for (int bx = 0; bx < c.bufW; ++bx) {
        const int fx = bx - c.x, fy = by - c.y;
        const uint16_t want = fx >= 0 && fx < 20 && fy >= 0 && fy < 10 ? src[fy * 20 + fx] : 0;
        // Rows are bufW pixels apart, so the small buffer is packed by its own width and not by
        // 800.
        ASSERT_EQ(s.buf()[by * c.bufW + bx], want) << c.x << "," << c.y << " at " << bx << "," << by;
      }
    }
    // Counts the visible part of the frame separately, to catch pixels written outside the
    // compared area. At (6, 4) in the 12 x 8 buffer it is 6 * 4 = 24.
    EXPECT_EQ(s.CountNot(0), [&] {
      int n = 0;
      for (int fy = 0; fy < 10; ++fy)
        for (int fx = 0; fx < 20; ++fx) n += c.x + fx >= 0 && c.x + fx < c.bufW && c.y + fy >= 0 && c.y + fy < c.bufH;
      return n;
    }());
  }
  // At x = -10 buffer column 0 shows frame column 10; at (795, 0) only the first five columns.
  GuardedScreen s;
  fnAgfDrawFrame(&anim.sView, s.buf(), -10, 0, 800, 600);
  EXPECT_EQ(s.at(0, 0), src[10]);
  GuardedScreen t;
  fnAgfDrawFrame(&anim.sView, t.buf(), 795, 0, 800, 600);
  EXPECT_EQ(t.at(799, 0), src[4]);
  EXPECT_EQ(t.CountNot(0), 5 * 10);
  // fnAgfDraw takes the view's own position in the 800 x 600 buffer.
  anim.sView.nX = 790;
  anim.sView.nY = 595;
  GuardedScreen u;
  fnAgfDraw(&anim.sView, u.buf());
  EXPECT_EQ(u.at(790, 595), src[0]);
  EXPECT_EQ(u.CountNot(0), 10 * 5);
}

TEST(AgfRuns, RunsGoingOnAcrossARowEndAreCutThere) {
  UseLayout(false);
  // A run word holds the alpha in its top five bits and the length in the low eleven: six opaque
  // pixels, two transparent ones, then a zero word. In a frame four wide, the first run covers row
  // 0 and half of row 1.
  uint16_t runs[] = {static_cast<uint16_t>(31 << 11 | 6), static_cast<uint16_t>(0 << 11 | 2), 0};
  uint16_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  AgfFrameView v;
  v.nWidth = 4;
  v.nHeight = 2;
  v.lpRuns = runs;
  v.lpPixels = pixels;
  v.nRunCount = 3;
  GuardedScreen s;
  fnAgfDrawFrame(&v, s.buf(), 798, 0, 800, 600);
  EXPECT_EQ(s.at(798, 0), 1);
  EXPECT_EQ(s.at(799, 0), 2);
  // Only two columns fit at x = 798, yet the cut pixels 3 and 4 must still be consumed, so row 1
  // starts with 5.
  EXPECT_EQ(s.at(798, 1), 5);
  EXPECT_EQ(s.at(799, 1), 6);
  EXPECT_EQ(s.CountNot(0), 4);
  EXPECT_TRUE(s.GuardsIntact());
  // A view without runs or pixels draws nothing.
  AgfFrameView empty;
  fnAgfDrawFrame(&empty, s.buf(), 0, 0, 800, 600);
  fnAgfDrawFrame(nullptr, s.buf(), 0, 0, 800, 600);
  EXPECT_EQ(s.CountNot(0), 4);
}

TEST(AgfRuns, AlphaMaskHasOneValuePerPixel) {
  // The mask needs 9 * 4 = 36 values; the four behind them are marks that must survive.
  const AgfFrame f = test_images::PatternFrame(3, 9, 4);
  std::vector<uint16_t> mask(36 + 4, 0xEEEE);
  fnAgfMakeAlphaMask(mask.data(), f.runs.data(), static_cast<int32_t>(f.runs.size()), 36);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x) {
      // Repeats the alpha rule of PatternFrame for seed 3: (0, 0) gives 3, while (4, 0) gives 0
      // because 2 + 0 + 3 is divisible by 5.
      const int want = ((x / 2 + y + 3) % 5 == 0) ? 0 : (x * 7 + y * 3 + 3) % 32;
      EXPECT_EQ(mask[y * 9 + x], want) << x << "," << y;
    }
  }
  for (int i = 36; i < 40; ++i) EXPECT_EQ(mask[i], 0xEEEE);
  std::vector<uint16_t> small(10 + 2, 0xEEEE);
  // A limit of 10 ends inside the second row, so the runs must be cut there although more follow.
  fnAgfMakeAlphaMask(small.data(), f.runs.data(), static_cast<int32_t>(f.runs.size()), 10);
  EXPECT_EQ(small[10], 0xEEEE);
}

TEST_F(Agf, HitTestAnswersForOpaquePixelsOnly) {
  // Columns 0 and 1 are transparent, 2 and 3 have alpha 1, the rest 31. Alpha 1 is already enough
  // for a hit.
  AgfFrame f = MakeFrame(
      6, 3, [](int, int) { return 0x1234; }, [](int x, int) { return x < 2 ? 0 : (x < 4 ? 1 : 31); });
  ASSERT_EQ(Open(WriteAgf({f})), 1);
  fnAgfNextFrame(&anim, 0);
  anim.sView.nX = 100;
  anim.sView.nY = 50;
  struct Case {
    int x, y, result;
  };
  // The frame covers x 100 to 105 and y 50 to 52. A hit gives 0; a transparent pixel or a point
  // just outside gives -2.
  const Case cases[] = {{100, 50, -2}, {101, 52, -2}, {102, 50, 0},  {103, 51, 0}, {105, 52, 0},
                        {99, 51, -2},  {106, 51, -2}, {104, 49, -2}, {104, 53, -2}};
  for (const Case& c : cases) {
    nMouseX = c.x;
    nMouseY = c.y;
    EXPECT_EQ(fnAgfHitTest(&anim), c.result) << c.x << "," << c.y;
  }
  AgfAnim closed;
  EXPECT_EQ(fnAgfHitTest(&closed), -2);
}

TEST_F(Agf, Rgb555ScreenConvertsEachDecodeOnce) {
  auto frames = PatternFrames(11, 5, 4);
  // White exposes a repeated conversion: 0xFFFF becomes 0x7FFF, and converting that again would
  // give 0x3FFF.
  frames[9].pixels.assign(frames[9].pixels.size(), 0xFFFF);
  for (bool mmx : {false, true}) {
    UseLayout(true, mmx);
    AgfOptions o;
    o.framesPerChunk = 3;
    ASSERT_EQ(Open(WriteAgf(frames, o)), 11);
    // Later rounds wrap from the second block to the first, so blocks are shown again after others
    // have been decoded.
    for (int round = 0; round < 3; ++round) {
      for (int i = 0; i < 11; ++i) {
        fnAgfNextFrame(&anim, 1);
        ASSERT_TRUE(ShowsFrame(anim.sView, frames[i], true)) << mmx << " " << round << " " << i;
      }
    }
    EXPECT_EQ(anim.sView.lpPixels[0], To555({frames[10].pixels[0]})[0]);
    fnAgfSeek(&anim, 9);
    EXPECT_EQ(anim.sView.lpPixels[0], 0x7FFF);
    // Seeking to the frame already shown must not convert its pixels a second time.
    fnAgfSeek(&anim, 9);
    EXPECT_EQ(anim.sView.lpPixels[3], 0x7FFF);
    fnAgfClose(&anim);
  }
}

TEST(PixelConvert, BothFormsGiveTheRuleForEveryValue) {
  std::vector<uint16_t> all(65536), vec(65536);
  for (int i = 0; i < 65536; ++i) all[i] = static_cast<uint16_t>(i);
  fnConvert565To555Mmx(vec.data(), all.data(), 65536);
  // The plain form converts in place, so it works on a copy and leaves the input list whole.
  std::vector<uint16_t> plain = all;
  fnConvert565To555(plain.data(), 65536);
  for (int i = 0; i < 65536; ++i) {
    // Red and green move down one bit, green loses its lowest bit and blue stays: 0xF81F becomes
    // 0x7C1F, and 0x0020 becomes 0.
    const uint16_t want = static_cast<uint16_t>(((i & 0xFFC0) >> 1) | (i & 0x1F));
    ASSERT_EQ(vec[i], want) << i;
    ASSERT_EQ(plain[i], want) << i;
  }
  // Any count, in place, from any start.
  for (int n = 0; n <= 9; ++n) {
    for (int start = 0; start < 3; ++start) {
      std::vector<uint16_t> row(16, 0xFFFF);
      fnConvert565To555Mmx(row.data() + start, row.data() + start, n);
      for (int i = 0; i < 16; ++i) ASSERT_EQ(row[i], i >= start && i < start + n ? 0x7FFF : 0xFFFF) << n << " " << i;
    }
  }
}

// Drawing strings with the ~ codes: each code, mixed single- and double-byte text at both sizes,
// backgrounds, the skip limits and clipping, slow typing and ~P on the virtual clock, and damaged
// text. Expected pictures are stamped from the font builder's glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/raster/pixel_ops.h"
#include "engine/startup/debug_output.h"
#include "platform/clock.h"
#include "tests/engine/text/text_test_support.h"

namespace {

using text_test::FontKind;
using text_test::kPaper;
using text_test::Picture;
using text_test::SamePicture;

constexpr uint16_t kSlot[4] = {0x1111, 0x2222, 0x3333, 0x4444};
constexpr int32_t kX = 100;
constexpr int32_t kY = 50;

class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.LoadTestFonts();
    ResetAttributes();
  }
  static void ResetAttributes() {
    TextAttrState& s = gTextAttr;
    s.nColorSelect = s.bZoom = s.bBold = s.bShadow = s.bSlowType = s.bOutline = s.bGhost = 0;
    for (int i = 0; i < 4; ++i) fnSetTextColor(i, kSlot[i]);
  }
  const font_builder::FontSet& fonts() const { return world_.fonts; }
  text_test::TextWorld world_;
};

// One glyph of the expected picture: font, index, offset from the start point, slot, zoom.
struct Glyph {
  FontKind kind;
  uint32_t index;
  int32_t dx;
  int slot = 0;
  bool zoom = false;
};
struct DrawCase {
  int size;
  const char* text;
  std::vector<Glyph> glyphs;
  int32_t selectAfter = 0;
};

constexpr uint32_t kGbBBB6 = (0xBB - 0x81) * 128 + 0xB6;  // the character 欢

TEST_F(DrawTextTest, StringsDrawTheirGlyphsWithTheirCodes) {
  using K = FontKind;
  const DrawCase cases[] = {
      {16, "A", {{K::kAsc15, 'A', 0}}},
      {16, "\xBB\xB6", {{K::kChine16, kGbBBB6, 0}}},
      {16,
       "A\xBB\xB6"
       "B",
       {{K::kAsc15, 'A', 0}, {K::kChine16, kGbBBB6, 8}, {K::kAsc15, 'B', 24}}},
      {24,
       "A\xBB\xB6"
       "B",
       {{K::kAscii24, 'A', 0}, {K::kChine24, kGbBBB6, 12}, {K::kAscii24, 'B', 36}}},
      {16, "A~C1B~C0C", {{K::kAsc15, 'A', 0, 0}, {K::kAsc15, 'B', 8, 1}, {K::kAsc15, 'C', 16, 0}}},
      {16, "~C7x", {{K::kAsc15, 'x', 0, 2}}, 2},
      {16, "~c1a~z1b~Z0c", {{K::kAsc15, 'a', 0, 1}, {K::kAsc15, 'b', 8, 1, true}, {K::kAsc15, 'c', 24, 1}}, 1},
      {24,
       "~Z1A\xBB\xB6~z0B",
       {{K::kAscii24, 'A', 0, 0, true}, {K::kChine24, kGbBBB6, 24, 0, true}, {K::kAscii24, 'B', 72}}},
      {16, "~X", {{K::kAsc15, '~', 0}, {K::kAsc15, 'X', 8}}},
      {16, "~", {{K::kAsc15, '~', 0}}},
      {16, "~T0a~D0b~G0~O0~W0c", {{K::kAsc15, 'a', 0}, {K::kAsc15, 'b', 8}, {K::kAsc15, 'c', 16}}},
      // ~C at the very end takes the end of the text as "any other byte".
      {16, "a~C", {{K::kAsc15, 'a', 0}}, 2},
      // A lead byte without its trail byte draws nothing.
      {16, "A\xB0", {{K::kAsc15, 'A', 0}}},
      {24, "\xB0", {}},
      // Lead 0x80 with a trail below 0x80 lies before the font: nothing drawn, the pen advances.
      {16,
       "\x80\x41"
       "B",
       {{K::kAsc15, 'B', 16}}},
      {24,
       "\x80\x41"
       "B",
       {{K::kAscii24, 'B', 24}}},
      // Bytes of 0x80 and more are double-byte leads wherever they stand, even after a ~.
      {16, "~\xBB\xB6", {{K::kAsc15, '~', 0}, {K::kChine16, kGbBBB6, 8}}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.text);
    ResetAttributes();
    Picture got;
    Picture want;
    if (c.size == 16) {
      fnDrawText16(kX, kY, c.text, 1, got.data());
    } else {
      fnDrawText24(kX, kY, c.text, 1, got.data());
    }
    for (const Glyph& g : c.glyphs) want.Stamp(fonts(), g.kind, g.index, kX + g.dx, kY, kSlot[g.slot], g.zoom);
    EXPECT_TRUE(SamePicture(got, want));
    EXPECT_EQ(gTextAttr.nColorSelect, c.selectAfter);
  }
}

TEST_F(DrawTextTest, CodesPersistIntoLaterCalls) {
  Picture got;
  Picture want;
  fnDrawText16(kX, kY, "~Z1~C1", 1, got.data());
  EXPECT_TRUE(SamePicture(got, want));  // codes alone draw nothing
  fnDrawText16(kX, kY, "A", 1, got.data());
  want.Stamp(fonts(), FontKind::kAsc15, 'A', kX, kY, kSlot[1], true);
  fnDrawText24(kX, kY + 100, "A~Z0B", 1, got.data());
  want.Stamp(fonts(), FontKind::kAscii24, 'A', kX, kY + 100, kSlot[1], true);
  want.Stamp(fonts(), FontKind::kAscii24, 'B', kX + 24, kY + 100, kSlot[1]);
  fnDrawText16(kX, kY + 200, "C", 1, got.data());
  want.Stamp(fonts(), FontKind::kAsc15, 'C', kX, kY + 200, kSlot[1]);
  EXPECT_TRUE(SamePicture(got, want));
}

// D, G, O, T, W and Z set their flag for the digit 1 only and clear it for any other byte, the
// end of the text included (a code that ends the text takes the end as its byte).
TEST_F(DrawTextTest, FlagCodesSetForTheDigitOneAndClearForAnyOtherByte) {
  world_.OpenWindow();  // slow typing waits on the timer ticks
  struct Flag {
    char letter;
    int32_t TextAttrState::*flag;
  } flags[] = {{'D', &TextAttrState::bBold},   {'G', &TextAttrState::bGhost},    {'O', &TextAttrState::bOutline},
               {'T', &TextAttrState::bShadow}, {'W', &TextAttrState::bSlowType}, {'Z', &TextAttrState::bZoom}};
  Picture got;
  for (const Flag& f : flags) {
    for (const char* after : {"2", "0", "A", "~", ""}) {
      SCOPED_TRACE(std::string("~") + f.letter + " then ~" + f.letter + after);
      const std::string on = std::string("~") + f.letter + "1";
      fnDrawText16(kX, kY, on.c_str(), 1, got.data());
      EXPECT_EQ(gTextAttr.*f.flag, 1);
      const std::string off = std::string("~") + static_cast<char>(f.letter | 0x20) + after;
      fnDrawText16(kX, kY, off.c_str(), 1, got.data());
      EXPECT_EQ(gTextAttr.*f.flag, 0);
    }
  }
}

// A picture made of rows drawn as text ('#' for `ink`) at (x, y).
Picture RowsPicture(int32_t x, int32_t y, const std::vector<std::string>& rows, uint16_t ink) {
  Picture p;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c] == '#') p.Set(x + int32_t(c), y + int32_t(r), ink);
    }
  }
  return p;
}

TEST_F(DrawTextTest, BoldThickensTheThinRowsOfDoubleByteCharacters) {
  // Rows with fewer than 5 pixels spread one pixel to the right (nothing passes the right end).
  const std::vector<std::string> bold16 = {"######", "#.#.#.#.#", "...............#", "#####"};
  const std::vector<std::string> bold24 = {"######", "#.#.#.#.#", ".......................#", "#####"};
  for (int size : {16, 24}) {
    SCOPED_TRACE(size);
    ResetAttributes();
    Picture got;
    auto draw = size == 16 ? fnDrawText16 : fnDrawText24;
    draw(kX, kY,
         "~D1"
         "\xA1\xA1",
         1, got.data());
    EXPECT_TRUE(SamePicture(got, RowsPicture(kX, kY, size == 16 ? bold16 : bold24, kSlot[0])));
    // Single-byte characters stay as they are, and the font itself is not changed.
    Picture again;
    draw(kX, kY,
         "A~D0"
         "\xA1\xA1",
         1, again.data());
    Picture want;
    want.Stamp(fonts(), size == 16 ? FontKind::kAsc15 : FontKind::kAscii24, 'A', kX, kY, kSlot[0]);
    want.Stamp(fonts(), size == 16 ? FontKind::kChine16 : FontKind::kChine24, text_test::kBoldTestIndex,
               kX + (size == 16 ? 8 : 12), kY, kSlot[0]);
    EXPECT_TRUE(SamePicture(again, want));
  }
}

TEST_F(DrawTextTest, ShadowPutsBlackPixelsBelowAndRight) {
  Picture got;
  fnDrawText16(kX, kY, "~T1\x01", 1, got.data());
  Picture want;
  want.Set(kX + 1, kY + 1, kSlot[0]);
  want.Set(kX + 2, kY + 2, 0);
  EXPECT_TRUE(SamePicture(got, want));
  // Zoomed (the shadow still on), a pixel becomes a 2 x 2 block with five shadow pixels below,
  // right and at the corner.
  Picture zoomed;
  fnDrawText24(kX, kY, "~Z1\x01", 1, zoomed.data());
  const std::vector<std::string> block = {"", "", "..@@0", "..@@0", "..000"};
  Picture wantZoomed;
  for (size_t r = 0; r < block.size(); ++r) {
    for (size_t c = 0; c < block[r].size(); ++c) {
      if (block[r][c] != '.') wantZoomed.Set(kX + int32_t(c), kY + int32_t(r), block[r][c] == '@' ? kSlot[0] : 0);
    }
  }
  EXPECT_TRUE(SamePicture(zoomed, wantZoomed));
}

TEST_F(DrawTextTest, OutlinePaintsSlotThreeAroundTheCharacter) {
  Picture got;
  fnDrawText16(kX, kY, "~O1\x02~C1\x02", 1, got.data());
  Picture want;
  for (int32_t dx : {0, 8}) {
    want.Set(kX + dx - 1, kY, kSlot[3]);
    want.Set(kX + dx + 1, kY, kSlot[3]);
    want.Set(kX + dx, kY - 1, kSlot[3]);
    want.Set(kX + dx, kY + 1, kSlot[3]);
  }
  want.Set(kX, kY, kSlot[0]);
  want.Set(kX + 8, kY, kSlot[1]);
  EXPECT_TRUE(SamePicture(got, want));
  // At the left and top edges the left and upper copies are left out (not merely clipped); outline
  // and colour slot 1 are still on from the call before.
  Picture corner;
  fnDrawText16(0, 0, "\x01", 1, corner.data());
  Picture wantCorner;
  wantCorner.Set(2, 1, kSlot[3]);
  wantCorner.Set(1, 2, kSlot[3]);
  wantCorner.Set(1, 1, kSlot[1]);
  EXPECT_TRUE(SamePicture(corner, wantCorner));
}

TEST_F(DrawTextTest, GhostDarkensTheBufferUnderTheInk) {
  Picture got;
  for (uint16_t& p : got.px) p = 0xFFFF;
  fnDrawText16(kX, kY, "~G1\x02\x01", 1, got.data());
  Picture want;
  for (uint16_t& p : want.px) p = 0xFFFF;
  fnDarkenPixel(kX, kY, want.data());
  fnDarkenPixel(kX + 9, kY + 1, want.data());
  EXPECT_TRUE(SamePicture(got, want));
  EXPECT_NE(got.At(kX, kY), 0xFFFF);
}

TEST_F(DrawTextTest, AnEvenBackgroundModeFillsTheCellsFromThePalette) {
  const struct {
    int32_t bgMode;
    uint16_t back;  // RGB565; 0x1800 takes entry 24 modulo 16, grey 55
  } cases[] = {{0x0700, 0xFFFF}, {0x0300, 0x001F}, {0x0000, 0x0000},
               {0x0800, 0xDEFB}, {0x1800, 0xDEFB}, {0x0701, kPaper}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bgMode);
    Picture got;
    fnDrawText16(kX, kY, "\x02\xA1\xA1", c.bgMode, got.data());
    Picture want;
    for (int32_t y = 0; y < 16; ++y) {
      for (int32_t x = 0; x < 24; ++x) want.Set(kX + x, kY + y, c.back);
    }
    want.Set(kX, kY, kSlot[0]);
    want.Stamp(fonts(), FontKind::kChine16, text_test::kBoldTestIndex, kX + 8, kY, kSlot[0]);
    EXPECT_TRUE(SamePicture(got, want));
  }
  // 24-pixel single-byte cells are 16 wide and 12 apart: the second cell covers the first one's
  // right end.
  Picture got;
  fnDrawText24(kX, kY, "\x02\x02", 0x0700, got.data());
  Picture want;
  for (int32_t y = 0; y < 24; ++y) {
    for (int32_t x = 0; x < 28; ++x) want.Set(kX + x, kY + y, 0xFFFF);
  }
  want.Set(kX, kY, kSlot[0]);
  want.Set(kX + 12, kY, kSlot[0]);
  EXPECT_TRUE(SamePicture(got, want));
}

TEST_F(DrawTextTest, StringsStartingOffTheScreenAreSkippedWhole) {
  const struct {
    int size;
    int32_t x, y;
    bool drawn;
  } cases[] = {
      {16, 784, 0, true}, {16, 785, 0, false}, {16, 0, 584, true},  {16, 0, 585, false},
      {16, -1, 0, false}, {16, 0, -1, false},  {24, 776, 0, true},  {24, 777, 0, false},
      {24, 0, 576, true}, {24, 0, 577, false}, {24, -1, 10, false}, {24, 10, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " at " << c.x << ", " << c.y);
    Picture got;
    (c.size == 16 ? fnDrawText16 : fnDrawText24)(c.x, c.y, "\x02", 1, got.data());
    Picture want;
    if (c.drawn) want.Set(c.x, c.y, kSlot[0]);
    EXPECT_TRUE(SamePicture(got, want));
  }
}

TEST_F(DrawTextTest, TextRunningOffTheScreenIsCutAtTheEdges) {
  const std::string line(20, 'W');
  Picture got;
  fnDrawText16(700, 10, line.c_str(), 1, got.data());
  fnDrawText24(700, 576, ("~Z1" + line + "~Z0").c_str(), 1, got.data());
  fnDrawText16(784, 584, "~Z1\xBB\xB6~Z0", 1, got.data());
  Picture want;
  for (int i = 0; i < 20; ++i) {
    want.Stamp(fonts(), FontKind::kAsc15, 'W', 700 + 8 * i, 10, kSlot[0]);
    want.Stamp(fonts(), FontKind::kAscii24, 'W', 700 + 24 * i, 576, kSlot[0], true);
  }
  want.Stamp(fonts(), FontKind::kChine16, kGbBBB6, 784, 584, kSlot[0], true);
  EXPECT_TRUE(SamePicture(got, want));
  // Nothing wrapped round to the left of the next rows.
  for (int32_t y = 0; y < kScreenHeight; ++y) {
    for (int32_t x = 0; x < 100; ++x) ASSERT_EQ(got.At(x, y), kPaper) << x << ", " << y;
  }
}

TEST_F(DrawTextTest, SlowTypingWaitsEighteenTicksAfterEachCharacterAndCode) {
  world_.OpenWindow();
  Picture got;
  uint32_t start = plat::TickCount();
  fnDrawText16(kX, kY, "~W1ab~W0c", 1, got.data());
  // After ~W1, a and b: three waits of 18 ticks of 5 ms; none after ~W0 or c.
  uint32_t took = plat::TickCount() - start;
  EXPECT_GE(took, 260u);
  EXPECT_LT(took, 290u);
  // The flag stays on into the next call.
  fnDrawText16(kX, kY, "~W1", 1, got.data());
  start = plat::TickCount();
  fnDrawText16(kX, kY + 20, "d\xBB\xB6", 1, got.data());
  took = plat::TickCount() - start;
  EXPECT_GE(took, 170u);
  EXPECT_LT(took, 200u);
  Picture want;
  want.StampAscii(fonts(), 16, "abc", kX, kY, kSlot[0]);
  want.StampAscii(fonts(), 16, "d", kX, kY + 20, kSlot[0]);
  want.Stamp(fonts(), FontKind::kChine16, kGbBBB6, kX + 8, kY + 20, kSlot[0]);
  EXPECT_TRUE(SamePicture(got, want));
}

TEST_F(DrawTextTest, TildePWaitsForAKeyAndConsumesOnlyItsLetter) {
  world_.OpenWindow();
  world_.Script("at 200 key press 0x39\n");
  Picture got;
  fnDrawText16(kX, kY, "a~P1", 1, got.data());
  EXPECT_GE(plat::TickCount(), 200u);
  EXPECT_LT(plat::TickCount(), 230u);
  Picture want;
  want.StampAscii(fonts(), 16, "a1", kX, kY, kSlot[0]);
  EXPECT_TRUE(SamePicture(got, want));
  // A click ends the wait too.
  world_.Script("at 400 mouse left click 10 10\n");
  fnDrawText24(kX, kY, "~p", 1, got.data());
  EXPECT_GE(plat::TickCount(), 400u);
}

TEST_F(DrawTextTest, ControlCodeLetters) {
  for (int b = 0; b < 256; ++b) {
    const bool code = std::string("CDGOPTWZcdgoptwz").find(char(b)) != std::string::npos && b != 0;
    EXPECT_EQ(fnIsControlCode(uint8_t(b)), code ? 0 : -2) << b;
  }
}

TEST_F(DrawTextTest, DrawingBeforeTheFontsAreLoadedTellsThePlayerAndDrawsNothing) {
  gDebugOutput = CDebugOutput{};
  gDebugOutput.SetOutput(true, false);
  gTextAttr.bFontsLoaded = 0;
  Picture got;
  fnDrawText16(kX, kY, "abc", 1, got.data());
  fnDrawText24(kX, kY, "abc", 0, got.data());
  EXPECT_TRUE(SamePicture(got, Picture{}));
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "CHINE not init");
  EXPECT_EQ(boxes[1].text, "Chine not enable");
  EXPECT_EQ(std::string(gDebugOutput.RecentLine(1)), "CHINE not init     (From program)");
  EXPECT_EQ(std::string(gDebugOutput.RecentLine(0)), "Chine not enable     (From program)");
  gDebugOutput = CDebugOutput{};
}

TEST_F(DrawTextTest, PaintingFarOutsideTheBufferTouchesNothing) {
  Picture got;
  fnExpandGlyphGb16(&gTextAttr.aChine16[0], &gTextAttr.sMask);
  for (int32_t x : {INT32_MIN, -100, 800, INT32_MAX}) {
    for (int32_t zoom : {0, 1}) {
      fnPaintGlyph16(x, 10, &gTextAttr.sMask, 0, 0, zoom, 1, got.data());
      fnPaintGlyph24(10, x, &gTextAttr.sMask, 0, 0, zoom, 1, got.data());
    }
  }
  EXPECT_TRUE(SamePicture(got, Picture{}));
}

}  // namespace

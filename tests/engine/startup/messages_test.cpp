// The message line, the reported message with and without a wait, and the centred message box.
#include "engine/startup/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/common/pixel_math.h"
#include "engine/startup/debug_output.h"
#include "engine/text/text.h"
#include "platform/backend.h"
#include "startup_world.h"

namespace startup_test {
namespace {

using font_builder::FontKind;

// Draws messages into the headless frame and checks them by their pixels, by the number of frames
// presented and by the virtual time that passed. The tests cover three layers: fnDrawMessageLine
// writes a row and moves nMessageLineY on, fnReportMessage shows a message that way or, without
// fonts, in a platform message box and the log, and fnShowMessageBox draws a framed box.
// WriteFonts has to run first wherever glyphs are expected. Waits end through scripted key
// presses, so no test depends on real time.
class MessagesTest : public StartupWorld {
 protected:
  // The glyph of `ch` (ASC15, 8 x 16) at (x, y): its ink in `ink`, and where the outline is on,
  // the empty pixels beside the ink in `outline`. Column 7 is left out: the next character's
  // outline reaches it.
  ::testing::AssertionResult GlyphAt(const std::vector<uint16_t>& p, uint8_t ch, int x, int y, uint16_t ink,
                                     const uint16_t* outline) {
    const auto& f = Fonts();
    // The font's glyph has 15 rows in a cell of 16, so row 15 never has ink, though it can hold
    // the outline of ink in row 14. The bounds also let the neighbour tests below ask for column
    // or row -1.
    auto inked = [&](int c, int r) { return c >= 0 && r >= 0 && r < 15 && f.Pixel(FontKind::kAsc15, ch, c, r); };
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < 7; ++c) {
        const uint16_t got = At(p, x + c, y + r);
        if (inked(c, r)) {
          // Pixels that are neither ink nor outline are not looked at, so the background has to be
          // checked separately.
          if (got != ink) return ::testing::AssertionFailure() << "ink at " << c << "," << r;
        } else if (outline && (inked(c - 1, r) || inked(c + 1, r) || inked(c, r - 1) || inked(c, r + 1))) {
          if (got != *outline) return ::testing::AssertionFailure() << "outline at " << c << "," << r;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  static uint64_t Hash(const std::vector<uint16_t>& p) { return plat::headless::HashFrame(p.data(), p.size()); }
};

// There are 29 rows, from y 0 to 28 * 16 = 448. Call 29 (from 0) is back at y 0 and call 30 at 16,
// which leaves 32 for the next one. Each call presents one frame.
TEST_F(MessagesTest, TheMessageLineStepsDownAndStartsAgainAfterTheRowAt448) {
  WriteFonts();
  const uint64_t before = plat::headless::PresentedFrameCount();
  for (int i = 0; i < 31; ++i) {
    SCOPED_TRACE(i);
    const int y = (i % 29) * 16;
    EXPECT_EQ(nMessageLineY, y);
    fnDrawMessageLine("0", gFrameBuffer);
    EXPECT_TRUE(GlyphAt(Frame(), '0', 0, y, 0xFFFF, nullptr));
  }
  EXPECT_EQ(nMessageLineY, 32);
  EXPECT_EQ(plat::headless::PresentedFrameCount(), before + 31);
  EXPECT_TRUE(SamePicture(plat::headless::LastPresentedFrame(), Frame()));
}

TEST_F(MessagesTest, TheMessageLineIsWhiteOnOpaqueBlack) {
  WriteFonts();
  // A text colour set beforehand must have no effect, as the line brings its own white.
  fnSetTextColor(0, 0x7777);
  nMessageLineY = 48;
  fnDrawMessageLine("0", gFrameBuffer);
  const auto p = Frame();
  EXPECT_TRUE(GlyphAt(p, '0', 0, 48, 0xFFFF, nullptr));
  int black = 0;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 8; ++c) black += At(p, c, 48 + r) == 0 ? 1 : 0;
  }
  // Counts the glyph's ink from the font itself, so the sum below holds only if each of the cell's
  // 128 pixels is either white ink or black. Row 15 needs no count because it has no ink.
  int ink = 0;
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 8; ++c) ink += Fonts().Pixel(FontKind::kAsc15, '0', c, r) ? 1 : 0;
  }
  EXPECT_EQ(black, 8 * 16 - ink);
  // The first pixels to the right of the cell and below it keep the paper colour: the black covers
  // just the 8 x 16 cell of the one character.
  EXPECT_EQ(At(p, 8, 48), kPaper);
  EXPECT_EQ(At(p, 0, 64), kPaper);
}

TEST_F(MessagesTest, AReportWithoutWaitShowsTheLineAndGoesOn) {
  WriteFonts();
  const uint64_t before = plat::headless::PresentedFrameCount();
  fnReportMessage("0", 0);
  EXPECT_EQ(nMessageLineY, 16);
  EXPECT_TRUE(GlyphAt(Frame(), '0', 0, 0, 0xFFFF, nullptr));
  // One frame comes from drawing the line, the other from the report itself.
  EXPECT_EQ(plat::headless::PresentedFrameCount(), before + 2);
  EXPECT_EQ(plat::headless::ElapsedVirtualTime(), 0u);
}

TEST_F(MessagesTest, AReportWithWaitWaitsForAKey) {
  WriteFonts();
  Script("at 300 key press 0x1C\n");
  fnReportMessage("0", 1);
  // The key arrives at 300 ms, so less time would mean that the report returned without waiting
  // for it.
  EXPECT_GE(plat::headless::ElapsedVirtualTime(), 300u);
  EXPECT_TRUE(GlyphAt(plat::headless::LastPresentedFrame(), '0', 0, 0, 0xFFFF, nullptr));
}

// With no glyphs to draw, the report must leave the message line, the frame and the presented
// count as they were. Both values of `wait` give the same result, and the counts are taken anew
// each round because the list of boxes keeps growing.
TEST_F(MessagesTest, WithoutFontsAReportGoesToABoxAndTheLog) {
  gDebugOutput.SetOutput(true, false);
  for (int wait : {0, 1}) {
    SCOPED_TRACE(wait);
    const size_t boxes = plat::headless::MessageBoxes().size();
    const uint64_t presented = plat::headless::PresentedFrameCount();
    fnReportMessage("StorePixelFormatData() failed", wait);
    ASSERT_EQ(plat::headless::MessageBoxes().size(), boxes + 1);
    const auto& box = plat::headless::MessageBoxes().back();
    EXPECT_EQ(box.text, "StorePixelFormatData() failed");
    EXPECT_EQ(box.caption, "Message");
    EXPECT_STREQ(gDebugOutput.RecentLine(0), "StorePixelFormatData() failed     (From program)");
    EXPECT_EQ(nMessageLineY, 0);
    EXPECT_EQ(plat::headless::PresentedFrameCount(), presented);
  }
  // No key was waited for: the box is the wait.
  EXPECT_EQ(plat::headless::ElapsedVirtualTime(), 0u);
  EXPECT_TRUE(SamePicture(Frame(), Drawn([] {})));
}

// Ten characters of 8 pixels and a margin of 16 on both sides make 80 + 32 = 112, so the box runs
// from 264 to 375. Its height is 16 + 2 * 16 = 48, from 216 to 263. That puts its centre at (320,
// 240), not at the middle of the 800 x 600 frame.
TEST_F(MessagesTest, ATenByteBoxIs112WideFromX264) {
  WriteFonts();
  const uint64_t presented = plat::headless::PresentedFrameCount();
  fnShowMessageBox("0123456789", 0);
  const auto p = Frame();
  // Everything drawn lies inside (264, 216) .. (375, 263), and the box reaches all four edges.
  int left = 800, right = -1, top = 600, bottom = -1;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (At(p, x, y) == kPaper) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(left, 264);
  EXPECT_EQ(right, 375);
  EXPECT_EQ(top, 216);
  EXPECT_EQ(bottom, 263);
  // The inner bevel: dark along the top and down the left, white along the bottom and the right.
  const uint16_t dark = fnMakePixel(8, 8, 8);
  const uint16_t white = gSysColors[kSysWhite];
  // The samples are the ends and the middle of each line, which also settles the corners: at (266,
  // 262) the white bottom line wins over the dark left one.
  for (int x : {266, 300, 373}) {
    EXPECT_EQ(At(p, x, 218), dark) << x;
    EXPECT_EQ(At(p, x, 262), white) << x;
  }
  for (int y : {218, 240, 261}) {
    EXPECT_EQ(At(p, 266, y), dark) << y;
    EXPECT_EQ(At(p, 374, y), white) << y;
  }
  // The right line starts at row 218, level with the top line, and not a row higher.
  EXPECT_NE(At(p, 374, 217), white);
  // The text in white with a black outline at (280, 232); the outline is off again afterwards.
  const uint16_t black = gSysColors[kSysBlack];
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(GlyphAt(p, uint8_t('0' + i), 280 + 8 * i, 232, white, &black)) << i;
  EXPECT_EQ(gTextAttr.bOutline, 0);
  // Without a wait the box is only drawn into the frame; presenting it is left to the caller.
  EXPECT_EQ(plat::headless::PresentedFrameCount(), presented);
}

// The second text, 100 characters, makes a much larger box, so the saved and restored area has to
// follow the size of the text.
TEST_F(MessagesTest, ABoxWithWaitIsShownUntilAKeyAndTheScreenComesBack) {
  WriteFonts();
  for (const std::string& text : {std::string("0123456789"), std::string(100, 'x')}) {
    SCOPED_TRACE(text.size());
    FillFrame(kPaper);
    // The box drawn without a wait serves as the expected picture for the one with a wait.
    const auto box = Drawn([&] { fnShowMessageBox(text.c_str(), 0); });
    plat::headless::RecordFrameHashes(true);
    const size_t hashes = plat::headless::FrameHashes().size();
    const uint64_t start = plat::headless::ElapsedVirtualTime();
    // The virtual clock runs on from the first round, so the key's time is counted from `start`; a
    // fixed time would already have passed in the second round.
    Script("at " + std::to_string(start + 200) + " key press 0x39\n");
    fnShowMessageBox(text.c_str(), 1);
    EXPECT_GE(plat::headless::ElapsedVirtualTime(), start + 200);
    EXPECT_TRUE(SamePicture(Frame(), Drawn([] {})));
    const auto& h = plat::headless::FrameHashes();
    // Exactly two frames are presented, the box and then the restored screen. This must be an
    // ASSERT, since the lines below index those two entries.
    ASSERT_EQ(h.size(), hashes + 2);
    EXPECT_EQ(h[hashes], Hash(box));
    EXPECT_EQ(h[hashes + 1], Hash(Drawn([] {})));
  }
}

}  // namespace
}  // namespace startup_test

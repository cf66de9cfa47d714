// The headless back end's kept frames: while hashes are recorded, the last four different frames
// are kept, so a frame presented again is neither copied nor hashed again. What is checked is
// which frames are taken from the kept ones and which are copied (and that the frame handed out
// is always the one presented), never the hash values themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/window.h"
#include "quiet_window.h"

namespace {

using platform_test::Quiet;

constexpr int kWidth = 800, kHeight = 600;

// A picture: its pixel at (x, y).
using Picture = std::function<uint16_t(int x, int y)>;

Picture Plain(uint16_t colour) {
  return [colour](int, int) { return colour; };
}
// `base` with the one pixel (px, py) in `colour`.
Picture WithPixel(Picture base, int px, int py, uint16_t colour) {
  return [base, px, py, colour](int x, int y) { return x == px && y == py ? colour : base(x, y); };
}

class KeptFramesTest : public ::testing::Test {
 protected:
  void Open(int32_t pitch) {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    plat::headless::SetSurfacePitch(pitch);
    plat::headless::RecordFrameHashes(true);
    ASSERT_TRUE(plat::RegisterWindowClass("K", Quiet));
    const plat::WindowId window = plat::CreateMainWindow("K", "K", 0, 0, kWidth, kHeight);
    display_ = plat::CreateDisplay();
    ASSERT_NE(display_, nullptr);
    ASSERT_TRUE(plat::DisplayCheckInterface(display_));
    ASSERT_TRUE(plat::DisplaySetExclusive(display_, window));
    ASSERT_TRUE(plat::DisplaySetMode(display_, kWidth, kHeight, 16));
    primary_ = plat::DisplayCreateFlipChain(display_, true);
    ASSERT_NE(primary_, nullptr);
  }

  // Draws `picture` into the back buffer (the padding past each row's 800 pixels gets `padding`,
  // a different value each time) and flips it; then checks the frame handed out is the picture.
  void Present(const Picture& picture) {
    plat::Surface* back = plat::SurfaceBackBuffer(primary_);
    ASSERT_NE(back, nullptr);
    plat::LockedSurface locked;
    ASSERT_TRUE(plat::SurfaceLock(back, &locked));
    ++padding_;
    for (int y = 0; y < kHeight; ++y) {
      uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(locked.pixels) + y * locked.pitch);
      for (int x = 0; x < locked.pitch / 2; ++x) row[x] = x < kWidth ? picture(x, y) : padding_;
    }
    ASSERT_TRUE(plat::SurfaceUnlock(back));
    ASSERT_EQ(plat::SurfaceFlip(primary_), plat::FlipResult::kOk);
    const std::vector<uint16_t>& shown = plat::headless::LastPresentedFrame();
    ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth * kHeight));
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) wrong += shown[static_cast<size_t>(y) * kWidth + x] != picture(x, y);
    }
    EXPECT_EQ(wrong, 0) << "pixels of the frame handed out that are not the presented ones";
  }

  // Presents `picture` and says whether it was copied (true) or taken from a kept frame.
  bool Copied(const Picture& picture) {
    const uint64_t before = plat::headless::KeptFrameCopies();
    Present(picture);
    return plat::headless::KeptFrameCopies() != before;
  }

  const std::vector<uint64_t>& Hashes() { return plat::headless::FrameHashes(); }

  plat::Display* display_ = nullptr;
  plat::Surface* primary_ = nullptr;
  uint16_t padding_ = 0x5A00;
};

TEST_F(KeptFramesTest, AFrameShownBeforeIsTakenFromTheKeptOnes) {
  Open(1600);
  const Picture a = Plain(0x1111), b = Plain(0x2222);
  EXPECT_TRUE(Copied(a));
  EXPECT_TRUE(Copied(b));
  EXPECT_FALSE(Copied(a));
  EXPECT_FALSE(Copied(b));
  ASSERT_EQ(Hashes().size(), 4u);
  EXPECT_NE(Hashes()[0], Hashes()[1]);
  EXPECT_EQ(Hashes()[2], Hashes()[0]);
  EXPECT_EQ(Hashes()[3], Hashes()[1]);
}

// One pixel changed anywhere makes another frame: in the first row, in rows the first pass over
// every eighth row skips (1, 7, 9, 598, 599), and at either end of a row.
TEST_F(KeptFramesTest, OneChangedPixelInAnyRowIsAnotherFrame) {
  struct Spot {
    int x, y;
  };
  for (const Spot s : {Spot{0, 0}, Spot{400, 1}, Spot{799, 7}, Spot{0, 9}, Spot{5, 598}, Spot{799, 599}}) {
    SCOPED_TRACE(testing::Message() << "pixel " << s.x << ", " << s.y);
    Open(1600);
    const Picture a = Plain(0x0841);
    EXPECT_TRUE(Copied(a));
    EXPECT_TRUE(Copied(WithPixel(a, s.x, s.y, 0xF800)));
    EXPECT_FALSE(Copied(a));
    ASSERT_EQ(Hashes().size(), 3u);
    EXPECT_NE(Hashes()[1], Hashes()[0]);
    EXPECT_EQ(Hashes()[2], Hashes()[0]);
  }
}

// Four different frames are kept; a fifth is copied over the one presented longest ago.
TEST_F(KeptFramesTest, AFifthFrameTakesThePlaceOfTheOneLongestUnused) {
  Open(1600);
  const Picture a = Plain(1), b = Plain(2), c = Plain(3), d = Plain(4), e = Plain(5);
  for (const Picture& p : {a, b, c, d}) EXPECT_TRUE(Copied(p));
  EXPECT_FALSE(Copied(a));  // now b is the one longest unused
  EXPECT_TRUE(Copied(e));   // in b's place
  for (const Picture& p : {a, c, d, e}) EXPECT_FALSE(Copied(p));
  EXPECT_TRUE(Copied(b));  // in a's place (a was presented before c, d and e)
  EXPECT_TRUE(Copied(a));  // in c's place
  for (const Picture& p : {d, e, b, a}) EXPECT_FALSE(Copied(p));
  EXPECT_EQ(plat::headless::KeptFrameCopies(), 7u);
}

// With rows 1664 bytes apart, what lies past a row's 800 pixels is no part of the frame, and a
// pixel changed in the last row or column is still seen.
TEST_F(KeptFramesTest, AnotherPitchComparesTheRowsItHolds) {
  Open(1664);
  const Picture a = Plain(0x7BEF);
  EXPECT_TRUE(Copied(a));
  EXPECT_FALSE(Copied(a));  // other padding, same frame
  EXPECT_TRUE(Copied(WithPixel(a, 799, 599, 0)));
  EXPECT_TRUE(Copied(WithPixel(a, 0, 333, 0)));
  EXPECT_FALSE(Copied(a));
}

// Once the hashes are no longer recorded, a presented frame is not matched against the kept ones:
// the frame handed out is the one presented, not the kept frame the one before it equalled, and
// nothing more is copied or hashed.
TEST_F(KeptFramesTest, AFramePresentedOnceRecordingStoppedIsTheOneHandedOut) {
  Open(1600);
  const Picture a = Plain(0x1111), b = Plain(0x2222);
  EXPECT_TRUE(Copied(a));
  EXPECT_FALSE(Copied(a));  // taken from the kept frame a
  plat::headless::RecordFrameHashes(false);
  EXPECT_FALSE(Copied(b));  // the frame handed out is b (Present checks it)
  EXPECT_FALSE(Copied(a));
  EXPECT_EQ(Hashes().size(), 2u);
}

}  // namespace

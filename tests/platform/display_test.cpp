#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

plat::MsgResult Quiet(plat::WindowId, uint32_t, plat::WordParam, plat::LongParam) { return 0; }

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    ASSERT_TRUE(plat::RegisterWindowClass("D", Quiet));
    window_ = plat::CreateMainWindow("D", "D", 0, 0, 800, 600);
  }
  plat::Surface* Open() {
    display_ = plat::CreateDisplay();
    if (!display_ || !plat::DisplayCheckInterface(display_) || !plat::DisplaySetExclusive(display_, window_) ||
        !plat::DisplaySetMode(display_, 800, 600, 16))
      return nullptr;
    return plat::DisplayCreateFlipChain(display_, true);
  }
  plat::WindowId window_ = 0;
  plat::Display* display_ = nullptr;
};

TEST_F(DisplayTest, FlipShowsTheBackBufferAtItsPitch) {
  plat::headless::SetSurfacePitch(1664);
  plat::Surface* primary = Open();
  ASSERT_NE(primary, nullptr);
  plat::Surface* back = plat::SurfaceBackBuffer(primary);
  ASSERT_NE(back, nullptr);
  plat::LockedSurface locked;
  ASSERT_TRUE(plat::SurfaceLock(back, &locked));
  EXPECT_EQ(locked.pitch, 1664);
  EXPECT_FALSE(plat::SurfaceLock(back, &locked));  // already locked
  locked.pixels[0] = 0x1234;
  locked.pixels[1664 / 2 * 599 + 799] = 0xBEEF;
  EXPECT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kFailed);  // still locked
  ASSERT_TRUE(plat::SurfaceUnlock(back));
  ASSERT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kOk);
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 1u);
  const auto& frame = plat::headless::LastPresentedFrame();
  EXPECT_EQ(frame[0], 0x1234);
  EXPECT_EQ(frame[800 * 600 - 1], 0xBEEF);
}

TEST_F(DisplayTest, LostSurfacesRefuseUntilRestored) {
  plat::Surface* primary = Open();
  ASSERT_NE(primary, nullptr);
  plat::Surface* back = plat::SurfaceBackBuffer(primary);
  plat::headless::LoseSurfaces();
  EXPECT_TRUE(plat::SurfaceIsLost(primary));
  plat::LockedSurface locked;
  EXPECT_FALSE(plat::SurfaceLock(back, &locked));
  EXPECT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kSurfaceLost);
  ASSERT_TRUE(plat::SurfaceRestore(primary));
  EXPECT_FALSE(plat::SurfaceIsLost(back));
  EXPECT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kOk);
}

TEST_F(DisplayTest, MasksFollowTheLayoutAndReleaseIsHarmlessTwice) {
  plat::headless::SetPixelLayout555(true);
  plat::Surface* primary = Open();
  ASSERT_NE(primary, nullptr);
  uint32_t r, g, b;
  ASSERT_TRUE(plat::SurfacePixelMasks(primary, &r, &g, &b));
  EXPECT_EQ(r, 0x7C00u);
  EXPECT_EQ(g, 0x03E0u);
  EXPECT_EQ(b, 0x001Fu);
  plat::Surface* back = plat::SurfaceBackBuffer(primary);
  plat::ReleaseSurface(primary);
  plat::ReleaseSurface(primary);
  plat::ReleaseSurface(back);
  EXPECT_FALSE(plat::SurfacePixelMasks(primary, &r, &g, &b));
  plat::ReleaseDisplay(display_);
  plat::ReleaseDisplay(display_);
  EXPECT_NE(plat::CreateDisplay(), nullptr);  // the device can be opened again
}

TEST_F(DisplayTest, EachCreationStepCanBeMadeToFail) {
  using plat::headless::Fault;
  for (Fault f : {Fault::kDisplayCreate, Fault::kDisplayInterface, Fault::kDisplayExclusive, Fault::kDisplayMode,
                  Fault::kFlipChainVideo}) {
    plat::headless::Reset();
    ASSERT_TRUE(plat::RegisterWindowClass("D", Quiet));
    window_ = plat::CreateMainWindow("D", "D", 0, 0, 800, 600);
    plat::headless::InjectFault(f);
    EXPECT_EQ(Open(), nullptr) << static_cast<int>(f);
  }
}

}  // namespace

#include "platform/dialog.h"

namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesAreOpened) {
  plat::UseBackend(plat::BackendKind::kHeadless);
  EXPECT_TRUE(plat::OpenWebAddress("http://example.org/about"));
  EXPECT_TRUE(plat::OpenWebAddress("https://example.org/"));
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-e rm -rf /", "ftp://x", "", "http"}) {
    EXPECT_FALSE(plat::OpenWebAddress(refused)) << refused;
  }
  EXPECT_FALSE(plat::OpenWebAddress("http://example.org/\nsecond line"));
  EXPECT_FALSE(plat::OpenWebAddress(nullptr));
}

}  // namespace

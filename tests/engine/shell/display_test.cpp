// The display: creation, the pixel-format record, conversion and presentation.
#include "engine/shell/display.h"

#include <gtest/gtest.h>

#include "engine/shell/app_shell.h"
#include "engine/shell/frame_step.h"
#include "platform/backend.h"
#include "shell_world.h"

namespace {

// Each test starts with no display objects and with lpPresentBuffer back on gFrameBuffer. These
// are globals, so a pointer left by one test, such as gBackupFrameBuffer, would otherwise reach
// the next.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    ResetShellTestWorld();
    lpDD = nullptr;
    lpDDSPrimary = lpDDSBack = nullptr;
    bDisplayReady = 0;
    lpPresentBuffer = gFrameBuffer;
  }
  // Layout and pitch are set before fnInitDirectDraw makes the surfaces, and StorePixelFormatData
  // comes last because it records the layout of the open display. The default pitch of 1600 is 800
  // pixels of 2 bytes with no padding. A failed ASSERT here returns from Open only; the calling
  // test goes on.
  void Open(bool is555, int32_t pitch = 1600) {
    plat::headless::SetPixelLayout555(is555);
    plat::headless::SetSurfacePitch(pitch);
    ASSERT_TRUE(fnRegisterWndClass(0));
    ASSERT_TRUE(fnCreateMainWnd(0));
    plat::ShowMainWindow(g_hWnd, true);
    ASSERT_TRUE(fnInitDirectDraw(nullptr));
    ASSERT_TRUE(StorePixelFormatData());
    bActive = 1;
  }
  void TearDown() override { fnReleaseDirectDraw(); }
};

TEST_F(DisplayTest, PixelFormatRecordFollowsTheScreen) {
  struct Expect {
    bool is555;
    int32_t mode555;
    uint16_t masks[3];
    uint32_t shifts[3], widths[3], halve[3];
  } cases[] = {
      {false, 0, {0xF800, 0x07E0, 0x001F}, {11, 5, 0}, {5, 6, 5}, {1, 0, 1}},
      {true, 1, {0x7C00, 0x03E0, 0x001F}, {10, 5, 0}, {5, 5, 5}, {1, 1, 1}},
  };
  for (const Expect& e : cases) {
    // Each layout needs a display of its own, so the fixture's steps are called by hand. gtest
    // still runs SetUp before the body and TearDown after it, so the final release finds the
    // display already released.
    SetUp();
    Open(e.is555);
    const PixelFormatRecord& f = PixelFormatData;
    EXPECT_EQ(b555Mode, e.mode555);
    EXPECT_EQ(f.nRedMask, e.masks[0]);
    EXPECT_EQ(f.nGreenMask, e.masks[1]);
    EXPECT_EQ(f.nBlueMask, e.masks[2]);
    EXPECT_EQ(f.nRedShift, e.shifts[0]);
    EXPECT_EQ(f.nGreenShift, e.shifts[1]);
    EXPECT_EQ(f.nBlueShift, e.shifts[2]);
    EXPECT_EQ(f.nRedWidth, e.widths[0]);
    EXPECT_EQ(f.nGreenWidth, e.widths[1]);
    EXPECT_EQ(f.nBlueWidth, e.widths[2]);
    // The halve flags are 1 for a 5-bit channel and 0 for the 6-bit green of 565.
    EXPECT_EQ(f.bHalveRed, e.halve[0]);
    EXPECT_EQ(f.bHalveGreen, e.halve[1]);
    EXPECT_EQ(f.bHalveBlue, e.halve[2]);
    TearDown();
  }
}

TEST_F(DisplayTest, ConvertPixelRunTurns565IntoTheScreenLayout) {
  Open(true);
  uint16_t sprite[] = {3, 1, 0xFFFF, 0xF800, 0x07E0};
  fnConvertPixelRun(sprite, 2);  // the two size words only: nothing changes
  EXPECT_EQ(sprite[2], 0xFFFF);
  // The count includes the two size words, so 5 converts three pixels. Red moves down one bit and
  // green loses its lowest: 0xF800 becomes 0x7C00, 0x07E0 becomes 0x03E0.
  fnConvertPixelRun(sprite, 5);
  EXPECT_EQ(sprite[0], 3);
  EXPECT_EQ(sprite[1], 1);
  EXPECT_EQ(sprite[2], 0x7FFF);
  EXPECT_EQ(sprite[3], 0x7C00);
  EXPECT_EQ(sprite[4], 0x03E0);
}

TEST_F(DisplayTest, PresentingCopiesEveryRowAtTheSurfacePitch) {
  // 64 bytes more than a row's 1600, so a copy that ignored the pitch would put row 1 32 pixels
  // too early.
  Open(false, 1664);
  for (int i = 0; i < kScreenPixels; ++i) gFrameBuffer[i] = static_cast<uint16_t>(i * 7);
  fnPresentFrame(gFrameBuffer);
  ASSERT_EQ(plat::headless::PresentedFrameCount(), 1u);
  plat::LockedSurface shown;
  ASSERT_TRUE(plat::SurfaceLock(lpDDSPrimary, &shown));
  ASSERT_EQ(shown.pitch, 1664);
  for (int y : {0, 1, 300, 599}) {
    const uint16_t* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(shown.pixels) + y * 1664);
    for (int x : {0, 399, 799}) EXPECT_EQ(row[x], static_cast<uint16_t>((y * 800 + x) * 7)) << x << "," << y;
  }
  plat::SurfaceUnlock(lpDDSPrimary);
  // This copy is indexed without padding: 123456 is x 256 of row 154.
  EXPECT_EQ(plat::headless::LastPresentedFrame()[123456], static_cast<uint16_t>(123456 * 7));
}

TEST_F(DisplayTest, NothingIsPresentedWhileInactive) {
  Open(false);
  bActive = 0;
  fnPresentFrame(gBackupFrameBuffer);
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 0u);
  // The buffer is remembered even when nothing is shown, so a later reactivation has the newest
  // one to present.
  EXPECT_EQ(lpPresentBuffer, gBackupFrameBuffer);
  bActive = 1;
  fnPresentFrame(gFrameBuffer);
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 1u);
}

TEST_F(DisplayTest, AFlipThatFindsTheSurfaceLostRestoresItAndTheNextFrameShows) {
  Open(false);
  // The 1 makes the first flip fail. That call restores the surface but drops its frame; only the
  // next call shows one.
  plat::headless::InjectFault(plat::headless::Fault::kFlipLost, 1);
  fnPresentFrame(gFrameBuffer);
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 0u);
  EXPECT_FALSE(plat::SurfaceIsLost(lpDDSPrimary));
  fnPresentFrame(gFrameBuffer);
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 1u);
}

TEST_F(DisplayTest, ReactivationRestoresAndShowsTheCurrentFrame) {
  Open(false);
  // Before any frame was presented, the buffer to show is the frame buffer itself.
  gFrameBuffer[0] = 0x1111;
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\nat 10 activate 0\nat 20 activate 1\n", &error));
  plat::headless::AdvanceClock(10);
  fnPumpMessages();
  EXPECT_EQ(bActive, 0);
  EXPECT_TRUE(plat::SurfaceIsLost(lpDDSPrimary));
  plat::headless::AdvanceClock(10);
  fnPumpMessages();
  EXPECT_EQ(bActive, 1);
  EXPECT_FALSE(plat::SurfaceIsLost(lpDDSPrimary));
  // The test never calls fnPresentFrame: this one frame comes from the pump that handled the
  // activation.
  ASSERT_EQ(plat::headless::PresentedFrameCount(), 1u);
  EXPECT_EQ(plat::headless::LastPresentedFrame()[0], 0x1111);
}

TEST_F(DisplayTest, ReleaseIsSafeAfterAFailedStepAndTwice) {
  ASSERT_TRUE(fnRegisterWndClass(0));
  ASSERT_TRUE(fnCreateMainWnd(0));
  plat::headless::InjectFault(plat::headless::Fault::kBackBuffer, 1);
  EXPECT_FALSE(fnInitDirectDraw(nullptr));
  EXPECT_EQ(bDisplayReady, 0);
  EXPECT_EQ(lpDD, nullptr);
  fnReleaseDirectDraw();
  fnReleaseDirectDraw();
  ASSERT_TRUE(fnInitDirectDraw(nullptr));  // a second try works
  EXPECT_EQ(bDisplayReady, 1);
}

}  // namespace

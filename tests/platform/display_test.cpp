/*
 * Drives the display calls on the headless back end, which can set the pitch and pixel layout,
 * lose surfaces and inject faults. The fixture makes a window, Open takes it through to a primary
 * surface, and the tests reach the back buffer through that surface: lock, write, unlock, then
 * flip. The back end's settings outlast a single test, so Reset comes before a test's own
 * settings, and those come before Open.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/window.h"
#include "quiet_window.h"

namespace {

using platform_test::Quiet;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    ASSERT_TRUE(plat::RegisterWindowClass("D", Quiet));
    window_ = plat::CreateMainWindow("D", "D", 0, 0, 800, 600);
  }
  // The steps run in this order and stop at the first that fails, giving null. The display stays
  // in the fixture, so a test can release it after its surfaces.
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
  // A row is 800 pixels of 2 bytes, 1600 bytes, so this pitch leaves 64 bytes of padding that must
  // not reach the presented frame.
  plat::headless::SetSurfacePitch(1664);
  plat::Surface* primary = Open();
  ASSERT_NE(primary, nullptr);
  plat::Surface* back = plat::SurfaceBackBuffer(primary);
  ASSERT_NE(back, nullptr);
  plat::LockedSurface locked;
  ASSERT_TRUE(plat::SurfaceLock(back, &locked));
  EXPECT_EQ(locked.pitch, 1664);
  // The pointer from the first lock is used again below, so a refused lock must leave it as it
  // was.
  EXPECT_FALSE(plat::SurfaceLock(back, &locked));  // already locked
  locked.pixels[0] = 0x1234;
  // The pitch is in bytes and a pixel takes 2, so a row is 832 entries and the last pixel is at
  // 832 * 599 + 799 = 499167; in the presented frame, which has no padding, it is at 479999.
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
  // Restoring the primary must bring the back buffer back too. The flip that follows also shows
  // that the refused lock left nothing locked.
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
  // Five bits for each colour: 31 << 10, 31 << 5 and 31, with the top bit unused.
  EXPECT_EQ(r, 0x7C00u);
  EXPECT_EQ(g, 0x03E0u);
  EXPECT_EQ(b, 0x001Fu);
  plat::Surface* back = plat::SurfaceBackBuffer(primary);
  plat::ReleaseSurface(primary);
  plat::ReleaseSurface(primary);
  // This handle was fetched before the primary was released, and releasing it afterwards must
  // still do no harm.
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
    // Each round rebuilds the window after Reset and injects the fault last, so that it meets Open
    // and not the setup.
    plat::headless::Reset();
    ASSERT_TRUE(plat::RegisterWindowClass("D", Quiet));
    window_ = plat::CreateMainWindow("D", "D", 0, 0, 800, 600);
    plat::headless::InjectFault(f);
    EXPECT_EQ(Open(), nullptr) << static_cast<int>(f);
  }
}

}  // namespace

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/dialog.h"
#include "platform/files.h"

namespace {

// A data folder <root>/data with about.html, doc/Keys.html, a file whose name reads as a scheme
// (file:about.html), a link to a file outside it (<root>/outside.html, beside the data folder) and
// a link into a sibling folder whose name begins with the data folder's (<root>/data2/x.html).
TEST(PageTest, OnlyWebAddressesAndFilesInsideTheDataFolderAreOpened) {
  plat::UseBackend(plat::BackendKind::kHeadless);
  char pattern[] = "/tmp/gorsin-page-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string data = root + "/data";
  ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((data + "/doc").c_str(), 0755), 0);
  // This path begins with the same characters as the data folder's, so a check by bare prefix
  // would take it for the inside.
  ASSERT_EQ(mkdir((data + "2").c_str(), 0755), 0);
  // The file named file:about.html really exists, so its refusal below comes from being read as a
  // scheme and not from a missing file.
  for (const std::string& file : {data + "/about.html", data + "/doc/Keys.html", data + "/file:about.html",
                                  root + "/outside.html", data + "2/x.html"})
    std::ofstream(file) << "<html></html>";
  // The link's name lies inside the folder and its target outside, so only a check of the resolved
  // path can refuse it.
  ASSERT_EQ(symlink((root + "/outside.html").c_str(), (data + "/link.html").c_str()), 0);
  ASSERT_EQ(symlink((data + "2/x.html").c_str(), (data + "/sibling.html").c_str()), 0);
  const std::string previous = plat::DataFolder();
  plat::SetDataFolder(data);
  struct Case {
    const char* address;
    bool opened;
  } cases[] = {
      {"http://example.org/about", true},
      {"https://example.org/", true},
      {"about.html", true},
      {"ABOUT.HTML", true},
      {"doc\\keys.html", true},
      {"..\\outside.html", false},  // outside the data folder
      {"../outside.html", false},
      {"link.html", false},           // a link out of it
      {"sibling.html", false},        // a link to <data>2/x.html, outside it too
      {"missing.html", false},        // no such file
      {"doc", false},                 // a folder
      {"file:///etc/passwd", false},  // other schemes
      {"file:about.html", false},
      {"javascript:alert(1)", false},
      {"ftp://x", false},
      {"-e rm -rf /", false},
      {"", false},
      {"http", false},
      {"http://example.org/\nsecond line", false},
      {"about.html\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::OpenPage(c.address), c.opened) << c.address;
  EXPECT_FALSE(plat::OpenPage((root + "/outside.html").c_str()));  // absolute, outside
  EXPECT_FALSE(plat::OpenPage((data + "/about.html").c_str()));    // absolute, even inside
  EXPECT_FALSE(plat::OpenPage(nullptr));
  plat::SetDataFolder(previous);
  std::system(("rm -rf " + root).c_str());
}

}  // namespace

// The whole-screen fade (through the display's presentation) and the gradient box.
#include <gtest/gtest.h>

#include <vector>

#include "engine/raster/pixel_ops.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "platform/backend.h"
#include "tests/engine/raster/pixel_layout.h"
#include "tests/engine/shell/shell_world.h"

using namespace test_pixels;

namespace {

// A headless display of the layout under test, whose presented frames are recorded.
class Fade : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    ResetShellTestWorld();
    // The pixel layout has to be set before the display is created, because StorePixelFormatData
    // below derives b555Mode from it and the assertion checks that the two agree.
    plat::headless::SetPixelLayout555(GetParam());
    ASSERT_TRUE(fnRegisterWndClass(0));
    ASSERT_TRUE(fnCreateMainWnd(0));
    plat::ShowMainWindow(g_hWnd, true);
    ASSERT_TRUE(fnInitDirectDraw(nullptr));
    ASSERT_TRUE(StorePixelFormatData());
    ASSERT_EQ(b555Mode, GetParam() ? 1 : 0);
    // The row blend and tint tables are chosen from the pixel format, so they come after it is
    // stored.
    fnSelectBlendRow();
    fnInitTintTables();
    bActive = 1;
    plat::headless::RecordFrameHashes(true);
    StartRecordingFrames();
    picture.resize(kScreenPixels);
    // The picture is built last because fnMakePixel packs by the stored masks. Red repeats every
    // 64 pixels, green follows the row and blue changes every 7 pixels, so the channels vary
    // independently.
    for (int i = 0; i < kScreenPixels; ++i) picture[i] = fnMakePixel(i % 64, (i / 800) % 64, (i / 7) % 64);
  }
  void TearDown() override {
    fnReleaseDirectDraw();
    plat::headless::Reset();
    // The layout lives in globals that outlast the fixture, so it goes back to RGB565 for the
    // tests that follow.
    UseLayout(false);
  }
  // The hashes of the frames presented since the last call of StartRecordingFrames.
  void StartRecordingFrames() { first = plat::headless::FrameHashes().size(); }
  std::vector<uint64_t> PresentedFrameHashes() {
    const auto& all = plat::headless::FrameHashes();
    return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
  }
  // Index into the backend's growing hash list where the current recording begins; the list itself
  // is not cleared.
  size_t first = 0;
  uint64_t Hash(const std::vector<uint16_t>& p) { return plat::headless::HashFrame(p.data(), p.size()); }
  // The picture with each channel x level / 32.
  std::vector<uint16_t> Scaled(uint32_t level) {
    std::vector<uint16_t> out(picture.size());
    for (size_t i = 0; i < out.size(); ++i) {
      // Scaling works on the channels in their stored widths and truncates: at level 16 a 5-bit 31
      // becomes 15 and a 6-bit 63 becomes 31. Level 32 gives the picture back, level 0 black.
      Channels c = Split(picture[i], GetParam());
      out[i] = Join(
          {static_cast<int>(c.r * level / 32), static_cast<int>(c.g * level / 32), static_cast<int>(c.b * level / 32)},
          GetParam());
    }
    return out;
  }
  std::vector<uint16_t> picture;
};

INSTANTIATE_TEST_SUITE_P(Layouts, Fade, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rgb555" : "Rgb565"; });

}  // namespace

TEST_P(Fade, OutEndsBlackAfterShowingThePictureFirst) {
  for (bool ownWork : {false, true}) {
    StartRecordingFrames();
    // Both buffers are made anew in each pass, since the fade leaves buf black. A caller's work
    // buffer and a null one must give the same frames.
    std::vector<uint16_t> buf = picture, work(kScreenPixels);
    fnFadeScreen(0, ownWork ? work.data() : nullptr, buf.data());
    const auto hashes = PresentedFrameHashes();
    // 48 fade steps, then one more frame showing the final buffer.
    ASSERT_EQ(hashes.size(), 49u);
    EXPECT_EQ(hashes[0], Hash(picture));      // level 32
    EXPECT_EQ(hashes[16], Hash(Scaled(16)));  // entry 31
    EXPECT_EQ(hashes[47], Hash(Scaled(0)));
    EXPECT_EQ(buf, std::vector<uint16_t>(kScreenPixels, 0));
    EXPECT_EQ(hashes[48], Hash(buf));
  }
}

TEST_P(Fade, InEndsWithThePicture) {
  std::vector<uint16_t> buf = picture;
  fnFadeScreen(1, nullptr, buf.data());
  const auto hashes = PresentedFrameHashes();
  ASSERT_EQ(hashes.size(), 49u);
  EXPECT_EQ(hashes[0], Hash(std::vector<uint16_t>(kScreenPixels, 0)));
  EXPECT_EQ(hashes[1], Hash(Scaled(1)));
  // Fading in runs through the levels in the opposite order to fading out: level 16 is frame 31
  // here and frame 47 - 31 = 16 there.
  EXPECT_EQ(hashes[31], Hash(Scaled(16)));
  EXPECT_EQ(hashes[47], Hash(picture));
  EXPECT_EQ(buf, picture);
}

TEST_P(Fade, OtherModesOnlyPresent) {
  std::vector<uint16_t> buf = picture;
  fnFadeScreen(2, nullptr, buf.data());
  EXPECT_EQ(PresentedFrameHashes().size(), 1u);
  EXPECT_EQ(buf, picture);
}

TEST(GradientBox, PatternAndBevel) {
  UseLayout(false);
  const int x = 100, y = 100, w = 200, h = 60;
  for (int flat : {1, 0}) {
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0});
    fnDrawGradientBox(x, y, w, h, flat);
    auto at = [](int px, int py) { return gFrameBuffer[py * 800 + px]; };
    // Worked from the pattern's counters: (x, y) takes the colour (0, 0, 0), (x + 1, y) (0, 0, 52);
    // (x + 3, y) has the colour (1, 0, 53) at the level 2 set at column x + 2.
    EXPECT_EQ(at(x, y), 0);
    EXPECT_EQ(at(x + 1, y), fnMakePixel(0, 0, 52));
    // Without flat, the level 2 is taken from each channel and stops at 0: (1, 0, 53) becomes (0,
    // 0, 51).
    EXPECT_EQ(at(x + 3, y), flat ? fnMakePixel(1, 0, 53) : fnMakePixel(0, 0, 51));
    const uint16_t white = fnMakePixel(63, 63, 63), dark = fnMakePixel(8, 8, 8);
    // The end is left out because the right-hand dark column, x + w - 2 = 298, also takes the top
    // corner at row 102. The column loop below likewise stops before row 158, where the dark row
    // takes the left corner.
    for (int i = x + 2; i < x + w - 2; ++i) {
      EXPECT_EQ(at(i, y + 2), white) << i;
      EXPECT_EQ(at(i, y + h - 2), dark) << i;
    }
    for (int j = y + 2; j < y + h - 2; ++j) {
      EXPECT_EQ(at(x + 2, j), white) << j;
      EXPECT_EQ(at(x + w - 2, j), dark) << j;
    }
    // Nothing outside the box.
    int outside = 0;
    for (int py = 0; py < 600; ++py) {
      for (int px = 0; px < 800; ++px) {
        if (px < x || px >= x + w || py < y || py >= y + h) outside += at(px, py) != 0;
      }
    }
    EXPECT_EQ(outside, 0);
  }
  // A box partly off the screen is cut.
  fnDrawGradientBox(-50, 580, 120, 60, 0);
  // Columns 750 to 799 and rows 0 to 39 of this box lie on the screen; of the one before, columns
  // 0 to 69 and rows 580 to 599.
  fnDrawGradientBox(750, -20, 120, 60, 1);
}

// The scripts' waiting loops on the maps and the scene wait's toolbar.
#include <gtest/gtest.h>

#include <string>

#include "game/map_defaults.h"
#include "game/map_waits.h"
#include "game_test_support.h"
#include "tools/image/agf_writer.h"
#include "tools/maps/scene_writer.h"

namespace {

using game_tests::MapTest;

// Checks the map's blocking wait loops by counting presented frames and elapsed virtual time
// around each call. The fixture hooks the gained-items panel so that its draws and clears add to
// two file-scope counters. Since a wait returns only when its end condition is met, a test
// arranges that condition beforehand, with a timer or a scripted key. The last test draws the
// toolbar directly, without a loop.
int gDrawn = 0;
int gCleared = 0;

class WaitsTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // The counters outlive a test, so each one starts them from zero.
    gDrawn = gCleared = 0;
    fnSetGainedItemsHooks(GainedItemsHooks{[] { ++gDrawn; }, [] { ++gCleared; }});
    gDebugOutput.SetOutput(false, false);
  }
  void TearDown() override {
    fnSetGainedItemsHooks(GainedItemsHooks{nullptr, nullptr});
    fnCloseMapToolbar();
    MapTest::TearDown();
  }
  uint64_t Frames() const { return plat::headless::PresentedFrameCount(); }
  uint64_t Now() const { return plat::headless::ElapsedVirtualTime(); }
};

TEST_F(WaitsTest, TheTimedWaitDrawsOneFrameForNoTimeAndEndsAfterItsTime) {
  for (int32_t ms : {0, -5}) {
    const uint64_t before = Frames();
    fnWaitMs(ms);
    EXPECT_EQ(Frames(), before + 1) << ms;
  }
  // With no map the frame is black, and nothing fails.
  EXPECT_EQ(*std::max_element(gFrameBuffer, gFrameBuffer + kScreenPixels), 0);
  const uint64_t start = Now();
  fnWaitMs(100);
  // Strictly greater: a wait that returned at exactly 100 ms would fail.
  EXPECT_GT(Now(), start + 100);
}

TEST_F(WaitsTest, TheTalkWaitEndsInTheFrameAfterTheTalkIsDone) {
  gHintsOn = 1;
  nMouseButtons = kMouseLeft;
  // Static because the timer callback captures nothing and can reach only variables of static
  // storage.
  static uint64_t doneAt = 0;
  doneAt = 0;
  ASSERT_TRUE(plat::StartTimer(g_hWnd, 7, 200, [](plat::WindowId, uint32_t, uint32_t, uint32_t) {
    // While the flag is still set, a further tick must not overwrite the frame count noted at the
    // first.
    if (!sGameFlow.bTalkDone) {
      sGameFlow.bTalkDone = 1;
      doneAt = plat::headless::PresentedFrameCount();
    }
  }));
  fnMapModalLoop();
  plat::StopTimer(g_hWnd, 7);
  EXPECT_GT(doneAt, 0u);
  EXPECT_EQ(Frames(), doneAt);  // no frame after the one in which it was set
  EXPECT_EQ(sGameFlow.bTalkDone, 0);
  EXPECT_EQ(gHintsOn, 1);
  EXPECT_EQ(nMouseButtons, 0u);
  EXPECT_EQ(gCleared, 1);
}

TEST_F(WaitsTest, WaitingForAnimationsReturnsAfterOneFrame) {
  const uint64_t before = Frames();
  fnWaitAnimations();
  EXPECT_EQ(Frames(), before + 1);
}

TEST_F(WaitsTest, TheSceneGainWaitEndsOnAKeyWithItsPanelAndToolbar) {
  // The same source feeds the position, object and MGF files, and the background is made in its
  // size, 900 x 700.
  map_writers::SceneSource s;
  s.width = 900;
  s.height = 700;
  Write("map\\g.pos", map_writers::WriteScenePos(s).bytes);
  Write("map\\g.map", image_writers::WritePcx(map_writers::MakeSceneBackground(900, 700)).bytes);
  Write("map\\g.obj", map_writers::WriteSceneObj(s).bytes);
  Write("map\\g.mgf", map_writers::WriteMgfObjects(s.objects).bytes);
  ASSERT_EQ(fnLoadScenePositions("g"), 1);
  fnLoadScene("g");
  // Button pictures 0 and 2: frame 0 red (under the mouse), frame 1 blue; 1 and 3 missing.
  const auto red = image_writers::MakeFrame(
      35, 35, [](int, int) { return 0xF800; }, [](int, int) { return 31; });
  const auto blue = image_writers::MakeFrame(
      35, 35, [](int, int) { return 0x001F; }, [](int, int) { return 31; });
  Write("ITC\\MapTool0.agf", image_writers::WriteAgf({red, blue}).bytes);
  Write("ITC\\MapTool2.agf", image_writers::WriteAgf({red, blue}).bytes);
  gHintsOn = 1;
  // Script times are absolute, hence the offsets from Now(): the mouse reaches the first button
  // after 5 ms, and the key ends the wait at 300 ms.
  Script("at " + std::to_string(Now() + 5) + " mouse move 20 20\nat " + std::to_string(Now() + 300) +
         " key press 0x39\n");
  const uint64_t before = Frames();
  fnGainedItemsLoop();
  EXPECT_GT(Frames(), before + 2);
  // The panel is drawn exactly once for each frame presented.
  EXPECT_EQ(gDrawn, static_cast<int>(Frames() - before));
  EXPECT_EQ(gCleared, 1);
  EXPECT_EQ(gHintsOn, 1);
  const auto& last = plat::headless::LastPresentedFrame();
  // Ten pixels inside the button at (11, 7): x 21, y 17.
  EXPECT_EQ(last[(7 + 10) * 800 + 11 + 10], 0xF800);   // under the mouse
  EXPECT_EQ(last[(6 + 10) * 800 + 600 + 10], 0x001F);  // not under it
  // Hints are off in this wait: no hint box at (40, 40).
  EXPECT_NE(last[40 * 800 + 100], gSysColors[kSysYellow]);
}

TEST_F(WaitsTest, TheToolbarHintShowsWhenHintsAreOn) {
  LoadFonts();
  gHintsOn = 1;
  nMouseX = 20;
  nMouseY = 330;
  // White everywhere, so that a pixel the toolbar changes stands out.
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0xFFFF);
  fnDrawMapToolbar();
  // The box at (40, 250), 170 x 68, darkened inside with a border in system colour 5.
  EXPECT_EQ(gFrameBuffer[250 * 800 + 100], gSysColors[kSysYellow]);
  EXPECT_NE(gFrameBuffer[300 * 800 + 200], 0xFFFF);
  // The box ends before x 210 and y 318, so (300, 330) stays white.
  EXPECT_EQ(gFrameBuffer[330 * 800 + 300], 0xFFFF);
  gHintsOn = 0;
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0xFFFF);
  fnDrawMapToolbar();
  // 0xFFFF is the largest 16-bit value, so a minimum of 0xFFFF means no pixel changed.
  EXPECT_EQ(*std::min_element(gFrameBuffer, gFrameBuffer + kScreenPixels), 0xFFFF);
}

}  // namespace

// The stopwatches by state, the map animations and the character markers.
#include <gtest/gtest.h>

#include <string>

#include "game_test_support.h"
#include "menu/menu_canvas.h"
#include "tools/image/agf_writer.h"

namespace {

using game_tests::MapTest;

// Exercises the stopwatches, map animations, character markers and picture animations through
// their global tables, checking return values, entries and single pixels. Set-up gives the menu
// canvas the frame buffer and writes one small picture that the animation tests share. Stopwatch
// time comes from the headless clock, while picture animations follow nFrameTime. The tables
// outlive a test, so what is added has to be cleared again, by the test or in TearDown.
class OverlayTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_TRUE(gMenuCanvas.SetScreen(canvas_format::kRgb565, canvas_mode::k800x600, gFrameBuffer));
    // A 4 x 4 picture of one colour with its hot spot at its top left.
    const auto frame = image_writers::MakeFrame(
        4, 4, [](int, int) { return 0x07FF; }, [](int, int) { return 31; });
    // Two equal frames make it an animation with an end to reach, while a pixel check does not
    // depend on which frame is on show.
    Write("ITC\\mark.agf", image_writers::WriteAgf({frame, frame}).bytes);
  }
  void TearDown() override {
    // The marker test ends with a full table. Without this reset the next test could not add a
    // marker.
    gNpcMarkers.Reset();
    MapTest::TearDown();
  }
  void Advance(uint32_t ms) { plat::headless::AdvanceClock(ms); }
};

TEST_F(OverlayTest, StopwatchOperationsByState) {
  CStopwatchTable& w = gStopwatches;
  uint32_t ms = 12345;
  EXPECT_FALSE(w.Read(0, &ms));  // stopped: nothing written
  EXPECT_EQ(ms, 12345u);
  ASSERT_TRUE(w.Control(0, stopwatch_op::kStart));
  Advance(100);
  ASSERT_TRUE(w.Read(0, &ms));
  EXPECT_NEAR(ms, 100, 2);
  w.Control(0, stopwatch_op::kStart);   // running: nothing
  w.Control(0, stopwatch_op::kResume);  // running: nothing
  Advance(50);
  w.Read(0, &ms);
  EXPECT_NEAR(ms, 150, 3);
  w.Control(0, stopwatch_op::kPause);
  Advance(500);
  w.Read(0, &ms);
  EXPECT_NEAR(ms, 150, 3);             // paused keeps the time
  w.Control(0, stopwatch_op::kStart);  // paused: nothing
  w.Read(0, &ms);
  EXPECT_NEAR(ms, 150, 3);
  w.Control(0, stopwatch_op::kResume);  // paused: runs on from the kept time
  Advance(50);
  w.Read(0, &ms);
  EXPECT_NEAR(ms, 200, 4);
  w.Control(0, stopwatch_op::kRestart);
  w.Read(0, &ms);
  EXPECT_NEAR(ms, 0, 2);
  w.Control(0, stopwatch_op::kStop);
  EXPECT_FALSE(w.Read(0, &ms));
  // Pausing a stopped watch makes it readable: Read now succeeds with 0, and the 100 ms that pass
  // are not counted.
  w.Control(0, stopwatch_op::kPause);  // stopped: paused at 0
  Advance(100);
  ASSERT_TRUE(w.Read(0, &ms));
  EXPECT_EQ(ms, 0u);
  w.Control(0, stopwatch_op::kStop);
  w.Control(0, stopwatch_op::kResume);  // stopped: starts from 0
  EXPECT_EQ(w.aWatches[0].nState, CStopwatchTable::kRunning);
  EXPECT_TRUE(w.Control(0, 9));  // unknown: nothing, true
  // Operation 5 is refused, unlike 9 above, which is accepted without effect.
  EXPECT_FALSE(w.Control(0, 5));
  // Watches are numbered 0 to 99, so 100 and -1 lie just outside on either side.
  EXPECT_FALSE(w.Control(100, stopwatch_op::kStart));
  EXPECT_FALSE(w.Control(-1, stopwatch_op::kStart));
  EXPECT_FALSE(w.Read(100, &ms));
}

TEST_F(OverlayTest, MapAnimationsAddRemoveAndRefuse) {
  EXPECT_FALSE(gMapAnims.Add("ITC\\mark.agf", 10, 0, 0, 0, 3));
  EXPECT_FALSE(gMapAnims.Add("ITC\\mark.agf", 10, 0, 0, 0, -1));
  EXPECT_FALSE(gMapAnims.Add("", 10, 0, 0, 0, 0));
  EXPECT_FALSE(gMapAnims.Add(nullptr, 10, 0, 0, 0, 0));
  // A name of kNameBytes characters leaves no room for the closing zero, so it is refused, not
  // cut.
  EXPECT_FALSE(gMapAnims.Add(std::string(CMapAnimList::kNameBytes, 'a').c_str(), 10, 0, 0, 0, 0));
  ASSERT_TRUE(gMapAnims.Add("ITC\\mark.agf", 10, 16, 8, 0, 0));
  ASSERT_TRUE(gMapAnims.Add("ITC\\mark.agf", 10, 40, 8, 1, 0));
  // Play 0 loops (loop mode 1), 1 stays (2), 2 plays once (0).
  EXPECT_EQ(gMenuCanvas.Cache().Movie(gMapAnims.aEntries[0].nMovie)->loopMode, 1);
  EXPECT_TRUE(gMapAnims.Remove("ITC\\mark.agf"));
  EXPECT_EQ(gMapAnims.aEntries[0].bActive, 0);
  EXPECT_EQ(gMapAnims.aEntries[1].bActive, 1);  // the first of the two names went
  EXPECT_FALSE(gMapAnims.Remove("ITC\\other.agf"));
  // Kind 1 at (x - view x * 8, y - view y * 4).
  sGameConfig.nMapStartX = 2;
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0);
  // The remaining entry has kind 1, so drawing kind 0 must leave its pixel black.
  gMapAnims.Draw(0);
  EXPECT_EQ(gFrameBuffer[8 * 800 + 24], 0);
  gMapAnims.Draw(1);
  EXPECT_EQ(gFrameBuffer[8 * 800 + 24], 0x07FF);
  EXPECT_TRUE(gMapAnims.Clear());
  EXPECT_EQ(gMapAnims.aEntries[1].bActive, 0);
}

TEST_F(OverlayTest, MarkersFollowTheirCharactersAndAHiddenOneHidesOnlyItself) {
  WriteNpcSets(1);
  ASSERT_TRUE(fnLoadNpcSprites(8, 1));
  ASSERT_TRUE(fnLoadNpcSprites(9, 1));
  gRpgNpcTable[8].nCellX = 10;
  gRpgNpcTable[8].nCellY = 20;
  // Loading makes a character visible, so it is hidden afterwards. Slot 8 comes first to show that
  // a hidden character does not end the drawing of the markers behind it.
  gRpgNpcTable[8].bVisible = 0;
  gRpgNpcTable[9].nCellX = 30;
  gRpgNpcTable[9].nCellY = 40;
  ASSERT_TRUE(gNpcMarkers.Add("ITC\\mark.agf", 8));
  ASSERT_TRUE(gNpcMarkers.Add("ITC\\mark.agf", 9));
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0);
  EXPECT_TRUE(gNpcMarkers.Draw());
  // x = 30 x 8 + 8 - 15, y = 40 x 4 + 4 - 22 (the image's hot spot y) - 25.
  EXPECT_EQ(gFrameBuffer[(164 - 22 - 25) * 800 + 248 - 15], 0x07FF);
  EXPECT_EQ(gFrameBuffer[(84 - 22 - 25) * 800 + 88 - 15], 0);
  EXPECT_TRUE(gNpcMarkers.Remove(9));
  EXPECT_FALSE(gNpcMarkers.Remove(9));
  // The marker of slot 8 is still held, so 99 more fill the table to 100. Several markers may
  // share one character.
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(gNpcMarkers.Add("ITC\\mark.agf", 20)) << i;
  EXPECT_FALSE(gNpcMarkers.Add("ITC\\mark.agf", 21));
}

TEST_F(OverlayTest, PictureAnimationsKeepTheirFirstFrame) {
  // Slots end at 19, and a name of 61 characters is too long.
  EXPECT_FALSE(fnStartItcAnim(20, "mark.agf", 50));
  EXPECT_FALSE(fnStartItcAnim(0, std::string(61, 'x').c_str(), 50));
  ASSERT_TRUE(fnStartItcAnim(3, "mark.agf", 50));
  EXPECT_STREQ(gItcAnims[3].szPath, "ITC\\mark.agf");
  EXPECT_EQ(gItcAnims[3].nPlayMode, 0);
  nFrameTime = 1000;
  fnStepItcAnims();
  // The first step shows frame 0 and leaves 1 as the next. In play mode 0 this does not count as
  // playing.
  EXPECT_EQ(gItcAnims[3].sAnim.nNextFrame, 1);
  EXPECT_FALSE(fnItcAnimsPlaying());
  // Play mode 1 counts as playing until the next step, a second later, has used up the two frames.
  gItcAnims[3].nPlayMode = 1;
  EXPECT_TRUE(fnItcAnimsPlaying());
  nFrameTime = 2000;
  fnStepItcAnims();
  EXPECT_FALSE(fnItcAnimsPlaying());
  // TearDown resets just the markers, so the animation is closed here before its entry is
  // overwritten.
  fnAgfClose(&gItcAnims[3].sAnim);
  gItcAnims[3] = ItcAnim{};
}

}  // namespace

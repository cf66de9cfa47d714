// The canvas's image cache and movie slots: loading by name, round-robin replacement, and
// animations advancing on the virtual clock.
#include "menu/image_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "menu_test_support.h"
#include "platform/backend.h"
#include "platform/clock.h"

namespace menu_test {
namespace {

class ImageCacheTest : public MenuTest {
 protected:
  CImageCache& cache() { return canvas->Cache(); }
  // Draws the slot at (10, 10) on a cleared buffer; the colour found there (0: nothing drawn).
  uint16_t DrawnColour(int32_t id) {
    canvas->Clear();
    Settle();
    canvas->DrawMovie(10, 10, id);
    return Pixel(10, 10);
  }
  int32_t FrameOf(int32_t id) { return cache().Movie(id)->frame; }
};

TEST_F(ImageCacheTest, ANameIsLoadedOnceAndKeptWhileItsSlotLasts) {
  WriteAnimation("pic.agf", 2, 3, 3);
  AgfAnim* first = nullptr;
  ASSERT_TRUE(cache().GetImage("pic.agf", &first));
  EXPECT_STREQ(cache().ImageSlotName(0), "pic.agf");
  EXPECT_EQ(first->sView.lpPixels[0], FrameColour(0)) << "opened at its first frame";
  // A hit never goes back to the file.
  RemoveFile("pic.agf");
  AgfAnim* again = nullptr;
  ASSERT_TRUE(cache().GetImage("pic.agf", &again));
  EXPECT_EQ(again, first);
  // A name is matched exactly, letter case included; a miss that cannot load leaves its slot empty.
  AgfAnim* other = nullptr;
  EXPECT_FALSE(cache().GetImage("PIC.AGF", &other));
  EXPECT_STREQ(cache().ImageSlotName(1), "");
  EXPECT_FALSE(cache().GetImage("", &other));
  EXPECT_FALSE(cache().GetImage(nullptr, &other));
  EXPECT_FALSE(cache().GetImage("pic.agf", nullptr));
  EXPECT_FALSE(cache().GetImage(std::string(1024, 'a').c_str(), &other)) << "longer than a slot's name";
}

TEST_F(ImageCacheTest, TheHundredAndFirstNameReplacesTheOldestAndAnEvictedNameIsReadAgain) {
  for (int i = 0; i <= 100; ++i) WriteAnimation("img" + std::to_string(i) + ".agf", 1, 1, 1);
  AgfAnim* anim = nullptr;
  for (int i = 0; i <= 100; ++i) ASSERT_TRUE(cache().GetImage(("img" + std::to_string(i) + ".agf").c_str(), &anim));
  EXPECT_STREQ(cache().ImageSlotName(0), "img100.agf");
  EXPECT_STREQ(cache().ImageSlotName(1), "img1.agf");
  // Using img1 again keeps nothing alive: the replacement order is the loading order.
  ASSERT_TRUE(cache().GetImage("img1.agf", &anim));
  // img0 was evicted: asking for it reads the file again (now another colour) into the next slot.
  WriteFile("img0.agf", image_writers::WriteAgf({SolidFrame(1, 1, 0x1234)}).bytes);
  ASSERT_TRUE(cache().GetImage("img0.agf", &anim));
  EXPECT_EQ(anim->sView.lpPixels[0], 0x1234);
  EXPECT_STREQ(cache().ImageSlotName(1), "img0.agf");
  for (int i = 2; i < 100; ++i) EXPECT_STREQ(cache().ImageSlotName(i), ("img" + std::to_string(i) + ".agf").c_str());
}

// A name that cannot be loaded costs nothing held: the slot it would have replaced keeps its
// image, which is not read from disk again (its file is changed and then gone), and the next
// image that loads still goes where the order says.
TEST_F(ImageCacheTest, AMissingImageLeavesEverySlotAsItWas) {
  for (int i = 0; i < 100; ++i) WriteAnimation("img" + std::to_string(i) + ".agf", 1, 1, 1);
  AgfAnim* anim = nullptr;
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(cache().GetImage(("img" + std::to_string(i) + ".agf").c_str(), &anim));
  const uint16_t held = FrameColour(0);
  WriteFile("img0.agf", image_writers::WriteAgf({SolidFrame(1, 1, 0x1234)}).bytes);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(cache().GetImage("missing.agf", &anim));
    EXPECT_STREQ(cache().ImageSlotName(0), "img0.agf");
    ASSERT_TRUE(cache().GetImage("img0.agf", &anim));
    EXPECT_EQ(anim->sView.lpPixels[0], held) << "read again from disk";
  }
  RemoveFile("img0.agf");
  ASSERT_TRUE(cache().GetImage("img0.agf", &anim));
  WriteAnimation("late.agf", 1, 1, 1);
  ASSERT_TRUE(cache().GetImage("late.agf", &anim));
  EXPECT_STREQ(cache().ImageSlotName(0), "late.agf") << "slot 0 was still the next to replace";
  EXPECT_STREQ(cache().ImageSlotName(1), "img1.agf");
}

TEST_F(ImageCacheTest, TenFramesASecondDrawnAfter350MsHaveAdvancedThreeFrames) {
  WriteAnimation("walk.agf", 6, 2, 2);
  int32_t id = -1;
  ASSERT_TRUE(canvas->AddMovie("walk.agf", &id, 0, 10, movie_loop::kHoldLast));
  EXPECT_EQ(id, 0);
  EXPECT_EQ(cache().Movie(id)->interval, 100);
  EXPECT_EQ(DrawnColour(id), FrameColour(0));
  Advance(350);
  EXPECT_EQ(DrawnColour(id), FrameColour(3));
  EXPECT_EQ(FrameOf(id), 3);
  // The 50 ms left over count towards the next frame: 51 ms later it is due.
  Advance(40);
  EXPECT_EQ(DrawnColour(id), FrameColour(3));
  Advance(11);
  EXPECT_EQ(DrawnColour(id), FrameColour(4));
}

TEST_F(ImageCacheTest, LoopModesAtTheLastFrame) {
  // Four frames at 10 per second: drawn at 0, 350 and 550 ms.
  struct Case {
    int32_t mode;
    int32_t frameAt350, frameAt550;
    int colourAt350, colourAt550;  // frame index drawn, -1 for nothing
    int32_t controlAfter;
    bool drawsAfter;
  } cases[] = {
      {movie_loop::kLoop, 3, 1, 3, 1, movie_control::kPlaying, true},
      {movie_loop::kHoldLast, 3, 3, 3, 3, movie_control::kPlaying, true},
      // Played once: the draw that finds the end stops the slot; a stopped slot draws nothing.
      // The once mode shows the frame the slot stood on when the draw began.
      {movie_loop::kOnce, 3, 3, 0, 3, movie_control::kStopped, false},
  };
  WriteAnimation("four.agf", 4, 2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    int32_t id = -1;
    ASSERT_TRUE(canvas->AddMovie("four.agf", &id, 0, 10, c.mode));
    EXPECT_EQ(DrawnColour(id), FrameColour(0));
    Advance(350);
    EXPECT_EQ(DrawnColour(id), FrameColour(c.colourAt350));
    EXPECT_EQ(FrameOf(id), c.frameAt350);
    Advance(200);
    EXPECT_EQ(DrawnColour(id), FrameColour(c.colourAt550));
    EXPECT_EQ(FrameOf(id), c.frameAt550);
    EXPECT_EQ(cache().Movie(id)->control, c.controlAfter);
    Advance(100);
    EXPECT_EQ(DrawnColour(id) != 0, c.drawsAfter);
    ASSERT_TRUE(canvas->RemoveMovie(id));
  }
}

TEST_F(ImageCacheTest, AStoppedOrLongUnseenMovieStartsAgainAfterTenSeconds) {
  WriteAnimation("once.agf", 3, 2, 2);
  int32_t id = -1;
  ASSERT_TRUE(canvas->AddMovie("once.agf", &id, 0, 10, movie_loop::kOnce));
  DrawnColour(id);
  Advance(1000);
  DrawnColour(id);
  ASSERT_EQ(cache().Movie(id)->control, movie_control::kStopped);
  // The slot's clock stands at 900 ms (nine whole intervals were used up).
  ASSERT_EQ(cache().Movie(id)->lastTick - plat::TickCount(), static_cast<uint32_t>(-100));
  Advance(kMovieRestartMs - 100);
  EXPECT_EQ(DrawnColour(id), 0) << "exactly 10 s: still stopped";
  Advance(1);
  EXPECT_EQ(DrawnColour(id), FrameColour(0));
  EXPECT_EQ(FrameOf(id), 0);
  EXPECT_EQ(cache().Movie(id)->control, movie_control::kPlaying);

  // A playing movie not drawn for more than 10 s starts at its first frame instead of catching up.
  int32_t loop = -1;
  ASSERT_TRUE(canvas->AddMovie("once.agf", &loop, 1, 10, movie_loop::kLoop));
  EXPECT_EQ(DrawnColour(loop), FrameColour(1));
  Advance(kMovieRestartMs + 1);
  EXPECT_EQ(DrawnColour(loop), FrameColour(1));
  EXPECT_EQ(FrameOf(loop), 1);
}

TEST_F(ImageCacheTest, RewindAndStopGoBackToTheFirstFrame) {
  WriteAnimation("six.agf", 6, 2, 2);
  int32_t id = -1;
  ASSERT_TRUE(cache().AddMovie("six.agf", &id, 2, 10, movie_loop::kLoop));
  EXPECT_EQ(DrawnColour(id), FrameColour(2));
  Advance(250);
  EXPECT_EQ(DrawnColour(id), FrameColour(4));
  ASSERT_TRUE(canvas->ControlMovie(id, movie_control::kRewind));
  EXPECT_EQ(cache().Movie(id)->control, movie_control::kPlaying);
  EXPECT_EQ(DrawnColour(id), FrameColour(2));
  Advance(250);
  ASSERT_TRUE(canvas->ControlMovie(id, movie_control::kStopped));
  EXPECT_EQ(FrameOf(id), 2);
  EXPECT_EQ(DrawnColour(id), 0);
  Advance(5000);
  EXPECT_EQ(DrawnColour(id), 0);
  ASSERT_TRUE(canvas->ControlMovie(id, movie_control::kPlaying));
  EXPECT_EQ(DrawnColour(id), FrameColour(2));
}

TEST_F(ImageCacheTest, SlotsAreTakenLowestFirstAndIdsAreChecked) {
  WriteAnimation("a.agf", 1, 1, 1);
  int32_t id = -1;
  for (int32_t i = 0; i < kMovieSlots; ++i) {
    ASSERT_TRUE(canvas->AddMovie("a.agf", &id, 0, 5, movie_loop::kLoop));
    ASSERT_EQ(id, i);
  }
  EXPECT_FALSE(canvas->AddMovie("a.agf", &id, 0, 5, movie_loop::kLoop)) << "all 1024 taken";
  ASSERT_TRUE(canvas->RemoveMovie(700));
  EXPECT_EQ(cache().Movie(700)->loopMode, movie_loop::kFree);
  EXPECT_FALSE(canvas->DrawMovie(0, 0, 700)) << "a free slot draws nothing";
  ASSERT_TRUE(canvas->AddMovie("a.agf", &id, 0, 5, movie_loop::kLoop));
  EXPECT_EQ(id, 700);
  for (int32_t bad : {-1, kMovieSlots}) {
    EXPECT_FALSE(canvas->RemoveMovie(bad));
    EXPECT_FALSE(canvas->ControlMovie(bad, movie_control::kRewind));
    EXPECT_FALSE(canvas->DrawMovie(0, 0, bad));
    EXPECT_EQ(cache().Movie(bad), nullptr);
  }
  EXPECT_FALSE(canvas->AddMovie("", &id, 0, 5, 0));
  EXPECT_FALSE(canvas->AddMovie(nullptr, &id, 0, 5, 0));
}

TEST_F(ImageCacheTest, FrameRatesTheClockCannotResolveNeitherDivideByZeroNorHang) {
  WriteAnimation("fast.agf", 4, 1, 1);
  int32_t id = -1;
  // BUGFIX: no interval exists for a rate of 0 or below: the slot is refused.
  EXPECT_FALSE(canvas->AddMovie("fast.agf", &id, 0, 0, movie_loop::kLoop));
  EXPECT_FALSE(canvas->AddMovie("fast.agf", &id, 0, -20, movie_loop::kLoop));
  // BUGFIX: above 1000 frames a second the interval would be 0 ms; it is held at 1 ms.
  ASSERT_TRUE(canvas->AddMovie("fast.agf", &id, 0, 2000, movie_loop::kLoop));
  EXPECT_EQ(cache().Movie(id)->interval, 1);
  DrawnColour(id);
  Advance(kMovieRestartMs);
  // 9999 one-millisecond steps are due: four frames round, 9999 mod 4 = 3.
  EXPECT_EQ(DrawnColour(id), FrameColour(3));
  EXPECT_EQ(FrameOf(id), 3);
  int32_t slow = -1;
  ASSERT_TRUE(canvas->AddMovie("fast.agf", &slow, 0, 3, movie_loop::kLoop));
  EXPECT_EQ(cache().Movie(slow)->interval, 333);
}

TEST_F(ImageCacheTest, AMovieWhoseFileIsMissingDrawsNothing) {
  int32_t id = -1;
  ASSERT_TRUE(canvas->AddMovie("nowhere.agf", &id, 0, 10, movie_loop::kLoop));
  EXPECT_FALSE(canvas->DrawMovie(10, 10, id));
  EXPECT_EQ(CountNonZero(), 0);
}

}  // namespace
}  // namespace menu_test

// Animations timed by the platform clock: a frame per more than 40 ms, the end of a non-looping
// one, a loop wrapping, the clock going back, and AGG entries.
#include "brevant/ui/anim_widget.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kinds_world.h"

namespace {

using ui_kinds_test::KindsWorld;

// Frame i of the test animations is one colour, 0x0100 + i.
uint16_t FrameColour(const LAnimWidget& a) { return a.GetFrame().lpPixels ? a.GetFrame().lpPixels[0] : 0; }

// Played at 1000 and drawn every millisecond: the k-th advance at 1000 + 41 k; the tenth (at 1410)
// reaches the frame count, unloads and is done.
TEST(AnimWidget, TenFramesEndAfterAbout400Ms) {
  KindsWorld world;
  world.WritePicture("ten.agf", 4, 4, 0x0100, 10);
  LAnimWidget anim(100, 100, 0, 0);
  ASSERT_TRUE(anim.Load("ten.agf", 0, 0));
  EXPECT_EQ(anim.GetFrameCount(), 10);
  ASSERT_TRUE(anim.FitToImage());
  EXPECT_EQ(anim.GetW(), 4);
  anim.Play();
  int draws = 0;
  for (uint32_t t = 1; t <= 409; ++t) {
    KindsWorld::Advance(1);
    draws += anim.Draw(world.screen.data()) ? 1 : 0;
    if (t == 41) {
      EXPECT_EQ(FrameColour(anim), 0x0101);
    }
  }
  EXPECT_EQ(draws, 409);
  EXPECT_EQ(anim.GetFrameCounter(), 9);
  EXPECT_EQ(FrameColour(anim), 0x0109);
  EXPECT_EQ(world.screen.At(100, 100), 0x0109);
  KindsWorld::Advance(1);
  EXPECT_FALSE(anim.Draw(world.screen.data()));
  EXPECT_TRUE(anim.IsDone());
  EXPECT_FALSE(anim.IsLoaded());
  EXPECT_FALSE(anim.FitToImage());
}

TEST(AnimWidget, ALoopWraps) {
  KindsWorld world;
  world.WritePicture("three.agf", 4, 4, 0x0100, 3);
  LAnimWidget anim(100, 100, 4, 4);
  ASSERT_TRUE(anim.Load("three.agf", 0, 0));
  anim.SetLoop(true);
  anim.Play();
  const uint16_t want[] = {0x0101, 0x0102, 0x0100, 0x0101};
  for (uint16_t colour : want) {
    KindsWorld::Advance(41);
    ASSERT_TRUE(anim.Draw(world.screen.data()));
    EXPECT_EQ(FrameColour(anim), colour);
  }
  EXPECT_EQ(anim.GetFrameCounter(), 1);
  EXPECT_FALSE(anim.IsDone());
  // DrawEx without advancing leaves the frame.
  KindsWorld::Advance(100);
  ASSERT_TRUE(anim.DrawEx(world.screen.data(), 0));
  EXPECT_EQ(anim.GetFrameCounter(), 1);
}

// The clock going back from 1000 to 500: the last frame's time follows it, and the next frame
// comes more than 40 ms after 500.
TEST(AnimWidget, TheClockGoingBack) {
  KindsWorld world;
  world.WritePicture("three.agf", 4, 4, 0x0100, 3);
  LAnimWidget anim(100, 100, 4, 4);
  ASSERT_TRUE(anim.Load("three.agf", 0, 0));
  anim.Play();
  EXPECT_EQ(anim.GetLastFrameTime(), 1000u);
  KindsWorld::SetClock(500);
  ASSERT_TRUE(anim.Draw(world.screen.data()));
  EXPECT_EQ(anim.GetLastFrameTime(), 500u);
  EXPECT_EQ(anim.GetFrameCounter(), 0);
  KindsWorld::SetClock(540);
  anim.Draw(world.screen.data());
  EXPECT_EQ(anim.GetFrameCounter(), 0);
  KindsWorld::SetClock(541);
  anim.Draw(world.screen.data());
  EXPECT_EQ(anim.GetFrameCounter(), 1);
}

TEST(AnimWidget, MissingFilesAndAggEntries) {
  KindsWorld world;
  LAnimWidget anim(100, 100, 4, 4);
  EXPECT_FALSE(anim.Load("none.agf", 0, 0));
  EXPECT_TRUE(anim.IsDone());
  EXPECT_FALSE(anim.Draw(world.screen.data()));
  world.WritePicture("a.agf", 4, 4, 0x0100, 2);
  world.WritePicture("b.agf", 6, 3, 0x0200, 1);
  std::vector<uint8_t> a, b;
  ASSERT_TRUE(plat::ReadWholeFile("a.agf", &a, plat::kAnySize));
  ASSERT_TRUE(plat::ReadWholeFile("b.agf", &b, plat::kAnySize));
  const std::vector<uint8_t> group = image_writers::WriteAgg({a, b}).bytes;
  ASSERT_TRUE(plat::WriteWholeFile("g.agg", group.data(), group.size()));
  ASSERT_TRUE(anim.Load("g.agg", 1, 1));
  EXPECT_FALSE(anim.IsDone());
  ASSERT_TRUE(anim.FitToImage());
  EXPECT_EQ(anim.GetW(), 6);
  EXPECT_EQ(anim.GetH(), 3);
  ASSERT_TRUE(anim.Draw(world.screen.data()));
  EXPECT_EQ(world.screen.At(105, 102), 0x0200);
  EXPECT_FALSE(anim.Load("g.agg", 1, 2));
  EXPECT_FALSE(anim.Load("g.agg", 2, 0));
  std::vector<std::string> log;
  std::ifstream in(world.path() + "/gamelog.txt");
  for (std::string line; std::getline(in, line);) log.push_back(line);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "none.agf no exists, please check");
  EXPECT_EQ(log[1], "open file g.agg error");
  EXPECT_EQ(log[2], "g.agg open error, please check");
}

}  // namespace

// The pumps, the waits and the interval timer under the virtual clock.
#include "engine/shell/frame_step.h"

#include <gtest/gtest.h>

#include "engine/shell/app_shell.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "shell_world.h"

namespace {

class FrameStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    ResetShellTestWorld();
  }
  // A window with the three timers running (the timers' exit callback is registered once).
  void StartWindowAndTimers() {
    plat::headless::Reset();
    ASSERT_TRUE(fnRegisterWndClass(0));
    ASSERT_TRUE(fnCreateMainWnd(0));
    ASSERT_TRUE(
        plat::StartTimer(g_hWnd, 1, 5, [](plat::WindowId, uint32_t, uint32_t, uint32_t) { ++TickCounters.nTimer1; }));
    TickCounters = TickCounterSet{};
  }
};

TEST_F(FrameStepTest, WaitSinceMarkEndsOnTimeAcrossTheTickCountWrap) {
  StartWindowAndTimers();
  plat::headless::SetClockOrigin(0xFFFFFFF0u, 0);
  fnMarkTime();
  fnWaitSinceMark(50);
  uint32_t passed = plat::TickCount() - 0xFFFFFFF0u;
  EXPECT_GE(passed, 50u);
  EXPECT_LE(passed, 56u);
  // The wait pumped: timer 1 ticked about ten times.
  EXPECT_GE(TickCounters.nTimer1, 9u);
}

// The wait sleeps between its pumps (on the window back end the processor rests), not spinning
// on the clock.
TEST_F(FrameStepTest, WaitSinceMarkSleepsBetweenItsPumps) {
  StartWindowAndTimers();
  fnMarkTime();
  const uint64_t before = plat::headless::SleepsAsked();
  fnWaitSinceMark(50);
  EXPECT_GE(plat::TickCount() - fnFrameMark(), 50u);
  // One sleep at least for each timer tick that ended one (about ten), never one per clock read.
  EXPECT_GE(plat::headless::SleepsAsked() - before, 9u);
  EXPECT_LE(plat::headless::SleepsAsked() - before, 12u);
}

TEST_F(FrameStepTest, AWaitAlreadyOverReturnsWithoutPumping) {
  StartWindowAndTimers();
  fnMarkTime();
  plat::headless::AdvanceClock(60);
  plat::PostToWindow(g_hWnd, 0x0400, 0, 0);
  fnWaitSinceMark(50);
  plat::Message m;
  ASSERT_TRUE(plat::PollMessage(&m));
  EXPECT_EQ(m.kind, 0x0400u);  // still in the queue: nothing was pumped
}

TEST_F(FrameStepTest, BusyWaitDispatchesNothing) {
  StartWindowAndTimers();
  fnMarkTime();
  fnBusyWaitSinceMark(30);
  EXPECT_EQ(TickCounters.nTimer1, 0u);
}

TEST_F(FrameStepTest, WaitTicksCountsTimerOneAndFrameTickStampsTheTime) {
  StartWindowAndTimers();
  TickCounters.nTimer1 = 7;
  fnWaitTicks(0);
  EXPECT_EQ(TickCounters.nTimer1, 0u);
  fnWaitTicks(4);
  EXPECT_EQ(TickCounters.nTimer1, 4u);
  uint32_t t = fnFrameTick();
  EXPECT_EQ(t, nFrameTime);
  EXPECT_LE(plat::MediaTime() - nFrameTime, 1u);
}

TEST_F(FrameStepTest, MousePositionComesWithEveryPump) {
  StartWindowAndTimers();
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\nat 0 mouse move 123 456\n", &error));
  gMenuRecorder = MenuRecorder{};
  fnPumpMessages();
  EXPECT_EQ(nMouseX, 123);
  EXPECT_EQ(nMouseY, 456);
  EXPECT_EQ(sMouseState.x, 123);
  EXPECT_EQ(sMouseState.y, 456);
  ASSERT_FALSE(gMenuRecorder.inputs.empty());
  EXPECT_EQ(gMenuRecorder.inputs.back().x, 123);
}

TEST_F(FrameStepTest, MouseReleaseWaitEndsWhenTheButtonIsUp) {
  StartWindowAndTimers();
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\nat 40 mouse left up 1 1\n", &error));
  nMouseButtons = kMouseLeft;
  fnWaitMouseRelease();
  EXPECT_EQ(nMouseButtons, 0u);
  EXPECT_GE(plat::headless::ElapsedVirtualTime(), 40u);
}

// Down and up 1 ms apart while a frame waits: the next frame step gives the game the press, the
// one after it the release, so the release wait still ends.
TEST_F(FrameStepTest, AQuickPressReachesTheNextFrameStepAndTheReleaseTheOneAfter) {
  StartWindowAndTimers();
  std::string error;
  ASSERT_TRUE(
      plat::headless::LoadInputScript("gorsin-input 1\nat 40 mouse left down 1 1\nat 41 mouse left up 1 1\n", &error));
  fnMarkTime();
  fnWaitSinceMark(50);  // both arrive here
  EXPECT_EQ(nMouseButtons, kMouseLeft);
  fnFrameTick();
  EXPECT_EQ(nMouseButtons, kMouseLeft) << "the frame step hands the press to the game";
  fnWaitMouseRelease();
  EXPECT_EQ(nMouseButtons, 0u);
  EXPECT_LT(plat::headless::ElapsedVirtualTime(), 70u);
}

TEST_F(FrameStepTest, IntervalTimerRestartsFromNow) {
  StartWindowAndTimers();
  fnStartIntervalTimer(100);
  plat::headless::AdvanceClock(50);
  EXPECT_EQ(fnIntervalElapsed(), 0);
  plat::headless::AdvanceClock(60);
  EXPECT_EQ(fnIntervalElapsed(), 1);
  plat::headless::AdvanceClock(50);
  EXPECT_EQ(fnIntervalElapsed(), 0);
}

}  // namespace

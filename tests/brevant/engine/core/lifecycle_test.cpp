// The engine lifecycle on the headless back end: pixel format, timers, the exit list,
// presentation, activation, clean-up, the fatal path and the assertion box.
#include "brevant/engine/lifecycle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/services.h"
#include "core_world.h"
#include "engine/common/agf.h"
#include "platform/backend.h"
#include "platform/clock.h"

using ::testing::ElementsAre;

namespace {

// The world starts paused and without a display, so a test that shows frames hands the display
// over and clears bAppPaused itself.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCoreWorld(); }
};

// Runs `body` in a child process; its exit code, or 99 when it showed a message box although
// `noBox` asked for none. The child's process end goes through the end hook, which reads its boxes.
bool gChildWantsNoBox = false;
// _exit skips the exit handlers and stream flushes that the child inherited from the test program,
// which would otherwise run a second time.
void ChildEnd(int code) {
  if (gChildWantsNoBox && !plat::headless::MessageBoxes().empty()) _exit(99);
  _exit(code);
}
// The child works on a copy of the whole world, so its globals, boxes and counters are lost to the
// parent. Only the exit code and files, such as gamelog.txt in the shared data folder, come back.
template <typename Body>
int RunChild(Body body, bool noBox = false) {
  pid_t pid = fork();
  if (pid == 0) {
    gChildWantsNoBox = noBox;
    plat::headless::SetEndHook(ChildEnd);
    body();
    // A body that returns without ending the process counts as code 0, so bodies that must not
    // return end with a code of their own.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal becomes 128 plus its number (abort, signal 6, gives 134), clear of the codes
  // the tests use.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Leaves a line in the log, by which the parent can see that the child ran its exit list.
void LogMarker() { fnGameLog("exit callback"); }

// One pixel-format query must settle the flags, the blend function and the masks together. If they
// disagreed, pictures would be decoded for one layout and blended for the other.
TEST_F(LifecycleTest, PixelFormatOfThe565And555Screens) {
  struct Case {
    bool is555;
    int32_t want565;
    BlendRowFunc wantBlend;
    uint16_t redMask;
  };
  for (const Case& c : {Case{false, 1, fnBlendRow565, 0xF800}, Case{true, 0, fnBlendRow555, 0x7C00}}) {
    SCOPED_TRACE(c.is555 ? "555" : "565");
    // Each case needs a new display, and the layout is chosen before that display is created.
    ResetCoreWorld();
    plat::headless::SetPixelLayout555(c.is555);
    HandOverDisplay();
    ASSERT_EQ(fnInitGraphics(), 0);
    EXPECT_EQ(bPixel565, c.want565);
    EXPECT_EQ(bAgfConvertTo555, c.is555 ? 1 : 0);  // AGF pictures decode to the screen's layout
    EXPECT_EQ(lpfnBlendRow, c.wantBlend);
    EXPECT_EQ(PixelFormatData.nRedMask, c.redMask);
    // In 565 green has six bits and red starts at bit 11; in 555 green has five and red starts at
    // bit 10.
    EXPECT_EQ(PixelFormatData.nGreenWidth, c.is555 ? 5u : 6u);
    EXPECT_EQ(bNoMmx, plat::CpuHasMmx() ? 0 : 1);
  }
}

TEST_F(LifecycleTest, UnreadableMasksFailTheGraphicsWithoutABox) {
  HandOverDisplay();
  // The count of 1 makes a single mask read fail. The caller learns of it from the return value 1
  // alone.
  plat::headless::InjectFault(plat::headless::Fault::kPixelMasks, 1);
  EXPECT_EQ(fnInitGraphics(), 1);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
  // Before the hand-over the masks cannot be read at all.
  ResetCoreWorld();
  EXPECT_EQ(fnInitGraphics(), 1);
}

// Moving the clock does not call the timers by itself: the counters stay 0 after 50 ms until
// fnFrameTick pumps messages. Code that waits on a counter without pumping would wait for ever.
TEST_F(LifecycleTest, TimersCountOnlyWhileMessagesArePumped) {
  ASSERT_EQ(fnCreateTimers(), 0);
  plat::headless::AdvanceClock(50);
  EXPECT_EQ(TickCounters.nTimer11, 0u);
  EXPECT_EQ(TickCounters.nTimer13, 0u);
  for (int i = 0; i < 5; ++i) fnFrameTick();
  EXPECT_GT(TickCounters.nTimer11, 0u);
  EXPECT_GT(TickCounters.nTimer13, 0u);
  fnKillTimers();
  // The count is kept from after the kill, so any later difference could only come from a timer
  // still running.
  uint32_t t11 = TickCounters.nTimer11;
  plat::headless::AdvanceClock(50);
  for (int i = 0; i < 5; ++i) fnFrameTick();
  EXPECT_EQ(TickCounters.nTimer11, t11);
}

// The first pump only sets the base. The second adds the whole gap of 120 in one step, however
// long it was.
TEST_F(LifecycleTest, TheGameClockAdvancesByTheMediaTimeBetweenPumps) {
  fnPumpMessages();
  uint32_t start = nGameTime;
  plat::headless::AdvanceClock(120);
  fnPumpMessages();
  EXPECT_EQ(nGameTime - start, 120u);
}

// The battle's frame wait sleeps out the rest of its frame (on the window back end the processor
// rests) and ends when the frame's time has passed since its start.
TEST_F(LifecycleTest, TheFrameWaitSleepsToTheEndOfItsFrame) {
  fnSlgFrameStart();
  const uint32_t mark = g_dwSlgFrameMark;
  const uint64_t before = plat::headless::SleepsAsked();
  fnSlgFrameWait(30);
  // The unsigned subtraction stays right even when the tick count wraps past 32 bits between the
  // two readings.
  EXPECT_GE(plat::TickCount() - mark, 30u);
  EXPECT_GE(plat::headless::SleepsAsked() - before, 1u);
  // With the frame already over it neither sleeps nor waits.
  plat::headless::AdvanceClock(40);
  // A new mark is taken and then 40 ms pass, more than the frame's 30, so no time is left to
  // sleep.
  fnSlgFrameStart();
  plat::headless::AdvanceClock(40);
  const uint64_t over = plat::headless::SleepsAsked();
  fnSlgFrameWait(30);
  EXPECT_EQ(plat::headless::SleepsAsked(), over);
}

TEST_F(LifecycleTest, AThirtyThirdExitCallbackIsRefusedAndNeverCalled) {
  // In a child, so that the list of this process stays short for the other tests.
  int code = RunChild([] {
    // These are static because a lambda passed as a plain function pointer cannot capture locals.
    static std::vector<int> order;
    static int calls33 = 0;
    // Callbacks may already be registered in this process, so the loop fills only the places left
    // and the order check subtracts them.
    int before = fnExitCallbackCount();
    for (int i = before; i < kMaxExitCallbacks; ++i) {
      if (fnAddExitCallback(+[] { order.push_back(static_cast<int>(order.size())); }) != 0) _exit(10);
    }
    // Registration answers 0 when taken and 1 when the list is full. Each failure below has its
    // own exit code, so the parent's message tells which check broke.
    if (fnAddExitCallback(+[] { ++calls33; }) != 1) _exit(11);
    if (fnExitCallbackCount() != kMaxExitCallbacks) _exit(12);
    fnRunExitCallbacks();
    if (calls33 != 0) _exit(13);
    if (static_cast<int>(order.size()) != kMaxExitCallbacks - before) _exit(14);
    _exit(0);
  });
  EXPECT_EQ(code, 0);
}

// One run gives "ba", the reverse of registration. The second run gives it again, which shows that
// running the list does not empty it.
TEST_F(LifecycleTest, ExitCallbacksRunLastRegisteredFirstAndStay) {
  int code = RunChild([] {
    static std::string order;
    fnAddExitCallback(+[] { order += "a"; });
    fnAddExitCallback(+[] { order += "b"; });
    fnRunExitCallbacks();
    fnRunExitCallbacks();
    _exit(order == "baba" ? 0 : 1);
  });
  EXPECT_EQ(code, 0);
}

// The frame pointer is recorded even while paused, so that activation has a picture to show. The
// library keeps the caller's pointer and not a copy, so the buffer must live as long as it may be
// shown again.
TEST_F(LifecycleTest, APausedPresentationSetsTheFrameButCopiesNothing) {
  HandOverDisplay();
  std::vector<uint16_t> frame;
  FillPattern(&frame, 1);
  bAppPaused = 1;
  fnPresentFrame(frame.data());
  EXPECT_EQ(lpCurrentFrame, frame.data());
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 0u);
  bAppPaused = 0;
  fnPresentFrame(frame.data());
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 1u);
  EXPECT_EQ(plat::headless::LastPresentedFrame(), frame);
}

// A row of 800 pixels takes 1600 bytes, so a pitch of 2048 leaves 448 unused bytes after each.
// Copying the frame as one block would shift every row after the first.
TEST_F(LifecycleTest, RowsLandAtTheSurfacePitchAboveSixteenHundred) {
  plat::headless::SetSurfacePitch(2048);
  HandOverDisplay();
  bAppPaused = 0;
  std::vector<uint16_t> frame;
  FillPattern(&frame, 7);
  fnPresentFrame(frame.data());
  ASSERT_EQ(plat::headless::PresentedFrameCount(), 1u);
  EXPECT_EQ(plat::headless::LastPresentedFrame(), frame);
}

// Only the first flip fails. The surface is restored within that call, but the frame is not tried
// again, so the caller's next presentation is what reaches the screen.
TEST_F(LifecycleTest, ALostFlipRestoresTheSurfaceAndShowsNothingUntilTheNextPresentation) {
  HandOverDisplay();
  bAppPaused = 0;
  std::vector<uint16_t> frame;
  FillPattern(&frame, 3);
  plat::headless::InjectFault(plat::headless::Fault::kFlipLost, 1);
  fnPresentFrame(frame.data());
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 0u);
  EXPECT_FALSE(plat::SurfaceIsLost(World().primary));
  fnPresentFrame(frame.data());
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 1u);
  EXPECT_EQ(plat::headless::LastPresentedFrame(), frame);
}

// Without display objects there is nothing to restore or show, so both messages are ignored and
// the pause flag stays 1. Once the objects are there, losing activation pauses.
TEST_F(LifecycleTest, ActivationBeforeTheHandOverChangesNothing) {
  fnOnActivateApp(1);
  EXPECT_EQ(bAppPaused, 1);
  fnOnActivateApp(0);
  EXPECT_EQ(bAppPaused, 1);
  HandOverDisplay();
  bAppPaused = 0;
  fnOnActivateApp(0);
  EXPECT_EQ(bAppPaused, 1);
}

TEST_F(LifecycleTest, ReactivationUnpausesAndShowsTheCurrentFrameAgainOnARestoredSurface) {
  HandOverDisplay();
  bAppPaused = 0;
  std::vector<uint16_t> frame;
  FillPattern(&frame, 5);
  fnPresentFrame(frame.data());
  ASSERT_EQ(plat::headless::PresentedFrameCount(), 1u);
  // The user switches away and back: the surfaces are lost meanwhile.
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\nat 10 activate 0\nat 20 activate 1\n", &error)) << error;
  // The loop presents nothing itself, so the second presented frame can only come from the
  // activation message at 20.
  for (int i = 0; i < 20; ++i) fnFrameTick();
  ASSERT_GE(plat::headless::ElapsedVirtualTime(), 20u);
  EXPECT_EQ(bAppPaused, 0);
  EXPECT_EQ(plat::headless::PresentedFrameCount(), 2u);
  EXPECT_EQ(plat::headless::LastPresentedFrame(), frame);
}

// The clean-up owns the screen buffer and the display objects, and sets their pointers to null as
// it frees them. That is what lets the fatal path or an exit handler call it again.
TEST_F(LifecycleTest, CleanAllTwiceFreesOnceAndLogsEachTime) {
  HandOverDisplay();
  screen_buff = new uint16_t[kSlgScreenPixels];
  EXPECT_EQ(fnCleanAll(), 0);
  EXPECT_EQ(screen_buff, nullptr);
  EXPECT_EQ(lpDD, nullptr);
  EXPECT_EQ(lpDDSPrimary, nullptr);
  EXPECT_EQ(fnCleanAll(), 0);
  EXPECT_THAT(GameLogLines(), ElementsAre("Clean all ...", "End", "Clean all ...", "End"));
}

// The log fixes the order of the fatal path: the text (here an empty line), the break mark, then
// the exit list. Asking for no box turns any box into code 99.
TEST_F(LifecycleTest, AFatalErrorWithoutTextShowsNoBoxLogsCleansUpAndEndsWithCode1) {
  HandOverDisplay();
  int code = RunChild(
      [] {
        fnAddExitCallback(LogMarker);
        fnFatalError("");
      },
      true);
  EXPECT_EQ(code, 1);
  EXPECT_THAT(GameLogLines(), ElementsAre("", "-- Break --", "exit callback"));
}

TEST_F(LifecycleTest, AFatalErrorWithTextShowsItInAnErrorBox) {
  HandOverDisplay();
  int code = RunChild([] {
    // This replaces the hook RunChild set, as the boxes can be read only inside the child. Code 98
    // means that the box differed; otherwise the fatal path's own code goes through.
    plat::headless::SetEndHook(+[](int c) {
      const auto& boxes = plat::headless::MessageBoxes();
      bool ok = boxes.size() == 1 && boxes[0].text == "File x open error" && boxes[0].caption == "ERROR" &&
                boxes[0].buttons == plat::BoxButtons::kOk && boxes[0].icon == plat::BoxIcon::kExclamation &&
                boxes[0].taskModal;
      _exit(ok ? c : 98);
    });
    fnFatalError("File x open error");
  });
  EXPECT_EQ(code, 1);
  EXPECT_THAT(GameLogLines(), ElementsAre("File x open error", "-- Break --"));
}

// A null note adds nothing after the full stop, and a given one follows two spaces. The 3000 and
// 2000 character strings must come out whole, so the text cannot be built in a small fixed buffer.
TEST_F(LifecycleTest, AssertionTextsWhateverTheirLength) {
  EXPECT_EQ(fnFormatAssertText("lSceneNum>=1", "brevant/brevant.cpp", 88, nullptr),
            "Assert(lSceneNum>=1);\nFile brevant/brevant.cpp, line 88.");
  EXPECT_EQ(fnFormatAssertText("p", "a.cpp", 3, "no memory"), "Assert(p);\nFile a.cpp, line 3.  no memory");
  std::string longExpr(3000, 'x');
  std::string longNote(2000, 'n');
  std::string text = fnFormatAssertText(longExpr.c_str(), "f.cpp", 1, longNote.c_str());
  EXPECT_EQ(text, "Assert(" + longExpr + ");\nFile f.cpp, line 1.  " + longNote);
}

// Going on returns 1 to the asserting code and leaves the log empty; only the fatal path writes
// the assertion's text there.
TEST_F(LifecycleTest, IgnoreInTheAssertionBoxGoesOn) {
  EXPECT_EQ(fnAssert("lSceneNum>=1", "slg.cpp", 12, nullptr), 1);
  const auto& boxes = plat::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Assert(lSceneNum>=1);\nFile slg.cpp, line 12.");
  EXPECT_EQ(boxes[0].caption, "ASSERT FAILED");
  EXPECT_EQ(boxes[0].buttons, plat::BoxButtons::kAbortRetryIgnore);
  EXPECT_EQ(boxes[0].icon, plat::BoxIcon::kStop);
  EXPECT_TRUE(GameLogLines().empty());
}

// Abort sends the window a close message before ending, while Retry ends without one. Both arrive
// at the fatal path with code 1.
TEST_F(LifecycleTest, AbortClosesTheActiveWindowThenRetryAndAbortEndThroughTheFatalPath) {
  struct Case {
    plat::BoxAnswer answer;
    const char* closes;  // what the window procedure saw, logged by the end hook
  };
  for (const Case& c : {Case{plat::BoxAnswer::kAbort, "closes 1"}, Case{plat::BoxAnswer::kRetry, "closes 0"}}) {
    SCOPED_TRACE(c.closes);
    ResetCoreWorld();
    int code = RunChild([&] {
      plat::headless::SetMessageBoxAnswer(c.answer);
      // The count of closes lives in the child's memory, so the hook writes it to the log, where
      // the parent can read it after the child has gone.
      plat::headless::SetEndHook(+[](int code) {
        fnGameLog(("closes " + std::to_string(ClosesSeen())).c_str());
        _exit(code);
      });
      fnAssert("p!=0", "x.cpp", 5, nullptr);
      _exit(50);  // never reached
    });
    EXPECT_EQ(code, 1);
    // The fatal path logs the assertion text (no second box: the headless answer is for every box).
    EXPECT_THAT(GameLogLines(), ElementsAre("Assert(p!=0);", "File x.cpp, line 5.", "-- Break --", c.closes));
  }
}

// The record's texts may fill their fields with no terminator, so the writer has to stop at the
// field's end: the first gives 51 characters and does not run on into the next field.
TEST_F(LifecycleTest, TheHeaderLogsBothTextsCutAtTheirFieldsAndTheUtcTime) {
  std::memset(&gGameDatRecord, 'A', sizeof gGameDatRecord);  // no NUL anywhere
  // The 11 bytes are "second", a NUL and "junk", without the literal's own terminator; what
  // follows the NUL must not be logged.
  std::memcpy(gGameDatRecord.szText2, "second\0junk", 11);
  fnGameLogHeader();
  auto lines = GameLogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(51, 'A'));
  EXPECT_EQ(lines[1], "second");
  // The headless day starts at 2000-01-01 (a Saturday) at midnight.
  EXPECT_EQ(lines[2].substr(0, 20), "2000-1-1[6] 00:00:00");
}

}  // namespace

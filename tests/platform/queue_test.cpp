#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

std::vector<plat::Message> gSeen;
int gTicks[4];

plat::MsgResult RecordingProc(plat::WindowId w, uint32_t kind, plat::WordParam wp, plat::LongParam lp) {
  plat::Message m;
  m.window = w;
  m.kind = kind;
  m.wParam = wp;
  m.lParam = lp;
  gSeen.push_back(m);
  return plat::DefaultWindowProc(w, kind, wp, lp);
}

void CountTick(plat::WindowId, uint32_t, uint32_t id, uint32_t) { ++gTicks[id]; }

class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    gSeen.clear();
    for (int& t : gTicks) t = 0;
    ASSERT_TRUE(plat::RegisterWindowClass("Test", RecordingProc));
    window_ = plat::CreateMainWindow("Test", "Test", 0, 0, 800, 600);
    ASSERT_NE(window_, 0u);
  }
  // Pumps until the virtual clock has reached `end` and everything due then is handled.
  void PumpUntil(uint64_t end) {
    plat::Message m;
    for (;;) {
      // Pumping ends on an idle poll, which moves the clock to the next event.
      while (plat::PollMessage(&m)) plat::DispatchMessage(m);
      if (plat::headless::ElapsedVirtualTime() >= end) break;
    }
    while (plat::PollMessage(&m)) plat::DispatchMessage(m);
  }
  std::vector<uint32_t> Kinds() {
    std::vector<uint32_t> k;
    for (auto& m : gSeen) k.push_back(m.kind);
    return k;
  }
  plat::WindowId window_ = 0;
};

TEST_F(QueueTest, CreateSendsCreateAndClassesAreUnique) {
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].kind, plat::kMsgCreate);
  EXPECT_FALSE(plat::RegisterWindowClass("Test", RecordingProc));
  EXPECT_EQ(plat::CreateMainWindow("Nope", "x", 0, 0, 800, 600), 0u);
}

TEST_F(QueueTest, ShowingActivates) {
  plat::ShowMainWindow(window_, true);
  EXPECT_EQ(plat::ActiveWindow(), window_);
  ASSERT_EQ(gSeen.back().kind, plat::kMsgActivateApp);
  EXPECT_EQ(gSeen.back().wParam, 1u);
}

TEST_F(QueueTest, PostedMessagesComeBeforeQuitAndTimers) {
  ASSERT_TRUE(plat::StartTimer(window_, 7, 5, nullptr));
  plat::headless::AdvanceClock(10);
  plat::PostQuit(18);
  plat::PostToWindow(window_, 0x400, 1, 2);
  plat::Message m;
  ASSERT_TRUE(plat::PollMessage(&m));
  EXPECT_EQ(m.kind, 0x400u);
  ASSERT_TRUE(plat::PollMessage(&m));
  EXPECT_EQ(m.kind, plat::kMsgQuit);
  EXPECT_EQ(m.wParam, 18u);
  ASSERT_TRUE(plat::PollMessage(&m));
  EXPECT_EQ(m.kind, plat::kMsgTimer);
  EXPECT_EQ(m.wParam, 7u);
  // At most one tick per timer is pending, however long the queue was not read.
  EXPECT_FALSE(plat::PollMessage(&m));
}

TEST_F(QueueTest, TimersTickAtTheirPeriodWhilePumped) {
  ASSERT_TRUE(plat::StartTimer(window_, 1, 5, CountTick));
  ASSERT_TRUE(plat::StartTimer(window_, 2, 5, CountTick));
  ASSERT_TRUE(plat::StartTimer(window_, 3, 20, CountTick));
  PumpUntil(100);
  EXPECT_EQ(gTicks[1], 20);
  EXPECT_EQ(gTicks[2], 20);
  EXPECT_EQ(gTicks[3], 5);
  ASSERT_TRUE(plat::StopTimer(window_, 1));
  EXPECT_FALSE(plat::StopTimer(window_, 1));
  PumpUntil(150);
  EXPECT_EQ(gTicks[1], 20);
  EXPECT_EQ(gTicks[2], 30);
}

TEST_F(QueueTest, ClockWrapsAndSpinningReadersAdvance) {
  plat::headless::SetClockOrigin(0xFFFFFFF0u, 100);
  uint32_t start = plat::TickCount();
  EXPECT_EQ(start, 0xFFFFFFF0u);
  // With nothing pumped, repeated reads move the clock on, so a busy wait ends.
  uint32_t now = start;
  int reads = 0;
  while (now - start < 50) {
    now = plat::TickCount();
    ASSERT_LT(++reads, 1000);
  }
  EXPECT_LT(now, start);  // wrapped past 0xFFFFFFFF
  uint32_t media = plat::MediaTime();
  EXPECT_EQ(media - 100u, static_cast<uint32_t>(plat::headless::ElapsedVirtualTime()));
}

// A sleep since a tick leaves the virtual clock where a reader spinning on it would: the first
// three reads after a poll are free, each later one moves the clock on by a millisecond, so the
// wait ends exactly `ms` after its mark, across the wrap too; and the next read goes on from there.
TEST_F(QueueTest, ASleepSinceATickMovesTheClockAsASpinningReader) {
  struct Case {
    uint32_t origin;
    uint32_t ms;
  };
  for (const Case c : {Case{0, 30}, Case{0xFFFFFFF0u, 50}, Case{1000, 0}, Case{1000, 1}}) {
    plat::headless::SetClockOrigin(c.origin, 0);
    plat::Message m;
    while (plat::PollMessage(&m)) {
    }
    const uint64_t before = plat::headless::ElapsedVirtualTime();
    const uint32_t mark = plat::TickCount();
    plat::SleepSinceTick(mark, c.ms);
    const uint64_t slept = plat::headless::ElapsedVirtualTime() - before;
    EXPECT_EQ(slept, c.ms) << c.origin << " " << c.ms;
    // The mark's read and the wait's first two are free: with no time to wait the wait reads once
    // and the next read is the third; else the wait's last read was past the free ones.
    const uint32_t after = plat::TickCount();
    EXPECT_EQ(after - mark, c.ms == 0 ? 0 : c.ms + 1) << c.origin << " " << c.ms;
  }
}

// A wait for a message never moves the virtual clock: a poll that found nothing already moved it
// on to the next timer or scripted event, and the messages are taken by the next poll.
TEST_F(QueueTest, AWaitForAMessageLeavesTheVirtualClockAlone) {
  ASSERT_TRUE(plat::StartTimer(window_, 1, 5, CountTick));
  plat::Message m;
  while (plat::PollMessage(&m)) plat::DispatchMessage(m);
  const uint64_t at = plat::headless::ElapsedVirtualTime();
  EXPECT_EQ(at, 5u);
  plat::WaitForMessageUntilTick(plat::TickCount() + 100);
  plat::WaitForMessageUntilMediaTime(plat::MediaTime() + 100);
  plat::WaitForNextMessage();
  EXPECT_EQ(plat::headless::ElapsedVirtualTime(), at);
  ASSERT_TRUE(plat::PollMessage(&m));
  EXPECT_EQ(m.kind, plat::kMsgTimer);
}

TEST_F(QueueTest, InputScriptBecomesMessages) {
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript(R"(gorsin-input 1
# a comment
at 10 key down 0x01
at 10 key down 0x01
at 30 key up 0x01
at 40 key press 0x48 ext
at 50 mouse move 100 200
at 60 mouse right click 300 400
at 90 close
)",
                                              &error))
      << error;
  PumpUntil(90);
  // The arrow's release (at 60) comes after the move at 50 and before the click at 60.
  std::vector<uint32_t> expected = {plat::kMsgCreate,    plat::kMsgKeyDown,   plat::kMsgKeyDown, plat::kMsgKeyUp,
                                    plat::kMsgKeyDown,   plat::kMsgMouseMove, plat::kMsgKeyUp,   plat::kMsgRButtonDown,
                                    plat::kMsgRButtonUp, plat::kMsgClose,     plat::kMsgDestroy};
  ASSERT_EQ(Kinds(), expected);
  // Esc: virtual key 27, scan code in bits 16..23; the repeat has bit 30; the release bits 30, 31.
  EXPECT_EQ(gSeen[1].wParam, plat::kVkEscape);
  EXPECT_EQ(static_cast<uint32_t>(gSeen[1].lParam), 0x00010001u);
  EXPECT_EQ(static_cast<uint32_t>(gSeen[2].lParam), 0x40010001u);
  EXPECT_EQ(static_cast<uint32_t>(gSeen[3].lParam), 0xC0010001u);
  // Up arrow: the extended bit 24.
  EXPECT_EQ(static_cast<uint32_t>(gSeen[4].lParam), 0x01480001u);
  EXPECT_EQ(gSeen[4].wParam, 0x26u);
  EXPECT_EQ(gSeen[5].lParam, plat::MouseLongParam(100, 200));
  int32_t x = 0, y = 0;
  plat::GetCursorPosition(&x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 400);
}

TEST_F(QueueTest, FrameEventsComeWhenThatFrameIsPresented) {
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\nframe 1 key press 0x1C\n", &error)) << error;
  ASSERT_TRUE(plat::StartTimer(window_, 1, 5, CountTick));
  auto keys = [] {
    std::vector<uint32_t> k;
    for (auto& m : gSeen) {
      if (m.kind == plat::kMsgKeyDown || m.kind == plat::kMsgKeyUp) k.push_back(m.kind);
    }
    return k;
  };
  PumpUntil(100);
  EXPECT_TRUE(keys().empty());  // no frame yet
  plat::Display* display = plat::CreateDisplay();
  ASSERT_TRUE(plat::DisplayCheckInterface(display) && plat::DisplaySetExclusive(display, window_) &&
              plat::DisplaySetMode(display, 800, 600, 16));
  plat::Surface* primary = plat::DisplayCreateFlipChain(display, true);
  ASSERT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kOk);
  PumpUntil(110);
  // The press comes at the frame, the release 20 ms later.
  EXPECT_EQ(keys(), std::vector<uint32_t>{plat::kMsgKeyDown});
  PumpUntil(130);
  EXPECT_EQ(keys(), (std::vector<uint32_t>{plat::kMsgKeyDown, plat::kMsgKeyUp}));
}

// A wait holds the timed events after it until a frame shows its picture in its rectangle, looked
// for only once every timed event before it has been delivered; their times count from that frame.
TEST_F(QueueTest, AWaitHoldsItsEventsUntilAFrameShowsItsPicture) {
  ASSERT_TRUE(plat::StartTimer(window_, 1, 5, CountTick));
  plat::Display* display = plat::CreateDisplay();
  ASSERT_TRUE(plat::DisplayCheckInterface(display) && plat::DisplaySetExclusive(display, window_) &&
              plat::DisplaySetMode(display, 800, 600, 16));
  plat::Surface* primary = plat::DisplayCreateFlipChain(display, true);
  plat::Surface* back = plat::SurfaceBackBuffer(primary);
  ASSERT_NE(back, nullptr);
  // A black frame with a block of one colour at x 10..19, y 20..29 (and one pixel of it in the
  // far corner, outside the rectangle).
  auto present = [&](uint16_t block) {
    plat::LockedSurface locked;
    ASSERT_TRUE(plat::SurfaceLock(back, &locked));
    for (int y = 0; y < 600; ++y) {
      auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(locked.pixels) + ptrdiff_t(y) * locked.pitch);
      for (int x = 0; x < 800; ++x)
        row[x] = (x >= 10 && x < 20 && y >= 20 && y < 30) || (x == 799 && y == 599) ? block : 0;
    }
    plat::SurfaceUnlock(back);
    ASSERT_EQ(plat::SurfaceFlip(primary), plat::FlipResult::kOk);
  };
  const std::string picture = ::testing::TempDir() + "queue_test_wait.bmp";
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\nat 0 shot " + picture + "\n", &error)) << error;
  PumpUntil(1);
  present(0x07E0);  // green: the picture
  ASSERT_TRUE(
      plat::headless::LoadInputScript("gorsin-input 1\n"
                                      "at 50 key press 0x1C\n"
                                      "when 10 20 19 29 " +
                                          picture +
                                          "\n"
                                          "at 30 key press 0x01\n"
                                          "when 10 20 19 29 " +
                                          picture +
                                          "\n"
                                          "at 0 key press 0x39\n",
                                      &error))
      << error;
  auto keys = [] {
    std::vector<plat::WordParam> k;
    for (auto& m : gSeen) {
      if (m.kind == plat::kMsgKeyDown) k.push_back(m.wParam);
    }
    return k;
  };
  PumpUntil(20);
  present(0x07E0);  // shown, but the Enter before the wait is still to come
  PumpUntil(60);
  EXPECT_EQ(keys(), std::vector<plat::WordParam>{0x0D});
  present(0x07E0);  // shown, but Enter's release (at 70) is still to come
  PumpUntil(80);
  present(0xF800);  // red: not the picture
  PumpUntil(100);
  EXPECT_EQ(keys(), std::vector<plat::WordParam>{0x0D});
  const uint64_t shownAt = plat::headless::ElapsedVirtualTime();
  present(0x07E0);
  // (The pumps end on the 5 ms timer's ticks.)
  PumpUntil(shownAt + 20);
  EXPECT_EQ(keys(), std::vector<plat::WordParam>{0x0D});
  PumpUntil(shownAt + 40);
  EXPECT_EQ(keys(), (std::vector<plat::WordParam>{0x0D, plat::kVkEscape}));
  // The second wait: after Esc's release, the next frame that shows the picture.
  PumpUntil(shownAt + 60);
  present(0x001F);
  PumpUntil(shownAt + 70);
  EXPECT_EQ(keys(), (std::vector<plat::WordParam>{0x0D, plat::kVkEscape}));
  present(0x07E0);
  PumpUntil(shownAt + 80);
  EXPECT_EQ(keys(), (std::vector<plat::WordParam>{0x0D, plat::kVkEscape, 0x20}));
  std::remove(picture.c_str());
}

TEST_F(QueueTest, BadScriptsAreRefusedWithTheLine) {
  std::string error;
  EXPECT_FALSE(plat::headless::LoadInputScript("at 10 close\n", &error));
  EXPECT_FALSE(plat::headless::LoadInputScript("gorsin-input 1\nat 10 jump\n", &error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_FALSE(plat::headless::LoadInputScript("gorsin-input 1\nat x key down 1\n", &error));
  EXPECT_FALSE(plat::headless::LoadInputScript("gorsin-input 1\nat 5 key down 300\n", &error));
  // A wait's rectangle inside the frame, its picture a shot of 800 x 600.
  const std::string picture = ::testing::TempDir() + "queue_test_bad_wait.bmp";
  std::FILE* f = std::fopen(picture.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("BM not a picture", f);
  std::fclose(f);
  for (const std::string& when : {"when 0 0 800 10 " + picture, "when 5 0 4 10 " + picture, std::string("when 0 0 1 1"),
                                  "when 0 0 1 1 " + picture, "when 0 0 1 1 " + picture + "-missing"}) {
    EXPECT_FALSE(plat::headless::LoadInputScript("gorsin-input 1\nat 5 close\n" + when + "\n", &error)) << when;
    EXPECT_EQ(error, "input script line 3: cannot read '" + when + "'");
  }
  std::remove(picture.c_str());
}

TEST_F(QueueTest, ReplacedProcedureGetsTheMessages) {
  auto other = [](plat::WindowId, uint32_t kind, plat::WordParam, plat::LongParam) -> plat::MsgResult {
    return kind == 0x401 ? 42 : 0;
  };
  plat::WindowProc old = plat::SetWindowProc(window_, other);
  EXPECT_EQ(old, &RecordingProc);
  EXPECT_EQ(plat::SendToWindow(window_, 0x401, 0, 0), 42);
  EXPECT_EQ(plat::SetWindowProc(window_, old), other);
  EXPECT_EQ(plat::GetWindowProc(window_), &RecordingProc);
}

TEST_F(QueueTest, InjectedFaultsFailTheNamedCall) {
  plat::headless::InjectFault(plat::headless::Fault::kStartTimer, 2);
  EXPECT_TRUE(plat::StartTimer(window_, 1, 5, nullptr));
  EXPECT_FALSE(plat::StartTimer(window_, 2, 5, nullptr));
  EXPECT_TRUE(plat::StartTimer(window_, 3, 5, nullptr));
  plat::headless::Fault f;
  EXPECT_TRUE(plat::headless::FaultFromName("display-mode", &f));
  EXPECT_EQ(f, plat::headless::Fault::kDisplayMode);
  EXPECT_FALSE(plat::headless::FaultFromName("nonsense", &f));
}

}  // namespace

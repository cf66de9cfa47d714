// WinMain's start-up order, its failure paths and the three ends of the program. Every run is a
// child process (the program ends the process, and starts only once).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/sound_channels.h"
#include "platform/backend.h"
#include "shell_world.h"

namespace {

using ::testing::ExitedWithCode;

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    plat::UseBackend(plat::BackendKind::kHeadless);
    ResetShellTestWorld();
  }
};

// Fails the named platform calls, runs WinMain, shows the boxes and ends with its result.
[[noreturn]] void RunWinMain(const std::string& faults) {
  std::stringstream list(faults);
  for (std::string item; std::getline(list, item, ',');) {
    int nth = 0;
    if (auto colon = item.find(':'); colon != std::string::npos) {
      nth = std::stoi(item.substr(colon + 1));
      item.erase(colon);
    }
    plat::headless::Fault f;
    if (!plat::headless::FaultFromName(item, &f)) _exit(99);
    plat::headless::InjectFault(f, nth);
  }
  setenv("GORSIN_VERBOSE", "1", 1);  // each box shows on stderr as "[box] caption: text"
  int rc = WinMain(1, 0, "", 1);
  std::fprintf(stderr, "rc=%d\n", rc);
  std::fflush(nullptr);
  _exit(rc);
}

TEST_F(StartupTest, NormalRunStartsEverythingAndEndsWith18) {
  gTestGameStart = [] {
    // Inside the game: the display is up, the program is active, the timers tick.
    if (!bDisplayReady || !bActive || g_hWnd == 0) _exit(50);
    if (fnExitCallbackCount() != 1) _exit(51);  // the timers' own callback
    if (PixelFormatData.nGreenWidth != 6 || b555Mode != 0) _exit(52);
    fnWaitTicks(4);
    if (TickCounters.nTimer1 != 4 || TickCounters.nTimer2 < 4 || TickCounters.nTimer3Cd < 4) _exit(53);
    fnAddExitCallback(ReportEnd);
    std::fprintf(stderr, "game ran\n");
  };
  EXPECT_EXIT(RunWinMain(""), ExitedWithCode(kQuitCode), "game ran\nexit callback ran\nrc=18");
}

struct FailureCase {
  const char* faults;
  int exitCode;
  const char* output;  // what stderr shows, as a regular expression
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.faults; }

class StartupFailureTest : public StartupTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailureTest, EndsAsTheStartUpOrderSays) {
  gTestGameStart = [] { std::fprintf(stderr, "game ran\n"); };
  const FailureCase& c = GetParam();
  EXPECT_EXIT(RunWinMain(c.faults), ExitedWithCode(c.exitCode), c.output);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StartupFailureTest,
    ::testing::Values(
        FailureCase{"register-class", 1, "^rc=1\n$"}, FailureCase{"create-window", 1, "^rc=1\n$"},
        FailureCase{"display-create", 1, "^\\[box\\] Message: DirectDraw Create Failed!\nrc=1\n$"},
        FailureCase{"display-interface", 1,
                    "^\\[box\\] Message: DirectDraw2 Create Failed!,Please Setup DirectX\nrc=1\n$"},
        FailureCase{"display-exclusive", 1, "^\\[box\\] Message: Counldn't set cooperative \nrc=1\n$"},
        FailureCase{"display-mode", 1, "^\\[box\\] Message: Counldn't set display mode  \nrc=1\n$"},
        // Without video memory the flip chain goes to system memory and the game runs.
        FailureCase{"flip-chain-video", 18, "^game ran\nrc=18\n$"},
        FailureCase{"flip-chain-video,flip-chain-system", 1, "^rc=1\n$"}, FailureCase{"back-buffer", 1, "^rc=1\n$"},
        // Without a sound device the game runs silent after the box.
        FailureCase{"sound-create", 18, "^\\[box\\] ERR: DSOUND Init Failed!\ngame ran\nrc=18\n$"},
        // The message line has no fonts yet at this point: its text comes in a box.
        FailureCase{"pixel-masks:1", 1, "^\\[box\\] Message: StorePixelFormatData\\(\\) failed\n\nrc=1\n$"},
        // The second mask query failing keeps the default masks and goes on.
        FailureCase{"pixel-masks:2", 18, "^\\[box\\] Message: StorePixelFormatData\\(\\) failed\ngame ran\nrc=18\n$"},
        // The second timer failing: the first is killed and the fatal path ends the program.
        FailureCase{"start-timer:2", 1, "^\\[box\\] ERROR: Create System Times is failed!\n$"}));

TEST_F(StartupTest, FatalErrorShowsTheBoxAndRunsTheExitCallbacks) {
  gTestGameStart = [] {
    fnAddExitCallback(ReportEnd);
    fnFatalError("Something broke");
  };
  EXPECT_EXIT(RunWinMain(""), ExitedWithCode(1), "^\\[box\\] ERROR: Something broke\nexit callback ran\n$");
}

TEST_F(StartupTest, FatalErrorWithoutTextShowsNoBox) {
  gTestGameStart = [] {
    fnAddExitCallback(ReportEnd);
    fnFatalError("");
  };
  EXPECT_EXIT(RunWinMain(""), ExitedWithCode(1), "^exit callback ran\n$");
}

TEST_F(StartupTest, ClosingTheWindowEndsWithCode1AfterTheReleases) {
  gTestGameStart = [] {
    fnAddExitCallback(ReportEnd);
    std::string error;
    if (!plat::headless::LoadInputScript("gorsin-input 1\nat 300 close\n", &error)) _exit(60);
    RunFrames(100000);  // far past the close
    _exit(61);
  };
  EXPECT_EXIT(RunWinMain(""), ExitedWithCode(1), "^exit callback ran\n$");
}

// An exit callback that tells whether the display and the sound device were released before it.
void ReportReleases() {
  std::fprintf(stderr, "display %s, sound %s\n", lpDD ? "kept" : "released", lpDS ? "kept" : "released");
}

// An end reached again while the first end drains the queue (a second close, or the window
// destroyed again) still leaves after the releases and the exit callbacks, each once.
TEST_F(StartupTest, AnEndInsideAnEndStillReleasesEverythingOnce) {
  struct Case {
    const char* what;
    uint32_t message;  // posted twice to the window, one taken during the first one's drain
  } cases[] = {{"two closes", plat::kMsgClose}, {"two destructions", plat::kMsgDestroy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    static uint32_t message;
    message = c.message;
    gTestGameStart = [] {
      fnAddExitCallback(ReportReleases);
      fnAddExitCallback(ReportEnd);
      plat::PostToWindow(g_hWnd, message, 0, 0);
      plat::PostToWindow(g_hWnd, message, 0, 0);
      RunFrames(10);
      _exit(61);
    };
    EXPECT_EXIT(RunWinMain(""), ExitedWithCode(1), "^exit callback ran\ndisplay released, sound released\n$");
  }
}

// The desktop reporting one click on the close button twice gives one close.
TEST_F(StartupTest, TwoClosesFromTheDeviceAtOnceAreOne) {
  gTestGameStart = [] {
    fnAddExitCallback(ReportEnd);
    std::string error;
    if (!plat::headless::LoadInputScript("gorsin-input 1\nat 300 close\nat 300 close\n", &error)) _exit(60);
    RunFrames(100000);
    _exit(61);
  };
  EXPECT_EXIT(RunWinMain(""), ExitedWithCode(1), "^exit callback ran\n$");
}

template <int I>
void PrintIndex() {
  std::fprintf(stderr, "%d ", I);
}

template <int... I>
constexpr std::array<ExitCallback, sizeof...(I)> Printers(std::integer_sequence<int, I...>) {
  return {&PrintIndex<I>...};
}

TEST_F(StartupTest, ExitCallbacksRunLastFirstAndThe33rdIsRefused) {
  EXPECT_EXIT(
      {
        // This child has registered nothing yet.
        constexpr auto printers = Printers(std::make_integer_sequence<int, 33>());
        int added = 0;
        for (int i = 0; i < 33; ++i) added += fnAddExitCallback(printers[i]);
        if (added != 32 || fnExitCallbackCount() != 32) _exit(70);
        fnRunExitCallbacks();
        std::fputc('|', stderr);
        fnRunExitCallbacks();  // the list is kept
        std::fflush(nullptr);
        _exit(0);
      },
      ExitedWithCode(0),
      "^31 30 29 28 27 26 25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0 \\|31 30 .* 1 0 $");
}

TEST_F(StartupTest, ASecondStartBringsTheFirstForwardAndEndsWith1) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t first = fork();
  if (first == 0) {
    gTestGameStart = [&] {
      char one = 1;
      if (write(ready[1], &one, 1) != 1) _exit(80);
      while (plat::headless::RaiseRequests() == 0) {
        RunFrames(1);
        usleep(100);
      }
    };
    int rc = WinMain(1, 0, "", 1);
    _exit(rc == kQuitCode ? 0 : 81);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  gTestGameStart = [] { std::fprintf(stderr, "second game ran\n"); };
  EXPECT_EXIT(RunWinMain(""), ExitedWithCode(1), "^rc=1\n$");
  int status = 0;
  waitpid(first, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

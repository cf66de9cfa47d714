// 2,000 frames of 50 ms through the whole shell on the headless back end: the virtual clock makes
// them cost next to nothing in real time. Runs alone (RUN_SERIAL), so other tests do not slow it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "engine/shell/app_shell.h"
#include "platform/backend.h"
#include "shell_world.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double kRealSecondsAllowed = 10.0;  // the sanitizers slow every copy down
#else
constexpr double kRealSecondsAllowed = 1.0;
#endif

TEST(FrameSpeedTest, TwoThousandFramesTakeWellUnderASecond) {
  GTEST_FLAG_SET(death_test_style, "fast");
  plat::UseBackend(plat::BackendKind::kHeadless);
  ResetShellTestWorld();
  EXPECT_EXIT(
      {
        gTestGameStart = [] {
          auto start = std::chrono::steady_clock::now();
          RunFrames(2000);
          double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          uint64_t virtualMs = plat::headless::ElapsedVirtualTime();
          std::fprintf(stderr, "frames=%llu virtual=%llu real=%.3f\n",
                       static_cast<unsigned long long>(plat::headless::PresentedFrameCount()),
                       static_cast<unsigned long long>(virtualMs), seconds);
          if (plat::headless::PresentedFrameCount() != 2000) _exit(90);
          if (virtualMs < 2000 * 50 || virtualMs > 2000 * 50 + 100) _exit(91);
          if (seconds >= kRealSecondsAllowed) _exit(92);
        };
        int rc = WinMain(1, 0, "", 1);
        std::fflush(nullptr);
        _exit(rc);
      },
      ::testing::ExitedWithCode(kQuitCode), "frames=2000");
}

}  // namespace

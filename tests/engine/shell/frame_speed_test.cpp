// 2,000 frames of 50 ms through the whole shell on the headless back end: each frame is presented
// once and the virtual clock moves 50 ms a frame, whatever the machine's load. (How fast that
// runs in real time is the benchmark bench_engine_shell's figure, not a test's.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/shell/app_shell.h"
#include "platform/backend.h"
#include "shell_world.h"

namespace {

TEST(FrameSpeedTest, TwoThousandFramesTakeFiftyVirtualMillisecondsEach) {
  GTEST_FLAG_SET(death_test_style, "fast");
  plat::UseBackend(plat::BackendKind::kHeadless);
  ResetShellTestWorld();
  EXPECT_EXIT(
      {
        gTestGameStart = [] {
          const uint64_t before = plat::headless::ElapsedVirtualTime();
          RunFrames(2000);
          const uint64_t virtualMs = plat::headless::ElapsedVirtualTime() - before;
          std::fprintf(stderr, "frames=%llu virtual=%llu\n",
                       static_cast<unsigned long long>(plat::headless::PresentedFrameCount()),
                       static_cast<unsigned long long>(virtualMs));
          if (plat::headless::PresentedFrameCount() != 2000) _exit(90);
          // The waits end on time: 50 ms a frame, with nothing gathered on the way.
          if (virtualMs < 2000 * 50 || virtualMs > 2000 * 50 + 100) _exit(91);
        };
        int rc = WinMain(1, 0, "", 1);
        std::fflush(nullptr);
        _exit(rc);
      },
      ::testing::ExitedWithCode(kQuitCode), "frames=2000");
}

}  // namespace

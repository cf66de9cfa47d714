// The shell through the window back end (SDL with its offscreen video driver).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "platform/backend.h"
#include "shell_world.h"

TEST(SdlRunTest, TwentyFramesThroughTheWindowBackEnd) {
  GTEST_FLAG_SET(death_test_style, "fast");
  ResetShellTestWorld();
  ASSERT_EQ(plat::CurrentBackend(), plat::BackendKind::kSdl);
  EXPECT_EXIT(
      {
        gTestGameStart = [] {
          if (!bDisplayReady) _exit(40);
          RunFrames(20);
          std::fprintf(stderr, "20 frames\n");
        };
        int rc = WinMain(1, 0, "", 1);
        std::fflush(nullptr);
        _exit(rc);
      },
      ::testing::ExitedWithCode(kQuitCode), "20 frames");
}

// The shell through the window back end (SDL with its offscreen video driver).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/sound/sound_channels.h"
#include "platform/backend.h"
#include "shell_world.h"

TEST(SdlRunTest, TwentyFramesThroughTheWindowBackEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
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

// Numbered, so that a second run of the callbacks would show.
void ReportReleases() {
  static int runs = 0;
  std::fprintf(stderr, "exit callback %d: display %s, sound %s\n", ++runs, lpDD ? "kept" : "released",
               lpDS ? "kept" : "released");
}

// One click on the close button, as SDL reports it (the window's close, then the quit): the
// program ends with code 1 after the display and sound releases and the exit callbacks, once.
TEST(SdlRunTest, ClosingTheWindowReleasesEverythingAndRunsTheExitCallbacks) {
  // The back end runs SDL's timer thread here: the child starts afresh rather than from a fork
  // of a process with threads (a lock held by that thread stays held in a forked child).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ResetShellTestWorld();
  EXPECT_EXIT(
      {
        gTestGameStart = [] {
          fnAddExitCallback(ReportReleases);
          RunFrames(2);
          SDL_Event close{};
          close.type = SDL_WINDOWEVENT;
          close.window.event = SDL_WINDOWEVENT_CLOSE;
          close.window.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          if (SDL_PushEvent(&close) != 1 || SDL_PushEvent(&quit) != 1) _exit(41);
          RunFrames(20);
          _exit(42);
        };
        int rc = WinMain(1, 0, "", 1);
        std::fflush(nullptr);
        _exit(rc);
      },
      ::testing::ExitedWithCode(1), "exit callback 1: display released, sound released\n$");
}

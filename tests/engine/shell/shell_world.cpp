/*
 * Puts the shell in a fresh folder and hooks test functions into it where the menus and the game
 * would be. Mouse records and Esc calls gather in gMenuRecorder, and the start hook runs
 * gTestGameStart. A reset clears both, so tests assign them afterwards.
 */
#include "shell_world.h"

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/shell/shell_hooks.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/support/scratch_folder.h"

MenuRecorder gMenuRecorder;
std::function<void()> gTestGameStart;

namespace {

bool RecordMouse(MenuMouseState* mouse) {
  gMenuRecorder.inputs.push_back(*mouse);
  return gMenuRecorder.takeInput;
}

void RecordEscape() { ++gMenuRecorder.escapes; }

void RunTestGame() {
  // Calling an empty std::function would throw, so a test that set no game simply returns to the
  // shell.
  if (gTestGameStart) gTestGameStart();
}

}  // namespace

void ResetShellTestWorld() {
  const std::string dir = test_support::FreshScratchFolder("gorsin-shell");
  plat::SetDataFolder(dir);
  setenv("GORSIN_INSTANCE_DIR", dir.c_str(), 1);
  if (plat::CurrentBackend() == plat::BackendKind::kHeadless) plat::headless::Reset();
  gMenuRecorder = MenuRecorder{};
  gTestGameStart = nullptr;
  SetMenuMouseHook(RecordMouse);
  SetEscapeKeyHook(RecordEscape);
  SetGameStartHook(RunTestGame);
}

void ReportEnd() { std::fprintf(stderr, "exit callback ran\n"); }

void PrintMessageBoxes() {
  for (const auto& box : plat::headless::MessageBoxes()) {
    std::fprintf(stderr, "[box] %s: %s\n", box.caption.c_str(), box.text.c_str());
  }
}

void RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    fnMarkTime();
    fnFrameTick();
    // One pixel changes per frame, and the remainder keeps the index inside the buffer however
    // many frames are asked for.
    gFrameBuffer[i % kScreenPixels] = static_cast<uint16_t>(i);
    fnPresentFrame(gFrameBuffer);
    fnWaitSinceMark(50);
  }
}

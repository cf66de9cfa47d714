/*
 * Replaces the menu system and the game start at link time by defining CMenuSystem's members and
 * fnGameSystemStart itself. Menu calls are recorded in gFakeMenu, and the game start runs whatever
 * the test put in gTestGameStart. ResetShellTestWorld clears both, so a test sets them after the
 * reset.
 */
#include "shell_fakes.h"

#include <stdlib.h>

#include <cstdio>
#include <string>

#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "menu/menu_system.h"
#include "platform/backend.h"
#include "platform/files.h"

FakeMenu gFakeMenu;
std::function<void()> gTestGameStart;


// The menu system as far as the shell uses it: an empty tree, and Input and Command recorded.
CMenuSystem::CMenuSystem(CMenuCanvas*, LoadTime)
    : canvas(nullptr), root(PropertyNodeType::CONTAINER, "MENU_ROOT", 0), loaded(0), debug(0), loadPending(false) {}
CMenuSystem gMenuSystem(nullptr);

bool CMenuSystem::Input(MenuMouseState* mouse) {
  gFakeMenu.inputs.push_back(*mouse);
  return gFakeMenu.takeInput;
}

bool CMenuSystem::Command(const char* path, int32_t cmd, char* arg) {
  gFakeMenu.commands.push_back(std::string(path) + " " + std::to_string(cmd) + " " + arg);
  return true;
}

void fnGameSystemStart() {
  if (gTestGameStart) gTestGameStart();
}

void ResetShellTestWorld() {
  // mkdtemp writes the folder's name over the X's, so the pattern must be a writable array.
  char pattern[] = "/tmp/gorsin-shell-XXXXXX";
  std::string dir = mkdtemp(pattern);
  plat::SetDataFolder(dir);
  setenv("GORSIN_INSTANCE_DIR", dir.c_str(), 1);
  // Only the headless back end has this state to reset; under another one the step is skipped.
  if (plat::CurrentBackend() == plat::BackendKind::kHeadless) plat::headless::Reset();
  gFakeMenu = FakeMenu{};
  gTestGameStart = nullptr;
  sGameFlow = GameFlowFlags{};
}

void PrintMessageBoxes() {
  for (const auto& box : plat::headless::MessageBoxes()) {
    std::fprintf(stderr, "[box] %s: %s\n", box.caption.c_str(), box.text.c_str());
  }
}

void RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    fnMarkTime();
    fnFrameTick();
    gFrameBuffer[i % kScreenPixels] = static_cast<uint16_t>(i);
    fnPresentFrame(gFrameBuffer);
    // The wait counts from the mark at the top of the loop, so the frame's own work is part of the
    // 50 ms.
    fnWaitSinceMark(50);
  }
}

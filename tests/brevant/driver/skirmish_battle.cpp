/*
 * Sets the battle library up on the headless back end in a new data folder, then plays one scene
 * there with a pass policy. Play reads the library's map, loader and main window through globals,
 * so a library set-up must have run before it. For the length of the battle it exchanges the
 * window's procedure for the battle's, then puts the old one back.
 */
#include "skirmish_battle.h"

#include <stdlib.h>

#include <vector>

#include "brevant/battle/scene_loader.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "library_setup.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tools/battle_data/world/world_maker.h"

namespace skirmish_battle {

namespace {

plat::MsgResult Program(plat::WindowId w, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam) {
  return plat::DefaultWindowProc(w, kind, wParam, lParam);
}

}  // namespace

bool SetUp(const std::string& pattern, std::string* folder, std::string* error) {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  // Ignore lets a failed assertion go on, so a battle run with nobody at the screen does not end
  // at its box.
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  // mkdtemp writes the chosen name over its argument, so the pattern is copied into a writable,
  // NUL-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    *error = "cannot make " + pattern;
    return false;
  }
  *folder = name.data();
  plat::SetDataFolder(*folder);
  std::string text;
  if (!battle_world::ReadDescription(GORSIN_SKIRMISH_WORLD, &text, error)) return false;
  battle_world::Options options;
  options.fonts = battle_world::Fonts::kSynthetic;
  if (!battle_world::MakeAndPut(text, options, error)) return false;
  plat::RegisterWindowClass("BrevantSkirmish", Program);
  static bool initFlag = false;
  HeadlessScreen screen;
  if (!SetUpLibrary("BrevantSkirmish", &initFlag, &screen)) {
    *error = "the library's set-up failed (see gamelog.txt)";
    return false;
  }
  return true;
}

int32_t Play(const SlgPassPolicy& policy, int32_t passes, const std::function<void(SlgBattle&)>& beforeEnd) {
  const plat::WindowProc program = plat::SetWindowProc(g_hMainWnd, fnSlgWinProc);
  if (program == nullptr) return 0;
  // As the library's entry to a battle: the battle is the active application (the library starts
  // paused until its window is activated).
  bAppPaused = 0;
  int32_t played = 0;
  {
    SlgBattle battle(*g_pSlgMap, *g_pSlgMapLoader, 0);
    // The limit is tested first, so with `passes` 0 no pass is played.
    while (battle.Passes() < passes && battle.PlayPass(policy)) {
    }
    played = battle.Passes();
    if (battle.Ready() && beforeEnd) beforeEnd(battle);
  }
  // The inner block has already destroyed the battle, so its tear-down still ran under the
  // battle's procedure.
  plat::SetWindowProc(g_hMainWnd, program);
  return played;
}

}  // namespace skirmish_battle

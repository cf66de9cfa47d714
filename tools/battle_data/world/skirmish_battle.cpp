/*
 * Prepares a headless battle in a fresh data folder and runs it pass by pass without a player.
 * SetUp must succeed first: it writes the world's files, makes the window and display and hands
 * them to the library, whose globals Play then works on. Play loads scene 0, gives the map a
 * script and an AI for its own duration, and takes both the units and the window procedure back
 * down at the end.
 */
#include "tools/battle_data/world/skirmish_battle.h"

#include <stdlib.h>

#include <vector>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_ai.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/driver/party.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/services.h"
#include "platform/backend.h"
#include "platform/display.h"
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
  // There is nobody to press a button, so message boxes get a fixed answer.
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  // mkdtemp writes the final name over the X's of its argument, so it needs a writable copy ending
  // in a zero byte.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    *error = "cannot make " + pattern;
    return false;
  }
  *folder = name.data();
  // Comes before MakeAndPut, which writes under names relative to the data folder.
  plat::SetDataFolder(*folder);
  std::string text;
  if (!battle_world::ReadDescription(GORSIN_SKIRMISH_WORLD, &text, error)) return false;
  battle_world::Options options;
  options.fonts = battle_world::Fonts::kSynthetic;
  if (!battle_world::MakeAndPut(text, options, error)) return false;
  plat::RegisterWindowClass("BrevantSkirmish", Program);
  const plat::WindowId window = plat::CreateMainWindow("BrevantSkirmish", "BrevantSkirmish", 0, 0, 800, 600);
  plat::ShowMainWindow(window, true);
  plat::Display* display = plat::CreateDisplay();
  plat::DisplayCheckInterface(display);
  plat::DisplaySetExclusive(display, window);
  plat::DisplaySetMode(display, 800, 600, 16);
  plat::Surface* primary = plat::DisplayCreateFlipChain(display, true);
  plat::Surface* back = primary == nullptr ? nullptr : plat::SurfaceBackBuffer(primary);
  if (window == 0 || display == nullptr || primary == nullptr || back == nullptr) {
    *error = "no headless window or display";
    return false;
  }
  // Static because the library is given its address, which must not point into a finished call.
  static bool initFlag = false;
  if (!fnSlgSetPointer(&initFlag, window, 1, display, primary, back)) {
    *error = "the library's set-up failed (see gamelog.txt)";
    return false;
  }
  return true;
}

int32_t Play(int32_t passes, bool draw, bool untilDecided) {
  LSlgMap& map = *g_pSlgMap;
  // The procedure found here is kept and put back at the end, also when the scene cannot be set.
  const plat::WindowProc program = plat::SetWindowProc(g_hMainWnd, fnSlgWinProc);
  int32_t played = 0;
  if (g_pSlgMapLoader->preLoadScenes() != 0 && g_pSlgMapLoader->setScene(&map, 0)) {
    // The AI and the script live only inside this block, which is why map.pScript is cleared
    // before it closes.
    SlgAi ai(&map);
    SlgScript script(&map);
    map.pScript = &script;
    map.ReloadPartyImages();
    while (played < passes) {
      ++played;
      fnSlgFrameStart();
      map.Tick();
      const int32_t state = map.GetActionState();
      // The script runs only while no action is under way: at ready or at ended.
      if (state == kActionReady || state == kActionEnded) script.Run(3);
      if (draw) {
        map.DrawDirty(screen_buff, nMouseX, nMouseY);
        map.Present(nMouseX, nMouseY);
      }
      fnFrameTick();
      fnSlgPollKey();
      const int32_t phase = map.GetPhase();
      // Tested before the AI's step, so no move is made after the end; the pass that got here is
      // already counted.
      if (phase == kPhaseFinished || (untilDecided && phase == kPhaseBattleOver)) break;
      // The player's phase is included, so no side waits for input.
      if (phase == kPhasePlayer || phase == kPhaseEnemy || phase == kPhaseAllied) ai.Step(phase);
      if (phase == kPhaseRoundEnd) fnSlgResetInput();
      fnSlgFrameWait(30);
    }
    map.pScript = nullptr;
  }
  map.DelAllNpc();
  map.ClearImages();
  plat::SetWindowProc(g_hMainWnd, program);
  return played;
}

}  // namespace skirmish_battle

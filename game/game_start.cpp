// The hand-over from the shell into the game: engine start-up, the configuration trees, the
// battle library's display and the logo movies.
#include <cstdint>

#include "engine/movie/movie_player.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/sound/cd_audio.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/system_init.h"
#include "game/game_flow.h"
#include "game/macro/macro_vm.h"
#include "game/save/text_save.h"
#include "game/system_keys.h"
#include "menu/config_trees.h"
#include "menu/menu_canvas.h"
#include "menu/menu_system.h"

namespace {

bool NoLibrary() { return true; }
BattleLibraryHook gDisplayHook = NoLibrary;
BattleLibraryHook gNewGameHook = NoLibrary;

// A logo movie's switch is on in system.ini as it reads now.
bool LogoMovieOn() {
  for (const system_keys::MovieKeys& movie : system_keys::kLogoMovies) {
    if (system_keys::SwitchOn(movie.switchKey)) return true;
  }
  return false;
}

void SwitchDebugLogs() {
  if (!system_keys::SwitchOn(kDebugSwitchKey)) return;  // both logs stay off
  const bool screen = system_keys::SwitchOn(system_keys::kDebugToScreen);
  const bool file = system_keys::SwitchOn(system_keys::kDebugToFile);
  gDebugOutput.SetOutput(screen, file);
  gScriptDebugOutput.SetOutput(screen, file);
  char name[kPropertyTextSize];
  if (system_keys::ReadText(system_keys::kDebugFileName, name)) gDebugOutput.SetFileName(name);
  if (system_keys::ReadText(system_keys::kScriptLogFileName, name)) gScriptDebugOutput.SetFileName(name);
}

}  // namespace

void SetBattleLibraryHooks(BattleLibraryHook display, BattleLibraryHook newGame) {
  gDisplayHook = display ? display : NoLibrary;
  gNewGameHook = newGame ? newGame : NoLibrary;
}

bool fnRunBattleDisplayHook() { return gDisplayHook(); }
bool fnRunBattleNewGameHook() { return gNewGameHook(); }

void fnGameSystemStart() {
  // A glance at system.ini before the engine starts: when a logo movie plays, the libraries that
  // decode it (tens of milliseconds of loading) load on another core meanwhile. fnLoadSystemConfig
  // reads the file again for good, at its place in the start-up.
  if (gSystemIni.LoadFile("system.ini") && LogoMovieOn()) fnPrepareMoviePlayback();
  if (fnSystemInit() != 0) fnFatalError("SYSTEM INIT ERR!");
  fnRemoveSaveLeftovers();
  fnResetMacroVm();
  if (!fnLoadSystemConfig()) fnFatalError("System init error!");
  fnPlayLogoMovies();
  fnStopCdMusic();
  fnFreeMacroVm();
}

bool fnLoadSystemConfig() {
  if (!gSystemIni.LoadFile("system.ini")) {
    gDebugOutput.Log("system.ini load error!", kFromProgram);
    return false;
  }
  if (!gObjectIni.LoadFile("object.ini")) {
    gDebugOutput.Log("object.ini load error!", kFromProgram);
    return false;
  }
  // The menus are the game's one way to the player: a menu file that is missing, unreadable or
  // without the title menu would leave the game on a black screen for ever.
  CPropertyNode* titleMenu = nullptr;
  if (!gMenuSystem.Root()->FindChild(kMainMenu, &titleMenu) || titleMenu->GetType() != PropertyNodeType::CONTAINER) {
    gDebugOutput.Log("menu_gb.ini load error!", kFromProgram);
    return false;
  }
  SwitchDebugLogs();
  gMenuCanvas.SetScreen(b555Mode ? canvas_format::kRgb555 : canvas_format::kRgb565, canvas_mode::k800x600,
                        gFrameBuffer);
  // Both display buffers show black before anything else is drawn.
  fnPumpMessages();
  gMenuCanvas.Clear();
  fnPresentFrame(gFrameBuffer);
  fnPresentFrame(gFrameBuffer);
  if (!fnRunBattleDisplayHook()) {
    gDebugOutput.Log("slg init error!", kFromProgram);
    return false;
  }
  return true;
}

bool fnPlayLogoMovies() {
  char file[kPropertyTextSize];
  for (const system_keys::MovieKeys& movie : system_keys::kLogoMovies) {
    if (system_keys::SwitchOn(movie.switchKey) && system_keys::ReadText(movie.fileKey, file)) {
      int32_t shown = 0;
      int32_t total = 0;
      fnPlayMovieFile(file, 0, 0, kScreenWidth, kScreenHeight, &shown, &total, 1);
    }
  }
  return fnRunGame();
}

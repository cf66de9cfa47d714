#include "partymenu/menu_commands.h"

#include <cstring>

#include "engine/sound/sound_channels.h"
#include "game/game_state.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"

namespace {

constexpr const char* kTitleMusic = "music\\menu.wav";

bool Is(const char* path, const char* name) { return std::strcmp(path, name) == 0; }

void Send(const char* path, int32_t cmd) {
  char noText[1] = "";
  gMenuSystem.Command(path, cmd, noText);
}

// The title menu: its music while it shows, a new game, the exit. True when the path is one of
// them (then no later table looks at it).
bool OnTitleMenu(const char* path, int32_t event) {
  if (Is(path, "MAIN_MENU")) {
    if (event == menu_event::kShown) fnPlayWav(kTitleMusic, 1, kMusicChannel, nullptr);
    if (event == menu_event::kHidden) fnSoundControl(kMusicChannel, 0);
    return true;
  }
  if (Is(path, "MAIN_MENU:=:NEW_GAME")) {
    if (event == menu_event::kClick) {
      Send("MAIN_MENU", menu_cmd::kHide);
      sGameFlow.bInGame = 1;
      sGameFlow.bLoadRequested = 0;
    }
    return true;
  }
  if (Is(path, "MAIN_MENU:=:EXIT")) {
    if (event == menu_event::kClick) sGameFlow.bRunning = 0;
    return true;
  }
  return false;
}

// The RPG menu's pages; the exit of the settings page ends the game and shows the title menu.
bool OnRpgMenu(const char* path, int32_t event) {
  if (Is(path, "RPG_MENU:=:MM8_TABLE:=:EXIT")) {
    if (event == menu_event::kClick) {
      Send("RPG_MENU", menu_cmd::kHide);
      Send("MAIN_MENU", menu_cmd::kShow);
      sGameFlow.bLeaveMap = 1;
      sGameFlow.bInGame = 0;
    }
    return true;
  }
  return false;
}

}  // namespace

bool fnOnMenuCommand(const char* path, int32_t event, const char*) {
  if (path == nullptr) return true;
  if (OnTitleMenu(path, event)) return true;
  OnRpgMenu(path, event);
  return true;
}

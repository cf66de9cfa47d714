#include "partymenu/menu_commands.h"

#include <cstdio>
#include <cstring>

#include "engine/sound/sound_channels.h"
#include "game/game_state.h"
#include "game/macro/macro_ops.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"

namespace {

void Hide(const char* path) {
  char arg[1] = {0};
  gMenuSystem.Command(path, menu_cmd::kHide, arg);
}

// The talk boxes the scripts open: a click on a question row answers it, a click on the box
// (while no question is open) closes it; either ends the talk wait.
bool TalkBox(const char* path, int32_t event) {
  if (event != menu_event::kClick) return false;
  for (int32_t box = 0; box < 2; ++box) {
    char name[16];
    std::snprintf(name, sizeof name, "TALK_BOX%d", box);
    for (int32_t n = 0; n < 4; ++n) {
      char row[48];
      std::snprintf(row, sizeof row, "TALK_BOX%d:=:BODY:=:QUESTION%d", box, n);
      if (std::strcmp(path, row) != 0) continue;
      Hide(name);
      sTalkState.nLastAnswer = sTalkState.anAnswer[n];
      sTalkState.bQuestionOpen = 0;
      sGameFlow.bTalkDone = 1;
      return true;
    }
    if (std::strcmp(path, name) == 0) {
      if (!sTalkState.bQuestionOpen) {
        Hide(name);
        sGameFlow.bTalkDone = 1;
      }
      return true;
    }
  }
  return false;
}

constexpr const char* kTitleMusic = "music\\menu.wav";

bool Is(const char* path, const char* name) { return std::strcmp(path, name) == 0; }

void Show(const char* path) {
  char arg[1] = {0};
  gMenuSystem.Command(path, menu_cmd::kShow, arg);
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
      Hide("MAIN_MENU");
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
      Hide("RPG_MENU");
      Show("MAIN_MENU");
      sGameFlow.bLeaveMap = 1;
      sGameFlow.bInGame = 0;
    }
    return true;
  }
  return false;
}

}  // namespace

// The talk boxes, the title menu and the settings page's exit answer; every other event is taken
// and nothing happens. At most one entry acts on a path.
bool fnOnMenuCommand(const char* path, int32_t event, const char*) {
  if (path == nullptr) return true;
  if (!TalkBox(path, event) && !OnTitleMenu(path, event)) OnRpgMenu(path, event);
  return true;
}

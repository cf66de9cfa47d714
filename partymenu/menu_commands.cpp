#include "partymenu/menu_commands.h"

#include <cstdio>
#include <cstring>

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

}  // namespace

// Of the game's menus only the talk boxes answer yet; every other event is taken and nothing
// happens.
bool fnOnMenuCommand(const char* path, int32_t event, const char*) {
  TalkBox(path ? path : "", event);
  return true;
}

// The talk box: the box, its four text rows and four question rows in the menus of menu_gb.ini,
// the portrait and the wait for the player.
#include <cstdio>

#include "game/macro/macro_handlers.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_vm.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"

namespace {

void Command(const char* path, int32_t cmd, const char* text) {
  char arg[kMacroStringBytes + 32];
  std::snprintf(arg, sizeof arg, "%s", text);
  gMenuSystem.Command(path, cmd, arg);
}

void RowCommand(const char* row, int32_t line, int32_t cmd, const char* text) {
  char path[64];
  std::snprintf(path, sizeof path, "TALK_BOX%d:=:BODY:=:%s%d", sTalkState.nBox, row, line);
  Command(path, cmd, text);
}

}  // namespace

int32_t fnOpTalkOpen(uint8_t, const MacroArgs& a, int32_t*) {
  sTalkState.nLine = 0;
  sTalkState.bQuestionOpen = 0;
  sTalkState.nBox = a.n[0] == 0 ? 0 : 1;
  char box[16];
  std::snprintf(box, sizeof box, "TALK_BOX%d", sTalkState.nBox);
  Command(box, menu_cmd::kShow, "");
  for (int32_t l = 0; l < 4; ++l) RowCommand("TEXT", l, menu_cmd::kHide, "");
  for (int32_t l = 0; l < 4; ++l) RowCommand("QUESTION", l, menu_cmd::kHide, "");
  return kMacroGoOn;
}

// A text row; rows past the fourth name widgets that do not exist and change nothing.
int32_t fnOpTalkText(uint8_t, const MacroArgs& a, int32_t*) {
  const int32_t l = sTalkState.nLine;
  RowCommand("TEXT", l, menu_cmd::kShow, "");
  RowCommand("TEXT", l, menu_cmd::kSetCaption, a.s);
  RowCommand("QUESTION", l, menu_cmd::kHide, "");
  ++sTalkState.nLine;
  return kMacroGoOn;
}

int32_t fnOpTalkQuestion(uint8_t, const MacroArgs& a, int32_t*) {
  if (sTalkState.nLine >= 4) sTalkState.nLine = 3;
  const int32_t l = sTalkState.nLine;
  sTalkState.bQuestionOpen = 1;
  RowCommand("QUESTION", l, menu_cmd::kShow, "");
  RowCommand("QUESTION", l, menu_cmd::kSetCaption, a.s);
  if (l >= 0) sTalkState.anAnswer[l] = a.n[0];
  RowCommand("TEXT", l, menu_cmd::kHide, "");
  ++sTalkState.nLine;
  return kMacroGoOn;
}

// The portrait always goes to box 0's EFFIGY, the box the portraits are drawn in.
int32_t fnOpPortrait(uint8_t, const MacroArgs& a, int32_t*) {
  char path[kMacroStringBytes + 32];
  std::snprintf(path, sizeof path, "%s%s%s", "image\\effigy\\", a.s, ".agf");
  Command("TALK_BOX0:=:BODY:=:EFFIGY", menu_cmd::kSetNowImage, path);
  return kMacroGoOn;
}

int32_t fnOpTalkWait(uint8_t, const MacroArgs&, int32_t*) {
  fnMacroHost().MapModalLoop();
  return kMacroGoOn;
}

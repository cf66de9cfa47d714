#include "menu/menu_events.h"

#include "menu/menu_codes.h"
#include "partymenu/menu_commands.h"

bool fnMenuEventToGame(const char* path, int32_t event, const char* param) {
  if (path == nullptr || param == nullptr || event == menu_event::kNeverRaised) return false;
  fnOnMenuCommand(path, event, param);
  return true;
}

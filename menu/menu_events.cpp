/*
 * Passes widget events to one replaceable handler, with a do-nothing default so the pointer is
 * never null.
 */
#include "menu/menu_events.h"

#include "menu/menu_codes.h"

namespace {

bool TakeEvent(const char*, int32_t, const char*) { return true; }

MenuCommandHook gMenuCommand = TakeEvent;

}  // namespace

void SetMenuCommandHook(MenuCommandHook hook) { gMenuCommand = hook ? hook : TakeEvent; }

bool fnMenuEventToGame(const char* path, int32_t event, const char* param) {
  if (path == nullptr || param == nullptr || event == menu_event::kNeverRaised) return false;
  // The handler's answer is dropped: true means delivered, not handled.
  gMenuCommand(path, event, param);
  return true;
}

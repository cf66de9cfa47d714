// The menu system: every menu of the program as widgets over one property tree loaded from
// menu_gb.ini, addressed by paths of widget names joined with ":=:" below MENU_ROOT.
//
// Only the calls the application shell makes are declared so far.
#pragma once

#include <cstdint>

#include "menu/menu_mouse.h"

class CMenuSystem {
 public:
  // Gives the mouse record to the widgets; true when some widget took the mouse.
  bool Input(MenuMouseState* mouse);
  // Sends command `cmd` with text `arg` to the widget at `path`; true when it was handled.
  // For the get commands `arg` is an output buffer.
  bool Command(const char* path, int32_t cmd, char* arg);
};

extern CMenuSystem gMenuSystem;

// The way of widget events into the game: the whole widget path below MENU_ROOT, the event code
// (menu_codes.h) and the event's text go to the game's one handler, fnOnMenuCommand
// (partymenu/menu_commands.h; a program linking the menus links that handler too).
#pragma once

#include <cstdint>

// False, with the event dropped, for a null path or text or the code 12; otherwise hands the
// event to fnOnMenuCommand and answers true.
bool fnMenuEventToGame(const char* path, int32_t event, const char* param);

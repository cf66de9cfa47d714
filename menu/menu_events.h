// The way of widget events into the game: the whole widget path below MENU_ROOT, the event code
// (menu_codes.h) and the event's text go to the game's one handler, which the program installs
// as the menu-command hook (fnOnMenuCommand, partymenu/menu_commands.h, installed by
// fnInstallProgramHooks); tests install recorders through the same setter.
#pragma once

#include <cstdint>

// The game's handler of widget events; its answer is not used. Default: takes every event and
// does nothing. A null hook puts the default back.
using MenuCommandHook = bool (*)(const char* path, int32_t event, const char* param);
void SetMenuCommandHook(MenuCommandHook hook);

// False, with the event dropped, for a null path or text or the code 12; otherwise hands the
// event to the menu-command hook and answers true.
bool fnMenuEventToGame(const char* path, int32_t event, const char* param);

// The program's one place of wiring: the hooks through which the engine and the menus reach the
// layers above them. main() calls fnInstallProgramHooks before WinMain; tests that run the
// program's wiring call it too (and may then put recorders in place of single hooks).
#pragma once

// Installs every hook of the program:
//   - the shell's mouse hook: the mouse record goes to gMenuSystem.Input;
//   - the shell's Esc hook: in a running game on the map with no script busy, "esc in rpg" is
//     logged and RPG_MENU gets command 15 (show or hide);
//   - the start-up's game-defaults hook: fnSetGameDefaults;
//   - the start-up's cursor-debug hook: gSystemIni's debug switch and sGameConfig's view start;
//   - the menus' command hook: the game's handler fnOnMenuCommand;
//   - the shell's game-start hook: the game's run, fnGameSystemStart;
//   - the game's battle-library hooks: the display for CBrevant::SetPointer, and fnSlgNewGame;
//   - the game's own hooks (fnInstallGameHooks, gorsin/game_hooks.h): the macro host and
//     the party roster as the map's characters see it.
void fnInstallProgramHooks();

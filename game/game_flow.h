// The game's own life cycle once the window and the display exist: the hand-over from the shell,
// the two configuration trees, the battle library's display, the logo movies and the state
// machine that moves between the main menu, a new or loaded game with its story scripts and map
// stays, and the ending movie. Every frame of these loops is paced at 50 ms.
#pragma once

// Runs the whole game; returns when the player quits. A failed start-up ends the program
// through the fatal-error path ("SYSTEM INIT ERR!", "System init error!").
void fnGameSystemStart();
// Loads system.ini and object.ini, checks that menu_gb.ini holds the title menu, switches the debug
// logs, sets up the menu canvas on the frame buffer, shows black twice and hands the display to the
// battle library. False (after a debug-log line: "system.ini load error!", "object.ini load error!",
// "menu_gb.ini load error!", "slg init error!") when a file cannot be loaded, the menus lack the
// title menu (the file missing, unreadable, empty or cut before it) or the battle library refuses
// the display.
bool fnLoadSystemConfig();
// Plays the logo movies whose switches are on, then runs the state machine; its result.
bool fnPlayLogoMovies();
// The state machine; true when the player quit. A load that is refused (the debug log says why)
// shows "Load Game Error!" in the waiting box before the main menu shows again.
bool fnRunGame();
// Flags of the main menu, the main menu shown, a new game in the battle library (a failed one
// logs "slg new game false!"). Always true.
bool fnInitMainMenu();
// A new game's state: the loading picture, the music stopped, volumes 100, shops reloaded, the
// script state cleared with "Init.MAC" current, the party the leader alone. False, with
// "slg new game false!" logged and shown in the waiting box, bInGame clear and the main menu shown
// again, when the battle library cannot build its party.
bool fnStartNewGame();

// The battle library lies above the game: the start-up reaches it through two hooks that the
// program installs (gorsin/program_hooks.cpp); tests install recorders. A null hook puts the
// default back; both defaults succeed without a library.
//   display:  CBrevant::SetPointer with the main window, the instance, the display and its two
//             surfaces; false when the library refuses them.
//   new game: fnSlgNewGame (the library's party, bag, money and settings reset); its result.
using BattleLibraryHook = bool (*)();
void SetBattleLibraryHooks(BattleLibraryHook display, BattleLibraryHook newGame);
bool fnRunBattleDisplayHook();
bool fnRunBattleNewGameHook();

// The title menu, the first thing the game shows.
inline constexpr const char* kMainMenu = "MAIN_MENU";

// Every frame of the game's loops lasts this long.
inline constexpr unsigned kFrameMs = 50;

// The file names the new game's script starts from, and the loading pictures.
inline constexpr const char* kFirstMacroFile = "Init.MAC";
inline constexpr const char* kLoadingPictureFormat = "image\\interface\\loading%d.agf";
inline constexpr int kLoadingPictures = 5;

// Where the shell hands control to the layers above the engine: the game's run, the mouse for the
// menus and the Esc key. The program installs its hooks once, before WinMain
// (fnInstallProgramHooks, gorsin/program_hooks.h); tests install their own through the same
// setters. Each default does the plain thing, so the engine also runs with nothing above it.
// A null hook puts the default back.
#pragma once

#include "engine/shell/mouse_state.h"

// The game's whole run, called once by WinMain when the window, the display, the sound and the
// timers exist; returning ends the program. Default: nothing (the program starts and ends).
using GameStartHook = void (*)();
void SetGameStartHook(GameStartHook hook);

// The mouse record for the menus, from the left and right button messages and from every
// fnUpdateMousePos. True when a menu widget took it (the press then does not count for the game).
// Default: false (no menus).
using MenuMouseHook = bool (*)(MenuMouseState* mouse);
void SetMenuMouseHook(MenuMouseHook hook);

// The Esc key going down, after the shell logged "esc" and before the key tables see it.
// Default: nothing.
using EscapeKeyHook = void (*)();
void SetEscapeKeyHook(EscapeKeyHook hook);

// What the shell calls: the installed hook, or the default.
void fnRunGameStartHook();
bool fnRunMenuMouseHook(MenuMouseState* mouse);
void fnRunEscapeKeyHook();

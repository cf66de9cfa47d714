// Where the start-up and the cursor overlay reach the game's records, which live above the
// engine: the game's start-up values and the debug view of the map. The program installs its
// hooks once, before WinMain (fnInstallProgramHooks, gorsin/program_hooks.h); tests install their
// own through the same setters. A null hook puts the default back.
#pragma once

#include <cstdint>

// Called by fnSetDefaultSettings after the engine's own values (the sound settings): writes the
// game's start-up values (the map geometry, the hint switch, the view start and scene fields of
// sGameConfig). Default: nothing.
using GameDefaultsHook = void (*)();
void SetGameDefaultsHook(GameDefaultsHook hook);

// Asked by fnDrawCursorAndDebug once a frame: true when system.ini's debug switch (kDebugSwitchKey)
// is "ON", with the view's first column and row. Default: false (no debug lines).
using CursorDebugHook = bool (*)(int32_t* mapStartX, int32_t* mapStartY);
void SetCursorDebugHook(CursorDebugHook hook);

// What the start-up and the overlay call: the installed hook, or the default.
void fnRunGameDefaultsHook();
bool fnRunCursorDebugHook(int32_t* mapStartX, int32_t* mapStartY);

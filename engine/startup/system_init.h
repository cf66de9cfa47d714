// The engine's start-up and defaults, and the per-frame cursor and debug overlay.
//
// fnSystemInit runs once, before any other game code: the pixel tables and fixed colours, a
// backup copy of the frame, the fonts, the mouse cursor image\interface\MOUSE.AGF, the text
// colours, the defaults (fnSetDefaultSettings), the sound settings and CD audio (with no disc a
// "NO CD_ROM!" box, and start-up goes on), the CD stop at exit, the random seed.
#pragma once

#include <cstdint>

#include "engine/common/agf.h"

// The mouse cursor's animation (no frames when MOUSE.AGF is missing: no cursor shows).
extern AgfAnim sCursorAnim;

// The key of system.ini that switches the debug overlay on with the value "ON": "调试" in GB2312.
extern const char kDebugSwitchKey[];

// Returns 0 (callers treat anything else as a failed start-up).
int32_t fnSystemInit();
// Writes the start-up values of the sound settings, then the game's (the map geometry, the hint
// switch and the view start and scene fields of sGameConfig) through the game-defaults hook
// (startup_hooks.h).
void fnSetDefaultSettings();
// With the debug switch ON (asked through the cursor-debug hook, startup_hooks.h): the mouse
// position and the view start cell at the top left. Then the cursor's current frame at the mouse
// position, advanced one frame when timer 3 has ticked. Everything goes into gFrameBuffer.
void fnDrawCursorAndDebug();

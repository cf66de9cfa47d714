// The in-game half of the state machine: the script start of each map stay and the RPG map loop
// with its frames. The loop runs until sGameFlow.bLeaveMap is set (by a script's result, the
// frame update or a menu command).
#pragma once

// The script start of a map stay: after a load the current macro file is loaded without running
// anything; otherwise PROC 0 of the current file runs (again for each file switch, result 2).
// False only when a loaded game's macro file cannot be read.
bool fnStartScript();
// One menu-only frame: the menus, the cursor and the debug overlay over the last picture, paced
// at 50 ms. The map is neither drawn nor updated.
void fnRunMenuOnlyFrame();
// One frame of the RPG map loop.
void fnRunRpgFrame();
// Frames of the RPG map loop until bLeaveMap is set.
void fnRunRpgMapLoop();

// The pause between two accepted mouse orders on the map, armed at each script start.
inline constexpr unsigned kMapOrderIntervalMs = 250;
// Every frame of the game's loops lasts this long.
inline constexpr unsigned kFrameMs = 50;

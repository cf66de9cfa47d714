// The script start of each map stay: the in-game loop of the state machine calls it before the
// RPG map loop (game/map_loop.h) runs its frames.
#pragma once

#include <cstdint>

// After a load the current macro file is loaded without running anything (the game goes on where
// it was saved); otherwise PROC 0 of the current file runs, and again for each file it switches
// to (result 2), with the messages pumped between the runs. After kMaxSwitchesWithoutFrame switches in
// a row with no frame presented between them the start ends with "MACRO FILE LOOP(<file>)" on the
// message line. False only when a loaded game's macro file cannot be read.
bool fnStartScript();

inline constexpr int32_t kMaxSwitchesWithoutFrame = 256;

// The pause between two accepted mouse orders on the map, armed at each script start.
inline constexpr unsigned kMapOrderIntervalMs = 250;

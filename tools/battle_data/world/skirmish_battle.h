// The skirmish world (skirmish_world.txt beside this file) in a fresh data folder with the battle
// library set up on a headless window and display, and its battle played by the AI on every side
// in the battle driver's order of a pass: for the programs that run whole battles in process (the
// AI benchmark, the battle fuzz target).
#pragma once

#include <cstdint>
#include <string>

namespace skirmish_battle {

// Makes a data folder from `pattern` (a mkdtemp pattern) into *folder, writes the skirmish world
// there (synthetic fonts) and runs the library's set-up; false with the reason in `error`.
bool SetUp(const std::string& pattern, std::string* folder, std::string* error);

// Scene 0 on the party as it stands (after a new game or a load), the AI playing phases 3, 6 and
// 9, for at most `passes` passes; ends at the pass that reaches phase 11 (or 12 when
// `untilDecided`). Each pass is drawn and presented when `draw`. The units and pictures are freed
// and the program's window procedure put back at the end. The passes played; 0 when the scene
// cannot be set.
int32_t Play(int32_t passes, bool draw, bool untilDecided);

}  // namespace skirmish_battle

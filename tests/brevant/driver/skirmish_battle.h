// Whole battles played in process on the battle library as a program sets it up: the skirmish
// world (tools/battle_data/world/skirmish_world.txt) in a fresh data folder over a headless window
// and display, for the programs that run whole battles (the AI benchmark, the battle fuzz
// target), and one scene played with a pass policy under the battle window procedure, for those
// and for the tests that play the skirmish on a world of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "brevant/driver/battle_pass.h"

namespace skirmish_battle {

// Makes a data folder from `pattern` (a mkdtemp pattern) into *folder, writes the skirmish world
// there (synthetic fonts) and runs the library's set-up; false with the reason in `error`.
bool SetUp(const std::string& pattern, std::string* folder, std::string* error);

// Scene 0 on the party as it stands (after a new game or a load), played with the policy for at
// most `passes` passes, as the library enters a battle: the battle window procedure in the main
// window's place (the program's put back after the battle) and the application active.
// `beforeEnd` (empty for none) sees the battle after its last pass, before its tear-down. The
// passes played; 0 when the scene cannot be set or the window takes no procedure.
int32_t Play(const SlgPassPolicy& policy, int32_t passes, const std::function<void(SlgBattle&)>& beforeEnd = {});

}  // namespace skirmish_battle

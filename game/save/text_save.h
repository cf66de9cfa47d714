// The text save of a slot 0..3, "save\rpg_save_%d.dat": the party, the map and its characters,
// the volumes and the music. Until the text save is built no load happens.
#pragma once

#include <cstdint>

// False: nothing is loaded.
bool fnLoadGame(int32_t slot);

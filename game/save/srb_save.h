// The SRB save of a slot 0..2: the whole game state with a thumbnail. Until the saves are built
// nothing is written and a load fails.
#pragma once

#include <cstdint>

bool fnSaveSrb(int32_t slot, const uint16_t* thumbnail);
bool fnLoadSrb(int32_t slot);

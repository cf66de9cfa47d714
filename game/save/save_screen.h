// The yes/no box over the current map and the three-slot save and load screen. Until they are
// built the player always says no and no load happens.
#pragma once

#include <cstdint>

// 1 yes, 0 no.
uint8_t fnConfirmBox(const char* text);
// Mode 1 save, 2 load; 1 only after a successful load.
uint8_t fnSaveSlotScreen(int32_t mode);

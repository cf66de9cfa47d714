// The four sound channels (being written: only start-up and release exist yet).
#pragma once

#include <cstdint>

// Creates the sound device and empties the channels; 1 on success, 0 when the game runs silent.
int32_t fnInitDirectSound();
// Releases every channel and the sound device.
void fnReleaseSound();

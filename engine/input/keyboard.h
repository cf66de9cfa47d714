// Keyboard state: the scan-code tables that the window procedure feeds (being written: only the
// entry point exists yet).
#pragma once

#include <cstdint>

// Records one scan-code byte (bit 7 set for a release).
void fnOnScanCode(uint8_t code);

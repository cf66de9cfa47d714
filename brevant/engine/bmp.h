// 24-bit BMP screenshots of the battle library's 16-bit buffers.
#pragma once

#include <cstdint>

// Writes columns x0..x1-1 of rows y0..y1-1 of the 800-pixel-wide buffer `src` as a 24-bit BMP
// (bottom row first, each row padded to 4 bytes), channels taken by shifts in the screen's
// layout; the file is written whole or not at all. 0 on success, 1 on failure (logged).
int32_t fnFileBmpSave(const char* name, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint16_t* src);

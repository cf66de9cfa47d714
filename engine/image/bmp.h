// 24-bit BMP screenshots of 16-bit screen buffers.
#pragma once

#include <cstdint>

// Writes columns x0..x1-1 of rows y0..y1-1 of the 800 x 600 buffer `src` as a 24-bit BMP file
// (bottom row first, rows padded to 4 bytes), written whole or not at all. 0 on success; -2 on
// failure ("%s is open failed!" on the message line when the file cannot be written).
int32_t fnSaveBmp24(const char* name, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint16_t* src);

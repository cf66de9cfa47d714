// Pixel arithmetic in the screen's layout: composing a pixel from 0..63 channels, splitting it
// again, and the lighten/darken tint that goes through a 64 x 64 table.
//
// Built into both the program and the battle library: each carries its own PixelFormatData (the
// program's display module stores the screen's layout in it) and its own tint table.
#pragma once

#include <cstdint>

#include "engine/common/pixel_format.h"

// The screen's pixel layout (each deliverable has its own copy).
extern PixelFormatRecord PixelFormatData;

// lighten[k][b] = b + k x (63 - b) / 63, filled by fnInitTintTables.
extern uint16_t gLightenTable[64][64];

void fnInitTintTables();

// r, g, b in 0..63; a channel 5 bits wide takes its value halved. Blue sits at bit 0.
uint16_t fnMakePixel(int32_t r, int32_t g, int32_t b);
// The inverse of fnMakePixel: each channel in 0..63 (5-bit channels come back doubled).
void fnSplitPixel(uint16_t pixel, int32_t* r, int32_t* g, int32_t* b);
// level >= 0: the colour lowered by `level` and screened over the pixel; level < 0: the pixel
// darkened by the colour raised by -level, plus the colour.
uint16_t fnTintPixel(uint16_t colour, uint16_t pixel, int32_t level);

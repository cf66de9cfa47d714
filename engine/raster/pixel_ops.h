// The program's pixel arithmetic in the screen layout: composing and splitting pixels, the tint,
// the palette conversion, the weighted blend, the choice of the row blend, and the whole-screen
// fade. Buffers are 800 pixels wide and 600 rows high.
#pragma once

#include <cstdint>

#include "engine/common/blend_row.h"
#include "engine/common/pixel_math.h"

// Chooses the row blend for the screen layout (b555Mode) and sets the layout the AGF reader
// keeps decoded frames in (converted to RGB555 on such a screen; the vector conversion when bMmx).
void fnSelectBlendRow();

// For each of 256 palette entries of three bytes (r, g, b in 0..63) writes three u16: the red,
// green and blue fields in the screen layout; a pixel is the OR of the three.
void fnPaletteToPixels(const uint8_t* pal, uint16_t* out);
// buf[y x 800 + x] = fnTintPixel(colour, buf[y x 800 + x], level); nothing outside the buffer.
void fnTintPixelAt(int32_t x, int32_t y, uint16_t colour, uint16_t* buf, int32_t level);
// pixels = fnTintPixel(colour, pixels, level) for `rows` runs of `width` pixels, `stride` pixels
// apart from `first` on (the tint of one colour at one level depends on each channel of the pixel
// alone, so it is looked up by channel).
void fnTintRows(uint16_t* first, int32_t width, int32_t rows, int32_t stride, uint16_t colour, int32_t level);
// Keeps 33/63 of each channel of the pixel at (x, y), when it lies inside the buffer.
void fnDarkenPixel(int32_t x, int32_t y, uint16_t* buf);
// w in 0..32: w/32 of a and (32 - w)/32 of b, channel by channel.
uint16_t fnBlendPixel(uint16_t a, uint16_t b, int32_t w);

// mode 0 fades `buf` out to black, mode 1 in from black to its picture, presenting every step;
// `work` is a second 800 x 600 buffer, or null for one allocated for the call.
void fnFadeScreen(int32_t mode, uint16_t* work, uint16_t* buf);

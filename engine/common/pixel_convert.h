// RGB565 to RGB555 conversion of pixel rows (frames are stored in RGB565; an RGB555 screen needs
// them converted): p becomes ((p AND 0xFFC0) >> 1) OR (p AND 0x1F). The vector form handles four
// pixels per step and the rest one by one; both forms give the same pixels.
#pragma once

#include <cstdint>

// dst and src may be the same row; any n, 0 included.
void fnConvert565To555Mmx(uint16_t* dst, const uint16_t* src, int32_t n);
// In place, one pixel at a time.
void fnConvert565To555(uint16_t* pixels, int32_t n);

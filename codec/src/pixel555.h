// RGB565 to RGB555 conversion of codebook pixels, in place or between buffers.
//
// Both routines give p -> ((p >> 1) & 0x7FE0) | (p & 0x1F): red and green move down one bit,
// the lowest green bit is dropped, blue stays. The plain one works pixel by pixel; the vector
// one (the player's "MMX" choice) eight pixels per SSE2 step and the rest one by one. Buffers
// may be at any alignment; dst may equal src.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tresmol {

inline uint16_t Pixel565To555(uint16_t p) { return static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x1F)); }

void Convert565To555Plain(uint16_t* dst, const uint16_t* src, size_t n);
void fnConvert565To555Mmx(uint16_t* dst, const uint16_t* src, size_t n);

}  // namespace tresmol

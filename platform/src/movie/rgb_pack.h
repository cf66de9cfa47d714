// Rows of 24-bit pixels (red, green, blue bytes) packed into 16-bit screen pixels: each channel cut
// to its top bits, RGB565 or RGB555. The movies' frames are drawn through it, a row at a time.
#pragma once

#include <cstdint>

namespace plat::rgb_pack {

// One pixel: the reference the row forms equal.
inline uint16_t Pixel565(const uint8_t* p) {
  return static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3);
}
inline uint16_t Pixel555(const uint8_t* p) {
  return static_cast<uint16_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | p[2] >> 3);
}

// `count` pixels of `src` into `dst`, in order; the AVX2 form where the processor has it.
void PackRow(const uint8_t* src, uint16_t* dst, int32_t count, bool is555);

// The forms PackRow chooses between (Avx2 only where plat::CpuHasAvx2()), for the tests that
// prove them equal to the pixel formulas.
void PackRowPlain(const uint8_t* src, uint16_t* dst, int32_t count, bool is555);
void PackRowAvx2(const uint8_t* src, uint16_t* dst, int32_t count, bool is555);

}  // namespace plat::rgb_pack

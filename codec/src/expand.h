// Turning index bytes into pixels: the inner loop of CTresmol::PutImage and EnlargeImage.
//
// A codebook is 256 codewords of four 16-bit pixels (8 bytes each, little-endian, as the frame
// buffer holds them). Expand writes the four pixels of codeword index[t] to dst + 4t for each
// t < count; ExpandTwice writes each of those pixels twice, to dst + 8t .. 8t + 7.
//
// The plain routines are the reference. Expand and ExpandTwice give the same pixels with SSE2
// (two codewords per store) or, where the processor has AVX2, four codewords per store.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tresmol {

// Codebook pixels are copied between files and 16-bit buffers as they lie in memory.
static_assert(std::endian::native == std::endian::little, "tresmol expects a little-endian host");

void ExpandPlain(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count);
void ExpandTwicePlain(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count);

void Expand(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count);
void ExpandTwice(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count);

#if defined(__x86_64__)
void ExpandSse2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count);
void ExpandTwiceSse2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count);
// Only where HaveAvx2() (vq_search.h).
void ExpandAvx2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count);
void ExpandTwiceAvx2(uint16_t* dst, const uint8_t* codebook, const uint8_t* index, size_t count);
#endif

}  // namespace tresmol

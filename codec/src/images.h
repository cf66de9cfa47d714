// The encoder's image readers: 24-bit uncompressed BMP files (header and pixels) and the header
// of an uncompressed true-colour TGA file (its pixels are never read).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tresmol {

// True for a BMP the encoder decodes correctly: "BM", an information header of 40 bytes or more,
// no compression, 24 bits per pixel, a width of 1 .. 65535, a height of 1 .. 65535 rows (stored
// bottom-up, or top-down with a negative height) and all pixel rows present at the file's pixel
// offset. Gives the width and the number of rows.
bool ReadBmpHeader(const char* name, int32_t* width, int32_t* height);

// True for a file of at least 18 bytes whose TGA header has image type 2 (uncompressed true
// colour), 24 or 32 bits per pixel and a descriptor byte of 0 or 8; gives the width and height.
bool ReadTgaHeader(const char* name, int32_t* width, int32_t* height);

// Reads a BMP accepted by ReadBmpHeader into `pixels` as 4 bytes per pixel (blue, green, red,
// 0), top row first. False when the file is not such a BMP or holds more than `capacity` pixels.
bool LoadBmpPixels(const char* name, uint8_t* pixels, size_t capacity, int32_t* width, int32_t* height);

}  // namespace tresmol

// The two headers of an uncompressed 24-bit BMP file, as the screenshot writers of both
// deliverables put them before their rows.
#pragma once

#include <cstdint>
#include <vector>

// The bytes of the file header and the information header (together 54).
constexpr uint32_t kBmp24HeadersBytes = 54;

// Appends both headers of a `width` x `height` picture whose rows (bottom-up, padded to 4 bytes)
// take `imageBytes` in all; 2834 pixels a metre, no palette.
void fnPutBmp24Headers(std::vector<uint8_t>* out, uint32_t width, uint32_t height, uint32_t imageBytes);

// A PNG writer for pictures the build makes (the program's icon): 8-bit RGBA rows, top row first,
// deflated as stored blocks (no compression), with the chunks' CRCs and the zlib stream's Adler-32.
#pragma once

#include <cstdint>
#include <vector>

namespace image_writers {

// `rgba` holds width * height pixels of 4 bytes each (red, green, blue, alpha), top row first.
std::vector<uint8_t> WritePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace image_writers

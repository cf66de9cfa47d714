// LZO1X-1 packing for the test writers (the compressor of liblzo2).
#pragma once

#include <cstdint>
#include <vector>

namespace image_writers {

// The LZO1X-1 stream of `raw`; aborts the test program when liblzo2 fails.
std::vector<uint8_t> PackLzo1x1(const std::vector<uint8_t>& raw);

}  // namespace image_writers

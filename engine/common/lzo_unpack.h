// LZO1X decompression (liblzo2) into a bounded output.
#pragma once

#include <cstddef>
#include <cstdint>

// Unpacks the LZO1X stream src[0..srcLen) into dst, writing never more than dstCapacity bytes.
// True with the unpacked length in *outLen; false for a damaged stream or one whose output
// does not fit.
bool fnLzoDecompress(const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstCapacity, size_t* outLen);

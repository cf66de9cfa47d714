// A small BMP writer for test images and for vanplay's frames, plus a whole-file byte writer.
//
// Pixels are given as R, G, B bytes, top row first. The default is the plain form (24 bits,
// bottom-up rows, a 40-byte information header); the options make the other forms a reader
// meets (32 bits, top-down rows, a larger information header).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vanfix {

struct BmpOptions {
  int bits = 24;                  // 24 or 32
  bool topDown = false;           // stored with a negative height
  uint32_t infoHeaderBytes = 40;  // 40, or 108 / 124 for the later headers
};

std::vector<uint8_t> EncodeBmp(int width, int height, const uint8_t* rgb, const BmpOptions& options = {});

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

bool WriteBmp(const std::string& path, int width, int height, const uint8_t* rgb, const BmpOptions& options = {});

}  // namespace vanfix

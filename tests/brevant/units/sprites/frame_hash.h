// What the units' drawing tests share: the screen's pixel layout and the hash a reviewed frame is
// pinned by.
#pragma once

#include <cstdint>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/pixels.h"
#include "engine/common/agf.h"
#include "engine/common/blend_row.h"
#include "engine/common/pixel_math.h"

// The pixel layout of the screen, RGB555 or RGB565, for the blits, the tints and decoding.
inline void UseLayout(bool is555) {
  PixelFormatData = is555 ? PixelFormatRecord{0x7C00, 0x03E0, 0x001F, 10, 5, 0, 5, 5, 5, 1, 1, 1}
                          : PixelFormatRecord{0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5, 1, 0, 1};
  bPixel565 = is555 ? 0 : 1;
  lpfnBlendRow = is555 ? fnBlendRow555 : fnBlendRow565;
  bAgfConvertTo555 = is555 ? 1 : 0;
  fnInitTintTables();
}

// FNV-1a over the pixels' bytes, low byte first.
inline uint64_t Hash(const std::vector<uint16_t>& buf) {
  uint64_t h = 1469598103934665603ull;
  for (uint16_t v : buf) {
    h = (h ^ (v & 0xFF)) * 1099511628211ull;
    h = (h ^ (v >> 8)) * 1099511628211ull;
  }
  return h;
}

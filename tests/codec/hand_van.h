// VAN files built by hand for the player tests, with every decoded pixel known in advance.
//
// Frame f, item i: codeword k's pixel t is (4k + t) x 37 + 1009 f + 5003 i (mod 2^16), and the
// item's index byte j is 7j + 13f + 29i (mod 256). So pixel p of frame f (raster order) is known
// without decoding: item p / S, index byte (p mod S) / 4, pixel (p mod S) mod 4 of that codeword.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "van_build.h"

namespace codectest {

struct HandVan {
  uint16_t width;
  uint16_t height;
  uint32_t items;       // P, as the split gives it for this size
  uint32_t itemPixels;  // S

  static uint16_t CodewordPixel(uint32_t frame, uint32_t item, uint32_t k, uint32_t t) {
    return static_cast<uint16_t>((4 * k + t) * 37 + 1009 * frame + 5003 * item);
  }
  static uint8_t IndexByte(uint32_t frame, uint32_t item, uint32_t j) {
    return static_cast<uint8_t>(7 * j + 13 * frame + 29 * item);
  }
  uint16_t Pixel(uint32_t frame, size_t p) const {
    const uint32_t item = static_cast<uint32_t>(p / itemPixels);
    const uint32_t q = static_cast<uint32_t>(p % itemPixels);
    return CodewordPixel(frame, item, IndexByte(frame, item, q / 4), q % 4);
  }

  size_t RecordBytes() const { return 2048 + itemPixels / 4; }
  size_t BlockBytes() const { return 4 * items * RecordBytes(); }

  // The decompressed packet holding frames 4 x packet .. 4 x packet + 3.
  std::vector<uint8_t> Block(uint32_t packet) const {
    std::vector<uint8_t> block;
    block.reserve(BlockBytes());
    for (uint32_t f = 4 * packet; f < 4 * packet + 4; ++f) {
      for (uint32_t i = 0; i < items; ++i) {
        for (uint32_t k = 0; k < 256; ++k) {
          for (uint32_t t = 0; t < 4; ++t) vanfix::AppendU16(block, CodewordPixel(f, i, k, t));
        }
        for (uint32_t j = 0; j < itemPixels / 4; ++j) block.push_back(IndexByte(f, i, j));
      }
    }
    return block;
  }

  std::vector<uint8_t> File(uint32_t frames) const {
    std::vector<std::vector<uint8_t>> blocks;
    for (uint32_t packet = 0; packet < frames / 4; ++packet) blocks.push_back(Block(packet));
    return vanfix::BuildVan(frames, width, height, blocks);
  }

  bool Write(const std::string& name, uint32_t frames) const { return vanfix::WriteFileBytes(name, File(frames)); }
};

inline constexpr HandVan kSmall{16, 16, 1, 256};
inline constexpr HandVan kWide{32, 16, 1, 512};
inline constexpr HandVan kOddItems{432, 250, 3, 36000};  // items end inside rows

}  // namespace codectest

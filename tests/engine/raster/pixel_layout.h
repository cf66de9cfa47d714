// Test support: puts the program's screen layout into RGB565 or RGB555, as reading the screen's
// pixel format does, and chooses the row blend and the tint table for it. Also a screen buffer
// with guard zones on both sides that show any write outside it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/raster/pixel_ops.h"
#include "engine/shell/display.h"

namespace test_pixels {

inline void UseLayout(bool is555, bool mmx = false) {
  PixelFormatRecord& f = PixelFormatData;
  if (is555) {
    f = PixelFormatRecord{0x7C00, 0x03E0, 0x001F, 10, 5, 0, 5, 5, 5, 1, 1, 1};
  } else {
    f = PixelFormatRecord{0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5, 1, 0, 1};
  }
  b555Mode = is555 ? 1 : 0;
  bMmx = mmx ? 1 : 0;
  fnSelectBlendRow();
  fnInitTintTables();
}

// The channels of a pixel in their own widths (5 or 6 bits), and the pixel from them.
struct Channels {
  int r, g, b;
};
inline Channels Split(uint16_t p, bool is555) {
  return is555 ? Channels{(p >> 10) & 31, (p >> 5) & 31, p & 31} : Channels{(p >> 11) & 31, (p >> 5) & 63, p & 31};
}
inline uint16_t Join(Channels c, bool is555) {
  return static_cast<uint16_t>(is555 ? (c.r << 10) | (c.g << 5) | c.b : (c.r << 11) | (c.g << 5) | c.b);
}

// An 800 x 600 buffer between two guard zones of a whole screen each.
class GuardedScreen {
 public:
  static constexpr int kPixels = 800 * 600;
  static constexpr uint16_t kGuard = 0xA5A5;
  explicit GuardedScreen(uint16_t fill = 0) : mem_(3 * kPixels, kGuard) { std::fill(buf(), buf() + kPixels, fill); }
  uint16_t* buf() { return mem_.data() + kPixels; }
  uint16_t& at(int x, int y) { return buf()[y * 800 + x]; }
  bool GuardsIntact() const {
    for (int i = 0; i < kPixels; ++i) {
      if (mem_[i] != kGuard || mem_[2 * kPixels + i] != kGuard) return false;
    }
    return true;
  }
  int CountNot(uint16_t value) {
    int n = 0;
    for (int i = 0; i < kPixels; ++i) n += buf()[i] != value;
    return n;
  }

 private:
  std::vector<uint16_t> mem_;
};

}  // namespace test_pixels

// Test support for the battle library's images and pixel primitives: the data folder of the image
// readers' tests (tests/engine/image) with the game log read back, the screen layout switched for
// a test, buffers with guard words around them, and AGF frame views built in memory from one
// alpha per pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "engine/common/agf.h"
#include "engine/common/blend_row.h"
#include "tests/engine/image/image_test_support.h"

namespace test_images {

// The lines of gamelog.txt in the test's data folder so far.
inline std::vector<std::string> LogLines(const DataFolder& folder) {
  std::vector<std::string> lines;
  std::ifstream in(folder.path() + "/gamelog.txt", std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void ClearLog(const DataFolder& folder) {
  std::error_code ec;
  std::filesystem::remove(folder.path() + "/gamelog.txt", ec);
}

// The bytes of a file of the test's data folder (`name` with slashes), empty when there is none.
inline std::vector<uint8_t> ReadBack(const DataFolder& folder, const std::string& name) {
  std::ifstream in(folder.path() + "/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The screen layout for the test: bPixel565 and the row blend, restored afterwards.
class Layout {
 public:
  explicit Layout(bool b565) : saved565_(bPixel565), savedBlend_(lpfnBlendRow) {
    bPixel565 = b565 ? 1 : 0;
    lpfnBlendRow = b565 ? fnBlendRow565 : fnBlendRow555;
  }
  ~Layout() {
    bPixel565 = saved565_;
    lpfnBlendRow = savedBlend_;
  }

 private:
  int32_t saved565_;
  BlendRowFunc savedBlend_;
};

// A w x h buffer of one colour with guard words before and after it.
class GuardedBuffer {
 public:
  GuardedBuffer(int32_t w, int32_t h, uint16_t fill)
      : w_(w), h_(h), words_(static_cast<size_t>(w) * h + 2 * kGuard, kGuardWord) {
    for (int32_t i = 0; i < w * h; ++i) data()[i] = fill;
  }
  uint16_t* data() { return words_.data() + kGuard; }
  uint16_t At(int32_t x, int32_t y) const { return words_[kGuard + static_cast<size_t>(y) * w_ + x]; }
  bool GuardsIntact() const {
    for (size_t i = 0; i < kGuard; ++i) {
      if (words_[i] != kGuardWord || words_[words_.size() - 1 - i] != kGuardWord) return false;
    }
    return true;
  }
  // Every pixel that differs from `fill`, as "x,y=value" (hex), in raster order.
  std::vector<std::string> Changed(uint16_t fill) const {
    std::vector<std::string> out;
    for (int32_t y = 0; y < h_; ++y) {
      for (int32_t x = 0; x < w_; ++x) {
        if (At(x, y) != fill) out.push_back(Pixel(x, y, At(x, y)));
      }
    }
    return out;
  }
  static std::string Pixel(int32_t x, int32_t y, uint16_t v) {
    std::ostringstream s;
    s << x << ',' << y << '=' << std::hex << std::uppercase << v;
    return s.str();
  }

 private:
  static constexpr size_t kGuard = 1024;
  static constexpr uint16_t kGuardWord = 0xA5C3;
  int32_t w_;
  int32_t h_;
  std::vector<uint16_t> words_;
};

// A pixel as GuardedBuffer lists it: the short form the tables of cases use.
inline std::string P(int32_t x, int32_t y, uint16_t v) { return GuardedBuffer::Pixel(x, y, v); }

// A frame view over its own runs and pixels: one run per stretch of equal alpha, running on
// across row ends as the library's drawing allows.
struct MemoryFrame {
  std::vector<uint16_t> runs;
  std::vector<uint16_t> pixels;
  AgfFrameView view;

  MemoryFrame(uint16_t w, uint16_t h, const std::vector<uint16_t>& pix, const std::vector<uint8_t>& alpha)
      : pixels(pix) {
    for (size_t i = 0; i < alpha.size();) {
      size_t n = 1;
      while (i + n < alpha.size() && alpha[i + n] == alpha[i] && n < 2047) ++n;
      runs.push_back(static_cast<uint16_t>(alpha[i] << 11 | n));
      i += n;
    }
    runs.push_back(0);
    view.nWidth = w;
    view.nHeight = h;
    view.lpRuns = runs.data();
    view.lpPixels = pixels.data();
    view.nRunCount = static_cast<int32_t>(runs.size());
  }
  MemoryFrame(const MemoryFrame&) = delete;
  MemoryFrame& operator=(const MemoryFrame&) = delete;
};

}  // namespace test_images

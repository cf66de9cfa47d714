// The whole-screen fade.
#include <algorithm>
#include <cstring>
#include <new>

#include "engine/raster/pixel_ops.h"
#include "engine/shell/display.h"

namespace {

// The brightness of each step, in 32nds: slow near black, faster towards the full picture.
constexpr uint32_t kFadeLevels[48] = {0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,  8,
                                      8,  9,  9,  10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16,
                                      17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// Every pixel of dst = the src pixel with each channel x level / 32, two pixels at a time.
void ScaleFrame(uint16_t* dst, const uint16_t* src, uint32_t level) {
  using namespace pixel_pairs;
  const uint32_t mask = b555Mode ? kSpread555 : kSpread565;
  const uint64_t mask2 = mask | (static_cast<uint64_t>(mask) << 32);
  for (int32_t i = 0; i < kScreenPixels; i += 2) Pack2(((Spread2(src + i, mask) * level) >> 5) & mask2, dst + i);
}

}  // namespace

void fnFadeScreen(int32_t mode, uint16_t* work, uint16_t* buf) {
  uint16_t* own = nullptr;
  if (work == nullptr) {
    own = new (std::nothrow) uint16_t[kScreenPixels];
    work = own;
  }
  if (work == nullptr) {
    // Without a work buffer there are no steps to show: only the end of the fade.
    if (mode == 0) std::fill(buf, buf + kScreenPixels, uint16_t{0});
    fnPresentFrame(buf);
    return;
  }
  std::memcpy(work, buf, kScreenPixels * sizeof(uint16_t));
  if (mode == 0) {
    for (int i = 47; i >= 0; --i) {
      ScaleFrame(buf, work, kFadeLevels[i]);
      fnPresentFrame(buf);
    }
    std::fill(buf, buf + kScreenPixels, uint16_t{0});
  } else if (mode == 1) {
    for (int i = 0; i < 48; ++i) {
      ScaleFrame(buf, work, kFadeLevels[i]);
      fnPresentFrame(buf);
    }
    std::memcpy(buf, work, kScreenPixels * sizeof(uint16_t));
  }
  fnPresentFrame(buf);
  delete[] own;
}

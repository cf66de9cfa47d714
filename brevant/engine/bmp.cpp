#include "brevant/engine/bmp.h"

#include <cstdio>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "engine/common/bmp_headers.h"
#include "platform/files.h"

namespace {

constexpr int32_t kSourceWidth = 800;
constexpr int32_t kSourceHeight = 600;

}  // namespace

int32_t fnFileBmpSave(const char* name, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint16_t* src) {
  if (name == nullptr || name[0] == '\0') {
    fnGameLog("fnFileBmpSave:要保存的文件名不存在！");
    return 1;
  }
  if (src == nullptr) {
    fnGameLog("fnFileBmpSave:没有数据要保存！");
    return 1;
  }
  // The source is an 800 x 600 buffer: a rectangle reaching outside it is a wrong size too.
  if (x0 >= x1 || y0 >= y1 || x0 < 0 || y0 < 0 || x1 > kSourceWidth || y1 > kSourceHeight) {
    fnGameLog("fnFileBmpSave:保存的大小定义错！");
    return 1;
  }
  const uint32_t w = static_cast<uint32_t>(x1 - x0);
  const uint32_t h = static_cast<uint32_t>(y1 - y0);
  // Rows padded to 4 bytes (rows without padding would break widths not divisible by 4); the
  // whole screen's 2400-byte rows need none.
  const uint32_t rowBytes = (3 * w + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * h;
  std::vector<uint8_t> out;
  out.reserve(kBmp24HeadersBytes + imageBytes);
  fnPutBmp24Headers(&out, w, h, imageBytes);
  const bool b565 = bPixel565 != 0;
  for (int32_t y = y1 - 1; y >= y0; --y) {
    // Source rows lie 800 pixels apart (stepping x1 pixels would suit only the whole
    // screen from column 0).
    const uint16_t* row = src + static_cast<int64_t>(y) * kSourceWidth + x0;
    for (uint32_t x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      out.push_back(static_cast<uint8_t>((p << 3) & 0xF8));
      out.push_back(static_cast<uint8_t>(b565 ? (p >> 3) & 0xFC : (p >> 2) & 0xF8));
      out.push_back(static_cast<uint8_t>(b565 ? (p >> 8) & 0xF8 : (p >> 7) & 0xF8));
    }
    for (uint32_t pad = 3 * w; pad < rowBytes; ++pad) out.push_back(0);
  }
  // Written whole (a temporary file renamed over the target) or not at all.
  if (!plat::WriteWholeFile(name, out.data(), out.size())) {
    char text[600];
    std::snprintf(text, sizeof text, "fnFileBmpSave:%s is open failed!", name);
    fnGameLog(text);
    return 1;
  }
  return 0;
}

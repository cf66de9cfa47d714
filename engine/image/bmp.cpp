/*
 * Converts a rectangle of the 16-bit screen buffer to a 24-bit BMP. The whole file is built in
 * memory, headers first, and handed over in one write. Channels are separated with the masks,
 * shifts and widths of PixelFormatData, so the colours follow whichever 16-bit layout that record
 * describes.
 */
#include "engine/image/bmp.h"

#include <cstdio>
#include <vector>

#include "engine/common/bmp_headers.h"
#include "engine/common/pixel_math.h"
#include "engine/shell/display.h"
#include "engine/startup/messages.h"
#include "platform/files.h"

namespace {

// A channel of `width` bits scaled to 0..255.
uint8_t Scale(uint32_t c, uint32_t width) {
  // A width of 0 would make the divisor m zero; up to 16 bits, c * 100 still fits in 32 bits.
  if (width == 0 || width > 16) return 0;
  const uint32_t m = (1u << width) - 1;
  // Scaling goes through whole percents, which coarsens the result: 16 of 31 becomes 51, then 130,
  // while 31 of 31 gives exactly 255.
  return static_cast<uint8_t>((c * 100 / m) * 255 / 100);
}

}  // namespace

int32_t fnSaveBmp24(const char* name, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint16_t* src) {
  const int64_t w = static_cast<int64_t>(x1) - x0;
  const int64_t h = static_cast<int64_t>(y1) - y0;
  if (name == nullptr || w < 1 || w > kScreenWidth) return -2;
  // With h below 1 no pixel is read, so src and the corners go unchecked and only the headers are
  // written.
  if (h >= 1 && (src == nullptr || x0 < 0 || y0 < 0 || x1 > kScreenWidth || y1 > kScreenHeight)) return -2;
  // Rows are padded to 4 bytes, and the sizes in the headers count the padding.
  const uint32_t rowBytes = static_cast<uint32_t>((3 * w + 3) & ~int64_t{3});
  const uint32_t imageBytes = h >= 1 ? rowBytes * static_cast<uint32_t>(h) : 0;
  std::vector<uint8_t> out;
  out.reserve(kBmp24HeadersBytes + imageBytes);
  fnPutBmp24Headers(&out, static_cast<uint32_t>(w), static_cast<uint32_t>(h), imageBytes);
  const PixelFormatRecord& f = PixelFormatData;
  for (int64_t y = y1 - 1; h >= 1 && y >= y0; --y) {
    const uint16_t* row = src + y * kScreenWidth + x0;
    for (int64_t x = 0; x < w; ++x) {
      const uint16_t p = row[x];
      // BMP stores each pixel as blue, green, red.
      out.push_back(Scale((p & f.nBlueMask) >> f.nBlueShift, f.nBlueWidth));
      out.push_back(Scale((p & f.nGreenMask) >> f.nGreenShift, f.nGreenWidth));
      out.push_back(Scale((p & f.nRedMask) >> f.nRedShift, f.nRedWidth));
    }
    for (uint32_t pad = static_cast<uint32_t>(3 * w); pad < rowBytes; ++pad) out.push_back(0);
  }
  if (!plat::WriteWholeFile(name, out.data(), out.size())) {
    char text[1100];
    std::snprintf(text, sizeof text, "%s is open failed!", name);
    fnReportMessage(text, 0);
    return -2;
  }
  return 0;
}

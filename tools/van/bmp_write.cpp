/*
 * Encodes RGB pixels as a BMP file in memory and writes byte vectors to disk. EncodeBmp emits the
 * 14-byte file header, the information header and the padded rows in file order; WriteBmp passes
 * the result to WriteFileBytes, which replaces the target only after a complete write.
 */
#include "bmp_write.h"

#include <cstdio>

namespace vanfix {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(int width, int height, const uint8_t* rgb, const BmpOptions& options) {
  const uint32_t bytesPerPixel = options.bits == 32 ? 4 : 3;
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and get a stride
  // of 12.
  const uint32_t stride = (uint32_t(width) * bytesPerPixel + 3) & ~3u;
  const uint32_t pixelOffset = 14 + options.infoHeaderBytes;
  const uint32_t imageBytes = stride * uint32_t(height);
  std::vector<uint8_t> out;
  out.reserve(pixelOffset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, pixelOffset + imageBytes);
  Put32(out, 0);
  Put32(out, pixelOffset);
  Put32(out, options.infoHeaderBytes);
  Put32(out, uint32_t(width));
  Put32(out, options.topDown ? uint32_t(-height) : uint32_t(height));
  Put16(out, 1);
  Put16(out, uint32_t(options.bits));
  Put32(out, 0);  // no compression
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  // 54 bytes are written so far, so infoHeaderBytes must be at least 40 or this would cut the
  // header short.
  out.resize(pixelOffset, 0);  // the rest of a larger information header
  for (int r = 0; r < height; ++r) {
    const int src = options.topDown ? r : height - 1 - r;
    const uint8_t* p = rgb + 3 * size_t(src) * size_t(width);
    for (int x = 0; x < width; ++x) {
      out.push_back(p[3 * x + 2]);
      out.push_back(p[3 * x + 1]);
      out.push_back(p[3 * x]);
      if (bytesPerPixel == 4) out.push_back(0);
    }
    for (uint32_t pad = uint32_t(width) * bytesPerPixel; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs first in each case, since buffered bytes may fail only there; the rename is
  // reached only if everything was written.
  if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool WriteBmp(const std::string& path, int width, int height, const uint8_t* rgb, const BmpOptions& options) {
  return WriteFileBytes(path, EncodeBmp(width, height, rgb, options));
}

}  // namespace vanfix

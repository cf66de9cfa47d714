/*
 * Opens a named file, checks its header fields and hands back the dimensions, and for BMP files
 * also the pixels. Both BMP entry points go through ParseBmp, so they accept the same headers and
 * agree on the layout. Width and height are written only on success, but the pixel buffer may be
 * partly filled when a row read fails. Each call opens the file itself, and the File handle closes
 * it on return.
 */
#include "images.h"

#include <cstdio>
#include <memory>
#include <new>

#include "bytes/le_bytes.h"

namespace tresmol {

namespace {

constexpr size_t kBmpFileHeaderBytes = 14;
constexpr size_t kBmpInfoHeaderBytes = 40;
constexpr size_t kTgaHeaderBytes = 18;

// unique_ptr calls this only for a non-null pointer, so a failed fopen needs no test here.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

struct BmpLayout {
  int32_t width = 0;
  int32_t rows = 0;
  bool topDown = false;
  uint32_t pixelOffset = 0;
  size_t stride = 0;  // bytes per stored row, padded to 4
};

// Seeks back to the start so that the header read after it begins at byte 0. The -1 of a failed
// seek is below the header size, so ParseBmp refuses it in its length test.
long FileLength(FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long length = std::ftell(f);
  if (std::fseek(f, 0, SEEK_SET) != 0) return -1;
  return length;
}

bool ParseBmp(FILE* f, BmpLayout* layout) {
  const long length = FileLength(f);
  uint8_t h[kBmpFileHeaderBytes + kBmpInfoHeaderBytes];
  if (length < static_cast<long>(sizeof h) || std::fread(h, 1, sizeof h, f) != sizeof h) {
    return false;
  }
  if (h[0] != 'B' || h[1] != 'M') return false;
  const uint32_t pixelOffset = fnReadU32(h + 10);
  const uint32_t infoSize = fnReadU32(h + 14);
  const int32_t width = fnReadI32(h + 18);
  const int32_t height = fnReadI32(h + 22);
  const uint16_t bits = fnReadU16(h + 28);
  const uint32_t compression = fnReadU32(h + 30);
  // Pixels are decoded three bytes each, so only 24-bit files are taken.
  if (infoSize < kBmpInfoHeaderBytes || compression != 0 || bits != 24) return false;
  if (width < 1 || width > 0xFFFF || height == 0 || height < -0xFFFF || height > 0xFFFF) {
    return false;
  }
  layout->width = width;
  // The range check above keeps the negation from overflowing, as it would for the lowest int32_t.
  layout->rows = height < 0 ? -height : height;
  layout->topDown = height < 0;
  layout->pixelOffset = pixelOffset;
  // Rounds up to a multiple of 4: a width of 5 has 15 pixel bytes, and 18 with the low two bits
  // cleared is 16.
  layout->stride = (size_t(width) * 3 + 3) & ~size_t{3};
  // At 65535 by 65535 the rows take about 12.9 billion bytes, so the sum needs 64 bits.
  const uint64_t end = uint64_t{pixelOffset} + uint64_t(layout->stride) * uint64_t(layout->rows);
  return pixelOffset >= kBmpFileHeaderBytes + infoSize && end <= static_cast<uint64_t>(length);
}

}  // namespace

bool ReadBmpHeader(const char* name, int32_t* width, int32_t* height) {
  File f(std::fopen(name, "rb"));
  BmpLayout layout;
  if (!f || !ParseBmp(f.get(), &layout)) return false;
  *width = layout.width;
  *height = layout.rows;
  return true;
}

bool ReadTgaHeader(const char* name, int32_t* width, int32_t* height) {
  File f(std::fopen(name, "rb"));
  uint8_t h[kTgaHeaderBytes];
  if (!f || std::fread(h, 1, sizeof h, f.get()) != sizeof h) return false;
  if (h[2] != 2 || (h[16] != 24 && h[16] != 32) || (h[17] != 0 && h[17] != 8)) return false;
  *width = fnReadU16(h + 12);
  *height = fnReadU16(h + 14);
  return true;
}

bool LoadBmpPixels(const char* name, uint8_t* pixels, size_t capacity, int32_t* width, int32_t* height) {
  File f(std::fopen(name, "rb"));
  BmpLayout layout;
  if (!f || !ParseBmp(f.get(), &layout)) return false;
  const size_t w = size_t(layout.width);
  const size_t rows = size_t(layout.rows);
  // Counted in pixels, not bytes: the caller's buffer must hold 4 * capacity bytes.
  if (w * rows > capacity) return false;
  std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[layout.stride]);
  if (!row || std::fseek(f.get(), long(layout.pixelOffset), SEEK_SET) != 0) return false;
  for (size_t r = 0; r < rows; ++r) {
    if (std::fread(row.get(), 1, layout.stride, f.get()) != layout.stride) return false;
    // Stored rows run bottom-up unless the height was negative.
    uint8_t* out = pixels + 4 * w * (layout.topDown ? r : rows - 1 - r);
    for (size_t x = 0; x < w; ++x) {
      out[4 * x] = row[3 * x];
      out[4 * x + 1] = row[3 * x + 1];
      out[4 * x + 2] = row[3 * x + 2];
      out[4 * x + 3] = 0;
    }
  }
  *width = layout.width;
  *height = layout.rows;
  return true;
}

}  // namespace tresmol

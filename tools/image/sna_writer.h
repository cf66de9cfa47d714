// Test writer for SNA pictures: width x height 16-bit pixels in, an SNA file image out (the
// 40-byte header, the packed length, the pixels packed with LZO1X-1). Every field it writes is
// named in the result, for tests that damage it: "signature" (6 bytes), "marker", "version",
// "width", "height", "unread1" (8 bytes), "layout", "bits", "unread2" (8 bytes), "compression",
// "packed_length", "packed" (the LZO1X stream).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/image/written_file.h"

namespace image_writers {

struct SnaPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint16_t> pixels;  // width x height, rows from the top, in the layout below
  uint16_t layout = 1;           // 0 RGB555, 1 RGB565
};

struct SnaOptions {
  // Pixels added to (positive) or cut from (negative) the packed data: the stream then unpacks
  // to more or fewer pixels than the header's size.
  int32_t pixelCountChange = 0;
};

WrittenFile WriteSna(const SnaPicture& picture, const SnaOptions& options = {});

}  // namespace image_writers

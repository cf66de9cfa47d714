// Test writer for AGF animations and AGG image groups: frames in, an AGF file image out (blocks
// of up to 8 frames, k frames to an LZO1X-1 chunk), and AGF images in, an AGG file image out.
// Every field it writes is named in the result, for tests that damage it.
//
// AGF field names: "width", "height", "blocks", "frames", "hot_x", "hot_y", "section[i]" (i 0..9),
// "block_offset[b]", and per block b: "block[b].frames", "block[b].per_chunk", "block[b].width",
// "block[b].height", "block[b].chunk_size[c]", "block[b].run_count[f]", "block[b].pixel_count[f]",
// "block[b].chunk[c]" (the packed bytes). AGG: "signature", "count", "size[i]", "image[i]".
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "tools/image/written_file.h"

namespace image_writers {

struct AgfFrame {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint16_t> runs;    // alpha << 11 | length, with the closing entry
  std::vector<uint16_t> pixels;  // RGB565, width x height
};

// The run table of a frame from one alpha value (0..31) per pixel: each row covered by whole
// runs of at most 2047 pixels, then the closing entry.
std::vector<uint16_t> MakeRuns(uint16_t width, uint16_t height, const std::vector<uint8_t>& alpha);
// A frame whose pixel (x, y) is pixel(x, y) with alpha(x, y).
template <typename PixelFn, typename AlphaFn>
AgfFrame MakeFrame(uint16_t width, uint16_t height, PixelFn pixel, AlphaFn alpha) {
  AgfFrame f;
  f.width = width;
  f.height = height;
  std::vector<uint8_t> a;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      f.pixels.push_back(static_cast<uint16_t>(pixel(x, y)));
      a.push_back(static_cast<uint8_t>(alpha(x, y)));
    }
  }
  f.runs = MakeRuns(width, height, a);
  return f;
}

struct AgfOptions {
  uint8_t framesPerChunk = 8;
  int32_t hotX = 0;
  int32_t hotY = 0;
  // Sizes of the ten skipped sections after the header (their bytes are 0xEE).
  std::array<uint32_t, 10> sectionSizes{};
  // The image size in the header; 0 takes the first frame's.
  uint16_t imageWidth = 0;
  uint16_t imageHeight = 0;
  // Bytes added to (positive) or cut from (negative) the unpacked data of chunk c of block b,
  // keyed {b, c}: the chunk then unpacks longer or shorter than its frames' tables say.
  std::map<std::pair<int, int>, int> chunkLengthChange;
};

WrittenFile WriteAgf(const std::vector<AgfFrame>& frames, const AgfOptions& options = {});

WrittenFile WriteAgg(const std::vector<std::vector<uint8_t>>& images);

}  // namespace image_writers

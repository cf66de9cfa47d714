/*
 * Serialises frames into an AGF animation and finished AGF images into an AGG group, naming fields
 * as they go out. WriteAgf emits the header, the skipped sections and a block offset table, then
 * the blocks one after another: block header, chunk sizes, run and pixel counts, packed chunks.
 * Values known only late shape the order: block offsets are patched in once a block's position is
 * reached, and chunks are compressed before their bytes can be placed, since their sizes come
 * first.
 */
#include "tools/image/agf_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/image/lzo_pack.h"

namespace image_writers {

namespace {

// Formats with a single %d simply ignore the extra argument b.
std::string Name(const char* fmt, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, fmt, a, b);
  return text;
}

// Padding looks at the size of the whole buffer, so each list starts on a 4-byte boundary as long
// as the buffer began empty: 3 words take 6 bytes and get 2 zeros.
void PutPadded(std::vector<uint8_t>& out, const std::vector<uint16_t>& words) {
  for (uint16_t w : words) {
    out.push_back(static_cast<uint8_t>(w));
    out.push_back(static_cast<uint8_t>(w >> 8));
  }
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

std::vector<uint16_t> MakeRuns(uint16_t width, uint16_t height, const std::vector<uint8_t>& alpha) {
  std::vector<uint16_t> runs;
  for (int y = 0; y < height; ++y) {
    int x = 0;
    while (x < width) {
      // Only the low 5 bits count as alpha. at() throws when alpha holds fewer than width * height
      // values.
      const uint8_t a = alpha.at(static_cast<size_t>(y) * width + x) & 31;
      int len = 1;
      while (x + len < width && len < 2047 && (alpha.at(static_cast<size_t>(y) * width + x + len) & 31) == a) ++len;
      // The length has 11 bits, hence the cap of 2047: a row of 3000 pixels at alpha 31 becomes
      // 0xFFFF (2047 pixels) and 0xFBB9 (953).
      runs.push_back(static_cast<uint16_t>(a << 11 | len));
      x += len;
    }
  }
  // Zero cannot be confused with a run, whose length is at least 1.
  runs.push_back(0);
  return runs;
}

WrittenFile WriteAgf(const std::vector<AgfFrame>& frames, const AgfOptions& options) {
  WrittenFile out;
  const int frameCount = static_cast<int>(frames.size());
  // Rounds up: 9 frames make 2 blocks, of 8 and 1.
  const int blockCount = (frameCount + 7) / 8;
  const uint8_t k = options.framesPerChunk;
  const uint16_t width = options.imageWidth ? options.imageWidth : (frames.empty() ? 0 : frames[0].width);
  const uint16_t height = options.imageHeight ? options.imageHeight : (frames.empty() ? 0 : frames[0].height);

  for (int i = 0; i < 10; ++i) out.PutU8(0);
  out.PutU16("width", width);
  out.PutU16("height", height);
  out.PutU16(0);
  out.PutU32("blocks", static_cast<uint32_t>(blockCount));
  out.PutU32("frames", static_cast<uint32_t>(frameCount));
  out.PutU32(0);
  out.PutU32(0);
  out.PutU32("hot_x", static_cast<uint32_t>(options.hotX));
  out.PutU32("hot_y", static_cast<uint32_t>(options.hotY));
  for (int i = 0; i < 10; ++i) out.PutU32(Name("section[%d]", i), options.sectionSizes[static_cast<size_t>(i)]);
  for (uint32_t s : options.sectionSizes) out.bytes.insert(out.bytes.end(), s, 0xEE);
  const size_t table = out.bytes.size();
  // Placeholders, overwritten through `table` when each block begins.
  for (int b = 0; b < blockCount; ++b) out.PutU32(Name("block_offset[%d]", b), 0);

  for (int b = 0; b < blockCount; ++b) {
    const int first = b * 8;
    const int n = std::min(8, frameCount - first);
    // A k of 0 puts the whole block in one chunk. With n = 8 and k = 3 there are 3 chunks, holding
    // frames 0-2, 3-5 and 6-7.
    const int chunks = k == 0 ? 1 : (n + k - 1) / k;
    const AgfFrame& lead = frames[static_cast<size_t>(first)];
    const uint32_t at = static_cast<uint32_t>(out.bytes.size());
    // Offsets count from the start of the file, lowest byte first.
    for (int i = 0; i < 4; ++i) out.bytes[table + 4 * static_cast<size_t>(b) + i] = static_cast<uint8_t>(at >> (8 * i));
    out.PutU8(Name("block[%d].frames", b), static_cast<uint8_t>(n));
    out.PutU8(Name("block[%d].per_chunk", b), k);
    out.PutU16(0);
    out.PutU16(Name("block[%d].width", b), lead.width);
    out.PutU16(Name("block[%d].height", b), lead.height);
    out.PutU32(0);

    std::vector<std::vector<uint8_t>> packed;
    for (int c = 0; c < chunks; ++c) {
      std::vector<uint8_t> raw;
      const int from = c * (k == 0 ? n : k);
      const int to = std::min(n, from + (k == 0 ? n : k));
      for (int f = from; f < to; ++f) {
        PutPadded(raw, frames[static_cast<size_t>(first + f)].runs);
        PutPadded(raw, frames[static_cast<size_t>(first + f)].pixels);
      }
      auto change = options.chunkLengthChange.find({b, c});
      if (change != options.chunkLengthChange.end()) {
        if (change->second >= 0) {
          raw.insert(raw.end(), static_cast<size_t>(change->second), 0x5A);
        } else {
          // The cut is limited to what is there, so asking for 25 bytes off a 10-byte chunk leaves
          // it empty instead of wrapping the size.
          raw.resize(raw.size() - std::min(raw.size(), static_cast<size_t>(-change->second)));
        }
      }
      packed.push_back(PackLzo1x1(raw));
      out.PutU32(Name("block[%d].chunk_size[%d]", b, c), static_cast<uint32_t>(packed.back().size()));
    }
    for (int f = 0; f < n; ++f) {
      // Counts are in 16-bit entries, including the closing run entry but not the padding
      // PutPadded adds.
      out.PutU32(Name("block[%d].run_count[%d]", b, f),
                 static_cast<uint32_t>(frames[static_cast<size_t>(first + f)].runs.size()));
    }
    for (int f = 0; f < n; ++f) {
      out.PutU32(Name("block[%d].pixel_count[%d]", b, f),
                 static_cast<uint32_t>(frames[static_cast<size_t>(first + f)].pixels.size()));
    }
    for (int c = 0; c < chunks; ++c) {
      out.Add(Name("block[%d].chunk[%d]", b, c), out.bytes.size(), packed[static_cast<size_t>(c)].size());
      out.bytes.insert(out.bytes.end(), packed[static_cast<size_t>(c)].begin(), packed[static_cast<size_t>(c)].end());
    }
  }
  return out;
}

WrittenFile WriteAgg(const std::vector<std::vector<uint8_t>>& images) {
  WrittenFile out;
  out.Add("signature", 0, 4);
  for (char c : {'A', 'G', 'F', 'G'}) out.PutU8(static_cast<uint8_t>(c));
  out.PutU32(0);
  out.PutU32("count", static_cast<uint32_t>(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    // All sizes precede the images, which follow back to back without offsets, so image 2 starts
    // size[0] + size[1] bytes after image 0.
    out.PutU32(Name("size[%d]", static_cast<int>(i)), static_cast<uint32_t>(images[i].size()));
  }
  for (size_t i = 0; i < images.size(); ++i) {
    out.Add(Name("image[%d]", static_cast<int>(i)), out.bytes.size(), images[i].size());
    out.bytes.insert(out.bytes.end(), images[i].begin(), images[i].end());
  }
  return out;
}

}  // namespace image_writers

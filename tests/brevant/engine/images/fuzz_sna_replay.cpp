// Runs the SNA fuzz target without libFuzzer on sound pictures from the writer, damaged by a fixed
// generator: header fields set to edge or random values, bytes of the stream changed, the file
// cut. So the damaged-input paths run in every build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/image/sna_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint32_t gState = 24680;
uint32_t Draw() {
  gState = gState * 1103515245u + 12345u;
  return gState >> 8;
}

image_writers::WrittenFile Sound(int which) {
  image_writers::SnaPicture p;
  p.width = which == 0 ? 16 : 45;
  p.height = which == 0 ? 9 : 31;
  p.layout = static_cast<uint16_t>(which & 1);
  for (uint32_t i = 0; i < p.width * p.height; ++i) {
    // Flat stretches and noise, so the stream holds both literals and matches.
    p.pixels.push_back(static_cast<uint16_t>((i / 7) % 3 == 0 ? 0x1234 : i * 40503u >> 3));
  }
  return image_writers::WriteSna(p);
}

TEST(SnaFuzzReplay, DamagedPicturesEndInTheirFailureCodes) {
  const char* const fields[] = {"marker", "version", "width",       "height",
                                "layout", "bits",    "compression", "packed_length"};
  const uint32_t edges[] = {0, 1, 2, 15, 16, 500000, 500001, 65536, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  for (int which = 0; which < 2; ++which) {
    const image_writers::WrittenFile sound = Sound(which);
    LLVMFuzzerTestOneInput(sound.bytes.data(), sound.bytes.size());
    const image_writers::Field packed = sound.At("packed");
    for (int round = 0; round < 400; ++round) {
      image_writers::WrittenFile file = sound;
      const int edits = 1 + static_cast<int>(Draw() % 3);
      for (int e = 0; e < edits; ++e) {
        switch (Draw() % 4) {
          case 0: file.Set(fields[Draw() % std::size(fields)], edges[Draw() % std::size(edges)]); break;
          case 1: file.Set(fields[Draw() % std::size(fields)], Draw() % 4 == 0 ? Draw() : Draw() % 64); break;
          case 2: file.bytes[packed.offset + Draw() % packed.size] = static_cast<uint8_t>(Draw()); break;
          default: file.Truncate(Draw() % file.bytes.size()); break;
        }
        if (file.bytes.size() < packed.offset + packed.size) break;  // cut: no field edits after
      }
      LLVMFuzzerTestOneInput(file.bytes.data(), file.bytes.size());
    }
  }
  SUCCEED();
}

}  // namespace

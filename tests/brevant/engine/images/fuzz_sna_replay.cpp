// Runs the SNA fuzz target without libFuzzer on intact pictures from the writer, damaged on the
// fuzz inputs' generator: header fields set to edge or random values, and the stream damaged by
// the fuzz inputs' damage routine (tests/fuzz/damage.h: bytes changed, put in and taken out, the
// file cut). So the damaged-input paths run in every build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/damage.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/image/sna_writer.h"

namespace {

image_writers::WrittenFile Intact(int which) {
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
  fuzz::Draws draws(24680);
  const char* const fields[] = {"marker", "version", "width",       "height",
                                "layout", "bits",    "compression", "packed_length"};
  const uint32_t edges[] = {0, 1, 2, 15, 16, 500000, 500001, 65536, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  for (int which = 0; which < 2; ++which) {
    const image_writers::WrittenFile intact = Intact(which);
    LLVMFuzzerTestOneInput(intact.bytes.data(), intact.bytes.size());
    const image_writers::Field packed = intact.At("packed");
    fuzz::DamageRules stream;
    stream.keep = packed.offset;  // the header's fields are set by name
    stream.maxEdits = 2;
    for (int round = 0; round < 400; ++round) {
      image_writers::WrittenFile file = intact;
      fuzz::DamageFields(&file, intact.bytes.size(), fields, edges, 64, stream, &draws);
      LLVMFuzzerTestOneInput(file.bytes.data(), file.bytes.size());
    }
  }
  SUCCEED();
}

}  // namespace

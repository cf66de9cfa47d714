// Runs the battle map fuzz target without libFuzzer on intact maps from the battle-map writer,
// damaged on the fuzz inputs' generator: fields set to edge or random values, and the bytes
// damaged by the fuzz inputs' damage routine (tests/fuzz/damage.h: bytes changed, put in and taken
// out, the file cut). So the damaged-input paths run in every build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "tests/fuzz/damage.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"

namespace {

image_writers::WrittenFile Intact(int which) {
  slg_map_writer::SlgMapSource s;
  s.imageName = "f.bmp";
  s.secondName = which == 0 ? "" : "second";
  s.columns = which == 0 ? 1 : 7;
  s.rows = which == 0 ? 1 : 5;
  for (uint32_t i = 0; i < s.columns * s.rows; ++i) s.flags.push_back(i % 5 == 0 ? 1 : i % 7 == 0 ? 0xC0 : 0);
  return slg_map_writer::WriteSlgMap(s);
}

TEST(SlgMapFuzzReplay, DamagedMapsLoadWholeOrFail) {
  fuzz::Draws draws(13579);
  const char* const fields[] = {
      "image_name_length", "second_name_length", "cell_width", "cell_height", "columns", "rows"};
  const uint32_t edges[] = {0, 1, 2, 3, 5, 7, 255, 256, 0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  for (int which = 0; which < 2; ++which) {
    const image_writers::WrittenFile intact = Intact(which);
    LLVMFuzzerTestOneInput(intact.bytes.data(), intact.bytes.size());
    fuzz::DamageRules bytes;
    bytes.maxEdits = 2;
    for (int round = 0; round < 600; ++round) {
      image_writers::WrittenFile file = intact;
      fuzz::DamageFields(&file, intact.bytes.size(), fields, edges, 16, bytes, &draws);
      LLVMFuzzerTestOneInput(file.bytes.data(), file.bytes.size());
      // An intact map in between, so a damaged file also meets a loaded one.
      if (round % 3 == 0) LLVMFuzzerTestOneInput(intact.bytes.data(), intact.bytes.size());
    }
  }
  SUCCEED();
}

}  // namespace

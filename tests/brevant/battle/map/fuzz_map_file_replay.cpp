// Runs the battle map fuzz target without libFuzzer on sound maps from the battle-map writer,
// damaged by a fixed generator: fields set to edge or random values, flag words changed, the file
// cut. So the damaged-input paths run in every build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "tools/battle_data/slg_map/slg_map_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint32_t gState = 13579;
uint32_t Draw() {
  gState = gState * 1103515245u + 12345u;
  return gState >> 8;
}

image_writers::WrittenFile Sound(int which) {
  slg_map_writer::SlgMapSource s;
  s.imageName = "f.bmp";
  s.secondName = which == 0 ? "" : "second";
  s.columns = which == 0 ? 1 : 7;
  s.rows = which == 0 ? 1 : 5;
  for (uint32_t i = 0; i < s.columns * s.rows; ++i) s.flags.push_back(i % 5 == 0 ? 1 : i % 7 == 0 ? 0xC0 : 0);
  return slg_map_writer::WriteSlgMap(s);
}

TEST(SlgMapFuzzReplay, DamagedMapsLoadWholeOrFail) {
  const char* const fields[] = {
      "image_name_length", "second_name_length", "cell_width", "cell_height", "columns", "rows"};
  const uint32_t edges[] = {0, 1, 2, 3, 5, 7, 255, 256, 0x10000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  for (int which = 0; which < 2; ++which) {
    const image_writers::WrittenFile sound = Sound(which);
    LLVMFuzzerTestOneInput(sound.bytes.data(), sound.bytes.size());
    const image_writers::Field firstFlag = sound.At("flags[0]");
    for (int round = 0; round < 600; ++round) {
      image_writers::WrittenFile file = sound;
      const int edits = 1 + static_cast<int>(Draw() % 3);
      bool cut = false;
      for (int e = 0; e < edits && !cut; ++e) {
        switch (Draw() % 5) {
          case 0: file.Set(fields[Draw() % std::size(fields)], edges[Draw() % std::size(edges)]); break;
          case 1: file.Set(fields[Draw() % std::size(fields)], Draw() % 4 == 0 ? Draw() : Draw() % 16); break;
          case 2:
            file.bytes[firstFlag.offset + Draw() % (file.bytes.size() - firstFlag.offset)] =
                static_cast<uint8_t>(Draw());
            break;
          case 3: file.bytes[Draw() % firstFlag.offset] = static_cast<uint8_t>(Draw()); break;
          default:
            file.Truncate(Draw() % file.bytes.size());
            cut = true;  // no field edits after a cut
            break;
        }
      }
      LLVMFuzzerTestOneInput(file.bytes.data(), file.bytes.size());
      // A sound map in between, so a damaged file also meets a loaded one.
      if (round % 3 == 0) LLVMFuzzerTestOneInput(sound.bytes.data(), sound.bytes.size());
    }
  }
  SUCCEED();
}

}  // namespace

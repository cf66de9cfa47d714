// Runs the save fuzz target without libFuzzer on sound files from the writers, damaged by a fixed
// generator (bytes changed, words overwritten, cuts), so the damaged-input paths run in every
// build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/saves/srb_writer.h"
#include "tools/saves/text_save_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint32_t gState = 4242;
uint32_t Next() {
  gState = gState * 1103515245u + 12345u;
  return gState >> 8;
}

std::vector<uint8_t> Sound(int which) {
  if (which == 0) return save_writers::SrbWriter().CurrentMacro("a.mac").Npc(0, "bSlotUsed", 1).Bytes();
  if (which == 1) return save_writers::MagicDoorWriter().CurrentMacro("door.mac").Leader("nFacing", 2).Bytes();
  const std::string text = save_writers::TextSaveWriter(4).MapName("town").Npc(0, "bSlotUsed", 1).Text();
  return {text.begin(), text.end()};
}

TEST(SaveFuzzReplay, DamagedSavesNeverCrash) {
  for (int which = 0; which < 3; ++which) {
    const std::vector<uint8_t> sound = Sound(which);
    for (int round = 0; round < 40; ++round) {
      std::vector<uint8_t> input{static_cast<uint8_t>(which)};
      input.insert(input.end(), sound.begin(), sound.end());
      const uint32_t damage = Next() % 3;
      if (damage == 0) {
        for (int i = 0; i < 8; ++i) input[1 + Next() % sound.size()] = static_cast<uint8_t>(Next());
      } else if (damage == 1) {
        const size_t at = 1 + Next() % sound.size();
        for (size_t i = at; i < input.size() && i < at + 64; ++i) input[i] = (which == 2) ? 'x' : 0xFF;
      } else {
        input.resize(1 + Next() % sound.size());
      }
      LLVMFuzzerTestOneInput(input.data(), input.size());
    }
  }
  SUCCEED() << "every damaged file was read to its end or refused";
}

}  // namespace

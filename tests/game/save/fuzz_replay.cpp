// Runs the save fuzz target without libFuzzer on intact files from the writers, damaged by the
// fuzz inputs' damage routine (tests/fuzz/damage.h: bytes changed, runs of 64 bytes at the most
// overwritten or taken out, bytes put in, cuts), so the damaged-input paths run in every build,
// the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/damage.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/saves/srb_writer.h"
#include "tools/saves/text_save_writer.h"

namespace {

std::vector<uint8_t> Intact(int which) {
  if (which == 0) return save_writers::SrbWriter().CurrentMacro("a.mac").Npc(0, "bSlotUsed", 1).Bytes();
  if (which == 1) return save_writers::MagicDoorWriter().CurrentMacro("door.mac").Leader("nFacing", 2).Bytes();
  const std::string text = save_writers::TextSaveWriter(4).MapName("town").Npc(0, "bSlotUsed", 1).Text();
  return {text.begin(), text.end()};
}

TEST(SaveFuzzReplay, DamagedSavesNeverCrash) {
  fuzz::Draws draws(4242);
  for (int which = 0; which < 3; ++which) {
    const std::vector<uint8_t> intact = Intact(which);
    fuzz::DamageRules rules;
    rules.keep = 1;  // the harness's byte that names the reader
    rules.maxEdits = 8;
    rules.longestRun = 64;
    rules.fill = which == 2 ? 'x' : 0xFF;  // the text save overwritten with text
    for (int round = 0; round < 40; ++round) {
      std::vector<uint8_t> input{static_cast<uint8_t>(which)};
      input.insert(input.end(), intact.begin(), intact.end());
      fuzz::Damage(&input, rules, &draws);
      LLVMFuzzerTestOneInput(input.data(), input.size());
    }
  }
  SUCCEED() << "every damaged file was read to its end or refused";
}

}  // namespace

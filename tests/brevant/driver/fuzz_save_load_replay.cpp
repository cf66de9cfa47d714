// Runs the battle save fuzz target without libFuzzer on saves of the skirmish world's party,
// damaged on the fuzz inputs' generator: every field set to edge or random values, the file cut
// (with its length field made to fit or not), and bytes damaged by the fuzz inputs' damage routine
// (tests/fuzz/damage.h). So the damaged-input paths run in every build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/damage.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/saves/battle_save_writer.h"

namespace {

save_writers::BattleSave Intact() {
  save_writers::BattleSave save;
  save.stacks = {{"herb", 3, 1}, {"sword", 1, 0}, {"charm", 2, 1}};
  save.money = 250;
  for (int m = 0; m < 7; ++m) {
    save_writers::BattleSaveMember member;
    member.alias = "npc00" + std::to_string(m);
    member.image = m % 2 == 0 ? "img0" : "img1";
    member.job = m == 0 ? "fighter" : "archer";
    for (int k = 0; k < 16; ++k) member.values[k] = 10 + k;
    member.skills = {m == 0 ? "slash" : "heal"};
    member.slots[0] = {m == 0 ? "helm" : "", 1};
    member.slots[3] = {m == 1 ? "sword" : "", 0};
    save.members.push_back(member);
  }
  return save;
}

// The damaged files in a fixed order: the intact file, every 4-byte field set to each edge value,
// then 400 rounds of random damage.
std::vector<std::vector<uint8_t>> DamagedFiles() {
  const save_writers::BattleSaveFile intact = save_writers::WriteBattleSave(Intact());
  std::vector<std::vector<uint8_t>> files = {intact.bytes};
  const uint32_t edges[] = {0, 1, 2, 7, 99, 100, 150, 255, 256, 999999, 1000000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  std::vector<std::string> words;
  for (const auto& [name, field] : intact.fields) {
    if (field.size == 4 && name.find(".text") == std::string::npos) words.push_back(name);
  }
  for (const std::string& name : words) {
    for (uint32_t edge : edges) {
      save_writers::BattleSaveFile f = intact;
      f.Set(name, edge);
      if (name != "length") f.FixLength();
      files.push_back(f.bytes);
    }
  }
  fuzz::Draws draws(24680);
  fuzz::DamageRules bytes;
  bytes.maxEdits = 3;
  for (int round = 0; round < 400; ++round) {
    save_writers::BattleSaveFile f = intact;
    const size_t kind = draws.Below(3);
    if (kind == 0) {
      const std::string& word = words[draws.Below(words.size())];  // drawn before the value
      f.Set(word, draws.Word());
      f.FixLength();
    } else if (kind == 1) {
      f.Truncate(draws.Below(f.bytes.size()));
      if (draws.Below(2) != 0) f.FixLength();
    } else {
      fuzz::Damage(&f.bytes, bytes, &draws);
    }
    files.push_back(f.bytes);
  }
  return files;
}

// The files in kSlices runs of consecutive files, one test each, so that ctest spreads them; the
// slices together feed every file once, in order. The harness aborts on a load that is neither
// whole nor without a change.
constexpr int kSlices = 8;

class SlgSaveFuzzReplay : public testing::TestWithParam<int> {};

TEST_P(SlgSaveFuzzReplay, DamagedSavesLoadWholeOrChangeNothing) {
  const std::vector<std::vector<uint8_t>> files = DamagedFiles();
  ASSERT_GT(files.size(), 400u + 1);
  const size_t slice = static_cast<size_t>(GetParam());
  const size_t begin = files.size() * slice / kSlices;
  const size_t end = files.size() * (slice + 1) / kSlices;
  ASSERT_LT(begin, end);
  for (size_t i = begin; i < end; ++i) LLVMFuzzerTestOneInput(files[i].data(), files[i].size());
}

INSTANTIATE_TEST_SUITE_P(Slices, SlgSaveFuzzReplay, testing::Range(0, kSlices));

}  // namespace

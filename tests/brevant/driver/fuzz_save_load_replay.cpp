// Runs the battle save fuzz target without libFuzzer on saves of the skirmish world's party,
// damaged by a fixed generator: every field set to edge or random values, the file cut, bytes
// flipped. So the damaged-input paths run in every build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/saves/battle_save_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint32_t gState = 24680;
uint32_t Draw() {
  gState = gState * 1103515245u + 12345u;
  return gState >> 8;
}

save_writers::BattleSave Sound() {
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

// The damaged files in a fixed order: the sound file, every 4-byte field set to each edge value,
// then 400 rounds of random damage.
std::vector<std::vector<uint8_t>> DamagedFiles() {
  const save_writers::BattleSaveFile sound = save_writers::WriteBattleSave(Sound());
  std::vector<std::vector<uint8_t>> files = {sound.bytes};
  const uint32_t edges[] = {0, 1, 2, 7, 99, 100, 150, 255, 256, 999999, 1000000, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  std::vector<std::string> words;
  for (const auto& [name, field] : sound.fields) {
    if (field.size == 4 && name.find(".text") == std::string::npos) words.push_back(name);
  }
  for (const std::string& name : words) {
    for (uint32_t edge : edges) {
      save_writers::BattleSaveFile f = sound;
      f.Set(name, edge);
      if (name != "length") f.FixLength();
      files.push_back(f.bytes);
    }
  }
  gState = 24680;
  for (int round = 0; round < 400; ++round) {
    save_writers::BattleSaveFile f = sound;
    const uint32_t kind = Draw() % 3;
    if (kind == 0) {
      f.Set(words[Draw() % words.size()], Draw());
      f.FixLength();
    } else if (kind == 1) {
      f.Truncate(Draw() % f.bytes.size());
      if (Draw() % 2) f.FixLength();
    } else {
      for (int n = 0; n < 3; ++n) f.bytes[Draw() % f.bytes.size()] ^= static_cast<uint8_t>(1u << (Draw() % 8));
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

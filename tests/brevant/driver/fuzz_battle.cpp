// libFuzzer target for what the battle does with the data it loaded: the skirmish world's first
// battle (tools/battle_data/world/skirmish_world.txt) played by the AI on every side for a bounded
// number of passes after a new game. The first input byte picks what the rest replaces (its value
// mod 4): 0 the party, as a battle save loaded with fnSlgLoadGameBytes; 1 the battle map
// map\slg\k1.map; 2 the scenario list inf\slg\gb\slggame.dat; 3 the battle's scene
// inf\slg\gb\k01.txt. A save the loader refuses ends the input; whatever loads is played, and the
// party is read back through the property members the program calls (members, skills, bag) before
// and after, so a value that loads but breaks the battle or the program's pages is found. A
// replaced file is put back after the input.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "brevant/driver/party.h"
#include "brevant/driver/save_game.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/random.h"
#include "read_party_back.h"
#include "skirmish_battle.h"
#include "tests/fuzz/fuzz_one.h"

namespace {

// Passes of the battle loop an input plays: the AI's first walks and blows of the first round.
constexpr int32_t kPasses = 160;
// The files an input may stand in for, by its first byte; the first is the save.
constexpr const char* kFiles[4] = {nullptr, "map\\slg\\k1.map", "inf\\slg\\gb\\slggame.dat", "inf\\slg\\gb\\k01.txt"};

std::string gFolder;
std::vector<uint8_t> gSound[4];

void Fail(const std::string& what) {
  std::fprintf(stderr, "battle fuzz set-up: %s\n", what.c_str());
  std::abort();
}

void Setup() {
  if (!gFolder.empty()) return;
  std::string error;
  if (!skirmish_battle::SetUp("/tmp/brevant-battle-fuzz-XXXXXX", &gFolder, &error)) Fail(error);
  if (!plat::MakeFolder("save")) Fail("no save folder");
  for (int i = 1; i < 4; ++i) {
    if (!plat::ReadWholeFile(kFiles[i], &gSound[i], plat::kAnySize)) Fail(std::string("no ") + kFiles[i]);
  }
  // The game log goes nowhere: a folder stands where the file would be.
  std::remove((gFolder + "/gamelog.txt").c_str());
  mkdir((gFolder + "/gamelog.txt").c_str(), 0700);
}

}  // namespace

// The seeds: the new game's party as the loader saves it, with herbs and money in the bag, and
// the skirmish's own map, scenario list and scene.
std::vector<std::string> IntactFuzzInputs() {
  Setup();
  std::vector<uint8_t> save;
  if (!fnSlgNewGame() || !fnSlgAddObject("herb", 3) || !fnSlgSetMoney(250) || !fnSlgSaveGame(9) ||
      !plat::ReadWholeFile(fnSlgSavePath(9), &save, plat::kAnySize)) {
    Fail("the party's save");
  }
  std::vector<std::string> inputs = {std::string(1, '\0') + std::string(save.begin(), save.end())};
  for (int i = 1; i < 4; ++i) {
    inputs.push_back(std::string(1, static_cast<char>(i)) + std::string(gSound[i].begin(), gSound[i].end()));
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  if (size < 1) return 0;
  const int kind = data[0] % 4;
  if (!fnSlgNewGame()) std::abort();
  plat::SeedRandom(12345);
  // A prompt waits for a key (a battle decided early, a damaged scene's message): a space every
  // virtual second of this input's play.
  const uint64_t now = plat::headless::ElapsedVirtualTime();
  std::string keys = "gorsin-input 1\n";
  for (uint64_t k = 1; k <= 60; ++k) keys += "at " + std::to_string(now + k * 1000) + " key press 57\n";
  std::string error;
  if (!plat::headless::LoadInputScript(keys, &error)) Fail(error);
  if (kind == 0) {
    if (!fnSlgLoadGameBytes(data + 1, size - 1)) return 0;
  } else if (!plat::WriteWholeFile(kFiles[kind], data + 1, size - 1)) {
    Fail(std::string("cannot write ") + kFiles[kind]);
  }
  ReadPartyBack();
  SlgPassPolicy policy;
  policy.party = SlgPartyPlayer::kAi;
  policy.drawEvery = 0;
  skirmish_battle::Play(policy, kPasses);
  ReadPartyBack();
  if (kind != 0 && !plat::WriteWholeFile(kFiles[kind], gSound[kind].data(), gSound[kind].size())) {
    Fail(std::string("cannot put back ") + kFiles[kind]);
  }
  return 0;
}

// libFuzzer target for what the battle does with the data it loaded: the skirmish world's first
// battle (tools/battle_data/world/skirmish_world.txt) played by the AI on every side for a bounded
// number of passes, after a new game, on the party of a battle save (first input byte even: the
// rest is the save, loaded with fnSlgLoadGameBytes) or on a battle map in place of the scene's own
// (first byte odd: the rest is map\slg\k1.map). A save the loader refuses ends the input; whatever
// loads is played, and the party is read back through the property members the program calls
// (members, skills, bag) before and after, so a value that loads but breaks the battle or the
// program's pages is found.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "brevant/driver/party.h"
#include "brevant/driver/save_game.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/random.h"
#include "read_party_back.h"
#include "tools/battle_data/world/skirmish_battle.h"

namespace {

// Passes of the battle loop an input plays: the AI's first walks and blows of the first round.
constexpr int32_t kPasses = 160;
constexpr const char* kMapFile = "map\\slg\\k1.map";

std::string gFolder;
std::vector<uint8_t> gSoundMap;

void Fail(const std::string& what) {
  std::fprintf(stderr, "battle fuzz set-up: %s\n", what.c_str());
  std::abort();
}

void Setup() {
  if (!gFolder.empty()) return;
  std::string error;
  if (!skirmish_battle::SetUp("/tmp/brevant-battle-fuzz-XXXXXX", &gFolder, &error)) Fail(error);
  if (!plat::MakeFolder("save") || !plat::ReadWholeFile(kMapFile, &gSoundMap)) Fail("no save folder or map");
  // The game log goes nowhere: a folder stands where the file would be.
  std::remove((gFolder + "/gamelog.txt").c_str());
  mkdir((gFolder + "/gamelog.txt").c_str(), 0700);
}

}  // namespace

// The seeds: the new game's party as the loader saves it, with herbs and money in the bag, and
// the scene's own map.
std::vector<std::string> SoundFuzzInputs() {
  Setup();
  std::vector<uint8_t> save;
  if (!fnSlgNewGame() || !fnSlgAddObject("herb", 3) || !fnSlgSetMoney(250) || !fnSlgSaveGame(9) ||
      !plat::ReadWholeFile(fnSlgSavePath(9), &save)) {
    Fail("the party's save");
  }
  return {std::string(1, '\0') + std::string(save.begin(), save.end()),
          std::string(1, '\1') + std::string(gSoundMap.begin(), gSoundMap.end())};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  if (size < 1) return 0;
  const bool isMap = (data[0] & 1) != 0;
  if (!fnSlgNewGame()) std::abort();
  plat::SeedRandom(12345);
  // A prompt waits for a key (a battle decided early, a damaged scene's message): a space every
  // virtual second of this input's play.
  const uint64_t now = plat::headless::ElapsedVirtualTime();
  std::string keys = "gorsin-input 1\n";
  for (uint64_t k = 1; k <= 60; ++k) keys += "at " + std::to_string(now + k * 1000) + " key press 57\n";
  std::string error;
  if (!plat::headless::LoadInputScript(keys, &error)) Fail(error);
  if (isMap) {
    // Test files are written plainly (the fuzzer writes thousands).
    std::ofstream out(gFolder + "/map/slg/k1.map", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  } else if (!fnSlgLoadGameBytes(data + 1, size - 1)) {
    return 0;
  }
  ReadPartyBack();
  skirmish_battle::Play(kPasses, false, false);
  ReadPartyBack();
  if (isMap && !plat::WriteWholeFile(kMapFile, gSoundMap.data(), gSoundMap.size())) Fail("the map put back");
  return 0;
}

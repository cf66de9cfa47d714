// libFuzzer target for the battle save loader: the input is the file's bytes, loaded into a party
// of the skirmish world after a new game. The loader either takes the file (the seven members in
// roster slots 0..6, the money within 0..999999, the settings within their ranges) or refuses it
// with the party, bag, money and settings exactly as they were. A party it takes is read back
// through the property members. The world: seven members, two
// jobs, two skills, four items (one a member starts wearing).
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/driver/party.h"
#include "brevant/driver/save_game.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/services.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "read_party_back.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"
#include "tools/battle_data/world/world_maker.h"

namespace {

bool gReady = false;

std::string Member(int i) {
  const std::string key = "npc00" + std::to_string(i);
  return "{" + key + "}, \"" + key + "\", {fighter}, 1, 20, 0, 100, 30, 10, 8, 4, 5, 3, 2, 10, 10, 4, -1, {img" +
         std::to_string(i % 2) + "}, -1, -1, -1, " + (i == 0 ? "{slash}" : "-1") + ", -1, -1, -1, " +
         (i == 0 ? "{helm}" : "-1") + ", -1, -1, -1, -1, -1, -1, -1\n";
}

std::string Item(const std::string& key, int type, int maxHp) {
  return "{" + key + "}, \"" + key + "\", {" + key + "}, " + std::to_string(type) +
         ", 0, 10, 5, 0, 0, 0, 1, 1, 0, 0, 0, 0, " + std::to_string(maxHp) +
         ", 0, 3, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 0, 0, -1\n";
}

std::string Description() {
  std::string d = "[names]\nnpc000\nnpc001\nnpc002\nnpc003\nnpc004\nnpc005\nnpc006\n[jobs]\n";
  d += "{fighter}, \"F\", -1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1\n";
  d += "{archer}, \"A\", -1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1\n[skills]\n";
  for (const char* skill : {"slash", "heal"}) {
    d += std::string("{") + skill + "}, -1, 1, 0, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1\n";
  }
  d += "[prop]\n" + Item("helm", 1, 20) + Item("herb", 9, 0) + Item("sword", 4, 0) + Item("charm", 10, 0);
  d += "[npc_base]\n";
  for (int i = 0; i < 7; ++i) d += Member(i);
  d += "[npc_upg]\n";
  for (int i = 0; i < 7; ++i) d += "{npc00" + std::to_string(i) + "}, 2, 100, 0, 0, 0, 0, 0, 0, 0, 0\n";
  return d;
}

void Setup() {
  if (gReady) return;
  gReady = true;
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  const std::string folder = test_support::ProcessScratchFolder("brevant-save-fuzz");
  plat::SetDataFolder(folder);
  std::string error;
  if (!battle_world::MakeAndPut(Description(), battle_world::Options{}, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  if (!plat::MakeFolder("save")) std::abort();
  // The game log goes nowhere: a folder stands where the file would be.
  mkdir((folder + "/gamelog.txt").c_str(), 0700);
  if (!fnSlgInit()) std::abort();
}

// The party as a save holds it.
std::vector<uint8_t> Snapshot() {
  std::vector<uint8_t> bytes;
  if (!fnSlgSaveGame(9) || !plat::ReadWholeFile(fnSlgSavePath(9), &bytes, plat::kAnySize)) std::abort();
  return bytes;
}

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  if (!fnSlgNewGame()) std::abort();
  fnSlgAddObject("herb", 2);
  fnSlgSetMoney(17);
  const std::vector<uint8_t> before = Snapshot();
  if (fnSlgLoadGameBytes(data, size)) {
    for (int32_t i = 0; i < kMainNpcCount; ++i) {
      if (g_pSlgMap->GetNpc(i) == nullptr) std::abort();
    }
    if (fnSlgGetMoney() < 0 || fnSlgGetMoney() > 999999) std::abort();
    if (g_nSlgPace < 0 || g_nSlgPace > 120 || g_nSlgMusicVolume < 0 || g_nSlgMusicVolume > 100 ||
        g_nSlgSoundVolume < 0 || g_nSlgSoundVolume > 100) {
      std::abort();
    }
    ReadPartyBack();
  } else if (Snapshot() != before) {
    std::abort();
  }
  return 0;
}

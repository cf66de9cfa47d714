// The world the macro tests run in: a fresh headless layer with a private data folder, macro
// files assembled from readable sources by the macro assembler, the script state cleared, and a
// recording host in place of the maps, saves and modules above the game, with small fakes of the
// money, the bag, the roster and the card party.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/macro/macro_host.h"
#include "partymenu/party_roster.h"
#include "tests/platform/sound/sound_test_support.h"
#include "tools/macro_asm/macro_asm.h"

namespace macro_test {

// Records every call as "name:arguments" and answers from its fields.
class RecordingHost : public MacroHost {
 public:
  void ShowMessageBox(const char* text) override { Note("box", text); }
  void ReportMessage(const char* text) override { Note("line", text); }
  void FatalError(const char* text) override { Note("fatal", text); }

  int32_t LoadScenePositions(const char* name) override { return Note("scene_pos", name), scenePositions; }
  void LoadScene(const char* name) override { Note("scene", name); }
  void FreeScene() override { Note("free_scene"); }
  int32_t LoadRpgMap(const char* name) override { return Note("map", name), mapLoad; }
  void ClearMapAnims() override { Note("clear_anims"); }
  void RedrawMap(int32_t present) override { Note("redraw", present); }
  void WaitCameraPan() override { Note("wait_pan"); }
  int32_t MapWidth() override { return mapWidth; }
  int32_t MapHeight() override { return mapHeight; }

  bool LoadNpcSprites(int32_t slot, int32_t set) override { return Note("sprites", slot, set), true; }
  uint32_t FindPath(int32_t slot, int32_t x, int32_t y) override { return Note("path", slot, x, y), pathFound; }
  void WaitNpcMoves() override { Note("wait_walk"); }
  void ResetNpcTable() override { Note("reset_npcs"); }
  int32_t NpcImageCount(int32_t slot) override { return images.count(slot) ? images[slot] : 8; }

  void WaitMs(int32_t ms) override { Note("wait_ms", ms); }
  void MapModalLoop() override { Note("modal"); }
  void GainedItemsLoop() override { Note("gained_loop"); }
  void WaitAnimations() override { Note("wait_anims"); }
  void StartItcAnim(int32_t slot, int32_t interval, const char* name) override { Note("itc", slot, interval, name); }
  void AddNpcMarker(const char* path, int32_t npc) override { Note("marker", path, npc); }
  void RemoveNpcMarker(int32_t npc) override { Note("unmarker", npc); }
  void AddMapAnim(const char* path, int32_t fps, int32_t x, int32_t y, int32_t kind, int32_t play) override {
    Note("map_anim", path, fps, x, y, kind, play);
  }
  void RemoveMapAnim(const char* path) override { Note("unmap_anim", path); }

  uint8_t ConfirmBox(const char* text) override { return Note("confirm", text), confirm; }
  uint8_t SaveSlotScreen(int32_t mode) override { return Note("slots", mode), 0; }
  bool RestoreMagicDoor() override { return Note("magic_door"), true; }

  void StartCardBattle(int32_t fighter, int32_t group) override;
  void GainItem(int32_t category, int32_t item, int32_t count) override { Note("gain", category, item, count); }
  void ShowGainedItems() override { Note("show_gained"); }
  CardPartyFields CardParty() override { return {present, order, &chosen}; }

  bool RosterAdd(int32_t n) override { return Note("roster_add", n), roster.Add(n); }
  bool RosterRemove(int32_t n) override { return Note("roster_remove", n), roster.Remove(n); }
  bool RosterContains(int32_t n) override { return roster.Contains(n); }
  int32_t RosterMember(int32_t slot) override { return roster.GetMember(slot); }

  void OpenShop(const char* name) override { Note("shop", name); }
  void LoadShops(const char* file) override { Note("load_shops", file); }

  bool EnterSlgGame(int32_t scenario) override;
  int32_t SlgResult() override { return slgResult; }

  int32_t GetMoney() override { return money; }
  void SetMoney(int32_t m) override;
  bool AddObject(const char* name, int32_t count) override;
  bool DelObject(const char* name, int32_t count) override;

  // The calls since the last Take, then forgets them.
  std::vector<std::string> Take();

  std::vector<std::string> calls;
  int32_t scenePositions = 1;
  int32_t mapLoad = 1;
  int32_t mapWidth = 40;
  int32_t mapHeight = 30;
  uint32_t pathFound = 1;
  std::map<int32_t, int32_t> images;  // sprite images per slot; 8 when not given
  uint8_t confirm = 0;
  bool loseCardBattle = false;
  int32_t slgBattle = 0;  // what the battle library returns: 0, 1, 3 or -1
  int32_t slgResult = 0;  // the bridge's kept result
  int32_t money = 0;
  std::map<std::string, int32_t> bag;
  CPartyRoster roster;
  int32_t present[4] = {0, 0, 0, 0};
  int32_t order[4] = {-1, -1, -1, -1};
  int32_t chosen = 0;

 private:
  template <typename... Args>
  void Note(const char* name, Args... args) {
    std::string s = name;
    [[maybe_unused]] const char* sep = ":";
    ((s += sep, s += Text(args), sep = ","), ...);
    calls.push_back(s);
  }
  static std::string Text(const char* s) { return s; }
  static std::string Text(int32_t v) { return std::to_string(v); }
};

// Clears the script state, the instructions' records and the game records they touch, and seeds
// the random generator with 1.
void ResetScriptState();
// Assembles `source` (a failure fails the test).
macro_asm::Assembly AssembleOrFail(std::string_view source);
// Assembles `source` into mac\gb\T.MAC below the data folder and loads it (expects result 0).
void LoadProgram(std::string_view source);

class MacroWorld : public sound_test::HeadlessSound {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Assembles `source` (a failure fails the test).
  macro_asm::Assembly Assemble(std::string_view source);
  // Writes `bytes` as mac\gb\<name>.
  void WriteMacro(const std::string& name, const std::vector<uint8_t>& bytes);
  // Assembles `source` into mac\gb\T.MAC and loads it (expects result 0).
  void Load(std::string_view source);
  // Loads `source` and runs PROC `proc`; the run result.
  int32_t Run(std::string_view source, int32_t proc = 0);
  static int32_t Var(int32_t i);

  RecordingHost host;
};

}  // namespace macro_test

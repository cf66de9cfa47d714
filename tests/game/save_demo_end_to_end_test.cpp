// The saves in the demo town: a new game, the walk to the save point in the north-west (the cell
// (20, 20)), whose script sets variable 111 and asks "是否要储存进度？"; Yes opens the save-slot
// screen, a click on slot 0 and its Yes write Sav\SAV000.SRB (twice: slot 0 is chosen again) and, variable 111 being 1,
// the return point's copy map\MagicDoor000.MAP; Esc leaves the screen; the return cell beside the save point (10, 20)
// restores map\MagicDoor.map: the town's script from its start, the leader at the gate. The RPG menu's settings page
// leads back to the title, whose exit ends the program with 18. The SRB is read back by the game's own reader; the
// frames are pinned after their BMP shots beside the build were looked at. A second run saves from the RPG menu into
// slot 0, goes back to the title and loads slot 0 from there.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_records.h"
#include "game/save/srb_format.h"
#include "gorsin/game_hooks.h"
#include "program_run.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr Button kSaveCell{164, 82};    // the event cell (20, 20)
constexpr Button kPromptYes{277, 257};  // the confirm box's Yes
constexpr Button kSlot0{470, 65};       // slot 0's panel
constexpr Button kSlot0Yes{322, 42};    // Yes beside slot 0 once it slid in
constexpr Button kReturnCell{84, 82};   // the event cell (10, 20)
constexpr uint64_t kTown = kTitleMs + 5000, kPrompt = kTown + 4000, kSlots = kPrompt + 1000, kLeave = kSlots + 5500,
                   kReturn = kLeave + 1000, kMenu = kReturn + 4000;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Esc from the town, the RPG menu's settings tab, then the settings page's button `button` at `ms`.
std::string SettingsAt(uint64_t ms, Button button) {
  return EscapeAt(ms) + ClickAt(ms + 500, kSettingsTab) + ClickAt(ms + 1000, button);
}

// The walk and the prompt save; `shots` after the return, then `tail` (by default the settings
// page's EXIT at kMenu and the title's exit).
std::string SaveScript(const std::string& shots, const std::string& tail = "") {
  std::string s =
      ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(kTown + 200, kSaveCell);
  s += ClickAt(kPrompt, kPromptYes) + ClickAt(kSlots, kSlot0) + ClickAt(kSlots + 1500, kSlot0Yes);
  // Slot 0 again, Yes again (clicked at 17.7 s of the virtual clock), then the mouse over slot 0.
  s += ClickAt(kSlots + 2500, kSlot0) + ClickAt(kSlots + 3500, kSlot0Yes);
  s += "at " + std::to_string(kSlots + 4500) + " mouse move 470 65\n";
  s += EscapeAt(kLeave) + PressAt(kReturn, kReturnCell);
  if (!tail.empty()) return s + shots + tail;
  return s + shots + SettingsAt(kMenu, kSettingsExitButton) + ClickAt(kMenu + 2500, kExitButton);
}

// The leader's record (the first of the saved characters), the map name and the save point's
// variable 111 in a text save.
struct TextSaveLeader {
  std::string map;
  int32_t savePointVar = 0;
  RpgNpc leader{};
};
bool ReadTextSaveLeader(const std::vector<uint8_t>& bytes, TextSaveLeader* out) {
  const std::vector<std::string> lines = TextLines(bytes);
  // Version, date, time, seven roster slots, the current and previous script, the variables,
  // the map, then the characters' words.
  const size_t map = 12 + std::size(MacroVars{}.anVars);
  if (lines.size() < map + 1 + kRpgNpcWords || lines[0] != "4") return false;
  out->map = lines[map];
  out->savePointVar = std::stoi(lines[12 + 111]);
  int32_t words[kRpgNpcWords];
  for (int32_t w = 0; w < kRpgNpcWords; ++w) words[w] = std::stoi(lines[map + 1 + w]);
  fnRpgNpcFromWords(words, &out->leader);
  return true;
}

TEST(SaveDemoEndToEnd, SaveAtThePromptIntoSlot0) {
  DemoCopy data;
  // What a save killed during its write left in save\ (this run writes no text save there) and
  // beside the return point's copy in map\: the start-up removes both.
  const char* leftovers[] = {"save/slg01.sav.partQ1w2E3", "map/MagicDoor000.MAP.part7tG5hJ"};
  for (const char* name : leftovers) data.Write(name, "cut");
  const uint64_t prompt = kPrompt - 100, slots = kSlots + 1000, again = kSlots + 3300, saved = kSlots + 5000,
                 left = kReturn - 100, back = kMenu - 200;
  const ProgramRun run =
      RunHeadless(data, SaveScript(ShotAt(prompt, "save_prompt.bmp") + ShotAt(slots, "save_slots.bmp") +
                                   ShotAt(again, "save_again.bmp") + ShotAt(saved, "save_saved.bmp") +
                                   ShotAt(left, "save_left.bmp") + ShotAt(back, "save_back.bmp")));
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(data.Path(name))) << name;
  const char* names[6] = {"save_prompt.bmp", "save_slots.bmp", "save_again.bmp",
                          "save_saved.bmp",  "save_left.bmp",  "save_back.bmp"};
  // The question over the town, the leader on the save point (its light blue ring); the slot
  // screen (dark boards, the slots of dark leather and the thumbnail's window in brass frames) with
  // the green tick and the red cross beside slot 0 and "是否要存储新的档案？"; slot 0 chosen again, its thumbnail (the
  // town from column 20, the leader on the save point) and "是否要覆盖已存在的档案？"; after the second save, slot 0
  // "进度一" under the mouse with the date "2000年 1月 1日 0:00:17"; the town after the screen, the leader still on the
  // save point; after the return, the leader at the gate (49, 40) of the town started again.
  const uint64_t times[6] = {prompt, slots, again, saved, left, back};
  const uint64_t pinned[6] = {0x844a56882da5051d, 0x024a055019213303, 0x8c69464756eac775,
                              0x23c09de92a04d291, 0xafa0b9d50512f4a5, 0xcedb580534bb5d31};
  for (int i = 0; i < 6; ++i) ExpectFrameAt(run, times[i], pinned[i], names[i]);

  fnInstallGameHooks();
  const std::vector<uint8_t> srb = ReadFile(data.Path("SAV/SAV000.SRB"));
  auto image = std::make_unique<SrbImage>();
  ASSERT_TRUE(fnParseSrbFile(srb.data(), srb.size(), image.get())) << srb.size();
  EXPECT_EQ(image->header.nUsed, 1);
  // The second save's second: the headless clock starts at 2000-01-01 00:00:00.
  EXPECT_EQ(image->header.nSaveTime, 946684800u + 17);
  EXPECT_STREQ(image->macroVars.szCurrentFile, "town");
  EXPECT_EQ(image->macroVars.anVars[111], 1);
  EXPECT_EQ(image->npcs[0].bSlotUsed, 1);
  EXPECT_EQ(image->npcs[0].nCellX, 20);
  EXPECT_EQ(image->npcs[0].nCellY, 20);
  // The return point went with the save, byte for byte.
  const std::vector<uint8_t> door = ReadFile(data.Path("map/MagicDoor.map"));
  EXPECT_EQ(door.size(), 2720u);
  EXPECT_EQ(ReadFile(data.Path("map/MagicDoor000.MAP")), door);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

constexpr Button kMenuSave{280, 333};  // the settings page's SAVE
constexpr Button kLoadGame{400, 344};  // the title's LOAD_GAME
constexpr Button kSlotRow0{400, 145};  // slot 0's row on the save and load menus
constexpr Button kSlotRow1{400, 255};  // slot 1's row

// After the prompt save and the return: the RPG menu saves into slot 0, its settings EXIT leads
// to the title, LOAD_GAME and slot 0 bring the town back with the leader at the gate where the
// save was made; a save into slot 1 records the loaded game, then the title and its exit.
TEST(SaveDemoEndToEnd, SaveFromTheRpgMenuAndLoadItFromTheTitle) {
  DemoCopy data;
  const uint64_t saving = kMenu + 1500, title = saving + 2500, load = title + 500, loaded = load + 1500,
                 again = loaded + 1500, back = again + 2500;
  std::string tail = SettingsAt(kMenu, kMenuSave) + ClickAt(saving, kSlotRow0);
  tail += SettingsAt(saving + 500, kSettingsExitButton) + ShotAt(title - 100, "load_title.bmp");
  tail += ClickAt(title, kLoadGame) + ClickAt(load, kSlotRow0) + ShotAt(loaded, "load_loaded.bmp");
  tail += SettingsAt(loaded + 100, kMenuSave) + ClickAt(again, kSlotRow1);
  tail += SettingsAt(again + 500, kSettingsExitButton) + ClickAt(back, kExitButton);
  const ProgramRun run = RunHeadless(data, SaveScript("", tail));
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  EXPECT_EQ(run.stderrText.find("[box]"), std::string::npos) << run.stderrText;

  fnInstallGameHooks();
  TextSaveLeader saved, reloaded;
  ASSERT_TRUE(ReadTextSaveLeader(ReadFile(data.Path("save/rpg_save_0.dat")), &saved));
  ASSERT_TRUE(ReadTextSaveLeader(ReadFile(data.Path("save/rpg_save_1.dat")), &reloaded));
  // Saved after the return: the town started again, the leader at its gate (49, 40).
  EXPECT_EQ(saved.map, "town");
  EXPECT_EQ(saved.savePointVar, 1);
  EXPECT_EQ(saved.leader.bSlotUsed, 1);
  EXPECT_EQ(saved.leader.nCellX, 49);
  EXPECT_EQ(saved.leader.nCellY, 40);
  // The loaded game is where it was saved, with the variable the save point set (a new game
  // would start without it).
  EXPECT_EQ(reloaded.map, saved.map);
  EXPECT_EQ(reloaded.savePointVar, 1);
  EXPECT_EQ(reloaded.leader.bSlotUsed, 1);
  EXPECT_EQ(reloaded.leader.nCellX, 49);
  EXPECT_EQ(reloaded.leader.nCellY, 40);
  // The title after the settings page's EXIT (the village under the moon); the town after the load, its view from the
  // gate, the leader (red) on the road at (49, 40) with the companion (blue) below him, as before the save.
  ExpectFrameAt(run, title - 100, 0x7f15375eee101159, "load_title.bmp");
  ExpectFrameAt(run, loaded, 0x31896045fbe1754b, "load_loaded.bmp");
}

// A save from the RPG menu that fails (a file where the folder save\ should be: the battle
// library cannot write its file) is told in a box captioned with the slot's text save, "储存进度失败！",
// and leaves no text save; the game goes on to the title and its exit.
TEST(SaveDemoEndToEnd, AFailedMenuSaveIsToldInABox) {
  DemoCopy data;
  fs::remove_all(data.Path("save"));
  data.Write("save", "not a folder");
  std::string script = ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox);
  script += SettingsAt(kTown, kMenuSave) + ClickAt(kTown + 1500, kSlotRow0);
  script += SettingsAt(kTown + 2000, kSettingsExitButton) + ClickAt(kTown + 4500, kExitButton);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  const std::string box = "[box] save\\rpg_save_0.dat: \xB4\xA2\xB4\xE6\xBD\xF8\xB6\xC8\xCA\xA7\xB0\xDC\xA3\xA1\n";
  EXPECT_NE(run.stderrText.find(box), std::string::npos) << run.stderrText;
  EXPECT_TRUE(fs::is_regular_file(data.Path("save")));
}

}  // namespace
}  // namespace game_test

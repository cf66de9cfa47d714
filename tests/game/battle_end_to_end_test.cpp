// The tactical battle through the program gorsin, headless, on the demo data: the town's battle
// spot starts battle 1 on the real battle library (its loading picture, the battle map with the
// opening dialogue; "slg begin: 1 " in gamelog.txt), and closing the window during the battle
// ends the program with 1; without the scenario list the battle cannot run ("Enter SLG Error!"
// in the debug log) and the town goes on; a save from the RPG menu writes the battle save
// save\slg00.sav beside save\rpg_save_0.dat, and loading slot 0 from the title reads it back. A
// battle played to its end: the party ends its turns until the enemies stand beside it, the
// leader steps up and strikes, the second unit strikes, and in the enemies' phase the leader
// falls; the battle is lost ("战斗失败") and the program goes back to the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"
#include "tools/saves/battle_save_writer.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kTitleMs = 4000;
constexpr uint64_t kTown = kTitleMs + 5000;
constexpr Button kTalkBox{400, 540};
constexpr Button kBattleSpot{644, 202};  // the event cell (80, 50)
constexpr Button kMenuSave{280, 333};    // the settings page's SAVE
constexpr Button kLoadGame{400, 344};    // the title's LOAD_GAME
constexpr Button kSlotRow0{400, 145};    // slot 0's row on the save and load menus

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WalkToTheBattleSpot() {
  return ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) + PressAt(kTown + 200, kBattleSpot);
}

// Esc from the town, the RPG menu's settings tab, then the settings page's button at `ms`.
std::string SettingsAt(uint64_t ms, Button button) {
  return EscapeAt(ms) + ClickAt(ms + 500, kSettingsTab) + ClickAt(ms + 1000, button);
}

// The debug log of system.ini switched on (its second and fourth lines, on and to the file).
void DebugLogOn(const DemoCopy& data) {
  std::string ini = ReadText(data.Path("system.ini"));
  size_t at = 0;
  for (int line = 0; line < 4; ++line) {
    const size_t end = ini.find('\n', at);
    if (line == 1 || line == 3) {
      const size_t off = ini.find("<PROPERTY>OFF", at);
      if (off != std::string::npos && off < end) ini.replace(off, 13, "<PROPERTY>ON");
    }
    at = ini.find('\n', at) + 1;
  }
  data.Write("system.ini", ini);
}

TEST(BattleEndToEnd, TheBattleSpotStartsTheBattleAndClosingTheWindowEndsWithOne) {
  DemoCopy data;
  const uint64_t opening = kTown + 6000, close = opening + 1000;
  const std::string script = WalkToTheBattleSpot() + ShotAt(opening, "battle_opening.bmp") + "at " +
                             std::to_string(close) + " close\n";
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 1) << run.stderrText;
  const std::string log = ReadText(data.Path("gamelog.txt"));
  EXPECT_NE(log.find("String list init aucceed"), std::string::npos) << log;
  EXPECT_NE(log.find("slg begin: 1 \n"), std::string::npos) << log;
  EXPECT_EQ(log.find("slg End"), std::string::npos) << log;
  EXPECT_NE(log.find("Clean all ..."), std::string::npos) << log;
  // The battle map of the first battle: its rocks on the grass, the party's two units at the top
  // right, the opening dialogue "山贼和妖狐守着山口。 阿德：我们冲过去！" in its box, the small
  // map's corner at the bottom right, the battle's own cursor where the mouse was (the shot,
  // pinned after a look at it).
  EXPECT_TRUE(fs::exists(Shot("battle_opening.bmp")));
  const uint64_t hash = HashFrom(run, opening);
  EXPECT_EQ(hash, 0x84f360cce312f006ull) << "0x" << std::hex << hash;
  // Frames came at the battle's pace of 30 ms while it ran.
  const LoggedFrame* first = run.FirstFrameFrom(opening - 1000);
  const LoggedFrame* later = run.FirstFrameFrom(opening);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(later, nullptr);
  EXPECT_GE(later->frame - first->frame, 30u);
}

// A press held for 100 ms after the mouse came (the battle reads the buttons once a frame).
std::string Hold(uint64_t ms, int x, int y) {
  const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return "at " + std::to_string(ms) + " mouse move" + at + "at " + std::to_string(ms + 100) + " mouse left down" + at +
         "at " + std::to_string(ms + 200) + " mouse left up" + at;
}
std::string KeyHold(uint64_t ms, int scan) {
  return "at " + std::to_string(ms) + " key down " + std::to_string(scan) + "\nat " + std::to_string(ms + 100) +
         " key up " + std::to_string(scan) + "\n";
}

TEST(BattleEndToEnd, ALostBattleLeadsToTheMainMenu) {
  constexpr int kKeyE = 0x12, kKeyA = 0x1E;
  DemoCopy data;
  // The opening dialogue closed by a press; then every player phase ends at once (E) while the
  // enemies walk up.
  std::string script = WalkToTheBattleSpot() + Hold(14000, 400, 500) + "at 14500 mouse move 300 300\n";
  for (uint64_t t = 18000; t <= 84000; t += 6000) script += KeyHold(t, kKeyE);
  // The leader, selected, steps up-left beside the bandit, attacks (A) and strikes him; the mage,
  // selected next, attacks the fox beside her.
  script += Hold(87400, 192, 456) + KeyHold(89500, kKeyA) + Hold(90400, 224, 440);
  script += KeyHold(96500, kKeyA) + Hold(97400, 289, 470);
  const uint64_t lost = 108000, menu = 116000;
  script += ShotAt(lost, "battle_lost.bmp") + Hold(109900, 400, 300) + ShotAt(menu, "battle_lost_menu.bmp") +
            ClickAt(menu + 1000, kExitButton);
  const ProgramRun run = RunHeadless(data, script, false, 130000);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  const std::string log = ReadText(data.Path("gamelog.txt"));
  const size_t begin = log.find("slg begin: 1 \n");
  ASSERT_NE(begin, std::string::npos) << log;
  EXPECT_NE(log.find("slg End: 1 \n", begin), std::string::npos) << log;
  for (const char* name : {"battle_lost.bmp", "battle_lost_menu.bmp"}) EXPECT_TRUE(fs::exists(Shot(name))) << name;
  // Looked at: the battle map turned grey under "战斗失败", the mage, both enemies and the chest
  // left, the leader gone; then the main menu (new game, load, about, exit).
  const uint64_t hashes[2] = {HashFrom(run, lost), HashFrom(run, menu)};
  const uint64_t pinned[2] = {0x80f6ad6400e469fc, 0xcb92f3c0af1199dc};
  for (int i = 0; i < 2; ++i) EXPECT_EQ(hashes[i], pinned[i]) << i << " 0x" << std::hex << hashes[i];
}

TEST(BattleEndToEnd, WithoutTheScenarioListTheTownGoesOn) {
  DemoCopy data;
  DebugLogOn(data);
  fs::remove(data.Path("inf/slg/gb/slggame.dat"));
  const uint64_t menu = kTown + 4000, title = menu + 1500;
  const std::string script = WalkToTheBattleSpot() + SettingsAt(menu - 1000, kSettingsExitButton) +
                             ClickAt(title, kExitButton);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  const std::string log = ReadText(data.Path("gamelog.txt"));
  EXPECT_NE(log.find("slg begin: 1 \n"), std::string::npos) << log;
  EXPECT_NE(log.find("preLoadScenes() error in slg.\n"), std::string::npos) << log;
  EXPECT_NE(ReadText(data.Path("DebugOutput.txt")).find("Enter SLG Error!"), std::string::npos);
}

TEST(BattleEndToEnd, TheRpgMenuSaveWritesTheBattleSaveAndTheTitleLoadsIt) {
  DemoCopy data;
  DebugLogOn(data);
  const uint64_t saving = kTown + 2000, title = saving + 3000, load = title + 500, loaded = load + 1500,
                 back = loaded + 2500;
  const std::string script = ClickAt(kTitleMs, kNewGameButton) + ClickAt(kTitleMs + 3000, kTalkBox) +
                             SettingsAt(kTown, kMenuSave) + ClickAt(saving, kSlotRow0) +
                             SettingsAt(saving + 500, kSettingsExitButton) + ClickAt(title, kLoadGame) +
                             ClickAt(load, kSlotRow0) + SettingsAt(loaded, kSettingsExitButton) +
                             ClickAt(back, kExitButton);
  const ProgramRun run = RunHeadless(data, script);
  EXPECT_EQ(run.exitCode, 18) << run.stderrText;
  ASSERT_TRUE(fs::exists(data.Path("save/rpg_save_0.dat")));
  ASSERT_TRUE(fs::exists(data.Path("save/slg00.sav")));
  const std::string bytes = ReadText(data.Path("save/slg00.sav"));
  save_writers::BattleSave save;
  ASSERT_TRUE(save_writers::ReadBattleSave(std::vector<uint8_t>(bytes.begin(), bytes.end()), &save));
  // A new game's party: settings 120, 80, 80, the small map shown, no money, the seven members.
  EXPECT_EQ(save.version, 0x1234u);
  EXPECT_EQ(save.pace, 120);
  EXPECT_EQ(save.music, 80);
  EXPECT_EQ(save.sound, 80);
  EXPECT_EQ(save.money, 0);
  ASSERT_EQ(save.members.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(save.members[static_cast<size_t>(i)].alias, "npc00" + std::to_string(i));
  const std::string debug = ReadText(data.Path("DebugOutput.txt"));
  EXPECT_FALSE(debug.empty());
  EXPECT_EQ(debug.find("slg save false!"), std::string::npos) << debug;
  EXPECT_EQ(debug.find("slg load false!"), std::string::npos) << debug;
  EXPECT_EQ(ReadText(data.Path("gamelog.txt")).find("LoadGame Error"), std::string::npos);
}

}  // namespace
}  // namespace game_test

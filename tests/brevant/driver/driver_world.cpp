/*
 * Gives each driver test a world of its own on disk and a fresh set of engine globals. SetUp makes
 * a temporary folder, resets the headless platform and collects table rows in writer_, still in
 * memory. They reach the disk in WriteData, which InitParty and SetPointer both call first, so a
 * test adds its own rows before either. InitParty then starts the library and a new game, while
 * SetPointer sets the library up on a headless screen and starts no game. TearDown shuts the
 * library down and deletes the folder.
 */
#include "driver_world.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "brevant/driver/party.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "library_setup.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/battle_data/game_dat/game_dat_writer.h"
#include "tools/font/font_builder.h"

namespace {

int gProgramMessages = 0;
constexpr const char* kClassName = "GorsinTest";

// A row of 34 cells. The helmet goes into the first of the eight cells 26 to 33 and the other
// seven hold -1; cell 5 is not given, so Cells makes it 0.
std::string NpcBase(const std::string& key, const std::string& helmet, const std::string& skill) {
  // clang-format off
  std::vector<std::pair<int, std::string>> cells = {
      {0, "{" + key + "}"}, {1, "\"" + key + "\""}, {2, "{fighter}"}, {3, "1"}, {4, "20"}, {6, "120"},
      {7, "40"}, {8, "11"}, {9, "7"}, {10, "3"}, {11, "5"}, {12, "2"}, {13, "1"}, {14, "10"}, {15, "12"},
      {16, "4"}, {17, "-1"}, {18, "{hero}"}, {19, "-1"}, {20, "-1"}, {21, "\"readme of " + key + "\""},
      {22, skill}, {23, "-1"}, {24, "-1"}, {25, "-1"}};
  // clang-format on
  for (int s = 0; s < 8; ++s) cells.push_back({26 + s, s == 0 ? helmet : "-1"});
  return Cells(34, cells);
}

// key, type, price, AT, MaxHP, MaxMP, column 27.
std::string Prop(const std::string& key, int type, int price, int at, int maxHp, int maxMp, const std::string& who) {
  // clang-format off
  std::vector<std::pair<int, std::string>> cells = {
      {0, "{" + key + "}"}, {1, "\"" + key + " shown\""}, {2, "{" + key + "_pic}"}, {3, std::to_string(type)},
      {5, std::to_string(price)}, {6, "30"}, {7, "1"}, {8, "4"}, {10, std::to_string(at)}, {11, "2"},
      {13, "1"}, {15, "3"}, {16, std::to_string(maxHp)}, {18, std::to_string(maxMp)}, {31, "\"about " + key + "\""}};
  // clang-format on
  for (int k = 24; k <= 28; ++k) cells.push_back({k, k == 27 && !who.empty() ? "{" + who + "}" : "-1"});
  // Cells not listed, such as 4, 9 and 12, become 0, whereas 24 to 28 hold -1 unless who fills 27.
  return Cells(32, cells);
}

std::string Skill(const std::string& key) {
  std::vector<std::pair<int, std::string>> cells = {{0, "{" + key + "}"}, {1, "\"" + key + " shown\""}};
  // Each column gets a value of its own, 21 in column 2 up to 131 in column 13, so a reader that
  // mixes two columns up shows in a comparison.
  for (int c = 2; c <= 13; ++c) cells.push_back({c, std::to_string(c * 10 + 1)});
  for (int c = 14; c <= 18; ++c) cells.push_back({c, "-1"});
  cells.push_back({19, "\"what " + key + " does\""});
  return Cells(20, cells);
}

}  // namespace

// Joins n cells with commas and puts 0 where none is given: Cells(4, {{1, "7"}}) gives "0, 7, 0,
// 0". A column of n or more is dropped without an error.
std::string Cells(int n, const std::vector<std::pair<int, std::string>>& given) {
  std::map<int, std::string> cells(given.begin(), given.end());
  std::string row;
  for (int k = 0; k < n; ++k) {
    auto found = cells.find(k);
    row += (k == 0 ? "" : ", ") + (found == cells.end() ? std::string("0") : found->second);
  }
  return row;
}

// Counts each message before the default handling; SetUp zeroes the count, so a test sees only its
// own.
plat::MsgResult ProgramWndProc(plat::WindowId w, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam) {
  ++gProgramMessages;
  return plat::DefaultWindowProc(w, kind, wParam, lParam);
}

int DriverWorld::ProgramMessages() { return gProgramMessages; }

void DriverWorld::SetUp() {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/brevant-driver-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  plat::SetDataFolder(folder_);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  gProgramMessages = 0;
  g_hMainWnd = 0;
  g_hInstance = 0;
  lpDD = nullptr;
  lpDDSPrimary = nullptr;
  lpDDSBack = nullptr;
  bNoDisplay = 1;
  bAppPaused = 0;
  nGameTime = 0;
  fnClearKeys();
  nMouseButtons = 0;
  MouseEventQueue.nCount = 0;
  // -1 matches none of the pictures 0 to 4, so the first draw is shown without a bump.
  g_nSlgLoadingPick = -1;
  fnSlgResetClicks();
  fnSlgReadDoubleClickTime();
  writer_ = battle_data::Writer();
  for (int i = 0; i < 7; ++i) writer_.Id("npc00" + std::to_string(i));
  Add(battle_data::Table::kJobs,
      Cells(18, {{0, "{fighter}"}, {1, "\"Fighter\""}, {2, "-1"}, {14, "-1"}, {15, "-1"}, {16, "-1"}, {17, "-1"}}));
  Add(battle_data::Table::kJobs,
      Cells(18, {{0, "{archer}"}, {1, "\"Archer\""}, {2, "-1"}, {14, "-1"}, {15, "-1"}, {16, "-1"}, {17, "-1"}}));
  for (int i = 0; i < 7; ++i) {
    const std::string key = "npc00" + std::to_string(i);
    // Only npc000 has a helmet and a skill; the helm and slash rows they name are added further
    // down.
    Add(battle_data::Table::kNpcBase, NpcBase(key, i == 0 ? "{helm}" : "-1", i == 0 ? "{slash}" : "-1"));
    Add(battle_data::Table::kNpcUpg, Cells(11, {{0, "{" + key + "}"}, {1, "2"}, {2, "100"}}));
  }
  // Unlike the seven npc00x, e1 gets no row in kNpcUpg.
  Add(battle_data::Table::kNpcBase, NpcBase("e1", "-1", "-1"));
  // One item for each type from 0 to 10. Only sword and bow fill column 27, and sword runs two
  // keys together in one cell.
  Add(battle_data::Table::kProp, Prop("ore", 0, 5, 0, 0, 0, ""));
  Add(battle_data::Table::kProp, Prop("helm", 1, 40, 0, 20, 5, ""));
  Add(battle_data::Table::kProp, Prop("amulet", 2, 60, 0, 0, 0, ""));
  Add(battle_data::Table::kProp, Prop("armour", 3, 80, 0, 0, 0, ""));
  Add(battle_data::Table::kProp, Prop("sword", 4, 100, 6, 0, 0, "npc001npc002"));
  Add(battle_data::Table::kProp, Prop("ring", 5, 70, 0, 0, 0, ""));
  Add(battle_data::Table::kProp, Prop("boots", 6, 30, 0, 0, 0, ""));
  Add(battle_data::Table::kProp, Prop("bow", 7, 90, 4, 0, 0, "all"));
  Add(battle_data::Table::kProp, Prop("staff", 8, 50, 1, 0, 0, ""));
  Add(battle_data::Table::kProp, Prop("herb", 9, 10, 0, 0, 0, ""));
  Add(battle_data::Table::kProp, Prop("spirit", 10, 200, 0, 0, 0, ""));
  Add(battle_data::Table::kSkills, Skill("slash"));
  Add(battle_data::Table::kSkills, Skill("heal"));
  writer_.Id("hero2");
}

void DriverWorld::TearDown() {
  fnSlgExit();
  // The hook outlives the fixture object, so one left set would run in the next test's battle.
  fnSlgSetPassHook(nullptr);
  plat::headless::Reset();
  std::filesystem::remove_all(folder_);
}

void DriverWorld::Add(battle_data::Table table, const std::string& row) {
  std::string error;
  // A rejected row is a fatal failure, so when SetUp adds it gtest skips the test body.
  ASSERT_TRUE(writer_.AddRow(table, row, &error)) << error << " in " << row;
}

void DriverWorld::WriteData() {
  // Writes once per test. BattleTest's MakeWorld sets written_ after putting its own world, which
  // keeps the later SetPointer from writing these tables over it.
  if (written_) return;
  written_ = true;
  std::string error;
  ASSERT_TRUE(battle_data::Put(writer_.Files(), &error)) << error;
  game_dat_writer::GameDatFile dat;
  ASSERT_TRUE(game_dat_writer::Write("Brevant test", "a made world", &dat, &error)) << error;
  ASSERT_TRUE(plat::WriteWholeFile("Game.dat", dat.bytes.data(), dat.bytes.size()));
  ASSERT_TRUE(font_builder::WriteFonts(font_builder::SyntheticFonts(), &error)) << error;
  ASSERT_TRUE(plat::MakeFolder("save"));
}

void DriverWorld::InitParty() {
  WriteData();
  ASSERT_TRUE(fnSlgInit());
  ASSERT_TRUE(fnSlgNewGame());
}

bool DriverWorld::SetPointer() {
  WriteData();
  // The class must be registered before SetUpLibrary, which is given its name.
  plat::RegisterWindowClass(kClassName, ProgramWndProc);
  HeadlessScreen screen;
  const bool set = SetUpLibrary(kClassName, &initFlag_, &screen);
  window_ = screen.window;
  display_ = screen.display;
  primary_ = screen.primary;
  back_ = screen.back;
  return set;
}

std::vector<std::string> DriverWorld::LogLines() const {
  std::vector<std::string> lines;
  std::ifstream in(folder_ + "/gamelog.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The file is read as binary, so a carriage return stays at the end of a line and is cut here.
    // Trailing spaces are kept, as in "slg End: 1 ", and a log that does not exist gives an empty
    // list.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

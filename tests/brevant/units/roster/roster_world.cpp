/*
 * Gives each roster test a throwaway data folder and turns rows spelt by column into the tables an
 * LNPC loads. A test calls Add for its rows and then Build, which writes the files, loads the name
 * list and only then constructs the LNPC. The writer is the state they share: key names get their
 * ids from it, and tests look the same ids up later. A row added after Build stays in the writer
 * until the next Build.
 */
#include "roster_world.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "brevant/engine/name_list.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/battle_data/names/name_list_writer.h"

// Only columns 0 to n-1 are looked up, so a cell set beyond them is dropped silently. Cells(3,
// {{1, "7"}}) gives "0, 7, 0".
std::string Cells(int n, const std::map<int, std::string>& cells) {
  std::string row;
  for (int k = 0; k < n; ++k) {
    auto found = cells.find(k);
    row += (k == 0 ? "" : ", ") + (found == cells.end() ? std::string("0") : found->second);
  }
  return row;
}

std::string NpcBase(const NpcRow& r) {
  // clang-format off
  std::map<int, std::string> cells = {
      {0, "{" + r.key + "}"}, {1, "-1"}, {3, std::to_string(r.level)}, {4, "99"}, {6, std::to_string(r.hp)},
      {7, std::to_string(r.mp)}, {8, std::to_string(r.at)}, {9, std::to_string(r.df)}, {10, std::to_string(r.mdf)},
      {16, std::to_string(r.capacity)}, {17, "-1"}, {18, "-1"}, {19, "-1"}, {20, "-1"}, {21, "-1"},
      {22, "-1"}, {23, "-1"}, {24, "-1"}, {25, "-1"}};
  // clang-format on
  for (int s = 0; s < 8; ++s) cells[26 + s] = r.items[static_cast<size_t>(s)];
  return Cells(34, cells);
}

std::string Prop(const std::string& key, const std::string& display, int type, const std::map<int, int>& values) {
  std::map<int, std::string> cells = {
      {0, "{" + key + "}"}, {1, "\"" + display + "\""}, {2, "{" + key + "}"}, {3, std::to_string(type)}, {31, "-1"}};
  for (int k = 24; k <= 28; ++k) cells[k] = "-1";
  // Runs last, so a caller's value replaces any default above, the -1 texts and the type included.
  for (const auto& [column, value] : values) cells[column] = std::to_string(value);
  return Cells(32, cells);
}

void RosterWorld::SetUp() {
  char pattern[] = "/tmp/brevant-roster-XXXXXX";
  // mkdtemp writes the folder's real name over the X's, so pattern has to be a writable array.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  plat::SetDataFolder(folder_);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  writer_ = battle_data::Writer();
  // The party's key names come first (ids 0-6).
  for (int i = 0; i < 7; ++i) writer_.Id("npc00" + std::to_string(i));
}

void RosterWorld::TearDown() {
  npc_.reset();
  fnFreeNameList();
  std::filesystem::remove_all(folder_);
}

void RosterWorld::Add(battle_data::Table table, const std::string& row) {
  std::string error;
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(writer_.AddRow(table, row, &error)) << error;
}

void RosterWorld::Build(const battle_data::Damage& damage) {
  std::string error;
  ASSERT_TRUE(battle_data::Put(writer_.Files(damage), &error)) << error;
  ASSERT_TRUE(fnLoadNameList());
  npc_ = std::make_unique<LNPC>();
  npc_->InitGlobalData();
}

std::vector<std::string> RosterWorld::LogLines() const {
  std::vector<std::string> lines;
  // A log that was never written fails to open and gives an empty list.
  std::ifstream in(folder_ + "/gamelog.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string RosterWorld::Gb(const std::string& utf8) {
  std::vector<std::string> out;
  std::string error;
  EXPECT_TRUE(name_list_writer::FromUtf8({utf8}, &out, &error)) << error;
  return out.empty() ? std::string() : out[0];
}

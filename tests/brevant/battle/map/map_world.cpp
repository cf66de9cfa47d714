/*
 * Sets up and clears away the data folder that a battle-map test works in. SetUp only collects the
 * unit templates in writer_; Build puts them on disk, loads the name list and then creates map_,
 * so rows and texts have to be added before Build and map_ is null until then. An ASSERT that
 * fails in a helper ends that helper, not the test that called it.
 */
#include "map_world.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "brevant/engine/name_list.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace {

// An npc_base row of 34 cells: key, no display text, level 1, HP 100, MP 50, skill capacity 4,
// no texts, skills or items.
std::string NpcRow(const std::string& key) {
  // Only cells that differ from 0 are listed; the loop below fills the gaps, so npc000 begins
  // "{npc000}, -1, 0, 1, 99, 0, 100, 50".
  std::map<int, std::string> cells = {{0, "{" + key + "}"}, {1, "-1"}, {3, "1"}, {4, "99"},
                                      {6, "100"},           {7, "50"}, {16, "4"}};
  for (int c = 17; c <= 33; ++c) cells[c] = "-1";
  std::string row;
  for (int c = 0; c < 34; ++c) {
    auto found = cells.find(c);
    row += (c == 0 ? "" : ", ") + (found == cells.end() ? std::string("0") : found->second);
  }
  return row;
}

}  // namespace

void MapWorld::SetUp() {
  // mkdtemp writes the folder's final name over the X's, so this must be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/brevant-map-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
  plat::SetDataFolder(folder_);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  writer_ = battle_data::Writer();
  std::string error;
  for (int i = 0; i < 7; ++i)
    ASSERT_TRUE(writer_.AddRow(battle_data::Table::kNpcBase, NpcRow("npc00" + std::to_string(i)), &error)) << error;
  for (int i = 1; i <= 9; ++i)
    ASSERT_TRUE(writer_.AddRow(battle_data::Table::kNpcBase, NpcRow("e" + std::to_string(i)), &error)) << error;
}

void MapWorld::TearDown() {
  // Undoes Build in reverse: the map goes before the name list it was built on.
  map_.reset();
  fnFreeNameList();
  std::filesystem::remove_all(folder_);
}

void MapWorld::Build(const std::vector<std::string>& texts) {
  // Asking for an Id enters the text in the writer's name list, which has to happen before Files()
  // is taken below.
  for (const std::string& t : texts) writer_.Id(t);
  std::string error;
  ASSERT_TRUE(battle_data::Put(writer_.Files(), &error)) << error;
  ASSERT_TRUE(fnLoadNameList());
  map_ = std::make_unique<LSlgMap>();
}

void MapWorld::PutMap(const slg_map_writer::SlgMapSource& source, const std::string& name, uint32_t pictureWidth,
                      uint32_t pictureHeight) {
  std::string error;
  ASSERT_TRUE(slg_map_writer::PutSlgMap(name, source, pictureWidth, pictureHeight, &error)) << error;
}

void MapWorld::PutBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
}

slg_map_writer::SlgMapSource MapWorld::Open(uint32_t columns, uint32_t rows, std::vector<uint32_t> flags) {
  slg_map_writer::SlgMapSource s;
  s.imageName = "t1.bmp";
  s.columns = columns;
  s.rows = rows;
  s.flags = std::move(flags);
  // Missing flags become 0 and surplus ones are dropped. The product is taken in 64 bits so that
  // large sizes do not wrap.
  s.flags.resize(uint64_t{columns} * rows, 0);
  return s;
}

// Looks in the writer's list, not the loaded one, so it works before Build too.
int32_t MapWorld::Id(const std::string& key) const { return writer_.Find(key); }

std::vector<std::string> MapWorld::LogLines() const {
  std::vector<std::string> lines;
  // If there is no log file, the stream fails to open and the result is empty.
  std::ifstream in(folder_ + "/gamelog.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

#include "party_world.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>

#include "brevant/save_file_name.h"
#include "partymenu/slg_bridge.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tools/battle_data/game_dat/game_dat_writer.h"
#include "tools/battle_data/units/battle_data_writer.h"
#include "tools/font/font_builder.h"
#include "tools/saves/battle_save_writer.h"

namespace party_world {
namespace {

constexpr int32_t kMembers = 7;
constexpr int32_t kDefaultCapacity = 500;
// The slot of the battle save the party goes through (save\slg99.sav, removed again).
constexpr int32_t kSaveSlot = 99;
constexpr const char* kWindowClass = "PartyWorld";

struct Stack {
  std::string key;
  int32_t count = 0;
};

struct Description {
  std::vector<Item> items;
  Member members[kMembers];
  int32_t capacity = kDefaultCapacity;
  std::vector<Stack> stacks;
  bool started = false;
};

Description& D() {
  static Description description;
  return description;
}

// The library ends at the end of the test program while the platform it stops its timers with
// still exists, and the process then ends without static destructors, as the program gorsin does
// (the platform's state is gone before gBrevant's destructor would run).
class LibraryEnd : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramEnd(const ::testing::UnitTest& unitTest) override;
};

const bool gLibraryEndInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new LibraryEnd);
  return true;
}();

// The world the library was set up on (its table files but global.txt), empty before a set-up.
std::vector<battle_data::File>& Built() {
  static std::vector<battle_data::File> files;
  return files;
}

void LibraryEnd::OnTestProgramEnd(const ::testing::UnitTest& unitTest) {
  if (Built().empty()) return;
  gBrevant.~CBrevant();
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#endif
  std::fflush(nullptr);
  std::_Exit(unitTest.Passed() ? 0 : 1);
}

std::string Key(const std::string& key) { return "{" + key + "}"; }
std::string Text(const std::string& text) { return text.empty() ? "-1" : "\"" + text + "\""; }

// A row of `n` cells, "0" where none is given.
std::string Row(int n, const std::map<int, std::string>& cells) {
  std::string row;
  for (int k = 0; k < n; ++k) {
    auto found = cells.find(k);
    row += (k == 0 ? "" : ", ") + (found == cells.end() ? std::string("0") : found->second);
  }
  return row;
}

void Add(battle_data::Writer* writer, battle_data::Table table, const std::string& row) {
  std::string error;
  ASSERT_TRUE(writer->AddRow(table, row, &error)) << error << " in " << row;
}

// The tables of the description: the seven members (the fighter's job, a skill capacity of 4, the
// readme of their description), the items, every skill a member knows and one more, and the
// bag's capacity.
void Tables(const Description& d, battle_data::Writer* w) {
  using battle_data::Table;
  for (int32_t i = 0; i < kMembers; ++i) w->Id("npc00" + std::to_string(i));
  Add(w, Table::kJobs,
      Row(18, {{0, Key("fighter")}, {1, Text("Fighter")}, {2, "-1"}, {14, "-1"}, {15, "-1"}, {16, "-1"}, {17, "-1"}}));
  // The set-up needs a skill table with a row: one that no member knows.
  std::map<std::string, Skill> skills = {{"wait", Skill{"wait", "Wait", "", {}}}};
  for (int32_t i = 0; i < kMembers; ++i) {
    const std::string alias = "npc00" + std::to_string(i);
    std::map<int, std::string> cells = {{0, Key(alias)},
                                        {1, Text(alias)},
                                        {2, Key("fighter")},
                                        {3, "1"},
                                        {4, "20"},
                                        {6, "30"},
                                        {7, "10"},
                                        {16, "4"},
                                        {17, "-1"},
                                        {18, Key("hero")},
                                        {19, "-1"},
                                        {20, "-1"},
                                        {21, Text(d.members[i].base.szReadme)},
                                        {22, "-1"},
                                        {23, "-1"},
                                        {24, "-1"},
                                        {25, "-1"}};
    for (int s = 0; s < 8; ++s) cells[26 + s] = "-1";
    Add(w, Table::kNpcBase, Row(34, cells));
    Add(w, Table::kNpcUpg, Row(11, {{0, Key(alias)}, {1, "2"}, {2, "100"}}));
    for (const Skill& s : d.members[i].skills) skills.emplace(s.key, s);
  }
  for (const Item& it : d.items) {
    std::map<int, std::string> cells = {{0, Key(it.key)},
                                        {1, Text(it.name)},
                                        {2, Key(it.key)},
                                        {3, std::to_string(it.type)},
                                        {5, std::to_string(it.price)},
                                        {6, std::to_string(it.hp)},
                                        {7, it.hpPercent ? "1" : "0"},
                                        {8, std::to_string(it.mp)},
                                        {9, it.mpPercent ? "1" : "0"},
                                        {10, std::to_string(it.at)},
                                        {11, std::to_string(it.df)},
                                        {13, std::to_string(it.move)},
                                        {15, std::to_string(it.luck)},
                                        {31, Text(it.readme)}};
    for (int k = 24; k <= 28; ++k) cells[k] = k == 27 ? Text(it.allowed) : "-1";
    Add(w, Table::kProp, Row(32, cells));
  }
  for (const auto& [key, s] : skills) {
    std::map<int, std::string> cells = {{0, Key(key)}, {1, Text(s.name)}, {19, Text(s.readme)}};
    for (int k = 0; k < 9; ++k) cells[2 + k] = std::to_string(s.values[k]);
    for (int c = 14; c <= 18; ++c) cells[c] = "-1";
    Add(w, Table::kSkills, Row(20, cells));
  }
  Add(w, Table::kGlobal, Row(4, {{3, std::to_string(d.capacity)}}));
}

bool IsGlobal(const battle_data::File& f) { return f.name == battle_data::FileName(battle_data::Table::kGlobal); }

std::vector<battle_data::File> WithoutGlobal(std::vector<battle_data::File> files) {
  files.erase(std::remove_if(files.begin(), files.end(), IsGlobal), files.end());
  return files;
}
bool Same(const std::vector<battle_data::File>& a, const std::vector<battle_data::File>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const battle_data::File& x, const battle_data::File& y) {
    return x.name == y.name && x.bytes == y.bytes;
  });
}

// Game.dat, the fonts, a headless window and display, and the library's set-up on them. A library
// set up before is ended first, and its object made anew.
void SetUpLibrary() {
  if (!Built().empty()) {
    gBrevant.~CBrevant();
    new (&gBrevant) CBrevant();
    Built().clear();
  }
  std::string error;
  game_dat_writer::GameDatFile dat;
  ASSERT_TRUE(game_dat_writer::Write("Party world", "the party menus' battle library", &dat, &error)) << error;
  ASSERT_TRUE(plat::WriteWholeFile("Game.dat", dat.bytes.data(), dat.bytes.size()));
  ASSERT_TRUE(font_builder::WriteFonts(font_builder::SyntheticFonts(), &error)) << error;
  plat::RegisterWindowClass(kWindowClass, plat::DefaultWindowProc);
  const plat::WindowId window = plat::CreateMainWindow(kWindowClass, kWindowClass, 0, 0, 800, 600);
  plat::Display* display = plat::CreateDisplay();
  plat::DisplayCheckInterface(display);
  plat::DisplaySetExclusive(display, window);
  plat::DisplaySetMode(display, 800, 600, 16);
  plat::Surface* primary = plat::DisplayCreateFlipChain(display, true);
  std::vector<uint8_t> log;
  ASSERT_TRUE(gBrevant.SetPointer(window, 1, display, primary, plat::SurfaceBackBuffer(primary)))
      << (plat::ReadWholeFile("gamelog.txt", &log, plat::kAnySize) ? std::string(log.begin(), log.end())
                                                                   : "no gamelog.txt");
}

// A battle save of the party: the members and these stacks, money 0.
save_writers::BattleSave PartySave(const Description& d, const std::vector<Stack>& stacks) {
  save_writers::BattleSave save;
  for (const Stack& s : stacks) save.stacks.push_back({s.key, s.count, 0});
  for (int32_t i = 0; i < kMembers; ++i) {
    const Member& m = d.members[i];
    const NpcPropertyStruct& b = m.base;
    save_writers::BattleSaveMember saved;
    saved.alias = "npc00" + std::to_string(i);
    saved.image = "hero";
    saved.job = "fighter";
    const int32_t values[16] = {b.lLevel, b.lHp,        b.lMp,   b.lMaxHp, b.lMaxMp, b.lAt, b.lDf, 0,
                                b.lExp,   b.lMovePoint, b.lLuck, 0,        0,        0,     0,     0};
    std::copy(values, values + 16, saved.values);
    for (const Skill& s : m.skills) saved.skills.push_back(s.key);
    for (int s = 0; s < 8; ++s) saved.slots[s].name = m.equip[s];
    save.members.push_back(saved);
  }
  return save;
}

// The "save" folder while `body` runs, removed again when it was not there before.
template <typename Body>
void InSaveFolder(Body body) {
  std::string path;
  const bool existed = plat::ResolveFolder("save", &path);
  ASSERT_TRUE(plat::MakeFolder("save"));
  body();
  if (!existed && plat::ResolveFolder("save", &path)) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

void Load(const save_writers::BattleSave& save) {
  InSaveFolder([&] {
    const std::string name = fnSlgSavePath(kSaveSlot);
    const save_writers::BattleSaveFile file = save_writers::WriteBattleSave(save);
    ASSERT_TRUE(plat::WriteWholeFile(name, file.bytes.data(), file.bytes.size()));
    EXPECT_TRUE(gBrevant.Load(kSaveSlot));
    plat::RemoveFile(name);
  });
}

// The library's party as its own save holds it.
save_writers::BattleSave Saved() {
  save_writers::BattleSave save;
  InSaveFolder([&] {
    const std::string name = fnSlgSavePath(kSaveSlot);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(gBrevant.Save(kSaveSlot));
    EXPECT_TRUE(plat::ReadWholeFile(name, &bytes, plat::kAnySize));
    EXPECT_TRUE(save_writers::ReadBattleSave(bytes, &save));
    plat::RemoveFile(name);
  });
  return save;
}

// The world's tables into the data folder, the library set up on them when they are not the ones
// it has, every item's sort mark cleared (a stack of each loaded unsorted, a bag at a time), and
// the party loaded.
void StartOn(const Description& d) {
  battle_data::Writer writer;
  Tables(d, &writer);
  const std::vector<battle_data::File> files = writer.Files();
  std::string error;
  ASSERT_TRUE(battle_data::Put(files, &error)) << error;
  const std::vector<battle_data::File> world = WithoutGlobal(files);
  if (Built().empty() || !Same(world, Built())) {
    SetUpLibrary();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Built() = world;
  }
  std::vector<Stack> each;
  for (const Item& it : d.items) {
    each.push_back({it.key, 1});
    if (static_cast<int32_t>(each.size()) == d.capacity || &it == &d.items.back()) {
      Load(PartySave(d, each));
      each.clear();
    }
  }
  Load(PartySave(d, d.stacks));
}

}  // namespace

Item MakeItem(const std::string& key, const std::string& name, int32_t type, int32_t price) {
  Item item;
  item.key = key;
  item.name = name;
  item.type = type;
  item.price = price;
  return item;
}

Member DefaultMember() {
  Member m;
  m.base.lLevel = 1;
  m.base.lHp = m.base.lMaxHp = 30;
  m.base.lMp = m.base.lMaxMp = 10;
  m.base.lAt = 5;
  m.base.lDf = 3;
  m.base.lMovePoint = 4;
  m.base.lLuck = 1;
  return m;
}

void Reset() {
  D() = Description{};
  for (Member& m : D().members) m = DefaultMember();
  if (Built().empty()) return;
  // The party of the library's world, emptied, in this data folder.
  std::string error;
  ASSERT_TRUE(battle_data::Put(Built(), &error)) << error;
  plat::RemoveFile(battle_data::FileName(battle_data::Table::kGlobal));
  Load(PartySave(D(), {}));
}

void DefineItem(const Item& item) { D().items.push_back(item); }
void SetBagCapacity(int32_t stacks) { D().capacity = stacks; }

void PutStack(const std::string& key, int32_t count) {
  if (!D().started) {
    D().stacks.push_back({key, count});
    return;
  }
  ASSERT_TRUE(gBrevant.AddObject(BrevantKey(key.c_str()), count)) << key << " x" << count;
}

void SetMember(int32_t slot, const Member& member) { D().members[slot] = member; }

void Start() {
  StartOn(D());
  D().started = true;
}

int32_t Count(const std::string& key) {
  ObjectPropertyStruct record{};
  return gBrevant.GetObjectProperty(BrevantKey(key.c_str()), record) ? record.lCount : 0;
}

std::vector<std::string> Stacks() {
  std::vector<std::string> out;
  for (const save_writers::BattleSaveStack& s : Saved().stacks) out.push_back(s.name + " x" + std::to_string(s.count));
  return out;
}

std::string Equipped(int32_t slot, int32_t equipSlot) {
  const save_writers::BattleSave save = Saved();
  if (slot < 0 || slot >= static_cast<int32_t>(save.members.size())) return "<none>";
  return save.members[static_cast<size_t>(slot)].slots[equipSlot].name;
}

int32_t Money() { return gBrevant.GetMoney(); }

}  // namespace party_world

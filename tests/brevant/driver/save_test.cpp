// The battle save file: a round trip byte for byte, the header guards, the clamps, the bag's
// refill, the writer's refusals, and every damaged field of the save writer refused or clamped
// with the party left as it was.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/driver/party.h"
#include "brevant/driver/save_game.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/ui/panel.h"
#include "driver_world.h"
#include "platform/files.h"
#include "tools/saves/battle_save_writer.h"

namespace {

using save_writers::BattleSave;
using save_writers::BattleSaveFile;

class SaveTest : public DriverWorld {
 protected:
  // A party with something of everything: a bag with marks, money, worn items, skills, changed
  // values and settings.
  void MakeParty() {
    InitParty();
    LSlgMap& map = *g_pSlgMap;
    for (const char* item : {"herb", "sword", "bow", "ore", "spirit"}) ASSERT_TRUE(fnSlgAddObject(item, 3));
    ASSERT_TRUE(fnSlgSortObject());
    ASSERT_TRUE(fnSlgAddObject("ring", 2));  // added after the sort: mark 0
    ASSERT_TRUE(fnSlgUseObject("sword", 1));
    ASSERT_TRUE(fnSlgUseObject("bow", 3));
    ASSERT_TRUE(fnSlgSetMoney(4321));
    map.GetNpc(2)->LearnSkill(Id("heal"));
    map.GetNpc(0)->nHp = 77;
    map.GetNpc(0)->nExp = 40;
    map.GetNpc(4)->nJobId = Id("archer");
    map.GetNpc(5)->nImageName = Id("hero2");
    map.GetNpc(6)->nJobChangeCount = 2;
    g_nSlgPace = 50;
    g_nSlgMusicVolume = 30;
    g_nSlgSoundVolume = 20;
  }
  std::vector<uint8_t> File(int32_t slot) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::ReadWholeFile(fnSlgSavePath(slot), &bytes, plat::kAnySize));
    return bytes;
  }
  // The party as a save of slot 9 would hold it.
  std::vector<uint8_t> Snapshot() {
    EXPECT_TRUE(fnSlgSaveGame(9));
    return File(9);
  }
  BattleSave Read(int32_t slot) {
    BattleSave save;
    EXPECT_TRUE(save_writers::ReadBattleSave(File(slot), &save));
    return save;
  }
  bool LoadFile(const BattleSaveFile& file) {
    EXPECT_TRUE(plat::WriteWholeFile(fnSlgSavePath(0), file.bytes.data(), file.bytes.size()));
    return fnSlgLoadGame(0);
  }
};

TEST_F(SaveTest, SaveNewGameLoadSaveGivesTheSameBytes) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const std::vector<uint8_t> first = File(0);
  ASSERT_TRUE(fnSlgNewGame());
  EXPECT_EQ(fnSlgGetMoney(), 0);
  ASSERT_TRUE(fnSlgLoadGame(0));
  EXPECT_EQ(g_nSlgPace, 50);
  EXPECT_EQ(g_nSlgMusicVolume, 30);
  EXPECT_EQ(g_nSlgSoundVolume, 20);
  EXPECT_EQ(fnSlgGetMoney(), 4321);
  // The starting helmet is worn again with its bonus counted once.
  NpcPropertyStruct lead;
  ASSERT_TRUE(fnSlgGetNpcProperty(0, lead));
  EXPECT_STREQ(lead.szHead, "helm");
  EXPECT_EQ(lead.lMaxHp, 140);
  EXPECT_EQ(lead.lMaxMp, 45);
  EXPECT_EQ(lead.lHp, 77);
  ASSERT_TRUE(fnSlgSaveGame(1));
  EXPECT_EQ(File(1), first);
  // And again: nothing drifts from load to load.
  ASSERT_TRUE(fnSlgLoadGame(1));
  ASSERT_TRUE(fnSlgLoadGame(1));
  ASSERT_TRUE(fnSlgSaveGame(2));
  EXPECT_EQ(File(2), first);
}

// Each of the seven blocks goes to its own member, the last one (roster slot 6) as well: member m
// stored with LEVEL 2 + m (max level 20), HP 30 + m, MP 10 + m, AT 100 + m, DF 200 + m, EXP
// 400 + m and 3 + m job changes loads them as they stand (all within their bounds); member 6 also
// takes the archer's job, the skill heal and a ring in slot 4.
TEST_F(SaveTest, EachMemberTakesItsOwnBlock) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  BattleSave save = Read(0);
  ASSERT_EQ(save.members.size(), 7u);
  for (int32_t m = 0; m < 7; ++m) {
    int32_t* v = save.members[static_cast<size_t>(m)].values;
    v[0] = 2 + m;
    v[1] = 30 + m;
    v[2] = 10 + m;
    v[5] = 100 + m;
    v[6] = 200 + m;
    v[8] = 400 + m;
    v[15] = 3 + m;
  }
  save_writers::BattleSaveMember& last = save.members[6];
  last.job = "archer";
  last.skills = {"heal"};
  last.slots[4] = {"ring", 0};
  ASSERT_TRUE(fnSlgNewGame());
  ASSERT_TRUE(LoadFile(save_writers::WriteBattleSave(save)));
  for (int32_t m = 0; m < 7; ++m) {
    SCOPED_TRACE(m);
    const NpcUnit* u = g_pSlgMap->GetNpc(m);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->nNpcNumber, Id("npc00" + std::to_string(m)));
    EXPECT_EQ(u->nLevel, 2 + m);
    EXPECT_EQ(u->nHp, 30 + m);
    EXPECT_EQ(u->nMp, 10 + m);
    EXPECT_EQ(u->nAt, 100 + m);
    EXPECT_EQ(u->nDf, 200 + m);
    EXPECT_EQ(u->nExp, 400 + m);
    EXPECT_EQ(u->nJobChangeCount, 3 + m);
  }
  const NpcUnit* six = g_pSlgMap->GetNpc(6);
  EXPECT_EQ(six->nJobId, Id("archer"));
  ASSERT_EQ(six->nSkillCount, 1);
  EXPECT_EQ(six->pSkills[0].nSkillId, Id("heal"));
  ASSERT_NE(six->aEquip[4].pProp, nullptr);
  EXPECT_EQ(six->aEquip[4].pProp->nPropId, Id("ring"));
}

TEST_F(SaveTest, TheFileHoldsTheFieldsInTheirOrder) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const std::vector<uint8_t> bytes = File(0);
  BattleSave save = Read(0);
  // The writer makes the same bytes from what it read: its fields are the library's.
  EXPECT_EQ(save_writers::WriteBattleSave(save).bytes, bytes);
  EXPECT_EQ(save.version, 0x1234u);
  EXPECT_EQ(save.pace, 50);
  EXPECT_EQ(save.money, 4321);
  ASSERT_EQ(save.stacks.size(), 6u);  // herb, sword, bow, ore, spirit (3 each, one sword and one bow worn), ring
  const std::vector<std::pair<std::string, int32_t>> marks = {{"herb", 1}, {"ore", 1}, {"spirit", 1}, {"ring", 0}};
  for (const auto& [name, mark] : marks) {
    const std::string& wanted = name;  // a lambda takes no structured binding in clang 14
    auto s = std::find_if(save.stacks.begin(), save.stacks.end(), [&](const auto& e) { return e.name == wanted; });
    ASSERT_NE(s, save.stacks.end()) << name;
    EXPECT_EQ(s->mark, mark) << name;
  }
  ASSERT_EQ(save.members.size(), 7u);
  const save_writers::BattleSaveMember& lead = save.members[0];
  EXPECT_EQ(lead.alias, "npc000");
  EXPECT_EQ(lead.image, "hero");
  EXPECT_EQ(lead.job, "fighter");
  // LEVEL HP MP MAXHP-bonus MAXMP-bonus AT DF MDF EXP ACT LK MX DFODDS MDFODDS next-EXP changes
  EXPECT_EQ(std::vector<int32_t>(lead.values, lead.values + 16),
            (std::vector<int32_t>{1, 77, 40, 120, 40, 11, 7, 3, 40, 5, 2, 1, 10, 12, 100, 0}));
  EXPECT_EQ(lead.skills, std::vector<std::string>{"slash"});
  EXPECT_EQ(lead.slots[0].name, "helm");
  EXPECT_EQ(save.members[1].slots[3].name, "sword");
  EXPECT_EQ(save.members[3].slots[6].name, "bow");
  EXPECT_EQ(save.members[4].job, "archer");
  EXPECT_EQ(save.members[5].image, "hero2");
  EXPECT_EQ(save.members[6].values[15], 2);
  // An empty slot is a single zero word.
  const BattleSaveFile file = save_writers::WriteBattleSave(save);
  EXPECT_EQ(file.At("member[2].slot[0]").size, 4u);
  EXPECT_EQ(file.Get("member[2].slot[0]"), 0u);
  EXPECT_EQ(file.At("member[2].slot[1]").offset, file.At("member[2].slot[0]").offset + 4);
}

// The bytes as the file's layout places them, worked from the party itself (the save tools walk
// the library's own field list, so they cannot tell a field out of place): the head, every bag
// stack in bag order, the first member's whole block and the start of the next.
TEST_F(SaveTest, TheBytesLieWhereTheLayoutPlacesThem) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const std::vector<uint8_t> bytes = File(0);
  const LSlgMap& map = *g_pSlgMap;
  std::vector<uint8_t> want;
  auto word = [&](int64_t v) {
    for (int i = 0; i < 4; ++i) want.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
  };
  auto text = [&](const std::string& s) {
    word(static_cast<int64_t>(s.size()));
    want.insert(want.end(), s.begin(), s.end());
  };
  ASSERT_NE(map.pSmallMap, nullptr);
  for (int64_t v : {int64_t(bytes.size()), int64_t{0x1234}, int64_t{50}, int64_t{30}, int64_t{20},
                    int64_t{map.pSmallMap->IsVisible() ? 1 : 0}, int64_t{map.nBagCount}}) {
    word(v);
  }
  for (int32_t i = 0; i < map.nBagCount; ++i) {
    text(fnGetNameText(map.lpBag[i].pProp->nName));
    word(map.lpBag[i].nCount);
    word(map.lpBag[i].pProp->nMark);
  }
  word(4321);
  text("npc000");
  text("hero");
  text("fighter");
  for (int64_t v : {1, 77, 40, 120, 40, 11, 7, 3, 40, 5, 2, 1, 10, 12, 100, 0}) word(v);
  word(1);
  text("slash");
  for (const NpcEquipSlot& slot : map.GetNpc(0)->aEquip) {
    if (slot.pProp == nullptr) {
      word(0);
      continue;
    }
    text(fnGetNameText(slot.pProp->nName));
    word(slot.pProp->nMark);
  }
  text("npc001");  // the next block begins
  ASSERT_EQ(map.GetNpc(0)->aEquip[0].pProp->nPropId, Id("helm"));
  ASSERT_GT(bytes.size(), want.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
}

TEST_F(SaveTest, HeaderGuardsRefuseWithTheirLinesAndChangeNothing) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const std::vector<uint8_t> before = Snapshot();
  BattleSaveFile good = save_writers::WriteBattleSave(Read(0));
  struct Case {
    const char* what;
    BattleSaveFile file;
    const char* line;
  };
  std::vector<Case> cases;
  {
    BattleSaveFile f = good;
    f.bytes.push_back(0);
    cases.push_back({"one byte longer", f, "LoadGame Error: file length eroor"});
  }
  {
    BattleSaveFile f = good;
    f.Truncate(f.bytes.size() - 1);
    cases.push_back({"one byte shorter", f, "LoadGame Error: file length eroor"});
  }
  {
    BattleSaveFile f = good;
    f.Set("version", 0x1235);
    cases.push_back({"version", f, "LoadGame Error: file version error"});
  }
  {
    BattleSaveFile f = good;
    f.Truncate(3);
    cases.push_back({"no length", f, "LoadGame Error: file length eroor"});
  }
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadFile(c.file)) << c.what;
    EXPECT_EQ(LogLines().back(), c.line) << c.what;
    EXPECT_EQ(Snapshot(), before) << c.what;
    EXPECT_EQ(g_nSlgPace, 50) << c.what;
  }
  EXPECT_FALSE(fnSlgLoadGame(42));
  EXPECT_EQ(LogLines().back(), "LoadGame Error: file open error");
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveTest, StoredValuesAreClamped) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const BattleSave good = Read(0);
  struct Case {
    const char* field;
    int32_t stored;
    int32_t loaded;
  };
  // The read-back value of each field after a load and a new save (max level 20).
  // clang-format off
  const std::vector<Case> cases = {
      {"pace", 200, 120},          {"pace", -1, 0},        {"music", -5, 0},       {"music", 101, 100},
      {"sound", 150, 100},         {"small_map", 0, 0},    {"money", -1, 0},       {"money", 2000000, 999999},
      {"member[1].value[0]", 50, 20}, {"member[1].value[0]", -3, 1}, {"member[1].value[0]", 0, 0},
      {"member[1].value[1]", 0, 1}, {"member[1].value[1]", -9, 1}, {"member[1].value[2]", -2, 1},
      {"member[1].value[3]", -1, 1}, {"member[1].value[4]", -1, 1}, {"member[1].value[5]", -4, 0},
      {"member[1].value[8]", -4, 0}, {"member[1].value[14]", -1, 0}, {"member[1].value[15]", -1, 0},
      {"member[1].value[6]", 55, 55},
  };
  // clang-format on
  for (const Case& c : cases) {
    BattleSaveFile f = save_writers::WriteBattleSave(good);
    f.Set(c.field, static_cast<uint32_t>(c.stored));
    ASSERT_TRUE(LoadFile(f)) << c.field << " " << c.stored;
    ASSERT_TRUE(fnSlgSaveGame(1));
    const BattleSaveFile again = save_writers::WriteBattleSave(Read(1));
    EXPECT_EQ(static_cast<int32_t>(again.Get(c.field)), c.loaded) << c.field << " " << c.stored;
  }
  {
    ASSERT_NE(g_pSlgMap->pSmallMap, nullptr);
    BattleSaveFile f = save_writers::WriteBattleSave(good);
    f.Set("small_map", 0);
    ASSERT_TRUE(LoadFile(f));
    EXPECT_FALSE(g_pSlgMap->pSmallMap->IsVisible());
    f.Set("small_map", 7);
    ASSERT_TRUE(LoadFile(f));
    EXPECT_TRUE(g_pSlgMap->pSmallMap->IsVisible());
  }
}

TEST_F(SaveTest, AStackOf150FillsOneStackOf99) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  BattleSave save = Read(0);
  save.stacks = {{"herb", 150, 1}, {"herb", 2, 1}, {"ore", 0x7FFFFFFF, 0}, {"ring", 4, 0}};
  ASSERT_TRUE(LoadFile(save_writers::WriteBattleSave(save)));
  ObjectPropertyStruct p;
  ASSERT_TRUE(fnSlgGetObjectProperty("herb", p));
  EXPECT_EQ(p.lCount, 99);
  ASSERT_TRUE(fnSlgGetObjectProperty("ore", p));
  EXPECT_EQ(p.lCount, 99);
  ASSERT_TRUE(fnSlgGetObjectProperty("ring", p));
  EXPECT_EQ(p.lCount, 4);
  EXPECT_EQ(fnSlgGetTotalObject(7), 3);
  EXPECT_EQ(g_pSlgMap->FindPropRecord(Id("herb"))->nMark, 1);
}

// Damaged fields the writer can make: refused with their line and the party unchanged (an
// unknown alias or one given twice, an unknown job, an image the tables lack, a string past 255
// bytes); an item prop.txt lacks in the bag or worn, or a worn item in a slot it does not fit,
// costs that item with its line while the rest loads; skills skills.txt lacks are skipped.
TEST_F(SaveTest, DamagedFieldsOfTheWriterAreRefusedOrSkipped) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const BattleSave good = Read(0);
  const std::vector<uint8_t> before = Snapshot();
  // The slots the cases damage are empty in the good save.
  ASSERT_TRUE(good.members[0].slots[4].name.empty());
  ASSERT_TRUE(good.members[2].slots[0].name.empty());
  ASSERT_TRUE(good.members[5].slots[7].name.empty());
  struct Case {
    const char* what;
    std::function<void(BattleSave&)> change;
    const char* line;               // refused with this line; null: loads
    const char* skipped = nullptr;  // loads, the item skipped with this line: the rest as saved
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"unknown alias", [](BattleSave& s) { s.members[3].alias = "nobody"; }, "LoadGame Error: load main_npc error"},
      {"alias twice", [](BattleSave& s) { s.members[3].alias = "npc002"; }, "LoadGame Error: load main_npc error"},
      {"unknown job", [](BattleSave& s) { s.members[6].job = "baker"; }, "LoadGame Error: job name error"},
      {"unknown image", [](BattleSave& s) { s.members[6].image = "ghost"; }, "LoadGame Error: npc file error"},
      {"a name of 256 bytes", [](BattleSave& s) { s.stacks[0].name = std::string(256, 'h'); },
       "LoadGame Error: file length eroor"},
      // clang-format off
      {"unknown item worn", [](BattleSave& s) { s.members[0].slots[4] = {"cloud", 0}; }, nullptr,
       "LoadGame: equip object \"cloud\" skipped: not in prop.txt"},
      {"a ring worn on the head", [](BattleSave& s) { s.members[2].slots[0] = {"ring", 0}; }, nullptr,
       "LoadGame: equip object \"ring\" skipped: not for slot 0"},
      {"a skill's name worn", [](BattleSave& s) { s.members[5].slots[7] = {"heal", 0}; }, nullptr,
       "LoadGame: equip object \"heal\" skipped: not in prop.txt"},
      {"unknown item in the bag", [](BattleSave& s) { s.stacks.push_back({"nothing", 3, 0}); }, nullptr,
       "LoadGame: bag object \"nothing\" skipped: not in prop.txt"},
      {"a member's name in the bag", [](BattleSave& s) { s.stacks.insert(s.stacks.begin(), {"npc001", 1, 0}); },
       nullptr, "LoadGame: bag object \"npc001\" skipped: not in prop.txt"},
      // clang-format on
      {"unknown skill",
       [](BattleSave& s) {
         s.members[0].skills = {"dance", "heal"};
       },
       nullptr},
      {"a ring on the finger",
       [](BattleSave& s) {
         s.members[2].slots[4] = {"ring", 0};
       },
       nullptr},
      {"a name of 255 bytes", [](BattleSave& s) { s.members[1].skills.push_back(std::string(255, 'h')); }, nullptr},
      {"an enemy as a member", [](BattleSave& s) { s.members[6].alias = "e1"; }, nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadFile(save_writers::WriteBattleSave(good)));
    BattleSave save = good;
    c.change(save);
    const bool loaded = LoadFile(save_writers::WriteBattleSave(save));
    if (c.line != nullptr) {
      EXPECT_FALSE(loaded) << c.what;
      EXPECT_EQ(LogLines().back(), c.line) << c.what;
      EXPECT_EQ(Snapshot(), before) << c.what;
      continue;
    }
    EXPECT_TRUE(loaded) << c.what;
    if (c.skipped == nullptr) continue;
    // Without the skipped item the load is the good save itself.
    const std::vector<std::string> log = LogLines();
    EXPECT_EQ(std::count(log.begin(), log.end(), c.skipped), 1) << c.what;
    EXPECT_EQ(Snapshot(), before) << c.what;
  }
  // The unknown skill is skipped, heal learnt; the ring is worn where rings go.
  BattleSave save = good;
  save.members[0].skills = {"dance", "heal"};
  save.members[2].slots[4] = {"ring", 0};
  ASSERT_TRUE(LoadFile(save_writers::WriteBattleSave(save)));
  ASSERT_TRUE(fnSlgSaveGame(1));
  const BattleSave back = Read(1);
  EXPECT_EQ(back.members[0].skills, std::vector<std::string>{"heal"});
  EXPECT_EQ(back.members[2].slots[4].name, "ring");
}

// The bytes of a file at the very end of readable memory, the page after them unreadable: a
// reader that looks one byte past them ends the program.
class AtTheEndOfMemory {
 public:
  explicit AtTheEndOfMemory(const std::vector<uint8_t>& bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    pages_ = (bytes.size() + page - 1) / page * page + page;
    void* p = mmap(nullptr, pages_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(p, MAP_FAILED);
    base_ = static_cast<uint8_t*>(p);
    EXPECT_EQ(mprotect(base_ + pages_ - page, page, PROT_NONE), 0);
    data_ = base_ + pages_ - page - bytes.size();
    std::copy(bytes.begin(), bytes.end(), data_);
  }
  ~AtTheEndOfMemory() { munmap(base_, pages_); }
  const uint8_t* data() const { return data_; }

 private:
  size_t pages_ = 0;
  uint8_t* base_ = nullptr;
  uint8_t* data_ = nullptr;
};

// Every field of the writer's file: cutting the file before it, or setting it to a length no
// string can have, is refused with the party unchanged; so is every string cut halfway through
// its text (its stored length, within 255, runs past the end of the file), and the reader reads
// nothing past the file's last byte.
TEST_F(SaveTest, EveryFieldCutOrOverlongIsRefused) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const BattleSaveFile good = save_writers::WriteBattleSave(Read(0));
  const std::vector<uint8_t> before = Snapshot();
  int checked = 0;
  int halves = 0;
  for (const auto& [name, field] : good.fields) {
    if (name == "length") continue;
    BattleSaveFile cut = good;
    cut.CutBefore(name);
    cut.FixLength();
    EXPECT_FALSE(LoadFile(cut)) << "cut before " << name;
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".text") == 0 && field.size >= 2) {
      BattleSaveFile half = good;
      half.Truncate(field.offset + field.size / 2);
      half.FixLength();
      const AtTheEndOfMemory memory(half.bytes);
      EXPECT_FALSE(fnSlgLoadGameBytes(memory.data(), half.bytes.size())) << "half of " << name;
      EXPECT_EQ(LogLines().back(), "LoadGame Error: file length eroor") << name;
      ++halves;
    }
    const bool isString = good.fields.count(name + ".text") != 0 ||
                          (name.find(".slot[") != std::string::npos && name.find(".mark") == std::string::npos &&
                           name.find(".text") == std::string::npos);
    if (isString) {
      for (uint32_t length : {300u, 0xFFFFFFFFu}) {
        BattleSaveFile longer = good;
        longer.Set(name, length);
        EXPECT_FALSE(LoadFile(longer)) << name << " = " << length;
        EXPECT_EQ(LogLines().back(), "LoadGame Error: file length eroor") << name;
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 200);
  EXPECT_GT(halves, 20);
  EXPECT_EQ(Snapshot(), before);
}

// A save of any size loads in time proportional to it: 70,000 stored skill names that are in the
// name list but no skill (an item's name) on a skills.txt of 3,000 rows, then one skill, load in
// well under a second, as does the same save with a name list of 20,000 texts more.
TEST_F(SaveTest, SeventyThousandSkillNamesLoadInUnderASecond) {
  for (int i = 0; i < 3000; ++i) {
    const std::string key = "skill" + std::to_string(i);
    Add(battle_data::Table::kSkills, Cells(20, {{0, "{" + key + "}"}, {1, "-1"}, {19, "-1"}}));
  }
  for (int i = 0; i < 20000; ++i) writer_.Id("text" + std::to_string(i));
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  BattleSave save = Read(0);
  save.members[0].skills.assign(70000, "herb");
  save.members[0].skills.push_back("heal");
  const BattleSaveFile file = save_writers::WriteBattleSave(save);
  ASSERT_GT(file.bytes.size(), 70000u * 8);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(LoadFile(file));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 1.0);
  ASSERT_TRUE(fnSlgSaveGame(1));
  EXPECT_EQ(Read(1).members[0].skills, std::vector<std::string>{"heal"});
}

// A file whose size differs from its length field is refused before it is read: a sparse file of
// a gigabyte with a small length field leaves the process's resident memory as it was. One of 4 GiB
// is longer than any length field says (a u32): refused unmapped, with the same line.
TEST_F(SaveTest, AHugeFileWithTheWrongLengthIsRefusedWithoutReadingIt) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const std::vector<uint8_t> before = Snapshot();
  const std::string path = folder_ + "/save/slg03.sav";
  ASSERT_TRUE(std::filesystem::copy_file(folder_ + "/save/slg00.sav", path));
  for (const uint64_t size : {uint64_t{1} << 30, uint64_t{4} << 30}) {
    SCOPED_TRACE(size);
    std::filesystem::resize_file(path, size);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const long peakBefore = usage.ru_maxrss;  // kilobytes
    EXPECT_FALSE(fnSlgLoadGame(3));
    EXPECT_EQ(LogLines().back(), "LoadGame Error: file length eroor");
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss - peakBefore, 64 * 1024);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(SaveTest, AMissingMemberOrAFailedWriteLeavesThePreviousSave) {
  MakeParty();
  ASSERT_TRUE(fnSlgSaveGame(0));
  const std::vector<uint8_t> first = File(0);
  g_pSlgMap->RemoveNpc(3);
  EXPECT_FALSE(fnSlgSaveGame(0));
  EXPECT_EQ(LogLines().back(), "save game error 2");
  EXPECT_EQ(File(0), first);
  EXPECT_FALSE(fnSlgSaveGame(5));
  EXPECT_FALSE(plat::FileExists(fnSlgSavePath(5)));
  ASSERT_TRUE(fnSlgNewGame());
  std::filesystem::remove_all(folder_ + "/save");
  EXPECT_FALSE(fnSlgSaveGame(0));
  EXPECT_EQ(LogLines().back(), "save game error 1");
}

}  // namespace

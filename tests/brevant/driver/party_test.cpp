// CBrevant's members on a made world: the set-up's log lines and refusals, the new game, the bag's
// categories, item and skill records, who may equip what, the money's clamps, and every party
// member before a completed set-up.
#include "brevant/driver/party.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/ui/panel.h"
#include "driver_world.h"
#include "platform/backend.h"
#include "platform/files.h"

namespace {

using battle_data::Table;

class PartyTest : public DriverWorld {
 protected:
  // The names GetObjectID gives for a category, GetTotalObject buffers of 1024 bytes.
  std::vector<std::string> Names(int32_t category) {
    const int32_t n = fnSlgGetTotalObject(category);
    std::vector<std::vector<char>> buffers(static_cast<size_t>(n), std::vector<char>(1024, 0));
    std::vector<char*> pointers;
    for (auto& b : buffers) pointers.push_back(b.data());
    char* none = nullptr;
    EXPECT_TRUE(fnSlgGetObjectID(n == 0 ? &none : pointers.data(), category));
    std::vector<std::string> out;
    for (auto& b : buffers) out.emplace_back(b.data());
    return out;
  }
  int32_t Count(const char* name) {
    ObjectPropertyStruct p;
    return fnSlgGetObjectProperty(name, p) ? p.lCount : -1;
  }
  NpcPropertyStruct Npc(int32_t npc) {
    NpcPropertyStruct p;
    std::memset(&p, 0x55, sizeof p);
    EXPECT_TRUE(fnSlgGetNpcProperty(npc, p)) << npc;
    return p;
  }
};

TEST_F(PartyTest, SetPointerLogsEachStepAndRefusesASecondCall) {
  ASSERT_TRUE(SetPointer());
  EXPECT_TRUE(initFlag_);
  std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Brevant test");
  EXPECT_EQ(lines[1], "a made world");
  // The headless clock's day starts on 2000-01-01, a Saturday.
  EXPECT_EQ(lines[2].rfind("2000-1-1[6] 00:00:", 0), 0u) << lines[2];
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 7),
            (std::vector<std::string>{"DDraw init aucceed", "Graphics init aucceed", "Text init aucceed",
                                      "String list init aucceed"}));
  EXPECT_EQ(plat::GetWindowProc(window_), ProgramWndProc);
  EXPECT_EQ(g_pfnRpgWndProc, ProgramWndProc);
  LSlgMap* map = g_pSlgMap;
  EXPECT_NE(map, nullptr);
  EXPECT_FALSE(fnSlgSetPointer(&initFlag_, window_, 1, display_, primary_, back_));
  EXPECT_EQ(LogLines().size(), lines.size());
  EXPECT_EQ(g_pSlgMap, map);
  EXPECT_EQ(g_nDoubleClickTime, 500u);
}

TEST_F(PartyTest, SetPointerRefusesNullArgumentsAndAMissingOrShortGameDat) {
  WriteData();
  bool flag = false;
  EXPECT_FALSE(fnSlgSetPointer(&flag, 0, 1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(std::filesystem::remove(folder_ + "/Game.dat"));
  EXPECT_FALSE(SetPointer());
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::headless::MessageBoxes()[0].text, "Cannot open \"Game.dat\" file.");
  EXPECT_EQ(plat::headless::MessageBoxes()[0].caption, "Message");
  std::vector<uint8_t> shortFile(100, 'a');
  ASSERT_TRUE(plat::WriteWholeFile("Game.dat", shortFile.data(), shortFile.size()));
  EXPECT_FALSE(fnSlgSetPointer(&initFlag_, window_, 1, display_, primary_, back_));
  ASSERT_EQ(plat::headless::MessageBoxes().size(), 2u);
  EXPECT_EQ(plat::headless::MessageBoxes()[1].text, "Cannot read \"Game.dat\" file.");
  EXPECT_FALSE(initFlag_);
  EXPECT_EQ(g_pSlgMap, nullptr);
}

TEST_F(PartyTest, NewGameResetsSettingsMoneyAndTheSevenMembers) {
  InitParty();
  g_nSlgPace = 3;
  g_nSlgMusicVolume = 4;
  g_nSlgSoundVolume = 5;
  ASSERT_TRUE(fnSlgSetMoney(500));
  ASSERT_TRUE(fnSlgAddObject("herb", 3));
  // The small map (panel group 4) is shown again.
  ASSERT_NE(g_pSlgMap->pSmallMap, nullptr);
  g_pSlgMap->pSmallMap->SetVisible(false);
  ASSERT_TRUE(fnSlgNewGame());
  EXPECT_TRUE(g_pSlgMap->pSmallMap->IsVisible());
  EXPECT_EQ(g_nSlgPace, 120);
  EXPECT_EQ(g_nSlgMusicVolume, 80);
  EXPECT_EQ(g_nSlgSoundVolume, 80);
  EXPECT_EQ(fnSlgGetMoney(), 0);
  EXPECT_EQ(fnSlgGetTotalObject(7), 0);
  for (int32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(std::string(fnGetNameText(g_pSlgMap->GetNpc(i)->nNpcNumber)), "npc00" + std::to_string(i));
  }
  NpcPropertyStruct p;
  EXPECT_FALSE(fnSlgGetNpcProperty(7, p));
  EXPECT_FALSE(fnSlgGetNpcProperty(-1, p));
  // npc000 wears its starting helmet: MaxHP 120 + 20, MaxMP 40 + 5.
  NpcPropertyStruct lead = Npc(0);
  EXPECT_EQ(lead.lLevel, 1);
  EXPECT_EQ(lead.lMaxHp, 140);
  EXPECT_EQ(lead.lMaxMp, 45);
  EXPECT_EQ(lead.lHp, 120);
  EXPECT_EQ(lead.lAt, 11);
  EXPECT_EQ(lead.lDf, 7 + 2);
  EXPECT_EQ(lead.lMovePoint, 5 + 1);
  EXPECT_EQ(lead.lLuck, 2 + 3);
  EXPECT_STREQ(lead.szHead, "helm");
  EXPECT_STREQ(lead.szReadme, "readme of npc000");
  for (const char* empty : {lead.szPet, lead.szNeck, lead.szBody, lead.szHand, lead.szFinger, lead.szShoes}) {
    EXPECT_STREQ(empty, "");
  }
}

TEST_F(PartyTest, NewGameGivesFalseWhenAMemberCannotBeBuilt) {
  // The missing member has a name but no npc_base row: the world's rows are rewritten without it.
  // The line names the member by its place, 0 to 6.
  for (int missing : {0, 3, 6}) {
    SCOPED_TRACE(missing);
    TearDown();
    SetUp();
    written_ = false;
    writer_ = battle_data::Writer();
    for (int i = 0; i < 7; ++i) writer_.Id("npc00" + std::to_string(i));
    for (int i = 0; i < 7; ++i) {
      if (i == missing) continue;
      Add(Table::kNpcBase, Cells(34, {{0, "{npc00" + std::to_string(i) + "}"}, {1, "-1"}, {4, "9"}, {6, "10"}}));
    }
    // The set-up needs a skills.txt with a row.
    writer_.Id("slash");
    Add(Table::kSkills, Cells(20, {{0, "{slash}"}, {1, "-1"}, {19, "-1"}}));
    WriteData();
    ASSERT_TRUE(fnSlgInit());
    EXPECT_FALSE(fnSlgNewGame());
    EXPECT_EQ(LogLines().back(), "Load npc00" + std::to_string(missing) + " error");
  }
}

// A name list or a table that yields nothing usable is said, never played on with an empty party:
// the set-up fails with its line when the list holds no line or a table cannot be read (the tables
// after a missing one are not read), and the new game when no member can be built from the rows.
// A missing table read at the start cannot have its records allocated: the assertion box names
// its pointer and line; a skills.txt that is missing or holds no row is told in a box naming it.
TEST_F(PartyTest, AListOrTablesThatYieldNothingRefuseTheSetUpOrTheNewGame) {
  struct Case {
    const char* what;
    std::string file;  // the data name written over
    bool remove;       // removed instead of written
    std::string bytes;
    bool initOk;
    const char* line;     // the last log line
    const char* caption;  // the box shown, null for none
    const char* box;
  };
  constexpr const char* kAssert = "ASSERT FAILED";
  const std::vector<Case> cases = {
      {"an empty name list", "inf\\slg\\gb\\slist.txt", false, "", false, "String list init false", nullptr, nullptr},
      {"no efcs.txt", "inf\\slg\\gb\\efcs.txt", true, "", false, "Npc data init false", kAssert,
       "Assert(pEfc!=NULL);\nFile program\\SLGNpc, line 215."},
      {"no npc_base.txt", "inf\\slg\\gb\\npc_base.txt", true, "", false, "Npc data init false", kAssert,
       "Assert(pAllNpc!=NULL);\nFile program\\SLGNpc, line 382."},
      {"an npc_base.txt of comments", "inf\\slg\\gb\\npc_base.txt", false, "; no rows\r\n", true, "Load npc000 error",
       nullptr, nullptr},
      {"no skills.txt", "inf\\slg\\gb\\skills.txt", true, "", false, "Npc data init false", "Message",
       "Cannot open \"inf\\slg\\gb\\skills.txt\" file."},
      {"an empty skills.txt", "inf\\slg\\gb\\skills.txt", false, "", false, "Npc data init false", "Message",
       "Cannot read \"inf\\slg\\gb\\skills.txt\" file."},
      {"a skills.txt of comments", "inf\\slg\\gb\\skills.txt", false, "; no rows\r\n", false, "Npc data init false",
       "Message", "Cannot read \"inf\\slg\\gb\\skills.txt\" file."},
  };
  const auto& boxes = plat::headless::MessageBoxes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    written_ = false;
    WriteData();
    if (c.remove) {
      ASSERT_TRUE(plat::RemoveFile(c.file));
    } else {
      ASSERT_TRUE(plat::WriteWholeFile(c.file, c.bytes.data(), c.bytes.size()));
    }
    const size_t shown = boxes.size();
    EXPECT_EQ(fnSlgInit(), c.initOk);
    if (c.initOk) {
      EXPECT_FALSE(fnSlgNewGame());
    }
    EXPECT_EQ(LogLines().back(), c.line);
    ASSERT_EQ(boxes.size(), shown + (c.box ? 1 : 0));
    if (c.box == nullptr) continue;
    EXPECT_EQ(boxes.back().caption, c.caption);
    EXPECT_EQ(boxes.back().text, c.box);
  }
}

// The name list's lines ended by LF alone give the same ids as CR LF: the party is built.
TEST_F(PartyTest, ANameListWithLfLineEndsBuildsTheParty) {
  WriteData();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("inf\\slg\\gb\\slist.txt", &bytes, plat::kAnySize));
  std::string lf;
  for (uint8_t b : bytes) {
    if (b != '\r') lf += static_cast<char>(b);
  }
  ASSERT_NE(lf.size(), bytes.size());
  ASSERT_TRUE(plat::WriteWholeFile("inf\\slg\\gb\\slist.txt", lf.data(), lf.size()));
  ASSERT_TRUE(fnSlgInit());
  ASSERT_TRUE(fnSlgNewGame());
  for (int32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(std::string(fnGetNameText(g_pSlgMap->GetNpc(i)->nNpcNumber)), "npc00" + std::to_string(i));
  }
  EXPECT_STREQ(Npc(0).szHead, "helm");
}

// The bag's categories before and after SortObject: one stack of each type 0..10 in bag order.
TEST_F(PartyTest, CategoriesSelectStacksByMarkAndType) {
  InitParty();
  const std::vector<std::string> items = {"ore",   "helm", "amulet", "armour", "sword", "ring",
                                          "boots", "bow",  "staff",  "herb",   "spirit"};
  for (const std::string& item : items) ASSERT_TRUE(fnSlgAddObject(item.c_str(), 1)) << item;
  const std::vector<std::string> all(items.begin(), items.end() - 1);
  struct Row {
    int32_t category;
    std::vector<std::string> unsorted, sorted;
  };
  const std::vector<Row> rows = {
      {0, all, {}},
      {1, {}, {"ore"}},
      {2, {}, {"amulet", "ring"}},
      {3, {}, {"helm", "armour", "boots"}},
      {4, {}, {"sword", "bow"}},
      {5, {}, {"herb"}},
      {6, {"spirit"}, {"spirit"}},
      {7, all, all},
  };
  for (const Row& r : rows) EXPECT_EQ(Names(r.category), r.unsorted) << "category " << r.category;
  ASSERT_TRUE(fnSlgSortObject());
  for (const Row& r : rows) EXPECT_EQ(Names(r.category), r.sorted) << "category " << r.category << " sorted";
  // Staff (type 8) is only in 0 before the sort and 7.
  for (int32_t outside : {8, -1, 100}) {
    EXPECT_EQ(fnSlgGetTotalObject(outside), 0);
    char buffer[1024];
    char* names[] = {buffer};
    EXPECT_FALSE(fnSlgGetObjectID(names, outside));
  }
  EXPECT_EQ(Names(7), all);  // the sort kept the order
}

TEST_F(PartyTest, ObjectPropertyHoldsPricesPictureAndCount) {
  InitParty();
  ObjectPropertyStruct p;
  ASSERT_TRUE(fnSlgGetObjectProperty("sword", p));
  EXPECT_STREQ(p.szName, "sword shown");
  EXPECT_STREQ(p.szImage, "image\\prop\\sword_pic.agf");
  EXPECT_STREQ(p.szReadme, "about sword");
  EXPECT_EQ(p.lCount, 0);
  EXPECT_EQ(p.lBuyPrice, 200);
  EXPECT_EQ(p.lSellPrice, 100);
  EXPECT_EQ(p.lAt, 6);
  EXPECT_EQ(p.lDf, 2);
  EXPECT_TRUE(p.bHpPercent);
  EXPECT_EQ(p.lHp, 30);
  EXPECT_FALSE(p.bMpPercent);
  EXPECT_EQ(p.lMp, 4);
  EXPECT_EQ(p.lMovePoint, 1);
  EXPECT_EQ(p.lLuck, 3);
  ASSERT_TRUE(fnSlgAddObject("sword", 7));
  ASSERT_TRUE(fnSlgGetObjectProperty("sword", p));
  EXPECT_EQ(p.lCount, 7);
  std::strcpy(p.szName, "old");
  EXPECT_FALSE(fnSlgGetObjectProperty("nothing", p));
  EXPECT_STREQ(p.szName, "");
  EXPECT_STREQ(p.szImage, "");
  EXPECT_STREQ(p.szReadme, "");
  EXPECT_FALSE(fnSlgGetObjectProperty("npc003", p));  // a name, but no item
}

// Column 27: "npc001npc002" allows only those two; "all" and an empty list allow everybody.
TEST_F(PartyTest, UseObjectEquipsOnlyWhomTheListAllows) {
  InitParty();
  for (const char* item : {"sword", "bow", "staff", "herb"}) ASSERT_TRUE(fnSlgAddObject(item, 2));
  EXPECT_FALSE(fnSlgUseObject("sword", 3));
  EXPECT_EQ(Count("sword"), 2);
  EXPECT_STREQ(Npc(3).szHand, "");
  EXPECT_TRUE(fnSlgUseObject("sword", 1));
  EXPECT_EQ(Count("sword"), 1);
  EXPECT_STREQ(Npc(1).szHand, "sword");
  EXPECT_EQ(Npc(1).lAt, 11 + 6);
  // The bow goes into slot 6; with slot 3 empty the hand shows it.
  EXPECT_TRUE(fnSlgUseObject("bow", 3));
  EXPECT_STREQ(Npc(3).szHand, "bow");
  EXPECT_TRUE(fnSlgUseObject("staff", 4));
  EXPECT_STREQ(Npc(4).szHand, "staff");
  // A usable item is used up.
  EXPECT_TRUE(fnSlgUseObject("herb", 0));
  EXPECT_EQ(Count("herb"), 1);
  // Members outside 0..6, items not in the bag.
  EXPECT_FALSE(fnSlgUseObject("herb", 7));
  EXPECT_FALSE(fnSlgUseObject("ring", 0));
  EXPECT_FALSE(fnSlgUseObject(nullptr, 0));
}

TEST_F(PartyTest, UnladeObjectReturnsTheItemOrKeepsItWornWhenTheBagIsFull) {
  InitParty();
  EXPECT_FALSE(fnSlgUnladeObject("sword", 0));  // not worn
  EXPECT_FALSE(fnSlgUnladeObject("helm", 7));
  // A full bag: the helmet stays on and nothing is lost.
  g_pSlgMap->nBagCapacity = 1;
  ASSERT_TRUE(fnSlgAddObject("herb", 1));
  EXPECT_FALSE(fnSlgUnladeObject("helm", 0));
  EXPECT_STREQ(Npc(0).szHead, "helm");
  EXPECT_EQ(Npc(0).lMaxHp, 140);
  g_pSlgMap->nBagCapacity = 500;
  EXPECT_TRUE(fnSlgUnladeObject("helm", 0));
  EXPECT_STREQ(Npc(0).szHead, "");
  EXPECT_EQ(Npc(0).lMaxHp, 120);
  EXPECT_EQ(Count("helm"), 1);
}

TEST_F(PartyTest, AddAndDelObjectReportWhatChanged) {
  InitParty();
  EXPECT_FALSE(fnSlgAddObject(nullptr, 1));
  EXPECT_FALSE(fnSlgAddObject("herb", 0));
  EXPECT_FALSE(fnSlgAddObject("npc003", 1));  // in the name list, not in prop.txt
  EXPECT_FALSE(fnSlgAddObject("nothing", 1));
  EXPECT_EQ(fnSlgGetTotalObject(7), 0);
  EXPECT_TRUE(fnSlgAddObject("herb", 150));
  EXPECT_EQ(Count("herb"), 99);
  EXPECT_FALSE(fnSlgAddObject("herb", 1));
  EXPECT_TRUE(fnSlgDelObject("herb", 98));
  EXPECT_EQ(Count("herb"), 1);
  EXPECT_TRUE(fnSlgDelObject("herb", 5));
  EXPECT_EQ(Count("herb"), 0);
  EXPECT_FALSE(fnSlgDelObject("herb", 1));
  EXPECT_FALSE(fnSlgDelObject("herb", 0));
}

TEST_F(PartyTest, SetMoneyClampsAndGivesTrue) {
  InitParty();
  const std::vector<std::pair<int32_t, int32_t>> rows = {
      {-5, 0}, {0, 0}, {999999, 999999}, {1000000, 999999}, {10000000, 999999}, {1234, 1234}};
  for (auto [given, kept] : rows) {
    EXPECT_TRUE(fnSlgSetMoney(given));
    EXPECT_EQ(fnSlgGetMoney(), kept) << given;
  }
}

TEST_F(PartyTest, SkillsByKeyName) {
  InitParty();
  EXPECT_EQ(fnSlgGetTotalNpcSkill(0), 1);
  char buffer[1024] = {};
  char* names[] = {buffer};
  ASSERT_TRUE(fnSlgGetSkillID(names, 0));
  EXPECT_STREQ(buffer, "slash");
  SkillPropertyStruct s;
  ASSERT_TRUE(fnSlgGetSkillProperty("slash", s, 0));
  EXPECT_STREQ(s.szName, "slash shown");
  EXPECT_STREQ(s.szReadme, "what slash does");
  // Columns 2 to 10 hold 10 c + 1.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s.lValue[k], (k + 2) * 10 + 1) << k;
  EXPECT_FALSE(fnSlgGetSkillProperty("heal", s, 0));
  EXPECT_FALSE(fnSlgGetSkillProperty("slash", s, 1));
  EXPECT_FALSE(fnSlgGetSkillProperty("slash", s, 7));
  EXPECT_EQ(fnSlgGetTotalNpcSkill(1), 0);
  EXPECT_TRUE(fnSlgGetSkillID(nullptr, 1));
  EXPECT_EQ(fnSlgGetTotalNpcSkill(7), 0);
  EXPECT_FALSE(fnSlgGetSkillID(names, 7));
  EXPECT_FALSE(fnSlgGetSkillID(names, -1));
}

// A key name of 1500 bytes is copied as 1023 bytes and its NUL into the caller's 1024.
TEST_F(PartyTest, LongKeyNamesAreCutToTheBuffer) {
  const std::string longKey(1500, 'k');
  // clang-format off
  Add(Table::kProp, Cells(32, {{0, "{" + longKey + "}"}, {1, "-1"}, {2, "-1"}, {3, "9"}, {24, "-1"}, {25, "-1"},
                               {26, "-1"}, {27, "-1"}, {28, "-1"}, {31, "-1"}}));
  // clang-format on
  InitParty();
  ASSERT_TRUE(fnSlgAddObject(longKey.c_str(), 1));
  std::vector<char> buffer(1100, 0x55);
  char* names[] = {buffer.data()};
  ASSERT_EQ(fnSlgGetTotalObject(7), 1);
  ASSERT_TRUE(fnSlgGetObjectID(names, 7));
  EXPECT_EQ(std::strlen(buffer.data()), 1023u);
  EXPECT_EQ(buffer[1024], 0x55);
}

TEST_F(PartyTest, MembersBeforeTheSetUpGiveFalseOrZero) {
  WriteData();
  ASSERT_EQ(g_pSlgMap, nullptr);
  char buffer[1024];
  char* names[] = {buffer};
  NpcPropertyStruct n;
  ObjectPropertyStruct o;
  SkillPropertyStruct s;
  EXPECT_FALSE(fnSlgNewGame());
  EXPECT_EQ(fnSlgGetMoney(), 0);
  EXPECT_FALSE(fnSlgSetMoney(5));
  EXPECT_FALSE(fnSlgGetNpcProperty(0, n));
  EXPECT_FALSE(fnSlgGetObjectProperty("herb", o));
  EXPECT_FALSE(fnSlgGetObjectID(names, 0));
  EXPECT_EQ(fnSlgGetTotalObject(0), 0);
  EXPECT_FALSE(fnSlgUseObject("herb", 0));
  EXPECT_FALSE(fnSlgUnladeObject("herb", 0));
  EXPECT_FALSE(fnSlgAddObject("herb", 1));
  EXPECT_FALSE(fnSlgDelObject("herb", 1));
  EXPECT_FALSE(fnSlgSortObject());
  EXPECT_EQ(fnSlgGetTotalNpcSkill(0), 0);
  EXPECT_FALSE(fnSlgGetSkillID(names, 0));
  EXPECT_FALSE(fnSlgGetSkillProperty("slash", s, 0));
}

// Both fatal paths of a battle's entry end the process with code 1 after their log line.
TEST_F(PartyTest, EnterWithoutTheSetUpEndsTheProcess) {
  WriteData();
  EXPECT_EXIT(fnSlgEnterGame(false, 1), ::testing::ExitedWithCode(1), "");
  std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "EnterSlgGame error : bInitFlag is false");
}

TEST_F(PartyTest, EnterWhenTheProcedureCannotBeSwappedEndsTheProcess) {
  ASSERT_TRUE(SetPointer());
  plat::headless::InjectFault(plat::headless::Fault::kSetWindowProc, 1);
  EXPECT_EXIT(fnSlgEnterGame(true, 1), ::testing::ExitedWithCode(1), "");
  std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "EnterSlgGame error: setWindowLong to slg winproc error "),
            lines.end());
  plat::headless::ClearFaults();
  // Swapping in works, putting the program's back fails.
  plat::headless::InjectFault(plat::headless::Fault::kSetWindowProc, 2);
  EXPECT_EXIT(fnSlgEnterGame(true, 1), ::testing::ExitedWithCode(1), "");
  lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "EnterSlgGame error: setWindowLong to rpg winproc error "),
            lines.end());
}

// A battle that cannot load its scenario list comes back with -1 and the program's procedure.
TEST_F(PartyTest, EnterPutsTheProgramsProcedureBack) {
  ASSERT_TRUE(SetPointer());
  EXPECT_EQ(fnSlgEnterGame(true, 1), -1);
  EXPECT_EQ(plat::GetWindowProc(window_), ProgramWndProc);
  std::vector<std::string> lines = LogLines();
  auto begin = std::find(lines.begin(), lines.end(), "slg begin: 1 ");
  ASSERT_NE(begin, lines.end());
  EXPECT_EQ(lines.back(), "preLoadScenes() error in slg.");
  // No picture: the loading screen's line comes before the battle's.
  ASSERT_NE(begin, lines.begin());
  EXPECT_EQ(*(begin - 1),
            "image\\interface\\loading" + std::to_string(g_nSlgLoadingPick) + ".agf open error,please check");
}

}  // namespace

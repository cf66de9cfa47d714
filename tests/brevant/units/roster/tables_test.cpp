// LNPC's five tables: counts, texts and field order, the job chains, a missing table, a short
// row, global.txt and damaged tables.
#include <gmock/gmock.h>

#include "brevant/engine/name_list.h"
#include "platform/backend.h"
#include "roster_world.h"

namespace {

using battle_data::Table;
using ::testing::ElementsAre;

class TablesTest : public RosterWorld {};

// Copies the text into a std::string so that EXPECT_EQ compares bytes. Chinese texts come back as
// GB2312, so their expected side goes through Gb.
std::string Text(int32_t id) { return fnGetNameText(id); }

// Nearly every number column gets a value that encodes its own column, so two swapped fields show
// up as a wrong number and the wrong value tells which column was read.
TEST_F(TablesTest, EveryTableLoadsItsRowsWithTheirTexts) {
  // jobs: c0 id, c1 display, c2 promotes from, c3 level, ..., c17 text.
  Add(Table::kJobs,
      Cells(18, {{0, "{job_a}"}, {1, "\"剑士\""}, {2, "-1"}, {14, "-1"}, {15, "-1"}, {16, "-1"}, {17, "\"初\""}}));
  writer_.AddComment(Table::kJobs, " a comment line");
  writer_.AddComment(Table::kJobs, "");
  Add(Table::kJobs, Cells(18, {{0, "{job_b}"}, {1, "\"剑豪\""}, {2, "{job_a}"}, {3, "20"}, {17, "\"次\""}}));
  // efcs: the numbers stand in the record as c19, c2, c3, c5, c6, c7, c8, c4, c9..c18.
  std::map<int, std::string> efc = {{0, "{efc_fire}"}, {1, "\"火\""}, {20, "\"焰\""}};
  for (int k = 2; k <= 19; ++k) efc[k] = std::to_string(200 + k);
  Add(Table::kEfcs, Cells(21, efc));
  // prop: every number column its own value 1000 + column.
  std::map<int, std::string> prop = {{0, "{herb}"}, {1, "\"草药\""}, {2, "{herb_pic}"}, {31, "\"回复\""}};
  for (int k = 3; k <= 30; ++k) prop[k] = std::to_string(1000 + k);
  // Has to follow the loop above, which also put plain numbers into columns 24 to 28. These five
  // are texts, so they are overwritten with quoted strings.
  for (int k = 24; k <= 28; ++k) prop[k] = "\"t" + std::to_string(k) + "\"";
  Add(Table::kProp, Cells(32, prop));
  Add(Table::kProp, Prop("sword", "短剑", 1));
  Add(Table::kDblhit, "{npc000}, {npc001}, \"合击\"");
  std::map<int, std::string> base;
  // Text columns get bare numbers here as well, so most are checked as raw ids: nText1 is 517
  // because it comes from column 17. Columns 0 and 1 are replaced below by a real key and a real
  // text.
  for (int k = 0; k < 34; ++k) base[k] = std::to_string(500 + k);
  base[0] = "{npc000}";
  base[1] = "\"阿德\"";
  Add(Table::kNpcBase, Cells(34, base));
  Build();
  LNPC& npc = *npc_;

  ASSERT_EQ(npc.nWorkCount, 2);  // the comment and the blank line count for nothing
  EXPECT_EQ(Text(npc.pWork[0].nName), "job_a");
  EXPECT_EQ(npc.pWork[0].nJobId, npc.pWork[0].nName);
  EXPECT_EQ(Text(npc.pWork[0].nDisplayName), Gb("剑士"));
  EXPECT_EQ(Text(npc.pWork[0].nText), Gb("初"));
  EXPECT_EQ(npc.pWork[1].nRequiredLevel, 20);
  // The {job_a} in the second row resolves to the same id as the key of the first row, and that
  // shared id is what ties a promotion to its job.
  EXPECT_EQ(npc.pWork[1].nPromotesFrom, npc.pWork[0].nJobId);

  ASSERT_EQ(npc.nEfcCount, 1);
  const EffectRecord& e = npc.pEfc[0];
  EXPECT_EQ(Text(e.nName), "efc_fire");
  EXPECT_EQ(Text(e.nText1), Gb("火"));
  EXPECT_EQ(Text(e.nText2), Gb("焰"));
  EXPECT_THAT(e.aNumbers,
              ElementsAre(219, 202, 203, 205, 206, 207, 208, 204, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218));

  ASSERT_EQ(npc.nAllPropCount, 2);
  const PropRecord& p = npc.pAllProp[0];
  EXPECT_EQ(Text(p.nName), "herb");
  EXPECT_EQ(Text(p.nDisplayName), Gb("草药"));
  EXPECT_EQ(Text(p.nDescription), Gb("回复"));
  EXPECT_EQ(Text(p.nImageName), "herb_pic");
  EXPECT_EQ(Text(p.aTexts[0]), "t24");
  EXPECT_EQ(Text(p.aTexts[4]), "t28");
  // For the number fields below, the expected value less 1000 is the prop column: nHp 1006 is
  // column 6 and nAt 1010 is column 10. The record's order differs from the row's.
  EXPECT_EQ(p.nType, 1003);
  EXPECT_EQ(p.nNumber, 1004);
  EXPECT_EQ(p.nPrice, 1005);
  EXPECT_EQ(p.nAt, 1010);
  EXPECT_EQ(p.nDf, 1011);
  EXPECT_EQ(p.nMdf, 1012);
  EXPECT_EQ(p.nHp, 1006);
  EXPECT_EQ(p.bHpPercent, 1007);
  EXPECT_EQ(p.nMp, 1008);
  EXPECT_EQ(p.bMpPercent, 1009);
  EXPECT_EQ(p.nAct, 1013);
  EXPECT_EQ(p.nMx, 1014);
  EXPECT_EQ(p.nLk, 1015);
  EXPECT_EQ(p.nMaxHp, 1016);
  EXPECT_EQ(p.bMaxHpPercent, 1017);
  EXPECT_EQ(p.nMaxMp, 1018);
  EXPECT_EQ(p.bMaxMpPercent, 1019);
  EXPECT_THAT(p.aNumbers, ElementsAre(1020, 1021, 1022, 1023));
  EXPECT_EQ(p.nEffectKind, 1029);
  EXPECT_EQ(p.nEffectChance, 1030);
  EXPECT_EQ(p.nMark, 0);
  // One reference is the resting count of a loaded prop that no unit wears; a unit that wears it
  // raises the count to 2.
  EXPECT_EQ(p.nRefCount, 1);
  EXPECT_EQ(Text(npc.pAllProp[1].nDisplayName), Gb("短剑"));

  ASSERT_EQ(npc.nDblhitCount, 1);
  // The ids are 0 and 1 because SetUp gives the party's names to the writer before any row is
  // added.
  EXPECT_EQ(npc.pDblhit[0].nNpcA, 0);
  EXPECT_EQ(npc.pDblhit[0].nNpcB, 1);
  EXPECT_EQ(Text(npc.pDblhit[0].nText), Gb("合击"));

  ASSERT_EQ(npc.nAllNpcCount, 1);
  const NpcBaseRecord& b = npc.pAllNpc[0];
  EXPECT_EQ(b.nNpcNumber, 0);
  EXPECT_EQ(Text(b.nDisplayName), Gb("阿德"));
  EXPECT_EQ(b.nJobId, 502);
  EXPECT_EQ(b.nHp, 506);
  EXPECT_EQ(b.nMdfOdds, 515);
  EXPECT_EQ(b.nSkillCapacity, 516);
  EXPECT_EQ(b.nText1, 517);
  EXPECT_EQ(b.nImageName, 518);
  EXPECT_EQ(b.nSoundName, 519);
  EXPECT_EQ(b.nText3, 521);
  EXPECT_THAT(b.aSkills, ElementsAre(522, 523, 524, 525));
  EXPECT_EQ(b.aItems[0], 526);
  EXPECT_EQ(b.aItems[7], 533);
  EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// Jobs: 0 a starting job; 1 and 2 both promote from 0 (the later row is 0's next job); 3 promotes
// from 4, which is listed after it (no link either way); 4 a starting job.
TEST_F(TablesTest, JobLinksGoToEarlierRowsAndTheLaterRowIsTheNextJob) {
  const char* keys[5] = {"j0", "j1", "j2", "j3", "j4"};
  // j3 names j4 before the row of j4 has been read. Links are made only to rows already seen, so
  // neither job learns of the other. j1 and j2 compete for the single pNextJob of j0, and the
  // later one wins.
  const char* from[5] = {"-1", "{j0}", "{j0}", "{j4}", "-1"};
  for (int i = 0; i < 5; ++i) {
    Add(Table::kJobs, Cells(18, {{0, std::string("{") + keys[i] + "}"}, {1, "-1"}, {2, from[i]}, {17, "-1"}}));
  }
  Build();
  JobRecord* w = npc_->pWork;
  ASSERT_EQ(npc_->nWorkCount, 5);
  EXPECT_EQ(w[0].pPrevJob, nullptr);
  EXPECT_EQ(w[0].pNextJob, &w[2]);
  EXPECT_EQ(w[1].pPrevJob, &w[0]);
  EXPECT_EQ(w[1].pNextJob, nullptr);
  EXPECT_EQ(w[2].pPrevJob, &w[0]);
  EXPECT_EQ(w[3].pPrevJob, nullptr);
  EXPECT_EQ(w[4].pNextJob, nullptr);
  EXPECT_EQ(w[3].nZero, 0);
}

// Shows the load order: jobs and efcs come before prop and keep their rows, while dblhit and
// npc_base come after it and stay empty even though their files are present. Loading stops at the
// first table that is missing.
TEST_F(TablesTest, AMissingTableReportsAndLeavesTheLaterTablesEmpty) {
  Add(Table::kJobs, Cells(18, {{0, "{j0}"}, {2, "-1"}}));
  Add(Table::kEfcs, Cells(21, {{0, "{e0}"}}));
  Add(Table::kProp, Prop("herb", "草药", 9));
  Add(Table::kDblhit, "{npc000}, {npc001}, -1");
  Add(Table::kNpcBase, NpcBase({.key = "npc000"}));
  battle_data::Damage damage;
  damage.missing = {Table::kProp};
  Build(damage);
  const auto& boxes = plat::headless::MessageBoxes();
  // Has to stop the test on a wrong count, since the lines below index boxes[0].
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Assert(pAllProp!=NULL);\nFile program\\SLGNpc, line 264.");
  EXPECT_EQ(boxes[0].caption, "ASSERT FAILED");
  EXPECT_THAT(LogLines(), ElementsAre("NEW pAllProp error in LNPC::InitNpcData"));
  EXPECT_EQ(npc_->nWorkCount, 1);
  EXPECT_EQ(npc_->nEfcCount, 1);
  EXPECT_EQ(npc_->nAllPropCount, 0);
  EXPECT_EQ(npc_->nDblhitCount, 0);
  EXPECT_EQ(npc_->nAllNpcCount, 0);
  EXPECT_EQ(npc_->pAllNpc, nullptr);
  // Every operation copes with the empty tables.
  EXPECT_EQ(npc_->FindProp(writer_.Find("herb")), nullptr);
  EXPECT_EQ(npc_->AddObjectToBag(writer_.Find("herb")), 0);
  EXPECT_EQ(npc_->AddNpc(0), -1);
  EXPECT_EQ(npc_->UseObject(writer_.Find("herb"), 0), -1);
  // Loading again meets the same missing prop file, so it fails once more and adds a second box to
  // the one from Build.
  EXPECT_FALSE(npc_->InitNpcData());
  EXPECT_EQ(plat::headless::MessageBoxes().size(), 2u);
}

TEST_F(TablesTest, EachMissingTableNamesItsExpressionAndLine) {
  struct Case {
    Table table;
    const char* text;
    const char* log;
  };
  const Case cases[] = {
      {Table::kJobs, "Assert(pWork!=NULL);\nFile program\\SLGNpc, line 122.", "NEW pWork error in LNPC::InitNpcData"},
      {Table::kEfcs, "Assert(pEfc!=NULL);\nFile program\\SLGNpc, line 215.", "NEW pEfc error in LNPC::InitNpcData"},
      {Table::kDblhit, "Assert(pDblhit!=NULL);\nFile program\\SLGNpc, line 326.",
       "NEW pDblhit error in LNPC::InitNpcData"},
      {Table::kNpcBase, "Assert(pAllNpc!=NULL);\nFile program\\SLGNpc, line 382.",
       "NEW pAllNpc error in LNPC::InitNpcData"},
  };
  for (const Case& c : cases) {
    // The fixture has already run SetUp once for the test. Going through the pair again gives each
    // case a new folder, an empty log and no message boxes, which the exact counts below depend
    // on. Without it, the second case would still see the box of the first.
    TearDown();
    SetUp();
    battle_data::Damage damage;
    damage.missing = {c.table};
    Build(damage);
    const auto& boxes = plat::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.log;
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_THAT(LogLines(), ElementsAre(c.log));
  }
}

// Row 0 lacks its last field (c2, the text): it takes row 1's first number, and row 1 reads from
// its second field on.
TEST_F(TablesTest, AShortRowShiftsTheRowsAfterIt) {
  // The tens digit is the row plus one and the units digit the column plus one, so every number
  // tells where it came from: 21 is row 1, column 0.
  Add(Table::kDblhit, "11, 12, 13");
  Add(Table::kDblhit, "21, 22, 23");
  Add(Table::kDblhit, "31, 32, 33");
  battle_data::Damage damage;
  damage.shortRows[Table::kDblhit] = {0};
  Build(damage);
  // The count follows the lines, not the fields, so it stays 3. The fields left to read are 11,
  // 12, 21, 22, 23, 31, 32, 33: eight numbers for nine places. Nothing remains for the text of the
  // last record, so d[2].nText is not checked.
  ASSERT_EQ(npc_->nDblhitCount, 3);
  const DoubleHitRecord* d = npc_->pDblhit;
  EXPECT_EQ(d[0].nNpcA, 11);
  EXPECT_EQ(d[0].nNpcB, 12);
  EXPECT_EQ(d[0].nText, 21);
  EXPECT_EQ(d[1].nNpcA, 22);
  EXPECT_EQ(d[1].nNpcB, 23);
  EXPECT_EQ(d[1].nText, 31);
  EXPECT_EQ(d[2].nNpcA, 32);
  EXPECT_EQ(d[2].nNpcB, 33);
}

TEST_F(TablesTest, GlobalDataGivesTheBagCapacity) {
  struct Case {
    const char* row;  // null: no global.txt
    int32_t capacity;
  };
  // The capacity is the row's fourth number. A missing file, a zero and a negative number all end
  // at 500, while any positive value, even one as small as 3, is taken as it is.
  const Case cases[] = {{nullptr, 500}, {"1, 2, 3, 0", 500}, {"1, 2, 3, -4", 500}, {"0, 0, 0, 3", 3}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    battle_data::Damage damage;
    if (c.row != nullptr) {
      Add(Table::kGlobal, c.row);
    } else {
      damage.missing = {Table::kGlobal};
    }
    Build(damage);
    // Build has already run InitGlobalData, so money is set to a non-zero value first. The second
    // call then shows that it puts money back to 0 and does not merely find it there.
    npc_->nMoney = 700;
    EXPECT_TRUE(npc_->InitGlobalData());
    EXPECT_EQ(npc_->nBagCapacity, c.capacity) << (c.row ? c.row : "missing");
    EXPECT_EQ(npc_->nBagCount, 0);
    EXPECT_EQ(npc_->nMoney, 0);
  }
}

// A damaged capacity sizes no allocation: the bag grows as stacks come.
TEST_F(TablesTest, AHugeCapacityAllocatesOnlyWhatTheStacksNeed) {
  Add(Table::kGlobal, "0, 0, 0, 2000000000");
  Add(Table::kProp, Prop("herb", "草药", 9));
  Build();
  EXPECT_EQ(npc_->nBagCapacity, 2000000000);
  EXPECT_EQ(npc_->AddObjectToBag(writer_.Find("herb")), 1);
  // One stack is held, so a bound of 16 is enough to tell growth on demand from an allocation
  // sized by the capacity of two thousand million.
  EXPECT_LE(npc_->nBagAllocated, 16);
}

// Damage of every table: the reader's counts follow the lines, nothing is read out of bounds, and
// the roster and bag still work.
TEST_F(TablesTest, DamagedTablesLoadWithoutHarm) {
  using Kind = table_writer::Damage::Kind;
  // Six tables times three kinds of damage make 18 rounds, and each round damages one table while
  // the other five stay intact.
  for (Table table : {Table::kJobs, Table::kEfcs, Table::kProp, Table::kDblhit, Table::kNpcBase, Table::kGlobal}) {
    for (Kind kind : {Kind::kMissingComma, Kind::kTabBefore, Kind::kLeadingZero}) {
      TearDown();
      SetUp();
      Add(Table::kJobs, Cells(18, {{0, "{j0}"}, {2, "-1"}}));
      Add(Table::kJobs, Cells(18, {{0, "{j1}"}, {2, "{j0}"}}));
      Add(Table::kEfcs, Cells(21, {{0, "{e0}"}}));
      Add(Table::kProp, Prop("herb", "草药", 9, {{6, 30}}));
      Add(Table::kProp, Prop("sword", "短剑", 1, {{10, 5}}));
      Add(Table::kDblhit, "{npc000}, {npc001}, -1");
      Add(Table::kNpcBase, NpcBase({.key = "npc000", .items = {"{sword}", "-1", "-1", "-1", "-1", "-1", "-1", "-1"}}));
      Add(Table::kNpcBase, NpcBase({.key = "npc001"}));
      Add(Table::kGlobal, "1, 2, 3, 4");
      battle_data::Damage damage;
      const size_t fields = static_cast<size_t>(battle_data::ColumnCount(table));
      // Both entries hit row 0, one at field 1 and one at the row's last field, so damage inside a
      // row and damage at its end are tried together.
      damage.table[table] = {{kind, 0, 1}, {kind, 0, fields - 1}};
      Build(damage);
      const size_t rows = writer_.RowCount(table);
      // Row counts are compared only when the damaged table is jobs, prop or npc_base. For the
      // other three, the round checks just that loading raises no message box and that the roster
      // and bag calls below still run.
      if (table == Table::kJobs) {
        EXPECT_EQ(npc_->nWorkCount, static_cast<int32_t>(rows));
      }
      if (table == Table::kProp) {
        EXPECT_EQ(npc_->nAllPropCount, static_cast<int32_t>(rows));
      }
      if (table == Table::kNpcBase) {
        EXPECT_EQ(npc_->nAllNpcCount, static_cast<int32_t>(rows));
      }
      EXPECT_TRUE(plat::headless::MessageBoxes().empty());
      // Numbers are taken from the loaded records and not from the writer, because damage can
      // change what a row's key reads as. Whatever was read has to be accepted or refused without
      // harm.
      for (int32_t i = 0; i < npc_->nAllNpcCount; ++i) npc_->AddNpc(npc_->pAllNpc[i].nNpcNumber);
      for (int32_t i = 0; i < npc_->nAllPropCount; ++i) npc_->AddObjectToBag(npc_->pAllProp[i].nPropId);
      npc_->SortBag();
      // The capacity itself may come from a damaged global row, so the bag is held against the
      // value that was loaded, not against the 4 written above.
      EXPECT_LE(npc_->nBagCount, npc_->nBagCapacity);
    }
  }
}

}  // namespace

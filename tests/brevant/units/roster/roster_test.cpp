// The roster: units built from their rows, slots found and grown, removal.
#include <gmock/gmock.h>

#include "roster_world.h"

namespace {

using battle_data::Table;

class RosterTest : public RosterWorld {
 protected:
  // npc000-npc006 (ids 0-6) and foe0-foe2, foe0 the NPC number just past the party's (id 7);
  // npc_upg rows for npc000, npc006 and foe0.
  void BuildRoster() {
    writer_.Id("foe0");
    Add(Table::kProp, Prop("sword", "短剑", 1, {{10, 7}, {16, 10}, {17, 1}}));
    for (int i = 0; i < 7; ++i) Add(Table::kNpcBase, NpcBase({.key = "npc00" + std::to_string(i), .level = 1 + i}));
    for (int i = 0; i < 3; ++i) Add(Table::kNpcBase, NpcBase({.key = "foe" + std::to_string(i)}));
    Add(Table::kNpcUpg, "{npc000}, 3, 400, 1, 1, 1, 1, 1, -1, -1, -1");
    Add(Table::kNpcUpg, "{npc000}, 2, 100, 1, 1, 1, 1, 1, -1, -1, -1");
    Add(Table::kNpcUpg, "{npc006}, 8, 66, 1, 1, 1, 1, 1, -1, -1, -1");
    Add(Table::kNpcUpg, "{foe0}, 2, 77, 1, 1, 1, 1, 1, -1, -1, -1");
    Build();
  }
  int32_t Id(const std::string& key) { return writer_.Find(key); }
};

TEST_F(RosterTest, AUnitIsBuiltFromItsRow) {
  Add(Table::kProp, Prop("sword", "短剑", 1, {{10, 7}, {16, 10}, {17, 1}}));
  NpcRow row{.key = "npc000", .level = 3, .hp = 200, .mp = 40, .at = 11, .df = 12, .mdf = 13, .capacity = 2};
  row.items[0] = "{sword}";
  Add(Table::kNpcBase, NpcBase(row));
  Add(Table::kNpcUpg, "{npc000}, 4, 250, 1, 1, 1, 1, 1, -1, -1, -1");
  Build();
  ASSERT_EQ(npc_->AddNpc(Id("npc000")), 0);
  const NpcUnit& u = *npc_->GetNpc(0);
  EXPECT_EQ(u.nLevel, 3);
  EXPECT_EQ(u.nHp, 200);
  EXPECT_EQ(u.nMaxHp, 220);  // the sword: 10 % of 200
  EXPECT_EQ(u.nMp, 40);
  EXPECT_EQ(u.nMaxMp, 40);
  EXPECT_EQ(u.nAt, 11);
  EXPECT_EQ(u.aBonus[kBonusAt], 7);
  EXPECT_EQ(u.aBonus[kBonusMaxHp], 20);
  EXPECT_EQ(u.nSkillCapacity, 2);
  EXPECT_EQ(u.nSkillCount, 0);
  EXPECT_EQ(u.nNextLevelExp, 250);
  EXPECT_EQ(u.nJobChangeCount, 0);
  EXPECT_EQ(npc_->nNpcCount, 1);
}

TEST_F(RosterTest, AGapIsFilledAndADuplicateLandsInTheGap) {
  BuildRoster();
  for (int i = 0; i < 4; ++i) ASSERT_EQ(npc_->AddNpc(Id("npc00" + std::to_string(i))), i);
  EXPECT_EQ(npc_->AddNpc(Id("npc001")), 1);  // already there: its slot, nothing changes
  EXPECT_EQ(npc_->nNpcCount, 4);
  npc_->RemoveNpc(2);
  EXPECT_EQ(npc_->GetNpc(2), nullptr);
  EXPECT_EQ(npc_->nNpcCount, 3);
  EXPECT_EQ(npc_->AddNpc(Id("npc005")), 2);
  npc_->RemoveNpc(2);
  // The search stops at the empty slot 2 before it meets npc003 in slot 3.
  EXPECT_EQ(npc_->AddNpc(Id("npc003")), 2);
  EXPECT_EQ(npc_->GetNpc(2)->nNpcNumber, Id("npc003"));
  EXPECT_EQ(npc_->GetNpc(3)->nNpcNumber, Id("npc003"));
  EXPECT_NE(npc_->GetNpc(2), npc_->GetNpc(3));
  EXPECT_EQ(npc_->nNpcCount, 4);
}

TEST_F(RosterTest, TheNinthUnitGrowsTheRosterTo16) {
  BuildRoster();
  std::vector<std::string> keys = {"npc000", "npc001", "npc002", "npc003", "npc004", "npc005", "npc006", "foe0"};
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(npc_->AddNpc(Id(keys[i])), static_cast<int32_t>(i));
  EXPECT_EQ(npc_->nNpcCapacity, 8);
  EXPECT_EQ(npc_->AddNpc(Id("foe1")), 8);
  EXPECT_EQ(npc_->nNpcCapacity, 16);
  EXPECT_EQ(npc_->nNpcCount, 9);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(npc_->GetNpc(i)->nNpcNumber, Id(keys[static_cast<size_t>(i)]));
}

TEST_F(RosterTest, UnknownNumbersAddNothing) {
  BuildRoster();
  EXPECT_EQ(npc_->AddNpc(-1), -1);
  EXPECT_EQ(npc_->AddNpc(Id("sword")), -1);  // a name without an npc_base row
  EXPECT_EQ(npc_->nNpcCapacity, 8);          // the roster keeps its new size
  EXPECT_EQ(npc_->nNpcCount, 0);
  EXPECT_EQ(npc_->GetNpc(0), nullptr);
  EXPECT_EQ(npc_->GetNpc(-1), nullptr);
  EXPECT_EQ(npc_->GetNpc(8), nullptr);
}

// npc_upg rows count only for the party (NPC numbers below the first row's plus 7): npc000 finds
// (npc000, 2) after a row of another level; npc001 has no row; npc006 (level 7), the party's last
// number, finds (npc006, 8); foe0, the number just past it, has a row but is no member.
TEST_F(RosterTest, ThePartyReadsItsNextLevelExp) {
  BuildRoster();
  ASSERT_EQ(Id("npc006"), Id("npc000") + 6);
  ASSERT_EQ(Id("foe0"), Id("npc000") + 7);
  EXPECT_EQ(npc_->GetNpc(npc_->AddNpc(Id("npc000")))->nNextLevelExp, 100);
  EXPECT_EQ(npc_->GetNpc(npc_->AddNpc(Id("npc001")))->nNextLevelExp, -1);
  EXPECT_EQ(npc_->GetNpc(npc_->AddNpc(Id("npc006")))->nNextLevelExp, 66);
  EXPECT_EQ(npc_->GetNpc(npc_->AddNpc(Id("foe0")))->nNextLevelExp, -1);
}

TEST_F(RosterTest, ANegativeSkillCapacityHoldsNoSkill) {
  Add(Table::kSkills, Cells(20, {{0, "{slash}"}, {1, "-1"}}));
  NpcRow row{.key = "npc000", .capacity = -3};
  Add(Table::kNpcBase, NpcBase(row));
  Build();
  ASSERT_EQ(npc_->AddNpc(Id("npc000")), 0);
  NpcUnit& u = *npc_->GetNpc(0);
  EXPECT_EQ(u.nSkillCapacity, 0);
  EXPECT_EQ(u.LearnSkill(Id("slash")), -1);
  EXPECT_EQ(u.nSkillCount, 0);
}

TEST_F(RosterTest, RemovingAUnitKeepsItsEquipmentOutOfTheBag) {
  Add(Table::kProp, Prop("sword", "短剑", 1, {{10, 7}}));
  NpcRow row{.key = "npc000"};
  row.items[0] = "{sword}";
  Add(Table::kNpcBase, NpcBase(row));
  Build();
  ASSERT_EQ(npc_->AddNpc(Id("npc000")), 0);
  PropRecord* sword = npc_->FindPropRecord(Id("sword"));
  EXPECT_EQ(sword->nRefCount, 2);
  npc_->RemoveNpc(0);
  EXPECT_EQ(sword->nRefCount, 1);
  EXPECT_EQ(npc_->nBagCount, 0);
  EXPECT_EQ(npc_->nNpcCount, 0);
  npc_->RemoveNpc(0);  // an empty slot: nothing
  EXPECT_EQ(npc_->nNpcCount, 0);
}

}  // namespace

// The bag's stacks and the units' equipment.
#include <gmock/gmock.h>

#include "brevant/units/held_values.h"
#include "roster_world.h"

namespace {

using battle_data::Table;

class BagTest : public RosterWorld {
 protected:
  // The bag's capacity, the items (ids in this order: herb, tonic, swordA, swordB, mail, helm,
  // boots, ring, rock, band), one unit npc000 with 200 MaxHP and 100 MaxMP.
  void BuildBag(int capacity) {
    Add(Table::kGlobal, "0, 0, 0, " + std::to_string(capacity));
    Add(Table::kProp, Prop("herb", "草药", 9, {{6, 30}}));
    Add(Table::kProp, Prop("tonic", "药水", 9, {{6, 50}, {7, 1}, {16, 10}, {10, 2}}));
    Add(Table::kProp, Prop("swordA", "短剑", 1, {{10, 5}}));
    Add(Table::kProp, Prop("swordB", "长剑", 1, {{10, 9}}));
    Add(Table::kProp, Prop("mail", "铠甲", 2, {{11, 4}, {16, 10}, {17, 1}, {18, 10}}));
    Add(Table::kProp, Prop("helm", "头盔", 4, {{11, 2}}));
    Add(Table::kProp, Prop("boots", "靴子", 7, {{14, 3}}));
    Add(Table::kProp, Prop("ring", "戒指", 10, {{10, 50}, {16, 100}}));
    Add(Table::kProp, Prop("rock", "石头", 0));
    Add(Table::kProp, Prop("band", "护腕", 6, {{16, 100}, {18, 100}}));
    Add(Table::kNpcBase, NpcBase({.key = "npc000", .hp = 200, .mp = 100}));
    Build();
    ASSERT_EQ(npc_->AddNpc(writer_.Find("npc000")), 0);
    unit_ = npc_->GetNpc(0);
  }
  int32_t Id(const std::string& key) { return writer_.Find(key); }
  void Fill(const std::string& key, int n) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(npc_->AddObjectToBag(Id(key)), 1) << key << " " << i;
  }
  std::vector<std::pair<int32_t, int32_t>> Bag() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < npc_->nBagCount; ++i)
      out.emplace_back(npc_->lpBag[i].pProp->nPropId, npc_->lpBag[i].nCount);
    return out;
  }
  int32_t Worn(int slot) const { return unit_->aEquip[slot].pProp ? unit_->aEquip[slot].pProp->nPropId : -1; }
  NpcUnit* unit_ = nullptr;
};

using Stacks = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(BagTest, AStackHolds99) {
  BuildBag(3);
  Fill("herb", 99);
  EXPECT_EQ(npc_->AddObjectToBag(Id("herb")), 0);
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 99}}));
  EXPECT_EQ(npc_->FindPropRecord(Id("herb"))->nRefCount, 2);  // one for the stack
}

TEST_F(BagTest, AFullBagRefusesEveryItem) {
  BuildBag(3);
  Fill("herb", 1);
  Fill("swordA", 1);
  Fill("ring", 1);
  EXPECT_EQ(npc_->AddObjectToBag(Id("herb")), 0);  // would fit its stack, but the bag is full
  EXPECT_EQ(npc_->AddObjectToBag(Id("tonic")), 0);
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 1}, {Id("swordA"), 1}, {Id("ring"), 1}}));
}

TEST_F(BagTest, RemovingTheLastItemClosesTheGap) {
  BuildBag(5);
  Fill("herb", 2);
  Fill("swordA", 1);
  Fill("ring", 1);
  EXPECT_EQ(npc_->RemoveObjectFromBag(Id("swordA")), 1);
  EXPECT_EQ(npc_->RemoveObjectFromBag(Id("herb")), 1);
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 1}, {Id("ring"), 1}}));
  EXPECT_EQ(npc_->lpBag[2].pProp, nullptr);
  EXPECT_EQ(npc_->FindPropRecord(Id("swordA"))->nRefCount, 1);
  EXPECT_EQ(npc_->RemoveObjectFromBag(Id("swordA")), 0);
  EXPECT_EQ(npc_->RemoveObjectFromBag(-1), 0);
}

TEST_F(BagTest, SortBagOrdersByPropId) {
  BuildBag(10);
  Fill("ring", 1);
  Fill("mail", 2);
  Fill("herb", 3);
  Fill("boots", 1);
  EXPECT_EQ(npc_->SortBag(), 4);
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 3}, {Id("mail"), 2}, {Id("boots"), 1}, {Id("ring"), 1}}));
}

TEST_F(BagTest, AnIdOutsidePropTxtIsRefused) {
  BuildBag(10);
  EXPECT_EQ(npc_->AddObjectToBag(Id("npc003")), 0);
  EXPECT_EQ(npc_->AddObjectToBag(-1), 0);
  EXPECT_EQ(npc_->nBagCount, 0);
}

TEST_F(BagTest, MarksGoToTheRecordOfAStack) {
  BuildBag(10);
  Fill("herb", 1);
  EXPECT_TRUE(npc_->SetObjectMark(Id("herb"), 3));
  EXPECT_EQ(npc_->FindPropRecord(Id("herb"))->nMark, 3);
  EXPECT_FALSE(npc_->SetObjectMark(Id("ring"), 3));
  EXPECT_FALSE(npc_->SetObjectMark(-1, 3));
}

// Types 1-6 fit slots 0-5, 7 and 8 slot 6, 10 slot 7; 9 and other types no slot.
TEST_F(BagTest, EachTypeFitsItsSlotOnly) {
  Add(Table::kNpcBase, NpcBase({.key = "npc000"}));
  const int types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const int slots[] = {-1, 0, 1, 2, 3, 4, 5, 6, 6, -1, 7, -1};
  for (int t : types) Add(Table::kProp, Prop("type" + std::to_string(t), "物", t));
  Build();
  ASSERT_EQ(npc_->AddNpc(Id("npc000")), 0);
  for (size_t i = 0; i < std::size(types); ++i) {
    const int32_t id = Id("type" + std::to_string(types[i]));
    for (int s = 0; s < kEquipSlots; ++s) {
      if (s == slots[i]) continue;
      EXPECT_EQ(npc_->EquipObject(0, id, s), 0) << "type " << types[i] << " slot " << s;
    }
    EXPECT_EQ(npc_->FindPropRecord(id)->nRefCount, 1);
    if (slots[i] < 0) continue;
    EXPECT_EQ(npc_->EquipObject(0, id, slots[i]), 1) << "type " << types[i];
    npc_->UnequipObject(0, slots[i]);
  }
  EXPECT_EQ(npc_->EquipObject(0, -1, 0), 0);
  EXPECT_EQ(npc_->EquipObject(0, Id("type1"), 8), 0);
  EXPECT_EQ(npc_->EquipObject(0, Id("type1"), -1), 0);
  EXPECT_EQ(npc_->EquipObject(0, Id("type1"), 0), 1);
  EXPECT_EQ(npc_->EquipObject(0, Id("type1"), 0), 0);  // the slot is taken
}

// Mail: DF 4, MaxHP 10 % (of 200: 20), MaxMP 10 flat. Taking it off subtracts what it added.
TEST_F(BagTest, TakingAnItemOffSubtractsWhatPuttingItOnAdded) {
  BuildBag(10);
  ASSERT_EQ(npc_->EquipObject(0, Id("mail"), 1), 1);
  EXPECT_EQ(unit_->nMaxHp, 220);
  EXPECT_EQ(unit_->nHp, 200);
  EXPECT_EQ(unit_->nMaxMp, 110);
  EXPECT_EQ(unit_->aBonus[kBonusDf], 4);
  EXPECT_EQ(unit_->aBonus[kBonusMaxHp], 20);
  EXPECT_EQ(unit_->aBonus[kBonusMaxMp], 10);
  npc_->UnequipObject(0, 1);
  EXPECT_EQ(unit_->nMaxHp, 200);
  EXPECT_EQ(unit_->nMaxMp, 100);
  EXPECT_THAT(unit_->aBonus, ::testing::Each(0));
  EXPECT_EQ(Worn(1), -1);
  EXPECT_EQ(npc_->nBagCount, 0);  // the item does not return to the bag
  // Ten rounds lose nothing.
  for (int i = 0; i < 10; ++i) {
    npc_->EquipObject(0, Id("mail"), 1);
    npc_->UnequipObject(0, 1);
  }
  EXPECT_EQ(unit_->nMaxHp, 200);
}

// The band adds 100 MaxHP and 100 MaxMP (flat). Far below the top of the points' range it adds
// its 100; nearer than 100 to the top the values stop at the top, and taking it off subtracts
// only what it really added (10 when it was put on 10 below the top, nothing at the top), so the
// unit gets back the values it had.
TEST_F(BagTest, TakingAnItemOffNearTheTopOfTheRangeSubtractsOnlyWhatItAdded) {
  struct Case {
    int32_t before;
    int32_t worn;
  };
  const Case cases[] = {
      {200, 300},
      {kPointsLimit - 100, kPointsLimit},
      {kPointsLimit - 10, kPointsLimit},
      {kPointsLimit, kPointsLimit},
  };
  BuildBag(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    unit_->nMaxHp = c.before;
    unit_->nMaxMp = c.before;
    ASSERT_EQ(npc_->EquipObject(0, Id("band"), 5), 1);
    EXPECT_EQ(unit_->nMaxHp, c.worn);
    EXPECT_EQ(unit_->nMaxMp, c.worn);
    EXPECT_EQ(unit_->aBonus[kBonusMaxHp], 100);  // the item's change, as the status shows it
    EXPECT_EQ(unit_->aBonus[kBonusMaxMp], 100);
    npc_->UnequipObject(0, 5);
    EXPECT_EQ(unit_->nMaxHp, c.before);
    EXPECT_EQ(unit_->nMaxMp, c.before);
    EXPECT_THAT(unit_->aBonus, ::testing::Each(0));
  }
}

TEST_F(BagTest, AnAccessoryChangesNoValueWhileWorn) {
  BuildBag(10);
  ASSERT_EQ(npc_->EquipObject(0, Id("ring"), 7), 1);
  EXPECT_EQ(unit_->nMaxHp, 200);
  EXPECT_THAT(unit_->aBonus, ::testing::Each(0));
  npc_->UnequipObject(0, 7);
  EXPECT_EQ(unit_->nMaxHp, 200);
  EXPECT_EQ(Worn(7), -1);
}

TEST_F(BagTest, EquippingFromTheBagSwapsTheWornItem) {
  BuildBag(10);
  ASSERT_EQ(npc_->EquipObject(0, Id("swordA"), 0), 1);
  Fill("swordB", 1);
  Fill("herb", 1);
  EXPECT_EQ(npc_->EquipFromBag(0, Id("swordB"), 5), 1);  // the slot follows from the type
  EXPECT_EQ(Worn(0), Id("swordB"));
  EXPECT_EQ(unit_->aBonus[kBonusAt], 9);
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 1}, {Id("swordA"), 1}}));
  // Taking off returns it.
  EXPECT_EQ(npc_->EquipFromBag(0, -1, 0), 1);
  EXPECT_EQ(Worn(0), -1);
  EXPECT_EQ(unit_->aBonus[kBonusAt], 0);
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 1}, {Id("swordA"), 1}, {Id("swordB"), 1}}));
  EXPECT_EQ(npc_->EquipFromBag(0, -1, 0), 0);  // nothing worn
  EXPECT_EQ(npc_->EquipFromBag(0, -1, 8), 0);
  EXPECT_EQ(npc_->EquipFromBag(0, Id("herb"), 0), 0);    // type 9 is used, not worn
  EXPECT_EQ(npc_->EquipFromBag(0, Id("mail"), 1), 0);    // not in the bag
  EXPECT_EQ(npc_->EquipFromBag(3, Id("swordA"), 0), 0);  // no unit
}

TEST_F(BagTest, Slots3And6ExcludeEachOther) {
  BuildBag(10);
  Fill("helm", 1);
  Fill("boots", 1);
  ASSERT_EQ(npc_->EquipFromBag(0, Id("helm"), 0), 1);
  EXPECT_EQ(Worn(3), Id("helm"));
  EXPECT_EQ(npc_->EquipFromBag(0, Id("boots"), 0), 1);
  EXPECT_EQ(Worn(6), Id("boots"));
  EXPECT_EQ(Worn(3), -1);
  EXPECT_EQ(Bag(), (Stacks{{Id("helm"), 1}}));
  EXPECT_EQ(npc_->EquipFromBag(0, Id("helm"), 0), 1);
  EXPECT_EQ(Worn(3), Id("helm"));
  EXPECT_EQ(Worn(6), -1);
  EXPECT_EQ(Bag(), (Stacks{{Id("boots"), 1}}));
  EXPECT_EQ(unit_->aBonus[kBonusDf], 2);
  EXPECT_EQ(unit_->aBonus[kBonusMx], 0);
}

// An item that must go back but cannot (a full bag, a stack of 99) stops the whole change.
TEST_F(BagTest, ASwapThatWouldLoseAnItemChangesNothing) {
  BuildBag(2);
  ASSERT_EQ(npc_->EquipObject(0, Id("swordA"), 0), 1);
  Fill("swordB", 2);
  Fill("herb", 1);
  EXPECT_EQ(npc_->EquipFromBag(0, Id("swordB"), 0), 0);  // swordB's stack stays: no room for swordA
  EXPECT_EQ(Worn(0), Id("swordA"));
  EXPECT_EQ(Bag(), (Stacks{{Id("swordB"), 2}, {Id("herb"), 1}}));
  EXPECT_EQ(unit_->aBonus[kBonusAt], 5);
  ASSERT_EQ(npc_->RemoveObjectFromBag(Id("swordB")), 1);
  EXPECT_EQ(npc_->EquipFromBag(0, Id("swordB"), 0), 1);  // its last item leaves room for swordA
  EXPECT_EQ(Worn(0), Id("swordB"));
  EXPECT_EQ(unit_->aBonus[kBonusAt], 9);
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 1}, {Id("swordA"), 1}}));
  // Taking off into a full bag.
  EXPECT_EQ(npc_->EquipFromBag(0, -1, 0), 0);
  EXPECT_EQ(Worn(0), Id("swordB"));
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 1}, {Id("swordA"), 1}}));
}

TEST_F(BagTest, AReturnOntoAFullStackIsRefused) {
  BuildBag(10);
  ASSERT_EQ(npc_->EquipObject(0, Id("swordA"), 0), 1);
  Fill("swordA", 99);
  Fill("swordB", 1);
  EXPECT_EQ(npc_->EquipFromBag(0, Id("swordB"), 0), 0);
  EXPECT_EQ(Worn(0), Id("swordA"));
  EXPECT_EQ(Bag(), (Stacks{{Id("swordA"), 99}, {Id("swordB"), 1}}));
}

// Herb: HP 30. Tonic: HP 50 % of the current HP, MaxHP 10 flat, AT 2.
TEST_F(BagTest, UsingAnItem) {
  BuildBag(10);
  Fill("herb", 2);
  EXPECT_EQ(npc_->UseObject(Id("herb"), 0), 1);  // at full HP: heals 0, still used
  EXPECT_EQ(unit_->nHp, 200);
  EXPECT_EQ(Bag(), (Stacks{{Id("herb"), 1}}));
  unit_->nHp = 185;
  EXPECT_EQ(npc_->UseObject(Id("herb"), 0), 0);  // cut to MaxHP - HP = 15
  EXPECT_EQ(unit_->nHp, 200);
  EXPECT_EQ(npc_->nBagCount, 0);
  Fill("tonic", 1);
  unit_->nHp = 41;
  EXPECT_EQ(npc_->UseObject(Id("tonic"), 0), 0);
  EXPECT_EQ(unit_->nMaxHp, 210);
  EXPECT_EQ(unit_->nHp, 61);  // 50 % of 41 is 20
  EXPECT_EQ(unit_->nAt, 12);
  EXPECT_EQ(npc_->UseObject(Id("tonic"), 0), -1);  // none left
  Fill("herb", 1);
  EXPECT_EQ(npc_->UseObject(Id("herb"), 4), -1);  // no unit
  EXPECT_EQ(npc_->UseObject(-1, 0), -1);
}

}  // namespace

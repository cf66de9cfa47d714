// Chinese numerals, card list compaction and sorting, store compaction.
#include <gtest/gtest.h>

#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "tools/card_party/card_party_builder.h"

namespace {

TEST(ChineseNumerals, Examples) {
  const struct {
    int32_t value;
    const char* text;
    // clang-format off
  } cases[] = {
      {0, "零"},           {10, "一十"},           {105, "一百零五"},          {1005, "一千零五"},
      {10050, "一万零五十"}, {99999, "九万九千九百九十九"}, {10001, "一万零一"},           {20300, "二万零三百"},
      {100000, "九万九千九百九十九"}, {-5, "零"},  {7, "七"},                  {1100, "一千一百"},
      {30003, "三万零三"},
  };
  // clang-format on
  for (const auto& c : cases) {
    fnFormatChineseNumber(c.value);
    EXPECT_STREQ(gChineseNumber, c.text) << c.value;
  }
}

TEST(CardLists, CompactionMovesUsedCardsForward) {
  CardParty p = card_party_builder::Block().Card(4, 2, 4, 5, 6).Card(4, 9, 4, 1, 1).Card(4, 10, 99, 3, 3).Party();
  EXPECT_EQ(fnCompactCardList(p, 4), 2);  // attribute 99 counts as empty
  EXPECT_EQ(p.cards[4][0].attack, 5);
  EXPECT_EQ(p.cards[4][1].attack, 1);
  EXPECT_EQ(p.cards[4][2].attribute, -1);
  EXPECT_EQ(p.cards[4][9].attribute, -1);
  EXPECT_EQ(p.cards[4][9].attack, 0);
  EXPECT_EQ(fnCompactCardList(p, 12), 0);
  EXPECT_EQ(fnCompactCardList(p, -1), 0);
}

// Sorting exchanges values pairwise by the mode m = sortDefenceDesc + 2 x sortAttackDesc.
TEST(CardLists, SortingByMode) {
  struct Case {
    int attackDesc, defenceDesc;
    int a0, d0, a1, d1;      // the two cards before
    int wa0, wd0, wa1, wd1;  // after
  };
  const Case cases[] = {
      {0, 0, 3, 1, 3, 5, 3, 5, 3, 1},  // only defence differs: mode 0 puts the higher first
      {0, 0, 5, 3, 3, 5, 5, 3, 3, 5},  // 5/3 and 3/5 stay in modes 0, 1, 3
      {0, 1, 5, 3, 3, 5, 5, 3, 3, 5}, {1, 1, 5, 3, 3, 5, 5, 3, 3, 5},
      {1, 0, 5, 3, 3, 5, 3, 5, 5, 3},  // mode 2: lower attack and higher defence come first
      {1, 1, 4, 4, 2, 2, 2, 2, 4, 4},  // mode 3: the lower card first
      {0, 0, 2, 2, 4, 4, 4, 4, 2, 2},
  };
  for (const Case& c : cases) {
    CardParty p = card_party_builder::Block().Card(2, 1, 2, c.a0, c.d0).Card(2, 5, 2, c.a1, c.d1).Party();
    CardBattleState b{};
    b.sortAttackDesc = c.attackDesc;
    b.sortDefenceDesc = c.defenceDesc;
    fnSortCardList(p, b, 2);
    SCOPED_TRACE(c.attackDesc * 2 + c.defenceDesc);
    EXPECT_EQ(p.cards[2][0].attack, c.wa0);
    EXPECT_EQ(p.cards[2][0].defence, c.wd0);
    EXPECT_EQ(p.cards[2][1].attack, c.wa1);
    EXPECT_EQ(p.cards[2][1].defence, c.wd1);
    EXPECT_EQ(p.cards[2][2].attribute, -1);
  }
}

TEST(CardLists, SortingMovesOnlyCardsOfTheList) {
  // A card that changed its attribute in the list (a mystery card played) stays where it is.
  CardParty p = card_party_builder::Block().Card(11, 1, 3, 7, 7).Card(11, 2, 11, 1, 1).Party();
  CardBattleState b{};
  fnSortCardList(p, b, 11);
  EXPECT_EQ(p.cards[11][0].attribute, 11);
  EXPECT_EQ(p.cards[11][1].attribute, 3);
  EXPECT_EQ(p.cards[11][1].attack, 7);
}

TEST(CardLists, StoreCompactionKeepsFlagsWithRecords) {
  CardParty p = card_party_builder::Block().StoreMedicine(0, 1).StoreMedicine(3, 5).StoreMedicine(7, 20).Party();
  EXPECT_EQ(fnCompactInventory(p, kListMedicineStore), 3);
  EXPECT_STREQ(p.medicineStore[0].name, gMedicineTable[1].name);
  EXPECT_STREQ(p.medicineStore[1].name, gMedicineTable[5].name);
  EXPECT_STREQ(p.medicineStore[2].name, gMedicineTable[20].name);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(fnStoreUsed(p, Store::kMedicine, i), i < 3 ? 1 : 0) << i;
  EXPECT_EQ(p.medicineStore[3].hp, 0);
  EXPECT_EQ(p.medicineStore[7].name[0], '\0');
  EXPECT_EQ(fnCompactInventory(p, 8), 0);
  EXPECT_EQ(fnCompactInventory(p, 0), 0);
}

TEST(CardLists, MemberCompactionUsesTheActingMember) {
  CardParty p = card_party_builder::Block().MemberWeapon(1, 4, 10).MemberArmour(1, 9, 3).Set("nActing", 1).Party();
  EXPECT_EQ(fnCompactInventory(p, kListMemberWeapons), 1);
  EXPECT_STREQ(fnMemberWeapon(p, 1, 0).name, gWeaponTable[10].name);
  EXPECT_EQ(fnMemberWeaponUsed(p, 1, 0), 1);
  EXPECT_EQ(fnMemberWeaponUsed(p, 1, 4), 0);
  EXPECT_EQ(fnCompactInventory(p, kListMemberArmour), 1);
  EXPECT_EQ(fnArmourWorn(p, 1)->guardedAttribute, 3);
  p.nActing = 9;  // a damaged block: nothing moves
  EXPECT_EQ(fnCompactInventory(p, kListMemberWeapons), 0);
}

}  // namespace

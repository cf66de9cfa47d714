// The card party block: its byte layout, the starting party, the two slot schemes, the block
// builder's named fields.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "tools/card_party/card_party_builder.h"

namespace {

using card_party_builder::Block;
using card_party_builder::FieldOffset;

// Saved data is read by position, so these numbers are a contract: inserting, resizing or
// reordering a field shifts what follows it and fails here. The builder's named offsets and the
// compiled struct size are checked against the same total.
TEST(CardPartyBlock, FieldOffsetsAreTheSaveFormat) {
  EXPECT_EQ(sizeof(CardParty), 197392u);
  EXPECT_EQ(FieldOffset("memberWeapons[0].name"), 0);
  EXPECT_EQ(FieldOffset("memberArmour[0].name"), 16500);
  EXPECT_EQ(FieldOffset("weaponStore[0].name"), 28340);
  EXPECT_EQ(FieldOffset("armourStore[0].name"), 58340);
  EXPECT_EQ(FieldOffset("toolStore[0].name"), 87940);
  EXPECT_EQ(FieldOffset("medicineStore[0].name"), 119940);
  EXPECT_EQ(FieldOffset("spellStore[0].name"), 146340);
  EXPECT_EQ(FieldOffset("nCardMoney"), 180740);
  EXPECT_EQ(FieldOffset("bPresent[0]"), 180744);
  EXPECT_EQ(FieldOffset("bKnockedOut[0]"), 180760);
  EXPECT_EQ(FieldOffset("nBattleOrder[0]"), 180776);
  EXPECT_EQ(FieldOffset("nChosen"), 180792);
  EXPECT_EQ(FieldOffset("nActing"), 180796);
  EXPECT_EQ(FieldOffset("member[0].name"), 180800);
  // Member records are 104 bytes apart and level lies 84 bytes into one, so member 1's level is at
  // 180988.
  EXPECT_EQ(FieldOffset("member[1].level"), 180800 + 104 + 84);
  EXPECT_EQ(FieldOffset("growth[0].experience"), 181216);
  EXPECT_EQ(FieldOffset("cards[0][0].attribute"), 181248);
  // Twelve lists of 96 cards at 12 bytes take 13824 bytes; 181248 + 13824 = 195072, so the last
  // card's last field ends where the flags begin.
  EXPECT_EQ(FieldOffset("cards[11][95].defence"), 195072 - 4);
  EXPECT_EQ(FieldOffset("SlotUsed[0]"), 195072);
  // The 580 flags are 4 bytes each: 195072 + 4 * 579 = 197388, and the block ends right after the
  // last one.
  EXPECT_EQ(FieldOffset("SlotUsed[579]"), 197392 - 4);
  EXPECT_EQ(Block().Bytes().size(), 197392u);
}

TEST(CardPartyBlock, BytesRoundTripLittleEndian) {
  Block b;
  // The money value has four different bytes so that a swapped order shows: they are stored as 04
  // 03 02 01. The negative HP checks that the sign survives.
  b.Set("nCardMoney", 0x01020304).Set("member[3].HP", -2).SetText("member[0].name", "x");
  const std::vector<uint8_t>& bytes = b.Bytes();
  EXPECT_EQ(bytes[180740], 0x04);
  EXPECT_EQ(bytes[180743], 0x01);
  CardParty p = b.Party();
  EXPECT_EQ(p.nCardMoney, 0x01020304);
  EXPECT_EQ(p.member[3].HP, -2);
  EXPECT_STREQ(p.member[0].name, "x");
  // The in-memory record holds the same bytes (no padding anywhere).
  EXPECT_EQ(std::memcmp(&p, bytes.data(), bytes.size()), 0);
  // A block even one byte short must be refused.
  EXPECT_FALSE(fnCardPartyFromBytes(bytes.data(), bytes.size() - 1, &p));
}

TEST(CardPartyBlock, StartingParty) {
  fnInitCardParty();
  const CardParty& p = sCardParty;
  const char* names[4] = {"阿德", "琳", "石头", "小月"};
  const int attributes[4] = {3, 6, 5, 7};
  const int attack[4] = {18, 19, 19, 15}, defence[4] = {11, 10, 10, 9};
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    EXPECT_STREQ(p.member[m].name, names[m]);
    EXPECT_EQ(p.member[m].attribute, attributes[m]);
    EXPECT_EQ(p.member[m].level, 1);
    EXPECT_EQ(p.member[m].attack, attack[m]);
    EXPECT_EQ(p.member[m].defence, defence[m]);
    EXPECT_EQ(p.member[m].maxHP, 55);
    EXPECT_EQ(p.member[m].HP, 55);
    // An empty place is -1, because 0 is a valid member number.
    EXPECT_EQ(p.nBattleOrder[m], -1);
    EXPECT_EQ(p.bPresent[m], 0);
    EXPECT_EQ(p.bKnockedOut[m], 0);
  }
  EXPECT_EQ(p.nChosen, 0);
  EXPECT_EQ(p.nActing, 0);
  EXPECT_EQ(p.nCardMoney, 0);
  for (const auto& list : p.cards) {
    // A free card slot is marked by attribute -1, whereas a free item slot has its flag at 0.
    for (const CardRecord& c : list) EXPECT_EQ(c.attribute, -1);
  }
  for (int32_t f : p.SlotUsed) EXPECT_EQ(f, 0);
}

// Weapon records step by 11 per member but their flags by 10, so one index can't serve both:
// member 2, slot 3 is record 25 and flag 23.
TEST(CardPartyBlock, TwoSlotSchemes) {
  Block b;
  b.MemberWeapon(2, 3, 36).MemberArmour(1, 0, 28);
  CardParty p = b.Party();
  EXPECT_STREQ(p.memberWeapons[2 * 11 + 3].name, gWeaponTable[36].name);  // records m x 11 + j
  EXPECT_EQ(p.SlotUsed[2 * 10 + 3], 1);                                   // flags m x 10 + j
  EXPECT_EQ(&fnMemberWeapon(p, 2, 3), &p.memberWeapons[25]);
  EXPECT_EQ(&fnMemberWeaponUsed(p, 2, 3), &p.SlotUsed[23]);
  EXPECT_EQ(&fnMemberArmour(p, 1, 0), &p.memberArmour[10]);
  // Armour flags follow the 40 weapon flags: 40 + 1 * 10 + 0 = 50.
  EXPECT_EQ(&fnMemberArmourUsed(p, 1, 0), &p.SlotUsed[50]);
  EXPECT_EQ(fnArmourWorn(p, 1), &p.memberArmour[10]);
  EXPECT_EQ(fnWeaponInHand(p, 2), nullptr);  // slot 3, not slot 0
  // A member number outside the four yields null.
  EXPECT_EQ(fnWeaponInHand(p, 7), nullptr);
  // Spell flags start at 480, 100 after the medicine's, and run to the last flag, 579.
  EXPECT_EQ(&fnStoreUsed(p, Store::kSpell, 4), &p.SlotUsed[484]);
  EXPECT_EQ(&fnStoreUsed(p, Store::kMedicine, 0), &p.SlotUsed[380]);
}

TEST(CardPartyBlock, BuilderJoinsMembersInOrder) {
  Block b;
  // Joining out of numeric order shows that places fill by call order, while presence is indexed
  // by member.
  b.Join(2).Join(0);
  EXPECT_EQ(b.Get("bPresent[2]"), 1);
  EXPECT_EQ(b.Get("nBattleOrder[0]"), 2);
  EXPECT_EQ(b.Get("nBattleOrder[1]"), 0);
  EXPECT_EQ(b.Get("nBattleOrder[2]"), -1);
}

}  // namespace

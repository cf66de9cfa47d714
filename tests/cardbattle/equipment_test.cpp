// The equipment screen's drag and drop (entered from a test: no command leads to it), with the
// stores kept compact after every move.
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/card_tables.h"
#include "engine/shell/app_shell.h"
#include "tests/cardbattle/battle_world.h"
#include "tools/card_party/card_party_builder.h"

namespace battle_test {
namespace {

class Equipment : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    Assets();
    SetUpBattle();
    sCardParty =
        card_party_builder::Block(sCardParty).MemberWeapon(0, 0, 0).MemberWeapon(0, 1, 1).StoreWeapon(0, 10).Party();
  }
  // Presses at `from`, releases at `to`, one sub-screen frame each, in mode `mode`.
  void Drag(int mode, int fx, int fy, int tx, int ty) {
    Mouse(fx, fy, kMouseLeft);
    fnEquipmentSubScreen(mode);
    Mouse(tx, ty, 0);
    fnEquipmentSubScreen(mode);
  }
  const char* Member(int j) {
    return fnMemberWeaponUsed(sCardParty, 0, j) ? fnMemberWeapon(sCardParty, 0, j).name : "";
  }
  const char* Store(int i) {
    return fnStoreUsed(sCardParty, ::Store::kWeapon, i) ? sCardParty.weaponStore[i].name : "";
  }
};

// Member weapons on the left (slot 0 boxed at y 40..77, slot j below at 80 + 23 (j - 1)); the
// weapon store on the right (row k at 80 + 23 k).
TEST_F(Equipment, MemberToMemberSwaps) {
  Drag(1, 300, 50, 300, 85);
  EXPECT_STREQ(Member(0), gWeaponTable[1].name);
  EXPECT_STREQ(Member(1), gWeaponTable[0].name);
  EXPECT_TRUE(Played("wav\\WAV006.wav", 3));
}

TEST_F(Equipment, StoreToMemberMovesTheOthersDown) {
  Drag(1, 500, 85, 300, 50);
  EXPECT_STREQ(Member(0), gWeaponTable[10].name);
  EXPECT_STREQ(Member(1), gWeaponTable[0].name);
  EXPECT_STREQ(Member(2), gWeaponTable[1].name);
  EXPECT_STREQ(Store(0), "");
}

TEST_F(Equipment, StoreToAFullMemberSwaps) {
  for (int j = 2; j < 10; ++j) sCardParty = card_party_builder::Block(sCardParty).MemberWeapon(0, j, 20 + j).Party();
  Drag(1, 500, 85, 300, 85);  // onto slot 1
  EXPECT_STREQ(Member(1), gWeaponTable[10].name);
  EXPECT_STREQ(Store(0), gWeaponTable[1].name);
}

TEST_F(Equipment, MemberToStoreAndTheStoreStaysCompact) {
  sCardParty = card_party_builder::Block(sCardParty).StoreWeapon(1, 11).Party();
  Drag(1, 500, 85, 300, 50);  // store 0 to the member: the store is compacted after the move
  EXPECT_STREQ(Store(0), gWeaponTable[11].name);
  EXPECT_STREQ(Store(1), "");
  Drag(1, 300, 85, 500, 200);  // member slot 1 onto a store row: the first empty store slot
  EXPECT_STREQ(Store(1), gWeaponTable[0].name);
  EXPECT_STREQ(Member(1), gWeaponTable[1].name);  // the member's list closed up
  EXPECT_TRUE(Played("wav\\WAV006.wav", 3));
}

TEST_F(Equipment, AFullStoreTakesNothingAndElsewhereDropsBack) {
  for (int i = 1; i < 100; ++i) fnStoreUsed(sCardParty, ::Store::kWeapon, i) = 1;
  Drag(1, 300, 50, 500, 85);  // onto a store row of a full store
  EXPECT_STREQ(Member(0), gWeaponTable[0].name);
  Sounds().clear();
  Drag(1, 300, 50, 700, 500);  // released over nothing
  EXPECT_STREQ(Member(0), gWeaponTable[0].name);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(Equipment, ArmourMovesPlayTheirSound) {
  sCardParty = card_party_builder::Block(sCardParty).StoreArmour(0, 3).Party();
  Drag(2, 300, 85, 500, 50);  // armour store (left) onto the worn armour (right)
  EXPECT_STREQ(fnArmourWorn(sCardParty, 0)->name, gArmourTable[3].name);
  EXPECT_TRUE(Played("wav\\WAV007.wav", 3));
}

TEST_F(Equipment, TheChooserIgnoresClicksWhileAnEntryIsHeld) {
  sCardParty.nActing = 0;
  Mouse(300, 50, kMouseLeft);
  fnEquipmentSubScreen(1);      // holds member 0's weapon
  Mouse(170, 120, kMouseLeft);  // over the second chooser entry (member 1)
  EXPECT_EQ(fnChooseMember(), -1);
  EXPECT_EQ(sCardParty.nActing, 0);
  Mouse(170, 120, 0);
  fnEquipmentSubScreen(1);  // released: dropped back
  Mouse(170, 120, kMouseLeft);
  EXPECT_EQ(fnChooseMember(), 1);
  EXPECT_EQ(sCardParty.nActing, 1);
}

}  // namespace
}  // namespace battle_test

// The card party block, its starting party, slot accessors and byte order.
#include "cardbattle/card_party.h"

#include <cstring>

#include "bytes/byte_cursor.h"
#include "cardbattle/card_tables.h"

CardParty sCardParty;

namespace {

struct StartingMember {
  const char* name;
  int32_t attribute;
};
// Row m is member m, the same number that picks the member's block in gLevelTable, so the order
// matters.
constexpr StartingMember kStartingMembers[kMembers] = {
    {"阿德", 3},
    {"琳", 6},
    {"石头", 5},
    {"小月", 7},
};

// A bad member or slot becomes 0, each on its own, so the result stays inside the table: (2, 3)
// gives 23, (2, 12) gives 20 and (-1, 4) gives 4. Callers that must tell a bad member from member
// 0 have to check first.
int32_t SlotIndex(int32_t m, int32_t j) {
  if (m < 0 || m >= kMembers) m = 0;
  if (j < 0 || j >= kMemberSlots) j = 0;
  return m * kMemberSlots + j;
}

// Indexed by the value of Store, so it must keep that enum's order, with tools before medicines.
// InventoryList numbers those two the other way round.
constexpr int32_t kStoreFlagBase[5] = {kFlagsWeaponStore, kFlagsArmourStore, kFlagsToolStore, kFlagsMedicineStore,
                                       kFlagsSpellStore};

int32_t StoreIndex(int32_t i) { return i >= 0 && i < kStoreSlots ? i : 0; }

}  // namespace

void fnInitCardPartyBlock(CardParty* party) {
  std::memset(party, 0, sizeof *party);
  for (auto& list : party->cards) {
    // After the clearing, attribute 0 would read as a used card, so each slot is set to -1.
    for (CardRecord& c : list) c = CardRecord{-1, 0, 0};
  }
  for (int32_t m = 0; m < kMembers; ++m) {
    // -1 stands for no member, as 0 would name member 0.
    party->nBattleOrder[m] = -1;
    BattleMember& b = party->member[m];
    // Copies at most one byte less than the field holds; the zeroed last byte ends the text.
    std::strncpy(b.name, kStartingMembers[m].name, sizeof b.name - 1);
    b.attribute = kStartingMembers[m].attribute;
    b.level = 1;
    // The block is indexed by the level itself, so level 1 is row 1.
    const LevelRecord& row = gLevelTable[m][1];
    b.attack = row.attack;
    b.defence = row.defence;
    b.maxHP = row.maxHP;
    b.HP = row.maxHP;
  }
}

void fnInitCardParty() { fnInitCardPartyBlock(&sCardParty); }

int32_t fnFirstFitMember(const CardParty& p) {
  for (const int32_t entry : p.nBattleOrder) {
    const int32_t m = fnCheckedMember(entry);
    // The order of nBattleOrder decides, not the member number: with 2, -1, 0, 3 and member 2 at 0
    // HP, member 0 is returned if present and fit.
    if (m >= 0 && p.bPresent[m] && p.member[m].HP > 0) return m;
  }
  return -1;
}

void fnStandUpFallen(CardParty& p) {
  bool allFell = true;
  // This has to be settled for the whole party before the next loop raises any HP, or the first
  // member raised would hide that all had fallen.
  for (int32_t m = 0; m < kMembers; ++m) allFell = allFell && !(p.bPresent[m] && p.member[m].HP > 0);
  for (int32_t m = 0; m < kMembers; ++m) {
    if (!p.bPresent[m]) continue;
    p.bKnockedOut[m] = 0;
    if (allFell && p.member[m].HP < p.member[m].maxHP) p.member[m].HP = p.member[m].maxHP;
    // Comes after the full rest, so a member whose maxHP is below 1 still ends with 1 HP.
    if (p.member[m].HP < 1) p.member[m].HP = 1;
  }
}

WeaponRecord& fnMemberWeapon(CardParty& p, int32_t m, int32_t j) {
  const int32_t s = SlotIndex(m, j);
  // SlotIndex counts 10 slots to a member, but weapon records lie 11 apart: member 1, slot 2 has
  // flag 12 and record 13.
  return p.memberWeapons[(s / kMemberSlots) * 11 + s % kMemberSlots];
}

int32_t& fnMemberWeaponUsed(CardParty& p, int32_t m, int32_t j) {
  return p.SlotUsed[kFlagsMemberWeapons + SlotIndex(m, j)];
}

ArmourRecord& fnMemberArmour(CardParty& p, int32_t m, int32_t j) { return p.memberArmour[SlotIndex(m, j)]; }

int32_t& fnMemberArmourUsed(CardParty& p, int32_t m, int32_t j) {
  return p.SlotUsed[kFlagsMemberArmour + SlotIndex(m, j)];
}

WeaponRecord* fnWeaponInHand(CardParty& p, int32_t m) {
  // The member is checked before the flag is read, since the accessor would answer for member 0.
  if (fnCheckedMember(m) < 0 || !fnMemberWeaponUsed(p, m, 0)) return nullptr;
  return &fnMemberWeapon(p, m, 0);
}

ArmourRecord* fnArmourWorn(CardParty& p, int32_t m) {
  if (fnCheckedMember(m) < 0 || !fnMemberArmourUsed(p, m, 0)) return nullptr;
  return &fnMemberArmour(p, m, 0);
}

int32_t& fnStoreUsed(CardParty& p, Store s, int32_t i) {
  return p.SlotUsed[kStoreFlagBase[static_cast<int32_t>(s)] + StoreIndex(i)];
}

void* fnStoreRecord(CardParty& p, Store s, int32_t i) {
  i = StoreIndex(i);
  switch (s) {
    case Store::kWeapon: return &p.weaponStore[i];
    case Store::kArmour: return &p.armourStore[i];
    case Store::kTool: return &p.toolStore[i];
    case Store::kMedicine: return &p.medicineStore[i];
    case Store::kSpell: return &p.spellStore[i];
  }
  return &p.weaponStore[i];
}

size_t fnStoreRecordSize(Store s) {
  switch (s) {
    case Store::kWeapon: return sizeof(WeaponRecord);
    case Store::kArmour: return sizeof(ArmourRecord);
    case Store::kTool: return sizeof(ToolRecord);
    case Store::kMedicine: return sizeof(MedicineRecord);
    case Store::kSpell: return sizeof(SpellRecord);
  }
  // Copying or clearing by this size then touches nothing.
  return 0;
}

std::vector<uint8_t> fnCardPartyToBytes(const CardParty& p) {
  std::vector<uint8_t> out;
  out.reserve(kCardPartyBytes);
  ByteWriter w(&out);
  // Writing and reading go through the same visitor, so their field order cannot drift apart. Here
  // p is const and the numbers arrive as const references.
  fnVisitCardParty(
      p, [&](const CardPartyField&, const int32_t& v) { w.I32(v); },
      [&](const CardPartyField&, const char* s, size_t n) { w.Bytes(s, n); });
  return out;
}

bool fnCardPartyFromBytes(const uint8_t* bytes, size_t size, CardParty* p) {
  // Tested before anything is written, which is what leaves the party untouched on a wrong size.
  if (size != kCardPartyBytes) return false;
  ByteReader r(bytes, size);
  fnVisitCardParty(
      *p, [&](const CardPartyField&, int32_t& v) { v = r.I32(); },
      [&](const CardPartyField&, char* s, size_t n) { r.Copy(s, n); });
  // Checks that the visitor used up all the bytes. A field added without changing kCardPartyBytes
  // shows up here, after the party has been filled.
  return r.AtEnd();
}

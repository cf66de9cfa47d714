// The card party block `sCardParty`: the starting party of a new game, the accessors that hide
// its two slot schemes (member weapon records m x 11 + j, but flags m x 10 + j), and the block's
// bytes field by field (the SRB save stores them whole, little-endian).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cardbattle/card_records.h"

extern CardParty sCardParty;

// The starting party: stores empty, every card slot attribute -1, stepping-in order -1, nChosen =
// nActing = 0, money 0; the members 阿德, 琳, 石头, 小月 with attributes 3, 6, 5, 7 at level 1 (attack,
// defence and maxHP of row 1 of their level block), HP = maxHP. bPresent stays 0 (the script's
// member instruction sets it).
void fnInitCardParty();
void fnInitCardPartyBlock(CardParty* party);

// Equipment slots of member m (0..3), slot j (0..9).
WeaponRecord& fnMemberWeapon(CardParty& p, int32_t m, int32_t j);
int32_t& fnMemberWeaponUsed(CardParty& p, int32_t m, int32_t j);
ArmourRecord& fnMemberArmour(CardParty& p, int32_t m, int32_t j);
int32_t& fnMemberArmourUsed(CardParty& p, int32_t m, int32_t j);
// The weapon in hand and the armour worn (slot 0 when its flag is set), else null; null also for a
// member outside 0..3.
WeaponRecord* fnWeaponInHand(CardParty& p, int32_t m);
ArmourRecord* fnArmourWorn(CardParty& p, int32_t m);

// The member who fights first: the first entry of nBattleOrder (skipping any that is no member)
// whose member is present with HP above 0; -1 when there is none.
int32_t fnFirstFitMember(const CardParty& p);
// At the end of a battle: every present member at 0 HP, or knocked out, is up again (knocked-out
// flag 0) with at least 1 HP. When the whole party fell (no present member had HP left: a lost
// battle), it gets up rested instead: every present member with its full HP (maxHP), so the
// battle can be fought again.
void fnStandUpFallen(CardParty& p);

// The five stores and their flags.
enum class Store : int32_t { kWeapon, kArmour, kTool, kMedicine, kSpell };
int32_t& fnStoreUsed(CardParty& p, Store s, int32_t i);
// The whole record of store slot i (size fnStoreRecordSize).
void* fnStoreRecord(CardParty& p, Store s, int32_t i);
size_t fnStoreRecordSize(Store s);

// A member number 0..3, or -1 for anything else (the check every index from the block goes through).
constexpr int32_t fnCheckedMember(int32_t m) { return m >= 0 && m < kMembers ? m : -1; }
// The level clamped to 1..99 (a restored block may hold any number).
constexpr int32_t fnClampLevel(int32_t level) { return level < 1 ? 1 : (level > 99 ? 99 : level); }
// HP x 100 / maxHP; 0 when maxHP is 0 or less.
constexpr int32_t fnHpPercent(int32_t hp, int32_t maxHp) { return maxHp > 0 ? hp * 100 / maxHp : 0; }

// The name of one field of the block, for the visitor below: group[i].field or group[i][j].field
// (i, j -1 when absent, field null when the group itself is the field).
struct CardPartyField {
  const char* group;
  int32_t i;
  int32_t j;
  const char* field;
};
// Calls number(name, int32_t&) for every number and text(name, char*, size) for every text of
// the block, in the block's byte order.
template <typename Party, typename NumberFn, typename TextFn>
void fnVisitCardParty(Party& p, NumberFn number, TextFn text);

constexpr size_t kCardPartyBytes = 197392;
// The block's bytes, little-endian, field by field.
std::vector<uint8_t> fnCardPartyToBytes(const CardParty& p);
// Reads a block from exactly kCardPartyBytes bytes; false (the party untouched) for any other size.
bool fnCardPartyFromBytes(const uint8_t* bytes, size_t size, CardParty* p);

#include "cardbattle/card_party_visit.h"

// The card party's list routines: Chinese numerals, compacting and sorting the card lists, and
// compacting the stores and the acting member's equipment (used slots first, so the first empty
// slot ends the used part).
#pragma once

#include <cstdint>

#include "cardbattle/battle_state.h"
#include "cardbattle/card_records.h"

// The shared number text fnFormatChineseNumber writes (copy it before formatting another number).
extern char gChineseNumber[64];
// Writes value (clamped to 0..99999) in Chinese numerals into gChineseNumber: 10 一十,
// 105 一百零五, 10050 一万零五十; 0 and negative values 零.
void fnFormatChineseNumber(int32_t value);

// A card slot is used when its attribute is 0..11 (anything else, -1 included, is empty).
constexpr bool fnCardSlotUsed(const CardRecord& c) { return c.attribute >= 0 && c.attribute < 12; }

// Moves the used cards of list `attribute` to its front (an emptied slot becomes -1, 0, 0);
// returns the number of used slots. 0 for a list number outside 0..11.
int32_t fnCompactCardList(CardParty& p, int32_t attribute);
int32_t fnCompactCardList(int32_t attribute);
// Compacts the list (moving only cards of its own attribute), then exchanges the attack and
// defence values of every pair i < j (j of the list's attribute) that fits the mode
// m = sortDefenceDesc + 2 x sortAttackDesc of the battle state.
void fnSortCardList(CardParty& p, const CardBattleState& b, int32_t attribute);
void fnSortCardList(int32_t attribute);

// The compaction lists.
enum InventoryList : int32_t {
  kListWeaponStore = 1,
  kListArmourStore = 2,
  kListMedicineStore = 3,
  kListToolStore = 4,
  kListSpellStore = 5,
  kListMemberWeapons = 6,  // of nActing
  kListMemberArmour = 7,   // of nActing
};
// Every empty slot takes the next used slot after it (flag and record move; the old slot's flag
// clears and its record is zeroed); returns the number of used slots, 0 for any other list.
int32_t fnCompactInventory(CardParty& p, int32_t list);
int32_t fnCompactInventory(int32_t list);
// The same for member m's weapon (6) or armour (7) slots.
int32_t fnCompactMemberSlots(CardParty& p, int32_t list, int32_t m);

// What the card party gains: the gained-items panel (filled by victories and by the script's gain
// instruction, drawn by the victory panel and the map's waiting loops), the gain routines, the loot
// a strong blow knocks out, the victory's spoils, the members' growth and the defeat's marks.
//
// The map's waiting loops show the panel with fnDrawGainedItems (cardbattle/card_battle.h)
// while gGainedItems.bReady is set, and empty it with fnClearGainedItems.
#pragma once

#include <cstdint>
#include <functional>

#include "cardbattle/battle_state.h"
#include "cardbattle/card_records.h"

constexpr int32_t kGainedLines = 9;
constexpr int32_t kGainedLineBytes = 64;

struct GainedItems {
  int32_t bReady;  // 1: the panel is shown
  int32_t nLines;
  char lines[kGainedLines][kGainedLineBytes];  // GB2312 with colour codes
};
extern GainedItems gGainedItems;

// Gain categories.
enum GainCategory : int32_t {
  kGainCards = 0,
  kGainWeapon = 1,
  kGainArmour = 2,
  kGainMedicine = 3,
  kGainTool = 4,
  kGainSpell = 5,
  kGainExperience = 6,
  kGainMoney = 7,
};

// Adds the category's line (count as its number), then gives: cards of attribute id, count copies
// of a table row into the first empty store slots, money into nCardMoney (kept within 0..99999);
// experience only adds its line. An id outside the table (negative too) is row 0; full lists drop
// the rest; any other category only sets the ready flag. Always ends with the ready flag set.
void fnGainItem(CardParty& p, int32_t category, int32_t id, int32_t count);
void fnGainItem(int32_t category, int32_t id, int32_t count);
// count cards of `attribute` into the first empty slots of its list, attack drawn from the closed
// range between a and b, defence between c and d; adds the cards line with the number given.
void fnGainCard(CardParty& p, int32_t attribute, int32_t count, int32_t a, int32_t b, int32_t c, int32_t d);
void fnClearGainedItems();
// Appends a line (at most 9; cut at 63 bytes on a character boundary).
void fnAddGainedLine(const char* text);

// The loot of a strong blow (category 0..5): a log line with the count in Chinese numerals, then
// the goods (cards with values from the enemy's drop ranges).
void fnDropLoot(CardBattleState& b, CardParty& p, int32_t category, int32_t id, int32_t count);

// The victory's search (steps 1 to 4): log line, cards split over the enemy's card attributes,
// perhaps an item of pairs 2..4, the experience and money lines (the money given once).
void fnVictorySpoils(CardBattleState& b, CardParty& p);
// T(L): the experience total member m needs at level L to reach L + 1.
int32_t fnLevelThreshold(int32_t m, int32_t level);
// Gives every present, conscious member its experience and raises its levels while the total
// reaches the threshold (at most level 99); levelUp(m, L) runs before member m leaves level L.
void fnGrowMembers(CardBattleState& b, CardParty& p, const std::function<void(int32_t, int32_t)>& levelUp);
// The defeat's marks for the script: nBattleLost = 1, nLossMark2 = 1, nLossMark1 = 0.
void fnMarkDefeat();

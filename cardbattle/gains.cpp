// Gains, loot, victory spoils, growth and the defeat's marks.
#include "cardbattle/gains.h"

#include <cstdlib>
#include <cstring>

#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "game/game_state.h"

// Puts goods into the card party and reports them, either as lines of the gained-items panel or in
// the battle log. Two helpers do the filling, one copying table rows into stores and one drawing
// cards into a list; both stop at the count or when no empty slot is left. The victory's search
// builds on the public gain routines and so fills the panel, while loot from a strong blow goes to
// the log alone. Experience is split: the search only lists it, and the growth routine adds it to
// the members, so a victory needs both.
GainedItems gGainedItems;

namespace {

// The row's name and a copy of it into the first empty slots of its store: the number given.
int32_t GiveRows(CardParty& p, int32_t category, int32_t id, int32_t count) {
  Store s = Store::kWeapon;
  const void* row = nullptr;
  switch (category) {
    case kGainWeapon: s = Store::kWeapon, row = &gWeaponTable[fnRowOrZero(id, kWeaponRows)]; break;
    case kGainArmour: s = Store::kArmour, row = &gArmourTable[fnRowOrZero(id, kArmourRows)]; break;
    case kGainMedicine: s = Store::kMedicine, row = &gMedicineTable[fnRowOrZero(id, kMedicineRows)]; break;
    case kGainTool: s = Store::kTool, row = &gToolTable[fnRowOrZero(id, kToolRows)]; break;
    case kGainSpell: s = Store::kSpell, row = &gSpellTable[fnRowOrZero(id, kSpellRows)]; break;
    default: return 0;
  }
  int32_t given = 0;
  for (int32_t i = 0; i < kStoreSlots && given < count; ++i) {
    if (fnStoreUsed(p, s, i)) continue;
    // The whole record is copied, so the party's piece has its own durability and the table row
    // stays untouched. Row and store must be of the same record type, which the switch above pairs
    // up.
    std::memcpy(fnStoreRecord(p, s, i), row, fnStoreRecordSize(s));
    fnStoreUsed(p, s, i) = 1;
    ++given;
  }
  return given;
}

// Uses the same fallback to row 0 as the giving code, so the name shown matches the goods given
// even for a bad id.
const char* RowName(int32_t category, int32_t id) {
  switch (category) {
    case kGainCards: return fnAttributeName(fnRowOrZero(id, kAttributeRows));
    case kGainWeapon: return gWeaponTable[fnRowOrZero(id, kWeaponRows)].name;
    case kGainArmour: return gArmourTable[fnRowOrZero(id, kArmourRows)].name;
    case kGainMedicine: return gMedicineTable[fnRowOrZero(id, kMedicineRows)].name;
    case kGainTool: return gToolTable[fnRowOrZero(id, kToolRows)].name;
    case kGainSpell: return gSpellTable[fnRowOrZero(id, kSpellRows)].name;
    default: return "";
  }
}

// One of the fixed formats: a name and a number, or a number alone.
const char* const kLineFormats[8] = {
    "◎卡片◎%16s X%2d", "◎武器◎%16s X%2d", "◎防具◎%16s X%2d", "◎药品◎%16s X%2d",
    "◎道具◎%16s X%2d", "◎咒文◎%16s X%2d", "◎经验◎%20d",      "◎金钱◎%20d",
};

// The category indexes kLineFormats and must be 0..7, which the callers ensure. Experience and
// money formats take a single number, hence the separate call without a name.
void AddLine(int32_t category, int32_t id, int32_t number) {
  char line[kGainedLineBytes];
  if (category == kGainExperience || category == kGainMoney) {
    fnFormatBounded(line, sizeof line, kLineFormats[category], number);
  } else {
    fnFormatBounded(line, sizeof line, kLineFormats[category], RowName(category, id), number);
  }
  fnAddGainedLine(line);
}

// Card values: a value drawn in [min, max), or max when min >= max.
int32_t DrawHalfOpen(int32_t min, int32_t max) { return min < max ? fnBattleDraw() % (max - min) + min : max; }

// count cards into the first empty slots of list k with values from `value`; the number given.
template <typename Value>
int32_t GiveCards(CardParty& p, int32_t k, int32_t count, Value value) {
  int32_t given = 0;
  CardRecord* list = p.cards[k];
  for (int32_t i = 0; i < kCardSlots && given < count; ++i) {
    if (fnCardSlotUsed(list[i])) continue;
    // Two statements fix the order, attack first. The callers' lambdas flip between attack and
    // defence ranges on each call and depend on exactly two calls per card.
    const int32_t attack = value();
    const int32_t defence = value();
    list[i] = CardRecord{k, attack, defence};
    ++given;
  }
  return given;
}

}  // namespace

void fnAddGainedLine(const char* text) {
  // A full panel drops the line without a sign; the goods themselves are still given.
  if (gGainedItems.nLines < 0 || gGainedItems.nLines >= kGainedLines) return;
  fnCopyBounded(gGainedItems.lines[gGainedItems.nLines], kGainedLineBytes, text);
  ++gGainedItems.nLines;
}

void fnClearGainedItems() { std::memset(&gGainedItems, 0, sizeof gGainedItems); }

void fnGainItem(CardParty& p, int32_t category, int32_t id, int32_t count) {
  // The line is written before anything is given and shows the requested count, even if full slots
  // take fewer.
  if (category >= kGainCards && category <= kGainMoney) AddLine(category, id, count);
  if (category == kGainCards) {
    const int32_t level = fnClampLevel(p.member[fnCheckedMember(p.nChosen) < 0 ? 0 : p.nChosen].level);
    // At level 45 low is 2, so a value is a draw modulo 5 plus 3, that is 3..7. Up to level 99 low
    // is at most 4, which keeps the divisor at 3 or more.
    const int32_t low = level / 20;
    // Values from 1 + L / 20 to 7.
    GiveCards(p, fnRowOrZero(id, kCardLists), count, [&] { return fnBattleDraw() % (7 - low) + 1 + low; });
  } else if (category >= kGainWeapon && category <= kGainSpell) {
    GiveRows(p, category, id, count);
  } else if (category == kGainMoney) {
    // The sum is made in 64 bits so that a large count cannot overflow before the limits apply:
    // 99990 + 50 ends at 99999. A negative count takes money away, down to 0.
    int64_t money = static_cast<int64_t>(p.nCardMoney) + count;
    if (money > kMaxCardMoney) money = kMaxCardMoney;
    if (money < 0) money = 0;
    p.nCardMoney = static_cast<int32_t>(money);
  }
  gGainedItems.bReady = 1;
}

void fnGainItem(int32_t category, int32_t id, int32_t count) { fnGainItem(sCardParty, category, id, count); }

void fnGainCard(CardParty& p, int32_t attribute, int32_t count, int32_t a, int32_t b, int32_t c, int32_t d) {
  const int32_t k = fnRowOrZero(attribute, kCardLists);
  bool attack = true;
  const int32_t given = GiveCards(p, k, count, [&] {
    // The bounds may come in either order: 5 and 2 give a draw modulo 4 plus 2, so 2..5 with both
    // ends possible. The added 1 also avoids a modulo by zero when they are equal.
    const int32_t v = attack ? fnBattleDraw() % (std::abs(a - b) + 1) + (a < b ? a : b)
                             : fnBattleDraw() % (std::abs(c - d) + 1) + (c < d ? c : d);
    attack = !attack;
    return v;
  });
  AddLine(kGainCards, k, given);
}

void fnDropLoot(CardBattleState& b, CardParty& p, int32_t category, int32_t id, int32_t count) {
  static const char* const kLoot[6] = {"%s掉下%s张%s牌。",     "%s掉下了%s件武器%s。", "%s掉下了%s件防具%s。",
                                       "%s掉下了%s件药品%s。", "%s掉下了%s件道具%s。", "%s掉下了%s条咒文%s。"};
  // Guards the index into kLoot, which has no entry for experience or money.
  if (category < 0 || category > 5) return;
  fnFormatChineseNumber(count);
  char line[kLogLineBytes];
  fnFormatBounded(line, sizeof line, kLoot[category], b.enemy.name, gChineseNumber, RowName(category, id));
  fnBattleLogAddTo(&b, line);
  if (category == kGainCards) {
    const int32_t k = fnRowOrZero(id, kCardLists);
    fnCompactCardList(p, k);
    fnSortCardList(p, b, k);
    bool attack = true;
    GiveCards(p, k, count, [&] {
      const EnemyRecord& e = b.enemy;
      const int32_t v =
          attack ? DrawHalfOpen(e.dropAttackMin, e.dropAttackMax) : DrawHalfOpen(e.dropDefenceMin, e.dropDefenceMax);
      attack = !attack;
      return v;
    });
    return;
  }
  GiveRows(p, category, id, count);
}

void fnVictorySpoils(CardBattleState& b, CardParty& p) {
  const int32_t m = fnCheckedMember(p.nChosen) < 0 ? 0 : p.nChosen;
  char line[kLogLineBytes];
  fnFormatBounded(line, sizeof line, "%s把%s按倒在地上，开始搜身！", p.member[m].name, b.enemy.name);
  fnBattleLogAddTo(&b, line);
  const EnemyRecord& e = b.enemy;
  const int32_t factor = b.doubleCards + 1;
  int32_t n = e.dropCards;
  // Each of the first four attributes takes a random share, 0 to all, of the cards still left.
  // With 6 cards, draws of 2, 0 and 3 leave 1 for the fourth draw. The doubling factor is applied
  // only to the amount given, so it does not disturb the split.
  for (int32_t k = 0; k < 4 && n > 0; ++k) {
    const int32_t c = fnBattleDraw() % (n + 1);
    if (c > 0) {
      fnGainCard(p, e.cardAttribute[k], factor * c, e.dropAttackMax, e.dropAttackMin, e.dropDefenceMax,
                 e.dropDefenceMin);
      n -= c;
    }
  }
  // Whatever the four draws left over goes to the fifth attribute, so the shares always add up to
  // dropCards.
  if (n > 0) {
    fnGainCard(p, e.cardAttribute[4], factor * n, e.dropAttackMax, e.dropAttackMin, e.dropDefenceMax, e.dropDefenceMin);
  }
  // Passes for 51..99, slightly under half of the remainders.
  if (fnBattleDraw() % 100 > 50) {
    const ItemPair& pair = e.itemPair[2 + fnBattleDraw() % 3];
    fnGainItem(p, pair.category, pair.id, b.doubleItems + 1);
  }
  fnGainItem(p, kGainExperience, 0, (b.doubleExperience + 1) * e.experience);
  fnGainItem(p, kGainMoney, 0, (b.doubleMoney + 1) * e.money);
}

int32_t fnLevelThreshold(int32_t m, int32_t level) {
  level = fnClampLevel(level);
  if (m < 0 || m > 3) m = 0;
  // Level 1 needs row 1 alone, 35; level 2 needs rows 1 and 2 together, 35 + 45 = 80.
  if (level <= 1) return gLevelTable[m][level].experience;
  return gLevelTable[m][level - 1].experience + gLevelTable[m][level].experience;
}

void fnGrowMembers(CardBattleState& b, CardParty& p, const std::function<void(int32_t, int32_t)>& levelUp) {
  for (int32_t m = 0; m < kMembers; ++m) {
    if (!p.bPresent[m] || p.bKnockedOut[m]) continue;
    BattleMember& member = p.member[m];
    MemberGrowth& growth = p.growth[m];
    growth.experience += (b.doubleExperience + 1) * b.enemy.experience;
    member.level = fnClampLevel(member.level);
    // One victory can raise several levels. Thresholds may even dip: level 15 needs 1450 but level
    // 16 only 1440, so a total of 1450 carries a member from 15 straight to 17. The level test
    // keeps row level + 1 within the table.
    while (growth.experience >= fnLevelThreshold(m, member.level) && member.level + 1 < 100) {
      const int32_t level = member.level;
      // Called before any field changes, so the callback still finds the old values in the member.
      levelUp(m, level);
      const LevelRecord& row = gLevelTable[m][level + 1];
      member.level = level + 1;
      member.attack = row.attack;
      member.defence = row.defence;
      // Has to run before maxHP is overwritten, as it adds only the difference: 40 of 55 becomes
      // 45 of 60, and wounds are kept.
      member.HP += row.maxHP - member.maxHP;
      if (member.HP > 999) member.HP = 999;
      member.maxHP = row.maxHP > 999 ? 999 : row.maxHP;
    }
  }
}

void fnMarkDefeat() {
  sGameConfig.nBattleLost = 1;
  sGameConfig.nLossMark2 = 1;
  sGameConfig.nLossMark1 = 0;
}

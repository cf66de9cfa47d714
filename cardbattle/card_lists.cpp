// Chinese numerals, card list compaction and sorting, store compaction.
#include "cardbattle/card_lists.h"

#include <cstring>
#include <utility>

#include "cardbattle/card_party.h"

// The longest text, for 99999, has nine characters: five digits and four units. Even at 3 bytes
// each, that and the end mark fit well within 64.
char gChineseNumber[64];

namespace {

const char* const kDigits[10] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
const char* const kUnits[5] = {"", "十", "百", "千", "万"};  // by power of ten
constexpr int32_t kPowers[5] = {1, 10, 100, 1000, 10000};

// Tells whether the later card j should change places with i. Both values must agree, so in mode
// 0, which brings higher values forward, attack 5 and defence 3 give way to 7 and 4 but not to 7
// and 2. Such mixed pairs stay put, so the result need not be fully ordered by either value.
bool ModeWantsExchange(int32_t mode, const CardRecord& i, const CardRecord& j) {
  switch (mode) {
    case 0: return j.attack >= i.attack && j.defence >= i.defence;
    case 1: return j.attack >= i.attack && j.defence <= i.defence;
    case 2: return j.attack <= i.attack && j.defence >= i.defence;
    case 3: return j.attack <= i.attack && j.defence <= i.defence;
    default: return false;
  }
}

// One compaction over `count` slots: used(k) tells a used slot, move(from, to) moves one and
// empties its old place.
template <typename Used, typename Move>
int32_t Compact(int32_t count, Used used, Move move) {
  // Works in place and keeps the used slots in their order. With slots empty, used, empty, used,
  // slot 0 takes 1, slot 1 takes 3, and slot 2 finds nothing more, so n is 2.
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!used(i)) {
      int32_t j = i + 1;
      while (j < count && !used(j)) ++j;
      // Nothing used is left after i, so slots 0..n - 1 are the whole used part.
      if (j == count) break;
      move(j, i);
    }
    ++n;
  }
  return n;
}

int32_t CompactStore(CardParty& p, Store s) {
  const size_t size = fnStoreRecordSize(s);
  return Compact(
      kStoreSlots, [&](int32_t k) { return fnStoreUsed(p, s, k) != 0; },
      [&](int32_t from, int32_t to) {
        // The five stores hold different record types, so records move as raw bytes of the store's
        // own size. The flags lie apart from the records and must move as well, or the record
        // would sit in a slot marked empty.
        std::memcpy(fnStoreRecord(p, s, to), fnStoreRecord(p, s, from), size);
        std::memset(fnStoreRecord(p, s, from), 0, size);
        fnStoreUsed(p, s, to) = fnStoreUsed(p, s, from);
        fnStoreUsed(p, s, from) = 0;
      });
}

}  // namespace

void fnFormatChineseNumber(int32_t value) {
  if (value < 0) value = 0;
  if (value > 99999) value = 99999;
  gChineseNumber[0] = '\0';
  // Zero is written here because the search for the top digit below would run past digits[0] if
  // all five were 0.
  if (value == 0) {
    std::strcat(gChineseNumber, kDigits[0]);
    return;
  }
  int32_t digits[5];
  // Lowest digit first, so the index is also the power of ten: 10050 gives 0, 5, 0, 0, 1.
  for (int32_t k = 0, v = value; k < 5; ++k, v /= 10) digits[k] = v % 10;
  int32_t top = 4;
  while (digits[top] == 0) --top;
  for (int32_t k = top; k >= 0; --k) {
    if (digits[k] != 0) {
      std::strcat(gChineseNumber, kDigits[digits[k]]);
      std::strcat(gChineseNumber, kUnits[k]);
      continue;
    }
    // A run of zeros inside the number gets a single 零, at its highest place, and trailing zeros
    // get none. For 10050, place 3 writes it (50 remains and digit 4 is 1), place 2 does not since
    // digit 3 is 0, and place 0 has nothing below it. digits[k + 1] stays in range because the top
    // digit is not 0.
    const bool lowerNonZero = value % kPowers[k] != 0;
    if (lowerNonZero && digits[k + 1] != 0) std::strcat(gChineseNumber, kDigits[0]);
  }
}

int32_t fnCompactCardList(CardParty& p, int32_t attribute) {
  if (attribute < 0 || attribute >= kCardLists) return 0;
  CardRecord* list = p.cards[attribute];
  return Compact(
      kCardSlots, [&](int32_t k) { return fnCardSlotUsed(list[k]); },
      [&](int32_t from, int32_t to) {
        list[to] = list[from];
        // Zeroing the slot would not empty it, since attribute 0 is a valid card; -1 marks it
        // empty.
        list[from] = CardRecord{-1, 0, 0};
      });
}

int32_t fnCompactCardList(int32_t attribute) { return fnCompactCardList(sCardParty, attribute); }

void fnSortCardList(CardParty& p, const CardBattleState& b, int32_t attribute) {
  if (attribute < 0 || attribute >= kCardLists) return;
  CardRecord* list = p.cards[attribute];
  // Empty slots take only cards of the list's own attribute; any other card stays where it is.
  for (int32_t i = 0; i < kCardSlots; ++i) {
    if (fnCardSlotUsed(list[i])) continue;
    int32_t j = i + 1;
    while (j < kCardSlots && list[j].attribute != attribute) ++j;
    if (j == kCardSlots) break;
    list[i] = list[j];
    list[j] = CardRecord{-1, 0, 0};
  }
  // Counts only the unbroken run from the front. Cards of another attribute left behind a gap lie
  // outside it and are not sorted.
  int32_t n = 0;
  while (n < kCardSlots && fnCardSlotUsed(list[n])) ++n;
  // Attack carries the 2 and defence the 1, so attack 1 with defence 0 is mode 2.
  const int32_t mode = b.sortDefenceDesc + 2 * b.sortAttackDesc;
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = i + 1; j < n; ++j) {
      if (list[j].attribute != attribute || !ModeWantsExchange(mode, list[i], list[j])) continue;
      // Only the two values change places. Each slot keeps its attribute, which matters because
      // slot i may hold a card of another attribute.
      std::swap(list[i].attack, list[j].attack);
      std::swap(list[i].defence, list[j].defence);
    }
  }
}

void fnSortCardList(int32_t attribute) { fnSortCardList(sCardParty, sCardBattle, attribute); }

int32_t fnCompactMemberSlots(CardParty& p, int32_t list, int32_t m) {
  // The slot accessors turn a bad member number into member 0, so without this check a wrong m
  // would rearrange that member's equipment.
  if (fnCheckedMember(m) < 0) return 0;
  if (list == kListMemberWeapons) {
    return Compact(
        kMemberSlots, [&](int32_t j) { return fnMemberWeaponUsed(p, m, j) != 0; },
        [&](int32_t from, int32_t to) {
          // Records and flags of weapons are spaced differently, so both go through the accessors
          // with (m, j) and not through one shared index.
          fnMemberWeapon(p, m, to) = fnMemberWeapon(p, m, from);
          fnMemberWeapon(p, m, from) = WeaponRecord{};
          fnMemberWeaponUsed(p, m, to) = fnMemberWeaponUsed(p, m, from);
          fnMemberWeaponUsed(p, m, from) = 0;
        });
  }
  if (list == kListMemberArmour) {
    return Compact(
        kMemberSlots, [&](int32_t j) { return fnMemberArmourUsed(p, m, j) != 0; },
        [&](int32_t from, int32_t to) {
          fnMemberArmour(p, m, to) = fnMemberArmour(p, m, from);
          fnMemberArmour(p, m, from) = ArmourRecord{};
          fnMemberArmourUsed(p, m, to) = fnMemberArmourUsed(p, m, from);
          fnMemberArmourUsed(p, m, from) = 0;
        });
  }
  return 0;
}

int32_t fnCompactInventory(CardParty& p, int32_t list) {
  switch (list) {
    case kListWeaponStore: return CompactStore(p, Store::kWeapon);
    case kListArmourStore: return CompactStore(p, Store::kArmour);
    case kListMedicineStore: return CompactStore(p, Store::kMedicine);
    case kListToolStore: return CompactStore(p, Store::kTool);
    case kListSpellStore: return CompactStore(p, Store::kSpell);
    case kListMemberWeapons:
    // nActing is passed unchecked; fnCompactMemberSlots returns 0 if it is no member.
    case kListMemberArmour: return fnCompactMemberSlots(p, list, p.nActing);
    default: return 0;
  }
}

int32_t fnCompactInventory(int32_t list) { return fnCompactInventory(sCardParty, list); }

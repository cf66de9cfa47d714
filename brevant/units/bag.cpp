// The party's bag of item stacks and the units' equipment slots. Items are prop.txt records,
// counted by their reference counts while the bag or a slot holds them.
#include <algorithm>
#include <map>
#include <new>
#include <utility>

#include "brevant/units/combat.h"
#include "brevant/units/lnpc.h"

namespace {

// Moves items between the party's stacks and a unit's equipment slots and applies their numbers to
// the unit. Entries 0 to nBagCount - 1 stay packed, and AddObjectToBag keeps one stack for an id.
// A stack holds one record reference however many items it counts, and a filled slot holds one of
// its own. EquipFromBag joins the two sides: it checks the room first, then removes the new item,
// returns the worn ones and calls EquipObject. EquipObject and UnequipObject by themselves leave
// the bag alone.
constexpr int32_t kBagGrowth = 16;

// The slot that excludes slot s (3 and 6 exclude each other); -1 for the others.
int32_t ExcludedSlot(int32_t s) {
  if (s == 3) return 6;
  if (s == 6) return 3;
  return -1;
}

}  // namespace

int32_t fnEquipSlotOfType(int32_t nType) {
  if (nType >= 1 && nType <= 6) return nType - 1;
  // Types 7 and 8 share slot 6, so only one of them can be worn at a time. Type 9 falls through to
  // -1 and cannot be worn.
  if (nType == 7 || nType == 8) return 6;
  if (nType == 10) return 7;
  return -1;
}

// Takes a reference for the caller: a result that is not null must end in a stack or a slot, or be
// given back through ReleaseProp.
PropRecord* LNPC::FindProp(int32_t nPropId) {
  if (nPropId == -1) return nullptr;
  PropRecord* prop = FindPropRecord(nPropId);
  if (prop != nullptr) ++prop->nRefCount;
  return prop;
}

void LNPC::ReleaseProp(PropRecord* pProp) {
  if (pProp != nullptr) --pProp->nRefCount;
}

int32_t LNPC::FindBagStack(int32_t nPropId) const {
  for (int32_t i = 0; i < nBagCount; ++i)
    if (lpBag[i].pProp != nullptr && lpBag[i].pProp->nPropId == nPropId) return i;
  return -1;
}

int32_t LNPC::AddObjectToBag(int32_t nPropId) {
  if (nPropId == -1) return 0;
  // A bag with all its entries in use refuses even an item whose stack has room. EquipFromBag
  // repeats this test, so the two must change together.
  if (nBagCount >= nBagCapacity) return 0;
  const int32_t stack = FindBagStack(nPropId);
  if (stack >= 0) {
    if (lpBag[stack].nCount >= kBagStackLimit) return 0;
    ++lpBag[stack].nCount;
    return 1;
  }
  // An id prop.txt does not hold is refused.
  PropRecord* prop = FindProp(nPropId);
  if (prop == nullptr) return 0;
  if (nBagCount == nBagAllocated) {
    // The first allocation has 16 entries and later ones double, cut at the capacity: with a
    // capacity of 40 the sizes are 16, 32, 40. nBagCount is below the capacity here, so the new
    // array is larger than the old one.
    const int32_t size = std::min(nBagCapacity, std::max(kBagGrowth, nBagAllocated * 2));
    BagEntry* grown = new (std::nothrow) BagEntry[static_cast<size_t>(size)]();
    if (grown == nullptr) {
      // The reference was taken before the allocation and no stack will hold it, so it is given
      // back here.
      ReleaseProp(prop);
      return 0;
    }
    // The record pointers move together with their references, so no count changes.
    for (int32_t i = 0; i < nBagCount; ++i) grown[i] = lpBag[i];
    delete[] lpBag;
    lpBag = grown;
    nBagAllocated = size;
  }
  lpBag[nBagCount].pProp = prop;
  lpBag[nBagCount].nCount = 1;
  ++nBagCount;
  return 1;
}

int32_t LNPC::RemoveObjectFromBag(int32_t nPropId) {
  const int32_t stack = FindBagStack(nPropId);
  if (stack < 0) return 0;
  // Only the last item of a stack goes on to release the record and close the gap.
  if (--lpBag[stack].nCount > 0) return 1;
  ReleaseProp(lpBag[stack].pProp);
  for (int32_t i = stack; i + 1 < nBagCount; ++i) lpBag[i] = lpBag[i + 1];
  // The last entry was copied one place down, so it is emptied to keep one stack's pointer from
  // standing in two entries.
  lpBag[nBagCount - 1] = BagEntry();
  --nBagCount;
  return 1;
}

// Orders the stacks by ascending item id. Stack indexes found before the call may point at another
// item afterwards.
int32_t LNPC::SortBag() {
  for (int32_t i = 0; i < nBagCount; ++i) {
    for (int32_t j = i + 1; j < nBagCount; ++j) {
      if (lpBag[j].pProp->nPropId < lpBag[i].pProp->nPropId) std::swap(lpBag[i], lpBag[j]);
    }
  }
  return nBagCount;
}

bool LNPC::SetObjectMark(int32_t nPropId, int32_t nValue) {
  if (nPropId == -1) return false;
  const int32_t stack = FindBagStack(nPropId);
  if (stack < 0) return false;
  // The mark is written to the record, not to the bag entry, so sorting the bag does not disturb
  // it.
  lpBag[stack].pProp->nMark = nValue;
  return true;
}

// Returns the number of stacks left, so 0 is a success that emptied the bag; -1 means nothing was
// used.
int32_t LNPC::UseObject(int32_t nPropId, int32_t nIndex) {
  NpcUnit* unit = GetNpc(nIndex);
  if (nPropId == -1 || unit == nullptr) return -1;
  const int32_t stack = FindBagStack(nPropId);
  if (stack < 0) return -1;
  const PropRecord& item = *lpBag[stack].pProp;
  // A percentage is taken of the current value, not of the maximum: 50 percent at 200 HP heals
  // 100. All four changes are worked out before the unit is touched, so none sees another's
  // effect.
  int32_t heal = fnFlaggedValue(item.nHp, item.bHpPercent, unit->nHp);
  int32_t mana = fnFlaggedValue(item.nMp, item.bMpPercent, unit->nMp);
  const int32_t dMaxHp = fnFlaggedValue(item.nMaxHp, item.bMaxHpPercent, unit->nMaxHp);
  const int32_t dMaxMp = fnFlaggedValue(item.nMaxMp, item.bMaxMpPercent, unit->nMaxMp);
  unit->nMaxHp = fnAddClamped(ClampKind::kPoints, unit->nMaxHp, dMaxHp);
  unit->nMaxMp = fnAddClamped(ClampKind::kPoints, unit->nMaxMp, dMaxMp);
  // The gain is cut to the room under the maximum just changed: at 80 of 100 HP, an item with +10
  // MaxHP and 50 HP heals 30. A loss passes through uncut.
  if (heal > 0) heal = fnClamp32(std::min<int64_t>(heal, int64_t{unit->nMaxHp} - unit->nHp));
  if (mana > 0) mana = fnClamp32(std::min<int64_t>(mana, int64_t{unit->nMaxMp} - unit->nMp));
  unit->AddHp(heal);
  unit->AddMp(mana);
  // No limits but the stats' own range.
  unit->nAt = fnAddClamped(ClampKind::kStat, unit->nAt, item.nAt);
  unit->nDf = fnAddClamped(ClampKind::kStat, unit->nDf, item.nDf);
  unit->nMdf = fnAddClamped(ClampKind::kStat, unit->nMdf, item.nMdf);
  unit->nAct = fnAddClamped(ClampKind::kStat, unit->nAct, item.nAct);
  unit->nMx = fnAddClamped(ClampKind::kStat, unit->nMx, item.nMx);
  unit->nLk = fnAddClamped(ClampKind::kStat, unit->nLk, item.nLk);
  // The item's numbers 1-3 go to a hook that does nothing.
  RemoveObjectFromBag(nPropId);
  return nBagCount;
}

int32_t LNPC::EquipObject(int32_t nIndex, int32_t nPropId, int32_t nSlot) {
  NpcUnit* unit = GetNpc(nIndex);
  if (unit == nullptr || nPropId == -1 || nSlot < 0 || nSlot >= kEquipSlots) return 0;
  NpcEquipSlot& slot = unit->aEquip[nSlot];
  // A filled slot is refused, so a caller that swaps items must call UnequipObject first.
  if (slot.pProp != nullptr) return 0;
  PropRecord* prop = FindProp(nPropId);
  if (prop == nullptr) return 0;
  if (fnEquipSlotOfType(prop->nType) != nSlot) {
    ReleaseProp(prop);
    return 0;
  }
  slot = NpcEquipSlot();
  slot.pProp = prop;
  // Slot 7 adds no bonuses; its record is read in battle when its effect fires. UnequipObject
  // skips the same slot, which keeps the sums balanced.
  if (nSlot == 7) return 1;
  // The changes are held as changes, so that the bonus sums of seven slots stay inside 32 bits.
  const int32_t d1 = fnClamp(ClampKind::kChange, fnFlaggedValue(prop->nMaxHp, prop->bMaxHpPercent, unit->nMaxHp));
  const int32_t d2 = fnClamp(ClampKind::kChange, fnFlaggedValue(prop->nMaxMp, prop->bMaxMpPercent, unit->nMaxMp));
  const int32_t oldMaxHp = unit->nMaxHp;
  const int32_t oldMaxMp = unit->nMaxMp;
  // A loaded MaxHP may be near the top already.
  unit->nMaxHp = fnAddClamped(ClampKind::kPoints, unit->nMaxHp, d1);
  unit->nMaxMp = fnAddClamped(ClampKind::kPoints, unit->nMaxMp, d2);
  // What the item added is kept, so that taking it off subtracts exactly that.
  slot.nMaxHpBonus = d1;
  slot.nMaxMpBonus = d2;
  // The bonus and the amount really added can differ at the upper limit: MaxHP 99,999,950 with
  // +100 stops at 99,999,999, so the bonus is 100 and the added amount 49.
  slot.nMaxHpAdded = unit->nMaxHp - oldMaxHp;
  slot.nMaxMpAdded = unit->nMaxMp - oldMaxMp;
  unit->aBonus[kBonusMaxHp] += d1;
  unit->aBonus[kBonusMaxMp] += d2;
  // The stats go into aBonus and leave nAt and the other base values unchanged; the combat
  // formulas add the two together.
  unit->aBonus[kBonusAt] += prop->nAt;
  unit->aBonus[kBonusDf] += prop->nDf;
  unit->aBonus[kBonusMdf] += prop->nMdf;
  unit->aBonus[kBonusAct] += prop->nAct;
  unit->aBonus[kBonusMx] += prop->nMx;
  unit->aBonus[kBonusLk] += prop->nLk;
  return 1;
}

void LNPC::UnequipObject(int32_t nIndex, int32_t nSlot) {
  NpcUnit* unit = GetNpc(nIndex);
  if (unit == nullptr || nSlot < 0 || nSlot >= kEquipSlots) return;
  NpcEquipSlot& slot = unit->aEquip[nSlot];
  PropRecord* prop = slot.pProp;
  if (prop == nullptr) return;
  if (nSlot != 7) {
    // The stored amounts are used because a percentage worked out again now would be taken of a
    // different MaxHP.
    unit->nMaxHp = fnAddClamped(ClampKind::kPoints, unit->nMaxHp, -int64_t{slot.nMaxHpAdded});
    unit->nMaxMp = fnAddClamped(ClampKind::kPoints, unit->nMaxMp, -int64_t{slot.nMaxMpAdded});
    unit->aBonus[kBonusMaxHp] -= slot.nMaxHpBonus;
    unit->aBonus[kBonusMaxMp] -= slot.nMaxMpBonus;
    unit->aBonus[kBonusAt] -= prop->nAt;
    unit->aBonus[kBonusDf] -= prop->nDf;
    unit->aBonus[kBonusMdf] -= prop->nMdf;
    unit->aBonus[kBonusAct] -= prop->nAct;
    unit->aBonus[kBonusMx] -= prop->nMx;
    unit->aBonus[kBonusLk] -= prop->nLk;
  }
  ReleaseProp(prop);
  slot = NpcEquipSlot();
}

int32_t LNPC::EquipFromBag(int32_t nIndex, int32_t nPropId, int32_t nSlot) {
  NpcUnit* unit = GetNpc(nIndex);
  if (unit == nullptr) return 0;
  if (nPropId == -1) {
    // Taking off: the item goes back to the bag, or nothing changes.
    if (nSlot < 0 || nSlot >= kEquipSlots || unit->aEquip[nSlot].pProp == nullptr) return 0;
    // The bag takes the item before the slot lets go of it, so a refusal leaves the item worn and
    // its bonuses in place.
    if (AddObjectToBag(unit->aEquip[nSlot].pProp->nPropId) == 0) return 0;
    UnequipObject(nIndex, nSlot);
    SortBag();
    return 1;
  }
  const int32_t stack = FindBagStack(nPropId);
  if (stack < 0) return 0;
  const int32_t slot = fnEquipSlotOfType(lpBag[stack].pProp->nType);
  if (slot < 0) return 0;
  const int32_t excluded = ExcludedSlot(slot);

  // Every item that must go back to the bag must fit once the new item has left it (the same
  // rules as AddObjectToBag); when one cannot, nothing changes.
  std::map<int32_t, int32_t> counts;
  for (int32_t i = 0; i < nBagCount; ++i) counts[lpBag[i].pProp->nPropId] = lpBag[i].nCount;
  int32_t entries = nBagCount;
  // Taking the last item of a stack frees its entry: with 20 of 20 entries used, 19 remain and one
  // returning item can start a new stack.
  if (--counts[nPropId] == 0) --entries;
  // Ids are kept rather than records, because UnequipObject empties the slots before the work is
  // done.
  int32_t returning[2] = {-1, -1};
  if (unit->aEquip[slot].pProp != nullptr) returning[0] = unit->aEquip[slot].pProp->nPropId;
  if (excluded >= 0 && unit->aEquip[excluded].pProp != nullptr) returning[1] = unit->aEquip[excluded].pProp->nPropId;
  for (int32_t id : returning) {
    if (id == -1) continue;
    if (entries >= nBagCapacity) return 0;
    int32_t& count = counts[id];
    if (count >= kBagStackLimit) return 0;
    if (count == 0) ++entries;
    // The first returning item is counted in before the second is tested, so two that need a new
    // entry are not both promised the same one.
    ++count;
  }

  RemoveObjectFromBag(nPropId);
  if (returning[0] != -1) {
    AddObjectToBag(returning[0]);
    UnequipObject(nIndex, slot);
  }
  if (returning[1] != -1) {
    AddObjectToBag(returning[1]);
    UnequipObject(nIndex, excluded);
  }
  const int32_t result = EquipObject(nIndex, nPropId, slot);
  if (result == 0) AddObjectToBag(nPropId);
  SortBag();
  return result;
}

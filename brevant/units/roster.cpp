// The unit roster of LNPC: units built from their npc_base.txt rows, addressed by roster index;
// slots are never compacted, so indices stay valid.
#include <algorithm>
#include <new>

#include "brevant/engine/tables.h"
#include "brevant/units/lnpc.h"

namespace {

// Keeps the units in a growable array of pointers whose index is the unit's address for the rest
// of LNPC. AddNpc copies a table row into a new unit, puts it in its slot and only then teaches
// skills, equips items and loads sprites; RemoveNpc undoes this for one slot and leaves it null.
// RemoveAllNpc drops the array and the sprite cache together. Sprite sets belong to the cache in
// LNPC, so a unit's destructor does not give them back.
constexpr int32_t kRosterGrowth = 8;
constexpr char kUpgradeFile[] = "inf\\slg\\gb\\npc_upg.txt";

// The next-level EXP of unit n at a level: the third number of npc_upg.txt's row (n, level + 1);
// -1 when there is none.
int32_t ReadNextLevelExp(int32_t nNpcNumber, int32_t nLevel) {
  TextTableReader reader;
  if (reader.Open(kUpgradeFile) != 0) return -1;
  int32_t exp = -1;
  while (reader.HasData()) {
    int32_t number = reader.ReadNumber();
    int32_t level = reader.ReadNumber();
    // A unit at level 4 looks for the row of level 5. The sum is made in 64 bits so that the
    // highest level cannot overflow.
    if (number == nNpcNumber && level == int64_t{nLevel} + 1) {
      exp = fnClampNextLevelExp(reader.ReadNumber());
      break;
    }
    // Drops the rest of a row that does not match, so the next pass starts at a unit number again.
    reader.SkipLines(1, 0);
  }
  reader.SafeClose();
  return exp;
}

}  // namespace

NpcUnit* LNPC::GetNpc(int32_t nIndex) const {
  if (lpNpcs == nullptr || nIndex < 0 || nIndex >= nNpcCapacity) return nullptr;
  return lpNpcs[nIndex];
}

// Returns the slot of the new unit, or of one with the same number met before the first empty
// slot; that unit is left as it is. The result is -1 for number -1, an unknown number or a failed
// allocation.
int32_t LNPC::AddNpc(int32_t nNpcNumber) {
  if (nNpcNumber == -1) return -1;
  int32_t slot = 0;
  for (; slot < nNpcCapacity; ++slot) {
    if (lpNpcs[slot] == nullptr) break;
    if (lpNpcs[slot]->nNpcNumber == nNpcNumber) return slot;
  }
  if (slot == nNpcCapacity) {
    // The trailing parentheses null the new entries, which marks them as empty slots. The first
    // unit finds capacity 0 and so makes the array of 8.
    NpcUnit** grown = new (std::nothrow) NpcUnit*[static_cast<size_t>(nNpcCapacity) + kRosterGrowth]();
    if (grown == nullptr) return -1;
    for (int32_t i = 0; i < nNpcCapacity; ++i) grown[i] = lpNpcs[i];
    delete[] lpNpcs;
    lpNpcs = grown;
    nNpcCapacity += kRosterGrowth;
  }
  const NpcBaseRecord* base = FindNpcBase(nNpcNumber);
  if (base == nullptr) return -1;

  NpcUnit* unit = new (std::nothrow) NpcUnit();
  if (unit == nullptr) return -1;
  // The table reader held the capacity within 0..kSkillCapacityLimit; a capacity that cannot be
  // allocated adds no unit.
  const int32_t capacity = std::clamp(base->nSkillCapacity, 0, kSkillCapacityLimit);
  unit->pSkills = new (std::nothrow) SkillRecord[static_cast<size_t>(capacity)]();
  if (unit->pSkills == nullptr) {
    delete unit;
    return -1;
  }
  unit->nSkillCapacity = capacity;
  unit->nSkillCount = 0;
  unit->nNpcNumber = base->nNpcNumber;
  unit->nName = base->nNpcNumber;
  unit->nDisplayName = base->nDisplayName;
  unit->nText3 = base->nText3;
  unit->nImageName = base->nImageName;
  unit->nSoundName = base->nSoundName;
  unit->nText2 = base->nText2;
  unit->nJobId = base->nJobId;
  unit->nText1 = base->nText1;
  unit->nLevel = base->nLevel;
  unit->nMaxLevel = base->nMaxLevel;
  unit->nHp = base->nHp;
  unit->nMp = base->nMp;
  // The row has no separate maximum, so its HP and MP serve as both current and maximum values
  // before equipment changes them.
  unit->nMaxHp = base->nHp;
  unit->nMaxMp = base->nMp;
  unit->nAt = base->nAt;
  unit->nDf = base->nDf;
  unit->nMdf = base->nMdf;
  unit->nExp = base->nExp;
  unit->nAct = base->nAct;
  unit->nLk = base->nLk;
  unit->nMx = base->nMx;
  unit->nDfOdds = base->nDfOdds;
  unit->nMdfOdds = base->nMdfOdds;
  // The unit must be in its slot before the starting items are worn, because EquipObject finds it
  // by roster index.
  lpNpcs[slot] = unit;

  for (int32_t skill : base->aSkills) unit->LearnSkill(skill);
  for (int32_t s = 0; s < kEquipSlots; ++s) EquipObject(slot, base->aItems[s], s);
  LoadUnitSets(*unit);
  // Next-level EXP is looked up for numbers below the first row's number plus 7: if that row is
  // 100, unit 106 gets it and unit 107 keeps -1.
  if (nAllNpcCount > 0 && nNpcNumber < int64_t{pAllNpc[0].nNpcNumber} + kPartySlots) {
    unit->nNextLevelExp = ReadNextLevelExp(nNpcNumber, unit->nLevel);
  }
  unit->nFacing = 0;
  unit->nFrame = 0;
  unit->nScreenX = 0;
  unit->nScreenY = 0;
  ++nNpcCount;
  return slot;
}

void LNPC::RemoveNpc(int32_t nIndex) {
  NpcUnit* unit = GetNpc(nIndex);
  if (unit == nullptr) return;
  ReleaseUnitSets(*unit);
  if (unit->pEffectImage != nullptr) ReleaseNpcImage(unit->pEffectImage);
  unit->pEffectImage = nullptr;
  // Items come off while the unit is still in its slot, since UnequipObject is given the index,
  // not the unit.
  for (int32_t s = 0; s < kEquipSlots; ++s) UnequipObject(nIndex, s);
  delete unit;
  lpNpcs[nIndex] = nullptr;
  --nNpcCount;
}

// Sets are not given back unit by unit here; the whole cache is released once no unit is left to
// point into it.
void LNPC::RemoveAllNpc() {
  for (int32_t i = 0; i < nNpcCapacity; ++i) delete lpNpcs[i];
  delete[] lpNpcs;
  lpNpcs = nullptr;
  nNpcCapacity = 0;
  nNpcCount = 0;
  ReleaseAllImages();
}

void LNPC::ReloadPartyImages() {
  for (int32_t i = 0; i < kPartySlots; ++i) {
    NpcUnit* unit = GetNpc(i);
    if (unit == nullptr) continue;
    // The sets still held (none after ClearImages) are given back before the new ones load.
    ReleaseUnitSets(*unit);
    LoadUnitSets(*unit);
    unit->ResetAction();
  }
}

void LNPC::ClearImages() { ReleaseAllImages(); }

NpcUnit::NpcUnit() {
  pSkills = nullptr;
  for (NpcSpriteSet*& set : aSets) set = nullptr;
  pEffectImage = nullptr;
  for (NpcEquipSlot& slot : aEquip) slot = NpcEquipSlot();
  nNextLevelExp = -1;
  nJobChangeCount = 0;
  for (int32_t& sum : aBonus) sum = 0;
  aReserved[0] = aReserved[1] = 0;
  ResetAction();
}

// Whoever deletes a unit must see to its sprite sets and effect image, as RemoveNpc and
// RemoveAllNpc do.
NpcUnit::~NpcUnit() {
  delete[] pSkills;
  pSkills = nullptr;
  numbers.Release();
}

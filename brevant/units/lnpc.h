// LNPC: the battle library's store of unit and item data, the base part of the battle map. It
// reads five tables from inf\slg\gb\ when it is constructed (jobs.txt, efcs.txt, prop.txt,
// npc_dblhit.txt, npc_base.txt, in this order), and holds the unit roster, the sprite-set cache,
// the party's money and the bag.
//
// A missing table counts -1 records: the table stays empty (count 0) after the assertion box and
// the log line, the tables after it are not read, and every operation copes with empty tables.
//
// The battle map's services (the modal prompt, the mouse cell test, the action state) are
// protected virtual hooks the battle map overrides; the defaults return at once, match no cell and
// give 0.
#pragma once

#include <cstdint>

#include "brevant/units/held_values.h"
#include "brevant/units/npc_unit.h"
#include "brevant/units/records.h"
#include "brevant/units/slg_states.h"
#include "brevant/units/sprite_set.h"

// Roster slots 0..6 hold the party.
inline constexpr int32_t kPartySlots = 7;

// The equipment slot an item of a prop.txt type is worn in (types 1-6 slots 0-5, 7 and 8 slot 6,
// 10 slot 7); -1 for a type that is not worn.
int32_t fnEquipSlotOfType(int32_t nType);

class LNPC {
 public:
  // Empties the sprite-set table, then InitNpcData.
  LNPC();
  // RemoveAllNpc; frees the tables, the spare buffer and the bag; releases every cached set.
  virtual ~LNPC();
  LNPC(const LNPC&) = delete;
  LNPC& operator=(const LNPC&) = delete;

  // Tables (lnpc_tables.cpp). InitNpcData: true, or false when a table could not be held (the
  // result is kept in bTablesRead). Every value a rule sums is held in the range of its kind
  // (held_values.h) as it is read.
  bool InitNpcData();
  // The bag's capacity from global.txt (500 when missing or below 1), money 0, an empty bag.
  bool InitGlobalData();

  // The npc_base row, job, effect or prop record of an id; null when the table has none.
  const NpcBaseRecord* FindNpcBase(int32_t nNpcNumber) const;
  JobRecord* FindJob(int32_t nJobId) const;
  PropRecord* FindPropRecord(int32_t nPropId) const;  // no reference taken

  // Roster (roster.cpp).
  int32_t AddNpc(int32_t nNpcNumber);
  void RemoveNpc(int32_t nIndex);
  void RemoveAllNpc();
  void ReloadPartyImages();
  void ClearImages();
  // The unit in a roster slot; null for an index outside the capacity or an empty slot.
  NpcUnit* GetNpc(int32_t nIndex) const;

  // Bag and equipment (bag.cpp).
  PropRecord* FindProp(int32_t nPropId);
  void ReleaseProp(PropRecord* pProp);
  int32_t AddObjectToBag(int32_t nPropId);
  int32_t RemoveObjectFromBag(int32_t nPropId);
  int32_t SortBag();
  bool SetObjectMark(int32_t nPropId, int32_t nValue);
  int32_t UseObject(int32_t nPropId, int32_t nIndex);
  int32_t EquipObject(int32_t nIndex, int32_t nPropId, int32_t nSlot);
  void UnequipObject(int32_t nIndex, int32_t nSlot);
  int32_t EquipFromBag(int32_t nIndex, int32_t nPropId, int32_t nSlot);
  // The bag's stack of an id; -1 when none.
  int32_t FindBagStack(int32_t nPropId) const;

  // Combat (combat.cpp).
  bool Attack(int32_t nAttacker, int32_t nTarget);
  bool DoubleHit(int32_t nUnitA, int32_t nUnitB, int32_t nTarget);
  bool SkillAttack(int32_t nAttacker, int32_t nTarget, const SkillRecord& skill);
  bool ApplyItem(int32_t nUser, int32_t nTarget, const PropRecord& prop);

  // Growth (skills.cpp).
  int32_t ChangeJob(int32_t nIndex, int32_t nChoice);

  // Sprites (sprites.cpp).
  NpcSpriteSet* LoadNpcImage(const char* szFileName);
  int32_t ReleaseNpcImage(NpcSpriteSet* pSet);
  void ReleaseAllImages();
  void DrawNpcFrame(NpcSpriteSet* pSet, int32_t nGroup, int32_t nFrame, int32_t x, int32_t y, int32_t bShadow,
                    int32_t nMode);
  void DrawNpc(int32_t nIndex, uint16_t* lpTarget, int32_t nClipLeft, int32_t nClipTop, int32_t nClipRight,
               int32_t nClipBottom);
  // A unit's four sets from its image name: npc\slg\NAME.npc, NAMEa.npc, NAMEb.npc, NAMEc.npc.
  void LoadUnitSets(NpcUnit& unit);
  // Gives back the four sets a unit holds; its pointers become null.
  void ReleaseUnitSets(NpcUnit& unit);
  // The unit's effect image becomes the item's animation image\prop\NAME.agg (through the
  // cache); the previous one is released.
  void SetEffectImage(NpcUnit& unit, const PropRecord& prop);

  // The sprite-set cache (grows by 300).
  NpcSpriteSet** lpSpriteSets = nullptr;
  int32_t nSpriteSetCapacity = 0;
  int32_t nSpriteSetCount = 0;
  // The roster (grows by 8); an empty slot is null.
  NpcUnit** lpNpcs = nullptr;
  int32_t nNpcCapacity = 0;
  int32_t nNpcCount = 0;
  JobRecord* pWork = nullptr;  // jobs.txt
  int32_t nWorkCount = 0;
  EffectRecord* pEfc = nullptr;  // efcs.txt
  int32_t nEfcCount = 0;
  PropRecord* pAllProp = nullptr;  // prop.txt
  int32_t nAllPropCount = 0;
  void* lpSpare = nullptr;  // cleared at load, never used
  int32_t nSpareWord = 0;
  NpcBaseRecord* pAllNpc = nullptr;  // npc_base.txt
  int32_t nAllNpcCount = 0;
  DoubleHitRecord* pDblhit = nullptr;  // npc_dblhit.txt
  int32_t nDblhitCount = 0;
  int32_t nMoney = 0;  // 0..999999
  // Whether the last InitNpcData read every table (the battle's start-up refuses to go on without).
  bool bTablesRead = false;
  // The bag: stacks 0..nBagCount-1 without gaps, at most nBagCapacity; the array grows on demand
  // up to the capacity (nBagAllocated entries held).
  int32_t nBagCount = 0;
  int32_t nBagCapacity = 0;
  BagEntry* lpBag = nullptr;
  int32_t nBagAllocated = 0;

  // Drawing state of DrawNpc for its frame draws.
  uint16_t* lpDrawTarget = nullptr;
  int32_t aDrawClip[4] = {};

 protected:
  friend class NpcUnit;
  // The battle map's modal prompt bar.
  virtual void ShowPrompt(const char* szText, int32_t bAutoClose);
  // True when two screen points lie in the same grid cell.
  virtual bool IsSameCell(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // The battle map's action state.
  virtual int32_t GetActionState();

 private:
  void FreeTables();
};

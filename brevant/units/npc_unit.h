// One unit of a battle, the party's members included: built from its npc_base.txt row by
// LNPC::AddNpc and addressed by its roster index. Texts are name ids (read with fnGetNameText).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "brevant/units/damage_numbers.h"
#include "brevant/units/records.h"

struct NpcSpriteSet;
class LNPC;

// One equipment slot: the item worn (null when empty), a word that stays 0, and what wearing the
// item added, so that taking it off subtracts exactly that.
struct NpcEquipSlot {
  PropRecord* pProp = nullptr;
  int32_t nZero = 0;
  int32_t nMaxHpBonus = 0;  // the MaxHP change counted in the bonus sum
  int32_t nMaxMpBonus = 0;
  int32_t nMaxHpAdded = 0;  // what MaxHP actually moved by (its floor of 0 counted)
  int32_t nMaxMpAdded = 0;
};

// The bonus sums' words.
enum NpcBonus : int32_t {
  kBonusAt = 0,
  kBonusDf = 1,
  kBonusMdf = 2,
  kBonusAct = 3,
  kBonusMx = 4,
  kBonusLk = 5,
  kBonusMaxHp = 6,
  kBonusMaxMp = 7,
};

inline constexpr int32_t kEquipSlots = 8;

// inf\slg\gb\skills.txt read once, for learning many skills in a row (a battle save's): the first
// row of every id, the row NpcUnit::LearnSkill finds for it.
class SkillTable {
 public:
  // False when the table cannot be read (it then holds no row).
  bool Read();
  // The row of an id; null when the table has none.
  const SkillRecord* Find(int32_t nSkillId) const;

 private:
  std::unordered_map<int32_t, SkillRecord> rows_;
};

class NpcUnit {
 public:
  // The floating-number block set up, no skill array, no sprite sets or effect image, 8 empty
  // equipment slots, next-level EXP -1, job-change count 0, bonus sums 0, ResetAction.
  NpcUnit();
  // Frees the skill array; DamageNumbers::Release.
  ~NpcUnit();
  NpcUnit(const NpcUnit&) = delete;
  NpcUnit& operator=(const NpcUnit&) = delete;

  // Skills and growth.
  int32_t LearnSkill(int32_t nSkillId);
  // The same with the row taken from a table read once.
  int32_t LearnSkill(int32_t nSkillId, const SkillTable& table);
  int32_t ForgetSkill(int32_t nSkillId);
  int32_t ForgetAllSkills();
  int32_t ReplaceSkill(int32_t nSlot, int32_t nSkillId);
  int32_t AddExp(int32_t nDelta);
  int32_t AddHp(int32_t nDelta);
  int32_t AddMp(int32_t nDelta);
  int32_t AddSp(int32_t nKind);
  // Id -1, a full skill array or a skill already known: false.
  bool MayLearn(int32_t nSkillId) const;
  // The new level, or 0; the prompts go through the host's ShowPrompt.
  int32_t LevelUp(LNPC& host);

  // Animation.
  void NextFrame();
  void SetActionIdle(int32_t nPrevAction);
  void SetActionDone();
  void SetActionAttack();
  // The new SP.
  int32_t SetActionHurt();
  void SetActionCast();
  void SetFacing(int32_t nFacing);
  bool IsActionDone() const;
  void GetFrameRect(int32_t* pWidth, int32_t* pHeight, int32_t* pAnchorX, int32_t* pAnchorY) const;
  // The effect image loads through the host's cache.
  void ShowHitResult(LNPC& host);
  void NextEffectStep();
  void ChooseEffect();
  void FinishHit();
  void StartEffect();
  void ResetAction();

  int32_t nNpcNumber = 0;    // npc_base c0
  int32_t nName = 0;         // the NPC number's text, the internal name
  int32_t nDisplayName = 0;  // c1
  int32_t nText3 = 0;        // c21
  int32_t nImageName = 0;    // c18: npc\slg\NAME.npc, NAMEa.npc, NAMEb.npc, NAMEc.npc
  int32_t nSoundName = 0;    // c19: wav\NAME.wav on attack
  int32_t nText2 = 0;        // c20
  int32_t nJobId = 0;        // c2
  int32_t nText1 = 0;        // c17: the attack pattern
  int32_t nLevel = 0;        // LEVEL
  int32_t nMaxLevel = 0;
  int32_t nHp = 0;             // HP, 0..MaxHP
  int32_t nMp = 0;             // MP, 0..MaxMP
  int32_t nMaxHp = 0;          // MAXHP
  int32_t nMaxMp = 0;          // MAXMP
  int32_t nAt = 0;             // AT
  int32_t nDf = 0;             // DF, DEF
  int32_t nMdf = 0;            // MDF, MT
  int32_t nExp = 0;            // EXP, floor 0
  int32_t nAct = 0;            // ACT
  int32_t nLk = 0;             // LK
  int32_t nMx = 0;             // MX
  int32_t nDfOdds = 0;         // DFODDS
  int32_t nMdfOdds = 0;        // MDFODDS
  int32_t nNextLevelExp = -1;  // -1: none
  int32_t nJobChangeCount = 0;
  int32_t nSp = 0;  // 0..100
  int32_t nSkillCapacity = 0;
  int32_t nSkillCount = 0;
  SkillRecord* pSkills = nullptr;  // nSkillCapacity records
  NpcEquipSlot aEquip[kEquipSlots];
  int32_t aBonus[8] = {};  // what slots 0-6 added: AT, DF, MDF, ACT, MX, LK, MaxHP, MaxMP
  int32_t aReserved[2] = {};
  NpcSpriteSet* aSets[4] = {};  // base, a, b, c
  NpcSpriteSet* pEffectImage = nullptr;
  DamageNumbers numbers;
  int32_t nAction = 2;
  int32_t nPrevAction = 2;
  int32_t nFacing = 0;  // 0-3
  int32_t nFrame = 0;
  int32_t nScreenX = 0;
  int32_t nScreenY = 0;
  int32_t nEffectState = 12;  // 0 hit being resolved, 8 effect playing, 9 numbers showing, 12 finished
  int32_t nSubFrame = 0;
  int32_t nEffectKind = -1;  // -1 none, 0 attacker accessory, 1 defender accessory, 2 heal
  int32_t nSuppress = -1;    // -1 unset, 0, 1
  int32_t nNumbersPending = 0;
};

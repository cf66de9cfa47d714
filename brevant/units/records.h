// The records of the battle data tables under inf\slg\gb\ (jobs.txt, efcs.txt, prop.txt,
// npc_dblhit.txt, npc_base.txt, skills.txt) and the bag's stacks.
//
// Every text of a record is a name id (the line of inf\slg\gb\slist.txt); the record keeps the id
// and its text is read through fnGetNameText (the empty text for an id the list does not hold). The
// id column of a record is also the id of the record's internal name, so a record's name word
// holds the same number as its id word. Fields keep the tables' field order; every field is 32 bits
// wide, and the records without pointers keep their sizes.
#pragma once

#include <cstdint>

#include "brevant/bag_limits.h"

// jobs.txt, 18 columns a row. A job's chain: the job it is reached from (previous job) and the
// last row promoting from it (next job), linked when the table is loaded.
struct JobRecord {
  int32_t nJobId = 0;                 // c0
  int32_t nName = 0;                  // the job id's text, its internal name
  int32_t nDisplayName = 0;           // c1
  int32_t nText = 0;                  // c17
  int32_t nPromotesFrom = -1;         // c2: the job id this job is reached from; -1 a starting job
  int32_t nRequiredLevel = 0;         // c3
  int32_t nMaxHpChange = 0;           // c4
  int32_t bMaxHpPercent = 0;          // c5: non-zero: a percentage of the current MaxHP
  int32_t nMaxMpChange = 0;           // c6
  int32_t bMaxMpPercent = 0;          // c7
  int32_t nAt = 0;                    // c8
  int32_t nDf = 0;                    // c9
  int32_t nMdf = 0;                   // c10
  int32_t nAct = 0;                   // c11
  int32_t nMx = 0;                    // c12
  int32_t nLk = 0;                    // c13
  int32_t aSkills[3] = {-1, -1, -1};  // c14-c16: skill ids learnt at the job change, -1 none
  JobRecord* pPrevJob = nullptr;
  int32_t nZero = 0;
  JobRecord* pNextJob = nullptr;
};

// efcs.txt, 21 columns a row, 22 fields. No battle rule reads the numbers; they are kept.
struct EffectRecord {
  int32_t nEffectId = 0;      // c0
  int32_t nName = 0;          // the effect id's text
  int32_t nText1 = 0;         // c1
  int32_t nText2 = 0;         // c20
  int32_t aNumbers[18] = {};  // c19, c2, c3, c5, c6, c7, c8, c4, c9 to c18, in this order
};
static_assert(sizeof(EffectRecord) == 88, "EffectRecord: 22 fields of 32 bits");

// prop.txt, 32 columns a row; 35 fields.
// Types: 1-6 equipment of slot type - 1; 7 or 8 slot 6; 9 a usable item; 10 an effect accessory
// (slot 7); any other type is neither worn nor used.
struct PropRecord {
  int32_t nPropId = 0;        // c0, also the name id of the item's key name
  int32_t nName = 0;          // the prop id's text
  int32_t nDisplayName = 0;   // c1
  int32_t nDescription = 0;   // c31
  int32_t nImageName = 0;     // c2: image\prop\NAME.agg the effect animation, NAME.agf the picture
  int32_t aTexts[5] = {};     // c24-c28
  int32_t nType = 0;          // c3
  int32_t nNumber = 0;        // c4, kept
  int32_t nPrice = 0;         // c5: the selling price
  int32_t nAt = 0;            // c10
  int32_t nDf = 0;            // c11
  int32_t nMdf = 0;           // c12
  int32_t nHp = 0;            // c6: heal amount
  int32_t bHpPercent = 0;     // c7: of the current HP
  int32_t nMp = 0;            // c8
  int32_t bMpPercent = 0;     // c9: of the current MP
  int32_t nAct = 0;           // c13
  int32_t nMx = 0;            // c14
  int32_t nLk = 0;            // c15
  int32_t nMaxHp = 0;         // c16
  int32_t bMaxHpPercent = 0;  // c17: of the current MaxHP
  int32_t nMaxMp = 0;         // c18
  int32_t bMaxMpPercent = 0;  // c19: of the current MaxMP
  int32_t aNumbers[4] = {};   // c20-c23, kept
  int32_t nEffectKind = 0;    // c29: type 10: 0 attacker effect, 1 defender effect, 2 heal after a hit
  int32_t nEffectChance = 0;  // c30: percent, against rand() mod 100
  int32_t nMark = 0;          // 0 at load; LNPC::SetObjectMark
  int32_t nRefCount = 1;      // 1 at load; LNPC::FindProp raises it, LNPC::ReleaseProp lowers it
};
static_assert(sizeof(PropRecord) == 140, "PropRecord: 35 fields of 32 bits");

// npc_dblhit.txt, 3 columns a row: two units that may strike together.
struct DoubleHitRecord {
  int32_t nNpcA = 0;  // c0
  int32_t nNpcB = 0;  // c1
  int32_t nText = 0;  // c2: the combined attack's range pattern
};
static_assert(sizeof(DoubleHitRecord) == 12, "DoubleHitRecord: 3 fields of 32 bits");

// npc_base.txt, 34 columns a row stored as 34 signed numbers in column order.
struct NpcBaseRecord {
  int32_t nNpcNumber = 0;      // c0, also the name id of the unit's key name
  int32_t nDisplayName = 0;    // c1
  int32_t nJobId = 0;          // c2
  int32_t nLevel = 0;          // c3
  int32_t nMaxLevel = 0;       // c4
  int32_t nExp = 0;            // c5
  int32_t nHp = 0;             // c6, also the maximum
  int32_t nMp = 0;             // c7, also the maximum
  int32_t nAt = 0;             // c8
  int32_t nDf = 0;             // c9
  int32_t nMdf = 0;            // c10
  int32_t nAct = 0;            // c11
  int32_t nLk = 0;             // c12
  int32_t nMx = 0;             // c13
  int32_t nDfOdds = 0;         // c14
  int32_t nMdfOdds = 0;        // c15
  int32_t nSkillCapacity = 0;  // c16
  int32_t nText1 = 0;          // c17: the unit's attack pattern
  int32_t nImageName = 0;      // c18
  int32_t nSoundName = 0;      // c19
  int32_t nText2 = 0;          // c20, kept, unused
  int32_t nText3 = 0;          // c21: the description
  int32_t aSkills[4] = {};     // c22-c25: starting skill ids
  int32_t aItems[8] = {};      // c26-c33: starting items of equipment slots 0-7, -1 none
};
static_assert(sizeof(NpcBaseRecord) == 136, "NpcBaseRecord: 34 fields of 32 bits");

// A skill a unit knows: a copy of its skills.txt row (c0 id, c1 display name, c2-c13 twelve numbers,
// c14-c19 six texts). 21 fields in this order.
//
// nPhysical and nSupport are words 9 and 10 of the record. The combat and growth rules read
// "physical" as exactly 1 and "support" as not 0 (exactly 1: the struck unit's suppress flag set,
// sign flag 0); the battle map's actions read word 10 as the target kind (0 the opposing camp, 1 the
// own camp, 2 everybody): one field read two ways, agreeing for 0, 1 and 2.
struct SkillRecord {
  int32_t nSkillId = 0;      // c0, also the name id of the skill's key name
  int32_t nName = 0;         // the skill id's text: the name the job tiers append a letter to
  int32_t nDisplayName = 0;  // c1
  int32_t aTexts[6] = {};    // c19, c18, c16, c17, c14, c15 in this order
  int32_t nPhysical = 0;     // c2
  int32_t nSupport = 0;      // c3
  int32_t nHp = 0;           // c4: applied to the target, negative = damage
  int32_t bHpPercent = 0;    // c5
  int32_t nMp = 0;           // c6
  int32_t bMpPercent = 0;    // c7
  int32_t nHpCost = 0;       // c8
  int32_t nMpCost = 0;       // c9
  int32_t nSpCost = 0;       // c10
  int32_t aNumbers[3] = {};  // c11-c13, kept
};
static_assert(sizeof(SkillRecord) == 84, "SkillRecord: 21 fields of 32 bits");

// One stack of the bag: the item and its count, 1..99.
struct BagEntry {
  PropRecord* pProp = nullptr;
  int32_t nCount = 0;
};

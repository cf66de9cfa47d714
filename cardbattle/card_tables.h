// The card battle's fixed content, compiled in: encounter groups, enemies, the twelve card
// attributes with their generating and overcoming relations, the members' level table, weapon
// kinds, weapons, armour, medicine, tools, spells, and the animation frames at which voices and
// spell sounds start. Read-only; indexed by row number.
#pragma once

#include <array>
#include <cstdint>

#include "cardbattle/card_records.h"

constexpr int32_t kEncounterGroupRows = 25;
constexpr int32_t kEnemyRows = 100;
constexpr int32_t kAttributeRows = 12;
constexpr int32_t kLevelRows = 100;
constexpr int32_t kWeaponKinds = 5;
constexpr int32_t kWeaponRows = 130;
constexpr int32_t kArmourRows = 40;
constexpr int32_t kMedicineRows = 40;
constexpr int32_t kToolRows = 80;
constexpr int32_t kSpellRows = 40;
constexpr int32_t kHealingAttribute = 10;  // 命: the blow heals the striker by its damage
constexpr int32_t kMysteryAttribute = 11;  // 谜: turns into another attribute when played

extern const EncounterGroup gEncounterGroups[kEncounterGroupRows];
extern const EnemyRecord gEnemyTable[kEnemyRows];
extern const AttributeRecord gAttributeTable[kAttributeRows];
// Block m for member m; gLevelTable[m][row].
using LevelTable = std::array<std::array<LevelRecord, kLevelRows>, 4>;
extern const LevelTable gLevelTable;
extern const char gWeaponKindNames[kWeaponKinds][16];
extern const WeaponRecord gWeaponTable[kWeaponRows];
extern const ArmourRecord gArmourTable[kArmourRows];
extern const MedicineRecord gMedicineTable[kMedicineRows];
extern const ToolRecord gToolTable[kToolRows];
extern const SpellRecord gSpellTable[kSpellRows];

// Index member x 7 + blow animation (0 bare hands, 1..5 weapon kind + 1, 6 attribute blow).
extern const int32_t gFighterVoiceFrames[28];
// Index fighter x 2 + (0 normal blow, 1 attribute blow).
extern const int32_t gEnemyVoiceFrames[200];
// Index animation number N of CMT\MAG%03d.agf.
extern const int32_t gMagSoundFrames[40];

// Checked lookups. An attribute outside 0..11 (-1 included) names the empty text and has no
// relations (-1); a weapon kind outside 0..4 names the empty text.
const char* fnAttributeName(int32_t attribute);
int32_t fnAttributeGenerates(int32_t attribute);
int32_t fnAttributeOvercomes(int32_t attribute);
const char* fnWeaponKindName(int32_t kind);
// Row `level` of member m's block with the level clamped to 1..99 and m to 0..3.
const LevelRecord& fnLevelRow(int32_t m, int32_t level);
// 0 <= v < n ? v : 0, the rule every index from a script or a restored block follows here.
constexpr int32_t fnRowOrZero(int32_t v, int32_t n) { return v >= 0 && v < n ? v : 0; }

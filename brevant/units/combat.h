// The battle's combat formulas as pure functions: the level-difference factor, the damage of a
// normal and of a combined attack, the change a skill makes and the percent rule. LNPC's Attack,
// DoubleHit, SkillAttack and ApplyItem (lnpc.h) apply them to the units.
//
// The arithmetic is part of the rules: the factor is computed in double precision as written
// (1 + d x 0.025, 1 + d x 0.05), and the combined attack keeps its factor and the constant 0.01 in
// single precision while forming the products in double precision; every result is truncated
// toward zero. combat.cpp is built without contraction of multiplies and adds into fused ones, so
// no truncated result moves by a rounding.
#pragma once

#include <cstdint>

// The normal level-difference bounds, and the combined attack's upper bound.
constexpr int32_t kLevelDiffLow = -28;
constexpr int32_t kLevelDiffHigh = 60;
constexpr int32_t kDoubleHitDiffHigh = 120;

// The factor of a level difference d: d < 1, not below -28: 1 + d x 0.025; d >= 1, not above
// nHigh: 1 + d x 0.05. From about 0.3 to 4.0 (7.0 with nHigh 120).
double fnLevelFactor(int64_t d, int32_t nHigh = kLevelDiffHigh);

// The combined attack's factor: d within -28..120, stored in single precision.
float fnDoubleHitFactor(int64_t d);

// value x base / 100, the division truncating toward zero (formed in 64 bits).
int32_t fnPercentOf(int32_t value, int32_t base);
// The value itself, or its percentage of base when the flag is not 0.
int32_t fnFlaggedValue(int32_t value, int32_t flag, int32_t base);

// A normal attack: min(trunc(level x 5 x factor(d)), the target's HP).
int32_t fnAttackDamage(int32_t nLevel, int64_t d, int32_t nTargetHp);

// The base of a combined attack: ((level A + level B) x 15) / 4.
int32_t fnDoubleHitBase(int32_t nLevelA, int32_t nLevelB);
// A combined attack of units of levels A and B with the roll r (65..114):
// min(trunc(r x base x factor(d) x 0.01), the target's HP).
int32_t fnDoubleHitDamage(int32_t nLevelA, int32_t nLevelB, int64_t d, int32_t r, int32_t nTargetHp);
// The EXP the two strikers gain from a combined attack's damage: (2 x damage) / 3 + 1 and
// damage / 3 + 1.
int32_t fnDoubleHitExpA(int32_t nDamage);
int32_t fnDoubleHitExpB(int32_t nDamage);

// A skill's change of a value: trunc(change x factor), then kept so that value + change stays
// within 0..maximum.
int32_t fnSkillChange(int32_t nChange, double factor, int32_t nValue, int32_t nMax);

// A value plus a change, kept within 0..9999 (the stats an item raises in battle).
int32_t fnAddStat(int32_t nValue, int32_t nChange);

// Before every random decision of the battle's units: the generator is stirred (fnStirRandom) and
// reseeded with the multimedia time.
void fnStirAndReseed();
// A stirred and reseeded draw: rand() of the C generator, 0..32767.
int32_t fnStirredDraw();

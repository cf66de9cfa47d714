// The combat formulas, and LNPC's four operations that resolve one action between units: a normal
// attack, a combined attack, a skill and an item used in battle. They change the struck unit's
// values, refill its floating numbers and grant EXP; sides and ranges are the battle map's to check.
#include "brevant/units/combat.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/engine/utilities.h"
#include "brevant/units/held_values.h"
#include "brevant/units/lnpc.h"
#include "platform/clock.h"
#include "platform/random.h"

// Turns attack and defence into damage, healing, EXP and floating numbers. The free functions do
// the arithmetic, widening to 64 bits or double and cutting the result back to 32 bits. The four
// LNPC operations look up their units and return false before changing anything when one is
// missing. They then work out the change from the values as they stand, apply it through AddHp and
// AddMp, and refill the target's numbers. Attack and SkillAttack may first fire a slot-7
// accessory, whose defence or attack enters the difference.
double fnLevelFactor(int64_t d, int32_t nHigh) {
  if (d < 1) {
    // The difference is bounded before it is narrowed, so a huge 64-bit value cannot wrap. A
    // difference of -40 counts as -28 and gives 0.3.
    const int32_t low = static_cast<int32_t>(std::max<int64_t>(d, kLevelDiffLow));
    return 1.0 + low * 0.025;
  }
  // A difference of 10 gives 1.5; 100 gives 4.0 with the normal bound of 60 and 6.0 with the
  // combined attack's 120.
  const int32_t high = static_cast<int32_t>(std::min<int64_t>(d, nHigh));
  return 1.0 + high * 0.05;
}

float fnDoubleHitFactor(int64_t d) { return static_cast<float>(fnLevelFactor(d, kDoubleHitDiffHigh)); }

int32_t fnPercentOf(int32_t value, int32_t base) { return fnClamp32(static_cast<int64_t>(value) * base / 100); }

int32_t fnFlaggedValue(int32_t value, int32_t flag, int32_t base) {
  return flag != 0 ? fnPercentOf(value, base) : value;
}

namespace {

// A truncated product brought into 32 bits (a level an event script set far out of its range
// still gives a number).
int32_t Truncated(double value) { return fnClamp32(static_cast<int64_t>(std::clamp(value, -4e18, 4e18))); }

}  // namespace

// Level 10 with a difference of 10 gives 50 x 1.5 = 75; a target with 60 HP takes 60. The EXP is
// based on this capped number.
int32_t fnAttackDamage(int32_t nLevel, int64_t d, int32_t nTargetHp) {
  const double damage = static_cast<double>(int64_t{nLevel} * 5) * fnLevelFactor(d);
  return std::min(Truncated(damage), nTargetHp);
}

// Levels 10 and 11 give 21 x 15 / 4 = 78; dividing last keeps the truncation to a single step.
int32_t fnDoubleHitBase(int32_t nLevelA, int32_t nLevelB) { return fnClamp32(((int64_t{nLevelA} + nLevelB) * 15) / 4); }

int32_t fnDoubleHitDamage(int32_t nLevelA, int32_t nLevelB, int64_t d, int32_t r, int32_t nTargetHp) {
  const float factor = fnDoubleHitFactor(d);
  // The single-precision constant lies slightly below 0.01, which shows after truncation: a roll
  // of 100, a base of 78 and a factor of 1 give 77, not 78.
  const float hundredth = 0.01f;
  // The factor and the constant stay single; the products are formed in double precision.
  const double damage = static_cast<double>(int64_t{r} * fnDoubleHitBase(nLevelA, nLevelB)) *
                        static_cast<double>(factor) * static_cast<double>(hundredth);
  return std::min(Truncated(damage), nTargetHp);
}

// Damage of 100 gives the first striker 67 and the second 34. The added 1 means that a hit for 0
// still gives each of them 1.
int32_t fnDoubleHitExpA(int32_t nDamage) { return fnClamp32((2 * int64_t{nDamage}) / 3 + 1); }
int32_t fnDoubleHitExpB(int32_t nDamage) { return fnClamp32(int64_t{nDamage} / 3 + 1); }

// Returns the change, not the new value. A change of -100 with factor 1.5 on 120 HP is cut from
// -150 to -120; +50 at 80 of 100 becomes 20.
int32_t fnSkillChange(int32_t nChange, double factor, int32_t nValue, int32_t nMax) {
  int64_t change = Truncated(nChange * factor);
  if (nValue + change < 0) {
    change = -static_cast<int64_t>(nValue);
  } else if (nValue + change > nMax) {
    change = static_cast<int64_t>(nMax) - nValue;
  }
  return fnClamp32(change);
}

// UseObject holds the same fields to the wider kStat range, so the battle path and the bag path
// are not interchangeable.
int32_t fnAddStat(int32_t nValue, int32_t nChange) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(nValue) + nChange, 0, 9999));
}

void fnStirAndReseed() {
  fnStirRandom();
  plat::SeedRandom(plat::MediaTime());
}

int32_t fnStirredDraw() {
  fnStirAndReseed();
  return plat::Random();
}

namespace {

// The effect kinds of a worn accessory (slot 7).
constexpr int32_t kAttackerEffect = 0;
constexpr int32_t kDefenderEffect = 1;
constexpr int32_t kAccessorySlot = 7;

// The unit's slot-7 accessory when its effect kind is `kind`; null otherwise.
const PropRecord* AccessoryOfKind(const NpcUnit& unit, int32_t kind) {
  const PropRecord* prop = unit.aEquip[kAccessorySlot].pProp;
  return prop != nullptr && prop->nEffectKind == kind ? prop : nullptr;
}

// An accessory of `kind` worn by the unit fires on a draw below its chance: the unit's effect kind
// and image are set and the accessory is given back; null when it does not fire.
const PropRecord* FireAccessory(LNPC& host, NpcUnit& unit, int32_t kind) {
  const PropRecord* prop = AccessoryOfKind(unit, kind);
  if (prop == nullptr) return nullptr;
  // The remainder runs from 0 to 99, so a chance of 30 fires on 0 to 29, 0 does not fire and 100
  // always does. No draw is made unless an accessory of the right kind is worn.
  if (fnStirredDraw() % 100 >= prop->nEffectChance) return nullptr;
  unit.nEffectKind = kind;
  host.SetEffectImage(unit, *prop);
  return prop;
}

// The struck unit shows one line of a damage taken.
void ShowDamage(NpcUnit& target, int32_t damage) {
  target.numbers.Clear();
  // The value is negated and the sign flag is 1, so the line carries a minus sign, even for a
  // damage of 0.
  target.numbers.Add(fnClamp32(-int64_t{damage}), 0, 1);
  target.nNumbersPending = 1;
  target.nSuppress = 0;
}

int64_t Attack(const NpcUnit& unit) { return static_cast<int64_t>(unit.aBonus[kBonusAt]) + unit.nAt; }
int64_t Defence(const NpcUnit& unit) { return static_cast<int64_t>(unit.aBonus[kBonusDf]) + unit.nDf; }
// The same sum serves as magic attack for the attacker and as magic defence for the target.
int64_t Magic(const NpcUnit& unit) { return static_cast<int64_t>(unit.aBonus[kBonusMdf]) + unit.nMdf; }

}  // namespace

bool LNPC::Attack(int32_t nAttacker, int32_t nTarget) {
  NpcUnit* attacker = GetNpc(nAttacker);
  NpcUnit* target = GetNpc(nTarget);
  if (attacker == nullptr || target == nullptr) return false;
  int64_t extraAt = 0;
  int64_t extraDf = 0;
  // Each side responds only to its own kind: the attacker's accessory adds its AT, the target's
  // its DF. Both must be settled before the difference is formed.
  if (const PropRecord* prop = FireAccessory(*this, *attacker, kAttackerEffect)) extraAt = prop->nAt;
  if (const PropRecord* prop = FireAccessory(*this, *target, kDefenderEffect)) extraDf = prop->nDf;
  // The :: is needed because inside the class the plain name finds this member function. Attack 30
  // with an extra 5 against defence 20 with an extra 5 gives 10.
  const int64_t d = ::Attack(*attacker) - Defence(*target) - extraDf + extraAt;
  const int32_t damage = fnAttackDamage(attacker->nLevel, d, target->nHp);
  target->AddHp(fnClamp32(-int64_t{damage}));
  ShowDamage(*target, damage);
  attacker->AddExp(damage);
  return true;
}

bool LNPC::DoubleHit(int32_t nUnitA, int32_t nUnitB, int32_t nTarget) {
  NpcUnit* a = GetNpc(nUnitA);
  NpcUnit* b = GetNpc(nUnitB);
  NpcUnit* target = GetNpc(nTarget);
  if (a == nullptr || b == nullptr || target == nullptr) return false;
  // The first term is widened, so the whole left-to-right sum runs in 64 bits. Accessories are not
  // fired in a combined attack.
  const int64_t d = static_cast<int64_t>(b->aBonus[kBonusAt]) - target->aBonus[kBonusDf] - target->nDf +
                    a->aBonus[kBonusAt] + b->nAt + a->nAt;
  // The remainder 0 to 49 becomes a roll of 65 to 114, read as a percentage of the base.
  const int32_t r = fnStirredDraw() % 50 + 65;
  const int32_t damage = fnDoubleHitDamage(a->nLevel, b->nLevel, d, r, target->nHp);
  target->AddHp(fnClamp32(-int64_t{damage}));
  ShowDamage(*target, damage);
  a->AddExp(fnDoubleHitExpA(damage));
  b->AddExp(fnDoubleHitExpB(damage));
  return true;
}

bool LNPC::SkillAttack(int32_t nAttacker, int32_t nTarget, const SkillRecord& skill) {
  NpcUnit* attacker = GetNpc(nAttacker);
  NpcUnit* target = GetNpc(nTarget);
  if (attacker == nullptr || target == nullptr) return false;
  int64_t extraDf = 0;
  // A support skill does not set off the target's defending accessory.
  if (skill.nSupport == 0) {
    if (const PropRecord* prop = FireAccessory(*this, *target, kDefenderEffect)) extraDf = prop->nDf;
  }
  const int32_t h = fnFlaggedValue(skill.nHp, skill.bHpPercent, target->nHp);
  const int32_t m = fnFlaggedValue(skill.nMp, skill.bMpPercent, target->nMp);
  if (h != 0 || m != 0) target->nNumbersPending = 1;
  // Stays 1.0 for a support skill that is not physical, so its numbers apply unscaled; the other
  // skills use the physical or the magic difference.
  double factor = 1.0;
  if (skill.nPhysical == 1) {
    factor = fnLevelFactor(::Attack(*attacker) - Defence(*target) - extraDf);
  } else if (skill.nSupport == 0) {
    factor = fnLevelFactor(Magic(*attacker) - Magic(*target) - extraDf);
  }
  const int32_t dh = fnSkillChange(h, factor, target->nHp, target->nMaxHp);
  const int32_t dm = fnSkillChange(m, factor, target->nMp, target->nMaxMp);
  target->AddHp(dh);
  target->AddMp(dm);
  const int32_t sign = skill.nSupport == 1 ? 0 : 1;
  target->nSuppress = skill.nSupport == 1 ? 1 : 0;
  target->numbers.Clear();
  // The test is on the skill's own number, not on the applied change, so healing at full HP still
  // shows a line with 0.
  if (h != 0) target->numbers.Add(dh, 0, sign);
  if (m != 0) target->numbers.Add(dm, 1, sign);
  // Both magnitudes count, so healing earns EXP as damage does: -120 HP and +30 MP give 150.
  attacker->AddExp(static_cast<int32_t>(std::min<int64_t>(std::llabs(dh) + std::llabs(dm), INT32_MAX)));
  return true;
}

// The user only has to exist: it gains no EXP, and the item is not taken from the bag here.
bool LNPC::ApplyItem(int32_t nUser, int32_t nTarget, const PropRecord& prop) {
  NpcUnit* user = GetNpc(nUser);
  NpcUnit* target = GetNpc(nTarget);
  if (user == nullptr || target == nullptr) return false;
  int32_t h = fnFlaggedValue(prop.nHp, prop.bHpPercent, target->nHp);
  int32_t m = fnFlaggedValue(prop.nMp, prop.bMpPercent, target->nMp);
  const int32_t maxHp = fnFlaggedValue(prop.nMaxHp, prop.bMaxHpPercent, target->nMaxHp);
  const int32_t maxMp = fnFlaggedValue(prop.nMaxMp, prop.bMaxMpPercent, target->nMaxMp);
  if (h != 0 || m != 0 || maxHp != 0 || maxMp != 0) target->nNumbersPending = 1;
  // The maxima change first so that healing can fill the new room: 100 of 100 HP with +20 MaxHP
  // and 50 HP gains 20.
  target->nMaxHp = fnAddClamped(ClampKind::kPoints, target->nMaxHp, maxHp);
  target->nMaxMp = fnAddClamped(ClampKind::kPoints, target->nMaxMp, maxMp);
  if (h > 0) h = fnClamp32(std::min<int64_t>(h, int64_t{target->nMaxHp} - target->nHp));
  if (m > 0) m = fnClamp32(std::min<int64_t>(m, int64_t{target->nMaxMp} - target->nMp));
  target->AddHp(h);
  target->AddMp(m);
  constexpr int32_t kUsableItem = 9;
  const int32_t sign = prop.nType == kUsableItem ? 0 : 1;
  target->nSuppress = prop.nType == kUsableItem ? 1 : 0;
  target->numbers.Clear();
  // The gain was already cut to the room left, so an item that heals nothing adds no HP line,
  // unlike a skill.
  if (h != 0) target->numbers.Add(h, 0, sign);
  if (m != 0) target->numbers.Add(m, 1, sign);
  if (maxHp != 0) target->numbers.Add(maxHp, 2, sign);
  if (maxMp != 0) target->numbers.Add(maxMp, 3, sign);
  target->nAt = fnAddStat(target->nAt, prop.nAt);
  target->nDf = fnAddStat(target->nDf, prop.nDf);
  target->nMdf = fnAddStat(target->nMdf, prop.nMdf);
  target->nAct = fnAddStat(target->nAct, prop.nAct);
  target->nMx = fnAddStat(target->nMx, prop.nMx);
  target->nLk = fnAddStat(target->nLk, prop.nLk);
  return true;
}

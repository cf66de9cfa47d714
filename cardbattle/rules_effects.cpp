// Tool and spell effects (states 11 and 12), and the medicine and tools chosen in the battle's
// inventory.
#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_view.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/rules_common.h"

namespace {

// Turns stored tools, spells and medicine into changes of the battle state. Tools and spells that
// take up the round end in ApplyEffect, which heals, damages, uses up the store entry and picks
// the next state, while medicine and moment tools act at once without changing the state. Lasting
// values such as regen and drain live in the battle state and are added to the effect of the tool
// or spell. A refused medicine stays in the store.
int32_t Positive(int32_t v) { return v > 0 ? v : 0; }

// The common end of both effects: healing, damage, the entry used up, the enemy's fall.
void ApplyEffect(CardBattleState& b, CardParty& p, Store store, int32_t slot, int32_t animation, int32_t heal,
                 bool hasDamage, int32_t damage) {
  BattleMember& m = p.member[fnFightingMember(p)];
  if (animation > 0) {
    fnBattleView().MagAnimation(animation);
    // This state is provisional, since each branch at the end sets nBattleState again.
    fnBackToCommand(b);
  }
  if (heal > 0) {
    const int32_t before = m.HP;
    m.HP = rules_detail::RaiseTo999(m.HP, heal);
    fnFormatBounded(b.message, sizeof b.message, "%s的体力恢复了$GREEN$%d$WHITE$点！", m.name, m.HP - before);
    fnBattleLogAddTo(&b, b.message);
  }
  if (hasDamage) {
    // Limiting the damage before subtracting keeps HP from going below zero and makes the log show
    // the real loss: 100 against 30 HP reads 30.
    if (damage > b.enemy.HP) damage = b.enemy.HP;
    if (damage < 0) damage = 0;
    b.enemy.HP -= damage;
    fnFormatBounded(b.message, sizeof b.message, "%s受到$RED$%d$WHITE$点伤害！", b.enemy.name, damage);
    fnBattleLogAddTo(&b, b.message);
  }
  rules_detail::Consume(p, store, slot);
  if (b.enemy.HP <= 0) {
    b.enemy.HP = 0;
    fnBattleView().EnemyDeath();
    fnFormatBounded(b.message, sizeof b.message, "哈哈哈！%s被%s打败了！", b.enemy.name, m.name);
    fnBattleLogAddTo(&b, b.message);
    b.nBattleState = kStateVictory;
  } else if (b.nFollowUp == kStateEnemyHits) {
    b.nBattleState = kStateEnemyHits;
  } else {
    fnBackToCommand(b);
  }
}

}  // namespace

// Adds the active drain to the tool's own damage, so drain 10 and a tool of 30 do 40. Healing
// comes from regen alone; fields such as suppress or blockRounds are handled in fnToolChosen.
void fnToolEffect(CardBattleState& b, CardParty& p) {
  const int32_t slot = fnRowOrZero(b.nItemIndex, kStoreSlots);
  const ToolRecord t = p.toolStore[slot];
  const bool hasDamage = b.drain > 0 || t.damage > 0;
  ApplyEffect(b, p, Store::kTool, slot, t.magAnimation, b.regen > 0 ? b.regen : 0, hasDamage,
              Positive(b.drain) + Positive(t.damage));
}

void fnSpellEffect(CardBattleState& b, CardParty& p) {
  const int32_t slot = fnRowOrZero(b.nItemIndex, kStoreSlots);
  const SpellRecord s = p.spellStore[slot];
  const int32_t heal = b.regen > 0 || s.heal > 0 ? Positive(b.regen) + Positive(s.heal) : 0;
  bool hasDamage = false;
  int32_t damage = 0;
  // An instant kill deals exactly the remaining HP. A boss takes only the drain and the spell's
  // own damage; if both are 0, a damage of 0 is still logged and the spell is used up.
  if (s.instantKill == 1 && b.enemy.boss != 1) {
    hasDamage = true;
    damage = b.enemy.HP;
  } else if (s.instantKill == 1 || b.drain > 0 || s.damage > 0) {
    hasDamage = true;
    damage = Positive(b.drain) + Positive(s.damage);
  }
  ApplyEffect(b, p, Store::kSpell, slot, s.magAnimation, heal, hasDamage, damage);
}

// A usableWhere of 2 fits both places, 0 only outside battle and 1 only in battle.
bool fnMedicineUsable(const MedicineRecord& m, int32_t where) { return m.usableWhere == where || m.usableWhere == 2; }

bool fnToolUsable(const ToolRecord& t, int32_t where, int32_t moment) {
  if (t.usableWhere != where && t.usableWhere != 2) return false;
  // In battle the match works both ways: moment tools are refused in an ordinary choice, and the
  // others are refused in the moment. Outside battle the moment is ignored.
  return where != 1 || t.momentOnly == moment;
}

// Acts on nActing and returns 1 only if the medicine was used. The fields are tried in a fixed
// order and the first that applies is the only one used, so a reviving medicine never reaches the
// plain healing branch.
int32_t fnUseMedicineInBattle(CardBattleState& b, CardParty& p, int32_t slot) {
  if (slot < 0 || slot >= kStoreSlots || !fnStoreUsed(p, Store::kMedicine, slot)) return 0;
  const MedicineRecord& med = p.medicineStore[slot];
  const int32_t k = fnCheckedMember(p.nActing);
  if (k < 0) return 0;
  BattleMember& m = p.member[k];
  if (med.revive == 1) {
    if (!p.bPresent[k] || !p.bKnockedOut[k]) return 0;
    p.bKnockedOut[k] = 0;
    if (med.hp > 0) {
      // Revival heals up to maxHP, not 999: HP 0 of 80 with a medicine of 100 gives 80.
      const int32_t room = m.maxHP - m.HP;
      m.HP += med.hp < room ? med.hp : (room > 0 ? room : 0);
    }
  } else if (med.hp >= 1) {
    // A knocked-out member or one at 999 refuses, so nothing is wasted.
    if (p.bKnockedOut[k] || m.HP >= 999) return 0;
    m.HP = rules_detail::RaiseTo999(m.HP, med.hp);
  } else if (med.attackUpRounds > 0) {
    b.attackUpRounds = med.attackUpRounds;
  } else if (med.defenceUpRounds > 0) {
    b.defenceUpRounds = med.defenceUpRounds;
  } else if (med.regen > 0) {
    b.regen = med.regen;
  } else if (med.invincibleRounds > 0) {
    b.invincibleRounds = med.invincibleRounds;
  } else {
    // A medicine with only maxHpBonus or attackGrowth ends here and is kept.
    return 0;
  }
  // Has to come last, because med refers to the entry that this clears.
  rules_detail::Consume(p, Store::kMedicine, slot);
  return 1;
}

// Returns 1 only when the caller must ask for a new face and then call fnChangeFace; without a
// card in play such a tool does nothing and is kept. Otherwise it sets the pending values and
// returns 0.
int32_t fnToolChosen(CardBattleState& b, CardParty& p, int32_t slot, int32_t moment) {
  slot = fnRowOrZero(slot, kStoreSlots);
  const ToolRecord& t = p.toolStore[slot];
  if (t.changeFace) return fnCardInPlay(b) != nullptr ? 1 : 0;
  if (t.attackBonus) {
    // Replaces a running bonus instead of adding to it; PlayCard counts it down.
    b.cardAttackBonus = t.attackBonus;
  } else if (t.defenceBonus) {
    b.cardDefenceBonus = t.defenceBonus;
  } else if (t.suppress) {
    b.suppressNext = 1;
  } else if (t.blockRounds) {
    b.enemyBlockedRounds = t.blockRounds;
  } else if (t.doubleAll) {
    b.doubleCards = b.doubleExperience = b.doubleMoney = b.doubleItems = 1;
  } else if (t.forceMoment) {
    b.forceMoment = 1;
  } else if (t.extraCard) {
    b.extraCard = 1;
  }
  if (t.doubleCards) b.doubleCards = 1;
  if (t.doubleExperience) b.doubleExperience = 1;
  if (t.doubleMoney) b.doubleMoney = 1;
  if (t.doubleItems) b.doubleItems = 1;
  // Only a tool used in the moment is spent here. One that takes the round is spent later by
  // ApplyEffect.
  if (moment == 1) rules_detail::Consume(p, Store::kTool, slot);
  return 0;
}

void fnChangeFace(CardBattleState& b, CardParty& p, int32_t slot, int32_t k) {
  // An invalid attribute changes nothing and leaves the tool in the store.
  if (k < 0 || k >= kAttributeRows) return;
  b.nCardList = k;
  b.playerCard.attribute = k;
  rules_detail::Consume(p, Store::kTool, fnRowOrZero(slot, kStoreSlots));
}

// The blows of both sides: damage, healing, loot, wear, the knock-out and the next member.
#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_view.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/gains.h"
#include "cardbattle/rules_common.h"
#include "game/game_state.h"

using rules_detail::R;

namespace {

// Each function here carries out one side's blow, starting from the attack and defence values that
// fnSettleRound left in the battle state. The damage is worked out first, the view then plays the
// blow and runs a callback that logs it and applies healing, and after that come wear, the spent
// card and the loss of HP. nFollowUp links the two sides: if it names the other side's blow, that
// blow comes next, otherwise the round returns to the command state. A fall ends the battle or, on
// the player's side, brings in the next member able to fight.
constexpr int32_t kDamageCap = 9999;

// A damage that would pass 9999 stops there (the 10000-attack weapon must not wrap to 1).
int32_t Cap(int32_t d) { return d > kDamageCap ? kDamageCap : d; }

// The relation bonus of a blow: same attribute, generated, overcome.
int32_t WithRelation(int32_t a, int32_t own, int32_t card, int32_t sameLow) {
  // The first matching relation wins. With a = 100 and sameLow = 1 the same attribute gives 110 to
  // 150, with sameLow = 5 it gives 150 to 190; the generated one gives 110 to 150 and the overcome
  // one 50 to 90.
  if (own == card) return a + a * (R() % 5 + sameLow) / 10;
  if (fnAttributeGenerates(own) == card) return a + a * (R() % 5 + 1) / 10;
  if (fnAttributeOvercomes(own) == card) return a - a * (R() % 5 + 1) / 10;
  return a;
}

// Logs whatever b.message holds, so the text must be formatted just before the call.
void Log(CardBattleState& b) { fnBattleLogAddTo(&b, b.message); }

void EnemyDefeated(CardBattleState& b, const BattleMember& m) {
  fnBattleView().EnemyDeath();
  fnFormatBounded(b.message, sizeof b.message, "哈哈哈！%s被%s打败了！", b.enemy.name, m.name);
  Log(b);
  b.nBattleState = kStateVictory;
}

}  // namespace

void fnPlayerSideHits(CardBattleState& b, CardParty& p) {
  const int32_t mi = fnFightingMember(p);
  BattleMember& m = p.member[mi];
  CardRecord* card = fnCardInPlay(b);
  WeaponRecord* weapon = fnWeaponInHand(p, mi);

  int32_t a = b.playerAttack;
  if (card != nullptr) {
    const int32_t c = b.playerCard.attribute;
    if (m.attribute == c) {
      // A card of the member's own attribute adds 10 to 100 percent, more than the enemy's 50 to
      // 90.
      a += a * (R() % 10 + 1) / 10;
    } else {
      a = WithRelation(a, m.attribute, c, 1);
    }
  }
  int32_t d = a - b.enemyDefence;
  d = d < 0 ? 0 : Cap(d);
  // The weapon is added after the defence is subtracted, so defence never reduces it: attack 80
  // against defence 100 with a weapon of 30 still gives 30.
  if (weapon != nullptr) d += weapon->attack;
  if (sGameConfig.bHarder == 1) d -= d / 4;
  if (b.drain > 0) {
    d += b.drain;
    // With a drain active the damage stops at the enemy's remaining HP, which also limits any
    // healing based on d.
    if (d > b.enemy.HP) d = b.enemy.HP;
  }
  // A blow does at least 1. The second cap is needed because weapon and drain were added after the
  // first.
  d = d < 1 ? 1 : Cap(d);

  // Animation 0 stands for no weapon or a kind out of range; kinds in range are shifted up by one.
  int32_t anim = weapon != nullptr && weapon->kind >= 0 && weapon->kind < kWeaponKinds ? weapon->kind + 1 : 0;
  if (b.playerCard.attribute == m.attribute) anim = 6;
  // The callback refers to locals and reads the weapon and card, so it has to run before the wear
  // and card steps below clear those records.
  fnBattleView().PlayerBlow(anim, [&] {
    // If the enemy's blow is still to come, the player is the one who opened the round.
    const bool first = b.nFollowUp == kStateEnemyHits;
    if (weapon != nullptr && card != nullptr) {
      fnFormatBounded(b.message, sizeof b.message,
                      first ? "%s首先发动攻击，狠狠地给了%s一%s，造成$RED$%d$WHITE$点伤害。"
                            : "%s反击了，狠狠地给了%s一%s，造成$RED$%d$WHITE$点伤害。",
                      m.name, b.enemy.name, fnWeaponKindName(weapon->kind), d);
    } else {
      fnFormatBounded(b.message, sizeof b.message,
                      first ? "%s首先发动攻击，狠狠地给了%s一拳，造成$RED$%d$WHITE$点伤害。"
                            : "%s反击了，狠狠地给了%s一拳，造成$RED$%d$WHITE$点伤害。",
                      m.name, b.enemy.name, d);
    }
    Log(b);
    const bool healingCard = card != nullptr && b.nCardList == kHealingAttribute;
    if (b.regen >= 1 || healingCard) {
      const int32_t heal = (b.playerCard.attribute == kHealingAttribute ? d : 0) + b.regen;
      const int32_t before = m.HP;
      m.HP = rules_detail::RaiseTo999(m.HP, heal);
      // The log shows the real gain: HP 980 with a heal of 100 becomes 999 and reads 19.
      fnFormatBounded(b.message, sizeof b.message, "%s的体力恢复了$GREEN$%d$WHITE$点。", m.name, m.HP - before);
      Log(b);
    }
    // Loot can drop from a blow that does not defeat the enemy. With maxHP 101 the draw must reach
    // 50, so a damage of 49 or less drops nothing, while a damage of 100 succeeds for 51 of its
    // 101 draws.
    if (b.enemy.maxHP <= (R() % (d + 1)) * 2 + 1) {
      const ItemPair& pair = b.enemy.itemPair[R() % 2];
      fnDropLoot(b, p, pair.category, pair.id, 1);
    }
  });

  // The weapon wears only when a card was played, though its attack counts either way.
  if (weapon != nullptr && card != nullptr) {
    if (--weapon->durability <= 0) {
      // The name is read from the record, so this comes before the record is cleared.
      fnFormatBounded(b.message, sizeof b.message, "%s手中的%s已经损坏了！", m.name, weapon->name);
      Log(b);
      *weapon = WeaponRecord{};
      fnMemberWeaponUsed(p, mi, 0) = 0;
    }
    fnCompactMemberSlots(p, kListMemberWeapons, mi);
  }
  if (card != nullptr) {
    *card = CardRecord{-1, -1, -1};
    // The sort needs nCardList, so the two indexes are reset only afterwards.
    fnSortCardList(p, b, b.nCardList);
    b.nCardList = b.nCardIndex = -1;
  }

  b.enemy.HP -= d;
  if (b.enemy.HP <= 0) {
    b.enemy.HP = 0;
    EnemyDefeated(b, m);
  } else if (b.nFollowUp == kStateEnemyHits) {
    // Clearing the follow-up makes the enemy's answer the last blow of the round.
    b.nFollowUp = -1;
    b.nBattleState = kStateEnemyHits;
  } else {
    fnBackToCommand(b);
  }
}

void fnEnemySideHits(CardBattleState& b, CardParty& p) {
  const int32_t mi = fnFightingMember(p);
  BattleMember& m = p.member[mi];
  const int32_t c = b.enemyCard.attribute;
  const int32_t e = b.enemy.attribute;
  // Only a card played this round counts: its relation, the armour against it, its healing.
  const bool played = b.enemyBlockedRounds == 0 && b.fleeWish == 0;
  int32_t a = b.enemyAttack;
  if (played) {
    a = WithRelation(a, e, c, 5);
  } else if (b.enemyBlockedRounds > 0) {
    // Blocked rounds are counted down here, at the enemy's blow; played was computed before, so
    // the rest of this function still treats the round as blocked.
    --b.enemyBlockedRounds;
  }
  if (sGameConfig.bHarder == 1) a += a / 4;
  int32_t d = a - b.playerDefence;
  ArmourRecord* armour = fnArmourWorn(p, mi);
  const bool guarded = played && armour != nullptr && armour->guardedAttribute == c;
  // Matching armour brings the damage to 1 whatever the attack was.
  if (guarded) d = 1;
  if (b.invincibleRounds >= 1) {
    // Invincibility counts blows, not rounds. It overrides the armour's 1 with 0, yet the armour
    // below still wears.
    --b.invincibleRounds;
    d = 0;
  } else {
    d = d < 0 ? 0 : Cap(d);
  }

  const bool attributeBlow = e == c;
  fnBattleView().EnemyBlow(attributeBlow, [&] {
    const bool first = b.nFollowUp == kStatePlayerHits || b.nRoundMark == 1;
    fnFormatBounded(
        b.message, sizeof b.message,
        first ? "%s首先发动攻击，%s受到了$RED$%d$NOR$点伤害。" : "%s反击了，“哎哟！痛啊！”%s受到$RED$%d$NOR$点伤害。",
        b.enemy.name, m.name, d);
    Log(b);
    if (played && c == kHealingAttribute) {
      const int32_t before = b.enemy.HP;
      // The enemy heals by the damage dealt, up to 99999, and an HP already above that is kept:
      // 99950 plus 100 gives 99999.
      b.enemy.HP = b.enemy.HP + d > 99999 ? (b.enemy.HP > 99999 ? b.enemy.HP : 99999) : b.enemy.HP + d;
      fnFormatBounded(b.message, sizeof b.message, "%s的体力恢复了$GREEN$%d$WHITE$点。", b.enemy.name,
                      b.enemy.HP - before);
      Log(b);
    }
  });

  if (guarded) {
    if (--armour->durability <= 0) {
      fnFormatBounded(b.message, sizeof b.message, "%s装备的%s损坏了！", m.name, armour->name);
      *armour = ArmourRecord{};
      fnMemberArmourUsed(p, mi, 0) = 0;
      fnCompactMemberSlots(p, kListMemberArmour, mi);
    } else {
      fnFormatBounded(b.message, sizeof b.message, "%s装备的%s耐久度降低了！", m.name, armour->name);
    }
    Log(b);
  }

  m.HP -= d;
  if (m.HP <= 0) {
    m.HP = 0;
    fnFormatBounded(b.message, sizeof b.message, "%s口吐白沫倒在地上，不能动了！", m.name);
    Log(b);
    // Set before the search below, so that the fallen member is skipped as well.
    p.bKnockedOut[mi] = 1;
    // The card the member laid leaves play with the member: the next member's round does not use it.
    if (CardRecord* card = fnCardInPlay(b)) {
      *card = CardRecord{-1, -1, -1};
      fnSortCardList(p, b, b.nCardList);
    }
    b.nCardList = b.nCardIndex = -1;
    for (int32_t k = 0; k < kMembers; ++k) {
      const int32_t next = fnCheckedMember(p.nBattleOrder[k]);
      if (next < 0 || !p.bPresent[next] || p.bKnockedOut[next]) continue;
      // Both indexes move together, so the newcomer is the fighter and also the one medicine acts
      // on.
      p.nChosen = p.nActing = next;
      fnBattleView().ReloadPlayerFighter(next);
      fnBackToCommand(b);
      return;
    }
    // Reached only when no member in the battle order is present and standing.
    b.nBattleState = kStateDefeat;
    return;
  }
  switch (b.nFollowUp) {
    case kStatePlayerHits:
    case kStateSpellEffect:
    case kStateToolEffect:
      b.nBattleState = b.nFollowUp;
      b.nFollowUp = -1;
      break;
    // A round opened by a tool or spell ends here, because ApplyEffect leaves nFollowUp at
    // kStateEnemyHits.
    default:
      b.nFollowUp = -1;
      fnBackToCommand(b);
      break;
  }
}

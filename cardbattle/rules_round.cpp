// Choosing the action, resolving the round (both cards, the mystery card, chains, the enemy's wish
// to flee), the moment's end and the settling of the round's values.
#include <cstring>

#include "cardbattle/battle_rules.h"
#include "cardbattle/battle_view.h"
#include "cardbattle/card_lists.h"
#include "cardbattle/card_party.h"
#include "cardbattle/card_tables.h"
#include "cardbattle/rules_common.h"
#include "game/game_state.h"
#include "platform/random.h"

using rules_detail::R;

// Takes a round from the chosen action to the first blow. A choice stores its effect in nFollowUp
// and moves to the resolve state, where both sides' cards are played; matching cards form a chain
// and return to the command state for another card, otherwise the round goes on to the moment or
// straight to settling. Settling computes attack and defence afresh and uses nRoundMark, nFollowUp
// and the totals to decide who strikes. These fields carry over between calls, so the steps must
// run in that order. An invalid nChosen counts as member 0.
int32_t fnFightingMember(const CardParty& p) { return fnCheckedMember(p.nChosen) < 0 ? 0 : p.nChosen; }

void fnSlideIconsIn(CardBattleState& b) { b.bSlideIn = 1; }

void fnBackToCommand(CardBattleState& b) {
  b.nBattleState = kStateCommand;
  fnSlideIconsIn(b);
}

// Returns 1 for a reviving spell without queuing anything: the caller has to pick a fallen member
// and call fnReviveWithSpell. Other spells are queued for the round and give 0.
int32_t fnSpellChosen(CardBattleState& b, CardParty& p, int32_t slot) {
  const SpellRecord& spell = p.spellStore[fnRowOrZero(slot, kStoreSlots)];
  // The text must stay in b.text until fnResolveRound copies it into the round's message.
  fnFormatBounded(b.text, sizeof b.text, "%s使用咒文%s。", p.member[fnFightingMember(p)].name, spell.name);
  if (spell.revive == 1) return 1;
  b.nItemIndex = slot;
  b.nFollowUp = kStateSpellEffect;
  b.nBattleState = kStateResolve;
  return 0;
}

// Returns 0 and keeps the spell if m is invalid, absent or still standing. On success the state
// goes back to command and not to resolve, so reviving does not cost a round.
int32_t fnReviveWithSpell(CardBattleState& b, CardParty& p, int32_t slot, int32_t m) {
  if (fnCheckedMember(m) < 0 || !p.bPresent[m] || !p.bKnockedOut[m]) return 0;
  slot = fnRowOrZero(slot, kStoreSlots);
  const SpellRecord spell = p.spellStore[slot];
  p.bKnockedOut[m] = 0;
  const int32_t before = p.member[m].HP;
  p.member[m].HP = rules_detail::RaiseTo999(p.member[m].HP, spell.heal);
  fnFormatBounded(b.message, sizeof b.message, "%s复活了！体力恢复$GREEN$%d$WHITE$点。", p.member[m].name,
                  p.member[m].HP - before);
  fnBattleLogAddTo(&b, b.message);
  rules_detail::Consume(p, Store::kSpell, slot);
  b.nItemIndex = -1;
  b.nBattleState = kStateCommand;
  return 1;
}

void fnCompanionSupportRule(CardBattleState& b, CardParty& p, int32_t k) {
  static const int32_t kCosts[4] = {10, 50, 40, 30};
  static const int32_t kChances[4] = {70, 40, 30, 50};
  // HP must be above the cost, so paying leaves at least 1: with a cost of 50, HP 50 is refused
  // and 51 leaves 1.
  if (fnCheckedMember(k) < 0 || p.member[k].HP <= kCosts[k]) return;
  const char* name = p.member[k].name;
  // A chance of 70 succeeds for draws 0 to 69.
  if (R() % 100 < kChances[k]) {
    switch (k) {
      case 0:
        // Stored one above the attribute, 1 to 11, so that 0 can mean that no card is forced.
        b.forcedEnemyCard = R() % 11 + 1;
        fnFormatBounded(b.text, sizeof b.text, "%s识破%s本个回合要出%s牌！", name, b.enemy.name,
                        fnAttributeName(b.forcedEnemyCard - 1));
        break;
      case 1:
        b.doubleNextCard = 1;
        fnFormatBounded(b.text, sizeof b.text, "%s跳出来大喊一声：“我是流氓我怕谁！”", name);
        break;
      case 2:
        b.enemyBlockedRounds = 1;
        fnFormatBounded(b.text, sizeof b.text, "%s压制成功，%s本回合不能使用卡片！", name, b.enemy.name);
        break;
      default:
        b.suppressNext = 1;
        b.breakCountdown = 1;
        fnFormatBounded(b.text, sizeof b.text, "%s变化成功了！", name);
        break;
    }
  } else {
    fnFormatBounded(b.text, sizeof b.text, "%s撇着嘴说：“我不干，你自己一个人搞定。”", name);
  }
  // The cost is paid whether the support succeeded or not.
  p.member[k].HP -= kCosts[k];
  fnAppendBounded(b.text, sizeof b.text, "%s体力消耗了$RED$%d$WHITE$点！", name, kCosts[k]);
  fnBattleLogAddTo(&b, b.text);
  // Support stays off until fnResolveRound allows it again.
  b.bSupportAllowed = 0;
  fnBackToCommand(b);
}

void fnCompanionTakeOverRule(CardBattleState& b, CardParty& p, int32_t k) {
  // Only a present, standing member other than the current fighter can take over; otherwise
  // nothing changes and the take-over remains available.
  if (fnCheckedMember(k) < 0 || !p.bPresent[k] || p.bKnockedOut[k] || k == p.nChosen) return;
  p.nChosen = k;
  p.nActing = k;
  fnBattleView().ReloadPlayerFighter(k);
  b.bTakeOverAllowed = 0;
  fnBackToCommand(b);
}

void fnEscapeAttempt(CardBattleState& b, CardParty& p) {
  const BattleMember& m = p.member[fnFightingMember(p)];
  bool escaped = false;
  if (b.enemy.boss != 1) {
    const int32_t enemyPercent = fnHpPercent(b.enemy.HP, b.enemy.maxHP);
    const int32_t r = R();
    const int32_t draw = enemyPercent > 0 ? r % enemyPercent : 0;
    // The chance is the member's HP percent against the enemy's. An enemy at 50 gives draws 0 to
    // 49, so a member at 30 escapes in 30 of 50 cases, and a member at 50 or more always does. A
    // boss skips the draw.
    escaped = draw < fnHpPercent(m.HP, m.maxHP);
  }
  if (escaped) {
    fnFormatBounded(b.message, sizeof b.message, "%s逃跑成功了！", m.name);
    fnBattleLogAddTo(&b, b.message);
    b.bBattleOver = 1;
    return;
  }
  fnFormatBounded(b.message, sizeof b.message, "%s逃跑失败！", m.name);
  fnBattleLogAddTo(&b, b.message);
  // Mark 1 makes fnSettleRound give the enemy the only blow, against halved defence.
  b.nRoundMark = 1;
  b.nFollowUp = kStateEnemyHits;
  b.nBattleState = kStateResolve;
}

void fnItemChosen(CardBattleState& b, int32_t toolSlot) {
  if (toolSlot >= 0) {
    b.nItemIndex = toolSlot;
    b.nFollowUp = kStateToolEffect;
    b.nBattleState = kStateResolve;
    return;
  }
  // A negative slot means no tool was picked, so no round is played.
  b.nFollowUp = -1;
  fnBackToCommand(b);
}

namespace {

// The spell's lasting effect: the first non-zero field in this order wins.
void SetSpellEffects(CardBattleState& b, const SpellRecord& s) {
  if (s.attackGrowth) {
    b.attackGrowth = s.attackGrowth;
  } else if (s.defenceGrowth) {
    b.defenceGrowth = s.defenceGrowth;
  } else if (s.attackUpRounds) {
    b.attackUpRounds = s.attackUpRounds;
    // The two boosts exclude each other; the newer one cancels the older.
    b.defenceUpRounds = 0;
  } else if (s.defenceUpRounds) {
    b.defenceUpRounds = s.defenceUpRounds;
    b.attackUpRounds = 0;
  } else if (s.converse) {
    // The spell's own round does not go through PlayCard, so a count of 2 drops to 1 at the next
    // ordinary card, which is when it takes effect.
    b.converseCountdown = 2;
    b.breakCountdown = 0;
  } else if (s.breakCauldron) {
    b.breakCountdown = 2;
    b.converseCountdown = 0;
  } else if (s.invincibleRounds) {
    b.invincibleRounds = s.invincibleRounds;
    b.attackUpRounds = b.defenceUpRounds = 0;
  } else if (s.noHealRounds) {
    b.noHealRounds = s.noHealRounds;
  } else if (s.regen) {
    b.regen = s.regen;
  } else if (s.drain) {
    b.drain = s.drain;
  }
}

// The player's card for this round, changed by the pending effects (written back into the list).
void PlayCard(CardBattleState& b, CardRecord& card, const char* member) {
  if (card.attribute == kMysteryAttribute) {
    card.attribute = R() % 11;
    card.attack = R() % 5 + 3;
    card.defence = R() % 5 + 3;
    // The bonus is added here without being counted down.
    if (b.cardAttackBonus >= 1) {
      card.attack += b.cardAttackBonus;
    } else if (b.cardDefenceBonus >= 1) {
      card.defence += b.cardDefenceBonus;
    }
    fnFormatBounded(b.message, sizeof b.message, "%s使用的%s牌变成%s牌(攻%d防%d)。", member,
                    fnAttributeName(kMysteryAttribute), fnAttributeName(card.attribute), card.attack, card.defence);
    // Leaving here keeps doubling, the countdowns and the extra card pending for a later ordinary
    // card.
    return;
  }
  // Doubling comes before the bonus, so the bonus is not doubled: attack 4 with a bonus of 3 gives
  // 11.
  if (b.doubleNextCard == 1) {
    card.attack *= 2;
    card.defence *= 2;
    b.doubleNextCard = 0;
  }
  if (b.cardAttackBonus >= 1) {
    card.attack += b.cardAttackBonus;
    // The bonus is both the amount and the count, so 3 gives the next cards 3, 2 and 1. A defence
    // bonus waits until the attack bonus has run out.
    --b.cardAttackBonus;
  } else if (b.cardDefenceBonus >= 1) {
    card.defence += b.cardDefenceBonus;
    --b.cardDefenceBonus;
  }
  if (b.converseCountdown >= 1) {
    if (--b.converseCountdown == 1) {
      // Moves the whole attack into defence: a card of 4 and 3 becomes 0 and 7.
      card.defence += card.attack;
      card.attack = 0;
    }
  } else if (b.breakCountdown >= 1) {
    if (--b.breakCountdown == 1) {
      card.attack += card.defence;
      card.defence = 0;
      b.breakCountdown = 0;
    }
  } else if (b.extraCard > 0) {
    b.extraCard = 0;
    // Attack and defence are drawn separately, 1 to 7 each. This waits while either countdown is
    // running.
    card.attack += R() % 7 + 1;
    card.defence += R() % 7 + 1;
  }
  fnFormatBounded(b.message, sizeof b.message, "%s使用%s牌(攻%d防%d)。", member, fnAttributeName(b.nCardList),
                  card.attack, card.defence);
}

// The upper bound is not drawn when min is below max: 3 and 7 give 3 to 6. Otherwise the result is
// max.
int32_t DrawRange(int32_t min, int32_t max) { return min < max ? R() % (max - min) + min : max; }

// The enemy's side of the round: its flight wish, a bare-handed charge or its card. Returns
// whether it played a card, with the card in `played`.
bool EnemySide(CardBattleState& b, bool cardPlayed, CardRecord* played) {
  const EnemyRecord& e = b.enemy;
  const int32_t harder = sGameConfig.bHarder;
  const int32_t enemyPercent = fnHpPercent(e.HP, e.maxHP);
  // The wish is this round's: a wish of an earlier round does not stay.
  b.fleeWish = 0;
  // The weaker the enemy, the likelier the wish. With behaviour 10 and HP at 20 percent, draws 31
  // to 49 of 0 to 49 trigger it; once the sum reaches 49 it cannot happen.
  if (R() % 50 > e.behaviour + enemyPercent && e.boss != 1 && b.nRoundMark < 2) {
    const int32_t s = enemyPercent + 20 * harder;
    // The flight succeeds more often with more HP left: s = 20 beats draws 1 to 19 of 1 to 100.
    if (s > R() % 100 + 1) {
      b.fleeWish = 1;
    } else {
      b.fleeWish = 2;
      // After a failed flight, mark 2 gives the player the only blow. If the player's own escape
      // had already failed (mark 1), it becomes 3 and nobody strikes.
      b.nRoundMark = b.nRoundMark == 0 ? 2 : 3;
    }
    fnFormatBounded(b.message, sizeof b.message, "%s一看情形不妙，想趁机逃走。", e.name);
    return false;
  }
  if (b.enemyBlockedRounds > 0) {
    fnFormatBounded(b.message, sizeof b.message, "%s赤手空拳冲过来了！", e.name);
    // Returning before the draw leaves a forced card or a suppression pending for the enemy's next
    // card.
    return false;
  }
  CardRecord card{};
  if (b.forcedEnemyCard > 0) {
    card.attribute = b.forcedEnemyCard - 1;
    b.forcedEnemyCard = 0;
  } else {
    card.attribute = e.cardAttribute[R() % 5];
    // The enemy may copy the player's attribute to start or extend a chain. Behaviour 20 gives 20
    // in 80, doubled to 40 in 80 in the harder game. A forced card is never changed this way.
    if (cardPlayed && R() % 80 < (harder + 1) * e.behaviour && b.nChainCount < 3) card.attribute = b.nCardList;
  }
  card.attack = DrawRange(e.cardAttackMin, e.cardAttackMax);
  card.defence = DrawRange(e.cardDefenceMin, e.cardDefenceMax);
  if (b.suppressNext > 0) {
    --b.suppressNext;
    // Suppression replaces the drawn values, so even a strong card counts as 1 and 1.
    card.attack = card.defence = 1;
  }
  if (card.attribute == kMysteryAttribute) {
    if (b.noHealRounds == 1) {
      card.attribute = R() % 10;
    } else if (e.HP >= e.maxHP / 2 || harder == 1) {
      card.attribute = R() % 11;
    } else {
      // In the normal game, an enemy below half its HP turns the card into healing instead of
      // drawing.
      card.attribute = kHealingAttribute;
    }
    fnFormatBounded(b.message, sizeof b.message, "%s使用的%s牌变成%s牌(攻%d防%d)。", e.name,
                    fnAttributeName(kMysteryAttribute), fnAttributeName(card.attribute), card.attack, card.defence);
  } else {
    fnFormatBounded(b.message, sizeof b.message, "%s使用%s牌(攻%d防%d)。", e.name, fnAttributeName(card.attribute),
                    card.attack, card.defence);
  }
  if (b.nChainCount == 0) {
    b.enemyCard = card;
  } else if (b.nChainCount == 1 || b.nChainCount == 2) {
    b.enemyCard.attribute = card.attribute;
    // Within a chain the values add up, while the attribute is that of the latest card.
    b.enemyCard.attack += card.attack;
    b.enemyCard.defence += card.defence;
  }
  *played = card;
  return true;
}

}  // namespace

void fnResolveRound(CardBattleState& b, CardParty& p) {
  b.bTakeOverAllowed = 1;
  b.bSupportAllowed = 1;
  const BattleMember& m = p.member[fnFightingMember(p)];
  CardRecord* card = fnCardInPlay(b);
  if (b.nFollowUp == kStateToolEffect) {
    fnFormatBounded(b.message, sizeof b.message, "%s使用道具%s。", m.name,
                    p.toolStore[fnRowOrZero(b.nItemIndex, kStoreSlots)].name);
  } else if (b.nFollowUp == kStateSpellEffect) {
    SetSpellEffects(b, p.spellStore[fnRowOrZero(b.nItemIndex, kStoreSlots)]);
    fnCopyBounded(b.message, sizeof b.message, b.text);  // "%s使用咒文%s。" from the spell list
  } else if (card == nullptr) {
    fnFormatBounded(b.message, sizeof b.message, "%s冲了上去。", m.name);
  } else {
    PlayCard(b, *card, m.name);
  }
  if (card != nullptr) {
    if (b.nChainCount == 0) {
      b.playerCard = *card;
    } else {
      // As on the enemy's side, chained cards add their values and the last one sets the
      // attribute.
      b.playerCard.attribute = card->attribute;
      b.playerCard.attack += card->attack;
      b.playerCard.defence += card->defence;
    }
  }
  // EnemySide overwrites b.message, so the player's line is saved first; the log then shows the
  // enemy's line before the player's.
  fnCopyBounded(b.text, sizeof b.text, b.message);

  CardRecord enemyPlayed{};
  const bool enemyCard = EnemySide(b, card != nullptr, &enemyPlayed);
  fnBattleLogAddTo(&b, b.message);
  fnBattleLogAddTo(&b, b.text);

  const bool toolOrSpell = b.nFollowUp == kStateToolEffect || b.nFollowUp == kStateSpellEffect;
  if (enemyCard || card != nullptr) fnBattleView().CardSlide(enemyCard, card != nullptr && !toolOrSpell);

  // Equal attributes link the two cards, up to three times. The link uses up the player's card and
  // returns to the command state for the next one, without any blow.
  if (card != nullptr && enemyCard && b.fleeWish == 0 && b.nCardList == b.enemyCard.attribute && b.nChainCount < 3) {
    // The count is raised only after storing, so the links fill indexes 0 to 2.
    b.chainPlayer[b.nChainCount] = *card;
    b.chainEnemy[b.nChainCount] = enemyPlayed;
    ++b.nChainCount;
    // Support and take-over, allowed at the top of this function, are withdrawn again while the
    // chain runs.
    b.bSupportAllowed = 0;
    b.bTakeOverAllowed = 0;
    b.playerCard.attribute = card->attribute;
    *card = CardRecord{-1, -1, -1};
    fnSortCardList(p, b, b.nCardList);
    b.nCardList = b.nCardIndex = -1;
    fnFormatBounded(b.message, sizeof b.message,
                    "连锁攻击出现了！%s:%s$GREEN$%d+%d$RED$ VS $WHITE$%s:%s$CYAN$%d+%d$WHITE$", m.name,
                    fnAttributeName(b.playerCard.attribute), b.playerCard.attack, b.playerCard.defence, b.enemy.name,
                    fnAttributeName(b.enemyCard.attribute), b.enemyCard.attack, b.enemyCard.defence);
    fnBattleLogAddTo(&b, b.message);
    b.nFollowUp = -1;
    fnBackToCommand(b);
    return;
  }
  if (b.nChainCount > 0) {
    // A count of 4 tells fnSettleRound that a chain has just ended and its totals decide the
    // round.
    b.nChainCount = 4;
    std::memset(b.chainPlayer, 0, sizeof b.chainPlayer);
    std::memset(b.chainEnemy, 0, sizeof b.chainEnemy);
  }
  const int32_t harder = sGameConfig.bHarder;
  // A moment needs a card in play. The chance is 40 in 100, or 20 in the harder game; forceMoment
  // skips both the draw and the test for an enemy in flight.
  if (card != nullptr && ((R() % 100 < (2 - harder) * 20 && b.fleeWish == 0) || b.forceMoment == 1)) {
    b.nBattleState = kStateMoment;
  } else {
    b.nBattleState = kStateSettle;
  }
}

void fnMomentEnds(CardBattleState& b, CardParty& p) {
  // Hands the acting role back to the fighter, so later medicine acts on that member.
  p.nActing = p.nChosen;
  b.forceMoment = 0;
  b.nBattleState = kStateSettle;
}

void fnSettleRound(CardBattleState& b, CardParty& p) {
  const BattleMember& m = p.member[fnFightingMember(p)];
  // Starting from the member's base values each round keeps boosts from piling up and drops the
  // halved defence of an earlier round.
  b.playerAttack = m.attack;
  b.playerDefence = m.defence;
  if (b.attackUpRounds >= 1) {
    --b.attackUpRounds;
    // Adds a third, so 90 becomes 120. While an attack boost runs, a defence boost is neither used
    // nor counted down.
    b.playerAttack += b.playerAttack / 3;
  } else if (b.defenceUpRounds > 0) {
    --b.defenceUpRounds;
    b.playerDefence += b.playerDefence / 3;
  }
  if (b.attackGrowth >= 1) {
    // Because the base is fresh, a growth of 10 turns attack 50 into 60 in each round, not 60 and
    // then 70. It comes after the third but before the card multiplies it.
    b.playerAttack += b.attackGrowth;
  } else if (b.defenceGrowth > 0) {
    b.playerDefence += b.defenceGrowth;
  }
  if (fnCardInPlay(b) != nullptr) {
    // Each card point adds half the attack but only a quarter of the defence: a card of 4 and 4
    // turns 100 and 100 into 300 and 200.
    b.playerAttack += b.playerCard.attack * b.playerAttack / 2;
    b.playerDefence += b.playerCard.defence * b.playerDefence / 4;
  }
  b.enemyAttack = b.enemy.attack;
  b.enemyDefence = b.enemy.defence;
  // A blocked or fleeing enemy played no card this round, so the values left in enemyCard must not
  // count.
  if (b.enemyBlockedRounds == 0 && b.fleeWish == 0) {
    b.enemyAttack += b.enemyCard.attack * b.enemyAttack / 2;
    b.enemyDefence += b.enemyCard.defence * b.enemyDefence / 4;
  }
  if (b.nChainCount > 3) {
    // After a chain the larger card total earns the only blow, and a tie goes to the player. This
    // replaces a mark set earlier in the round.
    b.nRoundMark = b.enemyCard.attack + b.enemyCard.defence <= b.playerCard.attack + b.playerCard.defence ? 2 : 1;
  }
  if (b.fleeWish == 1) {
    fnFormatBounded(b.message, sizeof b.message, "%s夹着尾巴逃走了！", b.enemy.name);
    fnBattleLogAddTo(&b, b.message);
    b.nBattleState = kStateClosingPause;
  } else {
    switch (b.nRoundMark) {
      case 0:
        if (b.nFollowUp == kStateSpellEffect || b.nFollowUp == kStateToolEffect) {
          // The effect goes first whatever the totals are, and the enemy answers.
          b.nBattleState = b.nFollowUp;
          b.nFollowUp = kStateEnemyHits;
        } else if (b.enemyAttack + b.enemyDefence < b.playerAttack + b.playerDefence) {
          b.nBattleState = kStatePlayerHits;
          b.nFollowUp = kStateEnemyHits;
        } else {
          b.nBattleState = kStateEnemyHits;
          b.nFollowUp = kStatePlayerHits;
        }
        break;
      case 1:
        b.playerDefence /= 2;
        b.nBattleState = kStateEnemyHits;
        b.nFollowUp = -1;
        break;
      case 2:
        fnFormatBounded(b.message, sizeof b.message, "%s大喝一声：“想逃，没那么容易！”一把挡在%s面前！", m.name,
                        b.enemy.name);
        fnBattleLogAddTo(&b, b.message);
        // The enemy's defence is halved for this blow, and with no follow-up it cannot answer.
        b.enemyDefence /= 2;
        b.nBattleState = b.nFollowUp == kStateSpellEffect  ? kStateSpellEffect
                         : b.nFollowUp == kStateToolEffect ? kStateToolEffect
                                                           : kStatePlayerHits;
        b.nFollowUp = -1;
        break;
      // Mark 3, where both sides failed to get away, ends the round without a blow.
      default:
        b.nFollowUp = -1;
        fnBackToCommand(b);
        break;
    }
  }
  b.nRoundMark = 0;
  // A count of 4 left standing would stop the next round from forming a chain and would add its
  // cards to the old totals.
  b.nChainCount = 0;
}

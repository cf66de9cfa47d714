// The card battle's working state `sCardBattle`: the enemy's copy, the round's cards and values,
// the state machine's position, the round counters and effects, and the battle log. Cleared at
// every battle's set-up (fnResetCardBattleState); the images live with the battle loop.
#pragma once

#include <cstdint>

#include "cardbattle/card_records.h"

// States of the battle's state machine (nBattleState).
enum BattleStateId : int32_t {
  kStateCommand = -1,
  kStateChooseCards = 0,
  kStateChooseSpell = 1,
  kStateSupport = 2,
  kStateItem = 3,
  kStateTakeOver = 4,
  kStateEscape = 5,
  kStateChooseCard = 6,
  kStateResolve = 7,
  kStateMoment = 8,
  kStatePlayerHits = 9,
  kStateEnemyHits = 10,
  kStateToolEffect = 11,
  kStateSpellEffect = 12,
  kStateVictory = 13,
  kStateDefeat = 14,
  kStateEquip = 15,
  kStateSettle = 16,
  kStateClosingPause = 17,
};

constexpr int32_t kLogLines = 4;
constexpr int32_t kLogLineBytes = 256;

struct CardBattleState {
  CardRecord chainPlayer[5];
  CardRecord chainEnemy[5];
  EnemyRecord enemy;      // HP changes here only
  CardRecord* pCardList;  // the card list of sCardParty chosen in state 0
  int32_t bBattleOver;
  int32_t bSlideIn;
  int32_t slideX[6];
  int32_t panelX[4], panelY[4];
  int32_t slideFrames;
  int32_t nBattleState;
  int32_t nFollowUp;  // 9 player strikes next, 10 enemy strikes next, 11 tool, 12 spell, -1 none
  int32_t sortAttackDesc, sortDefenceDesc;
  int32_t nCardList;  // -1 bare hands
  int32_t nCardCount;
  int32_t nCardPage;
  int32_t nCardIndex;   // -1 none
  int32_t nRoundMark;   // 0 normal, 1 disadvantage, 2 ahead, 3 flight blocked after a lost chain
  int32_t nChainCount;  // 0..3; 4 broken
  int32_t bSupportAllowed, bTakeOverAllowed;
  int32_t nSpellPage;
  int32_t nItemIndex;
  char log[kLogLines][kLogLineBytes];
  CardRecord playerCard, enemyCard;
  int32_t playerAttack, playerDefence;
  int32_t attackUpRounds, defenceUpRounds, invincibleRounds, regen, attackGrowth, defenceGrowth;
  int32_t doubleNextCard;
  int32_t doubleCards, doubleExperience, doubleMoney, doubleItems;
  int32_t enemyAttack, enemyDefence;
  int32_t drain;
  int32_t suppressNext;
  int32_t enemyBlockedRounds;
  int32_t forcedEnemyCard;  // attribute + 1, 0 none
  int32_t noHealRounds;
  int32_t fleeWish;  // 0 none, 1 flees, 2 tries and is blocked
  int32_t cardAttackBonus, cardDefenceBonus;
  int32_t converseCountdown, breakCountdown;
  int32_t extraCard;
  int32_t forceMoment;
  char text[kLogLineBytes];
  char message[kLogLineBytes];
};

extern CardBattleState sCardBattle;

// The set-up's clearing: every counter, effect, card, sort mode and the log 0; nBattleState,
// nFollowUp, nCardList and nCardIndex -1; the enemy row copied with HP = maxHP; icons sliding in;
// support and take-over allowed.
void fnResetCardBattleState(CardBattleState* b, const EnemyRecord& enemy);

// Scrolls the log up one line and puts `text` in the last, cut to 255 bytes at a character
// boundary.
void fnBattleLogAddTo(CardBattleState* b, const char* text);
void fnBattleLogAdd(const char* text);

// printf into a fixed buffer of `size` bytes, cut at a GB2312 character boundary.
void fnFormatBounded(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Appends to what `out` already holds, the same way.
void fnAppendBounded(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Copies `text` into `out` (size bytes), cut at a GB2312 character boundary.
void fnCopyBounded(char* out, size_t size, const char* text);

// Every random draw of the battle's rules and gains: plat::Random unless a test installs a
// scripted source (null puts plat::Random back).
using BattleDrawFn = int32_t (*)();
int32_t fnBattleDraw();
void fnSetBattleDraws(BattleDrawFn fn);

// The card played this round (nCardList and nCardIndex both at least 0, inside the list), or null.
CardRecord* fnCardInPlay(CardBattleState& b);

// Resolving rounds (cards, the mystery card, chains and their break, the enemy's flight), escape,
// support and take-over, worked by hand with scripted draws.
#include "tests/cardbattle/rules_fixture.h"

namespace rules_test {
namespace {

// Enemy row 0: behaviour 10, cards 8 0 0 1 1, card attack 1..1 (always 1), defence 1..2 (r % 1 + 1).
// At full HP the flight test r % 50 > 10 + 100 never holds.
TEST_F(RulesTest, ResolvingACardAgainstTheEnemysCard) {
  Play(4, 2, 3);
  // flight 0; the enemy's card index r % 5 = 3 (【鬼】); copy test 79 >= 10; defence; moment 99.
  Draws({0, 3, 79, 0, 99});
  fnResolveRound(b, p);
  EXPECT_EQ(Log(1), "便便伞使用【鬼】牌(攻1防1)。");
  EXPECT_EQ(Log(0), "阿德使用【魔】牌(攻2防3)。");
  EXPECT_EQ(b.playerCard.attribute, 4);
  EXPECT_EQ(b.playerCard.attack, 2);
  EXPECT_EQ(b.enemyCard.attribute, 1);
  EXPECT_EQ(b.nBattleState, kStateSettle);
  EXPECT_EQ(b.bSupportAllowed, 1);
  EXPECT_EQ(b.bTakeOverAllowed, 1);
}

TEST_F(RulesTest, CardModifiersInOrder) {
  struct Case {
    int doubleNext, attackBonus, defenceBonus, converse, breakCd, extra;
    std::initializer_list<int32_t> playerDraws;
    int attack, defence, attackBonusAfter, converseAfter, breakAfter;
  };
  const Case cases[] = {
      {1, 2, 0, 0, 0, 0, {}, 2 * 2 + 2, 2 * 3, 1, 0, 0},
      {0, 0, 3, 0, 0, 0, {}, 2, 6, 0, 0, 0},
      {0, 0, 0, 2, 0, 0, {}, 0, 5, 0, 1, 0},  // converse: defence + attack
      {0, 0, 0, 0, 2, 0, {}, 5, 0, 0, 0, 0},  // break the cauldron: attack + defence
      {0, 0, 0, 0, 1, 1, {}, 2, 3, 0, 0, 0},  // a countdown at 1 only blocks the extra card
      {0, 0, 0, 0, 0, 1, {3, 6}, 6, 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Play(4, 2, 3);
    b.doubleNextCard = c.doubleNext;
    b.cardAttackBonus = c.attackBonus;
    b.cardDefenceBonus = c.defenceBonus;
    b.converseCountdown = c.converse;
    b.breakCountdown = c.breakCd;
    b.extraCard = c.extra;
    Draws(c.playerDraws);
    Draws({0, 3, 79, 0, 99});
    fnResolveRound(b, p);
    SCOPED_TRACE(Log(0));
    EXPECT_EQ(p.cards[4][0].attack, c.attack);
    EXPECT_EQ(p.cards[4][0].defence, c.defence);
    EXPECT_EQ(b.cardAttackBonus, c.attackBonusAfter);
    EXPECT_EQ(b.converseCountdown, c.converseAfter);
    EXPECT_EQ(b.breakCountdown, c.breakAfter);
    EXPECT_EQ(b.doubleNextCard, 0);
    TearDown();
  }
}

TEST_F(RulesTest, TheMysteryCardOfBothSides) {
  Play(11, 1, 1);
  b.cardAttackBonus = 2;
  // Player: attribute 5, attack 4 % 5 + 3 = 7, defence 3; enemy: flight 0, forced 【谜】 (below),
  // defence draw, the mystery turns into r % 11 at full HP: 9.
  b.forcedEnemyCard = 12;
  Draws({5, 4, 0, 0, 0, 9, 99});
  fnResolveRound(b, p);
  EXPECT_EQ(Log(0), "阿德使用的【谜】牌变成【畜】牌(攻9防3)。");
  EXPECT_EQ(Log(1), "便便伞使用的【谜】牌变成【圣】牌(攻1防1)。");
  EXPECT_EQ(b.cardAttackBonus, 2);  // not counted down
  EXPECT_EQ(p.cards[11][0].attribute, 5);
  EXPECT_EQ(b.forcedEnemyCard, 0);
}

TEST_F(RulesTest, TheEnemysMysteryCardHealsWhenHurt) {
  b.enemy.HP = 20;  // below half: 【命】 (r % 50 > 10 + 40 needs 51: draw 0 keeps it from fleeing)
  b.forcedEnemyCard = 12;
  Draws({0, 0});
  fnResolveRound(b, p);
  EXPECT_EQ(b.enemyCard.attribute, kHealingAttribute);
  EXPECT_EQ(Log(0), "阿德冲了上去。");
  // noHealRounds at 1: r % 10.
  SetUp();
  b.enemy.HP = 20;
  b.forcedEnemyCard = 12;
  b.noHealRounds = 1;
  Draws({0, 0, 13});
  fnResolveRound(b, p);
  EXPECT_EQ(b.enemyCard.attribute, 3);
}

// The same attribute three times builds a chain; the fourth exchange breaks it and the sums of
// the chain decide the round.
TEST_F(RulesTest, ChainOfThreeAndItsBreak) {
  for (int k = 0; k < 4; ++k) p.cards[8][k] = CardRecord{8, 2, 2};
  for (int round = 0; round < 3; ++round) {
    b.pCardList = p.cards[8];
    b.nCardList = 8;
    b.nCardIndex = 0;
    Draws({0, 0, 0, 0});  // no flight; card 【机】; defence 1
    fnResolveRound(b, p);
    ASSERT_EQ(b.nChainCount, round + 1);
    EXPECT_EQ(b.nBattleState, kStateCommand);
    EXPECT_EQ(b.bSupportAllowed, 0);
    EXPECT_EQ(b.bTakeOverAllowed, 0);
    EXPECT_EQ(b.nCardList, -1);
  }
  EXPECT_EQ(Log(), "连锁攻击出现了！阿德:【机】$GREEN$6+6$RED$ VS $WHITE$便便伞:【机】$CYAN$3+3$WHITE$");
  EXPECT_EQ(b.chainPlayer[2].attack, 2);
  EXPECT_EQ(p.cards[8][0].attribute, 8);  // one card left, moved to the front by the sort
  EXPECT_EQ(p.cards[8][1].attribute, -1);
  // The fourth: no chain at 3; broken (4), the moment test fails.
  b.pCardList = p.cards[8];
  b.nCardList = 8;
  b.nCardIndex = 0;
  Draws({0, 0, 0, 0, 99});
  fnResolveRound(b, p);
  EXPECT_EQ(b.nChainCount, 4);
  EXPECT_EQ(b.playerCard.attack, 8);
  EXPECT_EQ(b.enemyCard.attack, 3);  // the enemy's total stays at three cards
  EXPECT_EQ(b.nBattleState, kStateSettle);
  fnSettleRound(b, p);  // 3 + 3 <= 8 + 8: the player is ahead
  EXPECT_EQ(b.nBattleState, kStatePlayerHits);
  EXPECT_EQ(b.nChainCount, 0);
}

TEST_F(RulesTest, ADifferentCardBreaksTheChain) {
  p.cards[8][0] = CardRecord{8, 2, 2};
  p.cards[8][1] = CardRecord{8, 2, 2};
  b.pCardList = p.cards[8];
  b.nCardList = 8;
  b.nCardIndex = 0;
  Draws({0, 0, 0, 0});
  fnResolveRound(b, p);
  ASSERT_EQ(b.nChainCount, 1);
  b.pCardList = p.cards[8];
  b.nCardList = 8;
  b.nCardIndex = 0;
  Draws({0, 3, 79, 0, 10});  // the enemy plays 【鬼】; the moment: 10 < 40
  fnResolveRound(b, p);
  EXPECT_EQ(b.nChainCount, 4);
  EXPECT_EQ(b.chainPlayer[0].attribute, 0);  // cleared
  EXPECT_EQ(b.nBattleState, kStateMoment);
}

// A wish to flee is that round's: a wish left from an earlier round (2, stopped) neither keeps
// this round's matching cards from a chain nor lives on. Flight 0; the enemy's card index 3
// (【鬼】, list 1); copy test 79; defence.
TEST_F(RulesTest, AnEarlierRoundsFlightWishDoesNotStay) {
  b.fleeWish = 2;
  Play(1, 2, 3);
  Draws({0, 3, 79, 0});
  fnResolveRound(b, p);
  EXPECT_EQ(b.fleeWish, 0);
  EXPECT_EQ(b.nChainCount, 1);
  EXPECT_EQ(b.nBattleState, kStateCommand);
}

// An enemy at 10 % HP with behaviour 10 wants to flee when r % 50 > 20.
TEST_F(RulesTest, TheEnemysFlight) {
  struct Case {
    int harder;
    int32_t second;
    int flee, mark, state;
  };
  const Case cases[] = {
      {0, 5, 1, 0, kStateClosingPause},   // 10 > 5 + 1: it flees
      {0, 50, 2, 2, kStatePlayerHits},    // blocked: the member strikes against halved defence
      {1, 20, 1, 0, kStateClosingPause},  // harder: 10 + 20 > 21
  };
  for (const Case& c : cases) {
    SetUp();
    sGameConfig.bHarder = c.harder;
    b.enemy.HP = 5;
    Play(4, 1, 1);
    Draws({30, c.second, 99});  // the moment test draws too, and fails
    fnResolveRound(b, p);
    EXPECT_EQ(b.fleeWish, c.flee);
    EXPECT_EQ(Log(1), "便便伞一看情形不妙，想趁机逃走。");
    EXPECT_EQ(b.nRoundMark, c.mark);
    fnSettleRound(b, p);
    EXPECT_EQ(b.nBattleState, c.state);
    if (c.flee == 1) {
      EXPECT_EQ(Log(), "便便伞夹着尾巴逃走了！");
    }
    TearDown();
  }
}

TEST_F(RulesTest, Escape) {
  Draws({12345});  // 100 % of both: any draw below 100 escapes
  fnEscapeAttempt(b, p);
  EXPECT_EQ(b.bBattleOver, 1);
  EXPECT_EQ(Log(), "阿德逃跑成功了！");

  SetUp();
  p.member[0].HP = 20;  // 36 %
  Draws({50});
  fnEscapeAttempt(b, p);
  EXPECT_EQ(b.bBattleOver, 0);
  EXPECT_EQ(Log(), "阿德逃跑失败！");
  EXPECT_EQ(b.nRoundMark, 1);
  EXPECT_EQ(b.nFollowUp, kStateEnemyHits);
  EXPECT_EQ(b.nBattleState, kStateResolve);
  TearDown();

  SetUp();
  Enemy(76);  // a boss: no draw, never escaped from
  fnEscapeAttempt(b, p);
  EXPECT_EQ(b.bBattleOver, 0);
  TearDown();

  SetUp();
  p.member[0].maxHP = 0;  // a damaged block: HP % 0, no division
  b.enemy.maxHP = 0;
  Draws({7});
  fnEscapeAttempt(b, p);
  EXPECT_EQ(b.bBattleOver, 0);
}

TEST_F(RulesTest, CompanionSupport) {
  struct Case {
    int k;
    std::initializer_list<int32_t> draws;
    const char* log;
  };
  const Case cases[] = {
      {0, {10, 4}, "阿德识破便便伞本个回合要出【魔】牌！阿德体力消耗了$RED$10$WHITE$点！"},
      {1, {39}, "琳跳出来大喊一声：“我是流氓我怕谁！”琳体力消耗了$RED$50$WHITE$点！"},
      {2, {29}, "石头压制成功，便便伞本回合不能使用卡片！石头体力消耗了$RED$40$WHITE$点！"},
      {3, {49}, "小月变化成功了！小月体力消耗了$RED$30$WHITE$点！"},
      {1, {40}, "琳撇着嘴说：“我不干，你自己一个人搞定。”琳体力消耗了$RED$50$WHITE$点！"},
  };
  for (const Case& c : cases) {
    SetUp();
    Draws(c.draws);
    fnCompanionSupportRule(b, p, c.k);
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(p.member[c.k].HP, 55 - (c.k == 0 ? 10 : c.k == 1 ? 50 : c.k == 2 ? 40 : 30));
    EXPECT_EQ(b.bSupportAllowed, 0);
    EXPECT_EQ(b.nBattleState, kStateCommand);
    TearDown();
  }
  EXPECT_EQ(b.doubleNextCard, 0);  // the last case failed
  SetUp();
  Draws({10, 4});
  fnCompanionSupportRule(b, p, 0);
  EXPECT_EQ(b.forcedEnemyCard, 5);
  p.member[3].HP = 30;  // at the cost: nothing
  fnCompanionSupportRule(b, p, 3);
  EXPECT_EQ(p.member[3].HP, 30);
  fnCompanionSupportRule(b, p, 4);
}

TEST_F(RulesTest, TakeOver) {
  b.nBattleState = kStateTakeOver;
  fnCompanionTakeOverRule(b, p, 2);  // not present
  EXPECT_EQ(p.nChosen, 0);
  EXPECT_EQ(b.nBattleState, kStateTakeOver);
  fnCompanionTakeOverRule(b, p, 1);
  EXPECT_EQ(p.nChosen, 1);
  EXPECT_EQ(p.nActing, 1);
  EXPECT_EQ(b.bTakeOverAllowed, 0);
  EXPECT_EQ(b.nBattleState, kStateCommand);
}

}  // namespace
}  // namespace rules_test

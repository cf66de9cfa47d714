// Settling the round and both sides' blows, worked by hand from the rules.
#include "tests/cardbattle/rules_fixture.h"

namespace rules_test {
namespace {

class Blows : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    p.member[0].attack = 15;
    p.member[0].defence = 10;
    p.member[0].attribute = 3;
  }
};

// Member 15/10 with 【神】 2/1; enemy 14/9 with a 1/1 card: 15 + 2 x 15 / 2 = 30, 10 + 1 x 10 / 4 = 12,
// 14 + 14 / 2 = 21, 9 + 9 / 4 = 11; 21 + 11 < 30 + 12, so the member strikes first.
TEST_F(Blows, SettlingAndFirstStrike) {
  Play(0, 2, 1);
  b.playerCard = CardRecord{0, 2, 1};
  b.enemyCard = CardRecord{8, 1, 1};
  fnSettleRound(b, p);
  EXPECT_EQ(b.playerAttack, 30);
  EXPECT_EQ(b.playerDefence, 12);
  EXPECT_EQ(b.enemyAttack, 21);
  EXPECT_EQ(b.enemyDefence, 11);
  EXPECT_EQ(b.nBattleState, kStatePlayerHits);
  EXPECT_EQ(b.nFollowUp, kStateEnemyHits);

  // attackUpRounds: 15 + 15 / 3 = 20 first, then the card: 20 + 2 x 20 / 2 = 40.
  b.attackUpRounds = 1;
  fnSettleRound(b, p);
  EXPECT_EQ(b.playerAttack, 40);
  EXPECT_EQ(b.attackUpRounds, 0);
  // A weaker member: the enemy strikes first and the member counters.
  p.member[0].attack = 5;
  fnSettleRound(b, p);
  EXPECT_EQ(b.nBattleState, kStateEnemyHits);
  EXPECT_EQ(b.nFollowUp, kStatePlayerHits);
}

TEST_F(Blows, SettlingByRoundMark) {
  struct Case {
    int mark, followUp, flee, chain;
    int state, followAfter, playerDefence, enemyDefence;
  };
  // Bare hands: player 15/10, enemy 14/9 plus its card 1/1 (21/11).
  const Case cases[] = {
      {1, 10, 0, 0, kStateEnemyHits, -1, 5, 11},
      {2, -1, 0, 0, kStatePlayerHits, -1, 10, 5},
      {2, 12, 0, 0, kStateSpellEffect, -1, 10, 5},
      {3, -1, 0, 0, kStateCommand, -1, 10, 11},
      {0, 11, 0, 0, kStateToolEffect, 10, 10, 11},
      {0, -1, 1, 0, kStateClosingPause, -1, 10, 9},
      // A broken chain whose enemy sums (1 + 1) do not pass the player's (3 + 3): ahead.
      {0, -1, 0, 4, kStatePlayerHits, -1, 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark * 100 + c.followUp);
    Enemy(0);
    b.nRoundMark = c.mark;
    b.nFollowUp = c.followUp;
    b.fleeWish = c.flee;
    b.nChainCount = c.chain;
    b.enemyCard = CardRecord{8, 1, 1};
    b.playerCard = CardRecord{8, 3, 3};
    fnSettleRound(b, p);
    EXPECT_EQ(b.nBattleState, c.state);
    EXPECT_EQ(b.nFollowUp, c.followAfter);
    EXPECT_EQ(b.playerDefence, c.playerDefence);
    EXPECT_EQ(b.enemyDefence, c.enemyDefence);
    EXPECT_EQ(b.nRoundMark, 0);
    EXPECT_EQ(b.nChainCount, 0);
  }
  EXPECT_EQ(Log(), "阿德大喝一声：“想逃，没那么容易！”一把挡在便便伞面前！");
}

// Member attribute = card attribute, r % 10 = 4: 30 + 30 x 5 / 10 = 45; 45 - 11 = 34; the weapon
// (旗杆, attack 1) 35; harder: 35 - 35 / 4 = 27.
TEST_F(Blows, MemberBlowWithBonusWeaponAndHarder) {
  p.member[0].attribute = 0;
  p = card_party_builder::Block(p).MemberWeapon(0, 0, 0).Party();
  sGameConfig.bHarder = 1;
  Play(0, 2, 1);
  b.playerCard = CardRecord{0, 2, 1};
  b.playerAttack = 30;
  b.enemyDefence = 11;
  b.nFollowUp = kStateEnemyHits;
  Draws({4, 0});  // the bonus; the loot test: 50 <= (0 % 28) x 2 + 1 fails
  fnPlayerSideHits(b, p);
  EXPECT_EQ(Log(), "阿德首先发动攻击，狠狠地给了便便伞一棒，造成$RED$27$WHITE$点伤害。");
  EXPECT_EQ(b.enemy.HP, 50 - 27);
  EXPECT_EQ(fnWeaponInHand(p, 0)->durability, 7);
  EXPECT_EQ(p.cards[0][0].attribute, -1);
  EXPECT_EQ(b.nCardList, -1);
  EXPECT_EQ(b.nCardIndex, -1);
  EXPECT_EQ(b.nBattleState, kStateEnemyHits);
  EXPECT_EQ(b.nFollowUp, -1);
}

TEST_F(Blows, TheDamageStopsAt9999) {
  p = card_party_builder::Block(p).MemberWeapon(0, 0, 119).Party();
  Play(1, 1, 1);  // 【鬼】: neither the member's attribute nor a relation of 【人】
  b.playerCard = CardRecord{1, 1, 1};
  b.playerAttack = 45;
  b.enemyDefence = 11;
  b.enemy.HP = b.enemy.maxHP = 20000;
  b.nFollowUp = kStatePlayerHits;  // a counter
  Draws({9999});                   // 20000 <= 9999 x 2 + 1 fails: no loot
  fnPlayerSideHits(b, p);
  EXPECT_EQ(b.enemy.HP, 20000 - 9999);
  EXPECT_EQ(Log(1), "阿德反击了，狠狠地给了便便伞一刀，造成$RED$9999$WHITE$点伤害。");
  EXPECT_EQ(Log(), "阿德手中的达摩克利斯剑已经损坏了！");
  EXPECT_EQ(fnWeaponInHand(p, 0), nullptr);
  EXPECT_EQ(b.nBattleState, kStateCommand);
  EXPECT_EQ(b.bSlideIn, 1);
}

TEST_F(Blows, BareHandsDrainAndTheEnemysFall) {
  p = card_party_builder::Block(p).MemberWeapon(0, 0, 1).Party();  // 片手剑, attack 3
  b.playerCard = CardRecord{3, 0, 0};                              // left from an earlier round: no card in play now
  b.playerAttack = 30;
  b.enemyDefence = 11;
  b.drain = 100;
  b.enemy.HP = 60;
  b.nFollowUp = kStateEnemyHits;
  Draws({0});  // 30 - 11 + 3 + 100 = 122, capped at the enemy's 60; loot test fails
  fnPlayerSideHits(b, p);
  EXPECT_EQ(Log(1), "阿德首先发动攻击，狠狠地给了便便伞一拳，造成$RED$60$WHITE$点伤害。");
  EXPECT_EQ(Log(), "哈哈哈！便便伞被阿德打败了！");
  EXPECT_EQ(b.enemy.HP, 0);
  EXPECT_EQ(b.nBattleState, kStateVictory);
  EXPECT_EQ(fnWeaponInHand(p, 0)->durability, 3);  // no wear without a card
}

// 【命】 heals by the damage plus regen, up to 999.
TEST_F(Blows, HealingCardAndLoot) {
  Play(10, 1, 1);
  b.playerCard = CardRecord{10, 1, 1};
  b.playerAttack = 30;
  b.enemyDefence = 11;
  b.regen = 5;
  p.member[0].HP = 990;
  b.nFollowUp = kStateEnemyHits;
  Draws({0});  // D = 30 - 11 = 19, heal 19 + 5; the loot test fails
  fnPlayerSideHits(b, p);
  EXPECT_EQ(p.member[0].HP, 999);
  EXPECT_EQ(Log(0), "阿德的体力恢复了$GREEN$9$WHITE$点。");
  EXPECT_EQ(fnStoreUsed(p, Store::kTool, 0), 0);
}

TEST_F(Blows, StrongBlowKnocksOutLoot) {
  b.playerAttack = 45;
  b.enemyDefence = 11;
  b.enemy.HP = 500;
  b.nFollowUp = kStateEnemyHits;
  Draws({30, 1});  // D = 34: 50 <= (30 % 35) x 2 + 1 = 61; r odd: pair 1, tool 13
  fnPlayerSideHits(b, p);
  EXPECT_EQ(Log(), "便便伞掉下了一件道具幸运感受手札。");
  EXPECT_EQ(fnStoreUsed(p, Store::kTool, 0), 1);
  EXPECT_STREQ(p.toolStore[0].name, "幸运感受手札");
}

// The enemy's attribute blow: 21 + 21 x (2 + 5) / 10 = 35; 35 - 12 = 23.
TEST_F(Blows, EnemyBlow) {
  b.enemyAttack = 21;
  b.playerDefence = 12;
  b.enemyCard = CardRecord{8, 1, 1};
  b.nFollowUp = kStatePlayerHits;
  Draws({2});
  fnEnemySideHits(b, p);
  EXPECT_EQ(Log(), "便便伞首先发动攻击，阿德受到了$RED$23$NOR$点伤害。");
  EXPECT_EQ(p.member[0].HP, 55 - 23);
  EXPECT_EQ(b.nBattleState, kStatePlayerHits);
  EXPECT_EQ(b.nFollowUp, -1);
}

// The enemy's blow without a relation (【人】 of a 【机】 enemy), the member's defence 12: D = A - 12,
// a blow weaker than the defence gives 0, a stronger one its difference, stopping at 9999 as the
// member's blow does. The member holds 20000 HP, so no blow fells him.
TEST_F(Blows, TheEnemysBlowFromNothingTo9999) {
  struct Case {
    int32_t attack, damage;
  };
  const Case cases[] = {{5, 0}, {12, 0}, {13, 1}, {21, 9}, {10011, 9999}, {10012, 9999}, {30000, 9999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    p.member[0].HP = 20000;
    b.enemyAttack = c.attack;
    b.playerDefence = 12;
    b.enemyCard = CardRecord{3, 1, 1};
    b.nFollowUp = kStatePlayerHits;
    fnEnemySideHits(b, p);
    EXPECT_EQ(Log(), "便便伞首先发动攻击，阿德受到了$RED$" + std::to_string(c.damage) + "$NOR$点伤害。");
    EXPECT_EQ(p.member[0].HP, 20000 - c.damage);
  }
}

TEST_F(Blows, ArmourGuardsAndWears) {
  p = card_party_builder::Block(p).MemberArmour(0, 0, 8).MemberArmour(0, 1, 18).Party();  // both guard 【机】
  b.enemyAttack = 21;
  b.playerDefence = 12;
  b.enemyCard = CardRecord{8, 1, 1};
  sGameConfig.bHarder = 1;
  Draws({2, 2});
  fnEnemySideHits(b, p);
  EXPECT_EQ(p.member[0].HP, 54);
  EXPECT_EQ(Log(1), "便便伞反击了，“哎哟！痛啊！”阿德受到$RED$1$NOR$点伤害。");
  EXPECT_EQ(Log(), "阿德装备的反机的头盔耐久度降低了！");
  EXPECT_EQ(b.nBattleState, kStateCommand);
  fnEnemySideHits(b, p);
  EXPECT_EQ(Log(), "阿德装备的反机的头盔损坏了！");
  EXPECT_STREQ(fnArmourWorn(p, 0)->name, "反机的铠甲");  // the suit moved up
}

// The armour guards against the card the enemy plays this round; the card of an earlier round,
// still in enemyCard, is nothing to guard against: 21 - 12 = 9, no wear.
TEST_F(Blows, ArmourGuardsOnlyAgainstACardPlayedThisRound) {
  struct Case {
    const char* what;
    int blocked, flee;
    int hp;
  } cases[] = {
      {"played", 0, 0, 55 - 1},
      {"charging bare-handed", 1, 0, 55 - 9},
      {"wishing to flee", 0, 2, 55 - 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    p = card_party_builder::Block(p).MemberArmour(0, 0, 8).Party();  // guards 【机】
    b.enemyAttack = 21;
    b.playerDefence = 12;
    b.enemyCard = CardRecord{8, 1, 1};
    b.enemyBlockedRounds = c.blocked;
    b.fleeWish = c.flee;
    if (c.blocked == 0 && c.flee == 0) Draws({2});  // the relation of 【机】 to the 【机】 enemy
    fnEnemySideHits(b, p);
    EXPECT_EQ(p.member[0].HP, c.hp);
    EXPECT_EQ(fnArmourWorn(p, 0)->durability, c.hp == 54 ? gArmourTable[8].durability - 1 : gArmourTable[8].durability);
    TearDown();
  }
}

// A broken chain settles on the sums of the chained cards: the enemy's not above the player's
// lets the member strike (at halved enemy defence), above it the enemy strikes.
TEST_F(Blows, ABrokenChainSettlesOnTheSums) {
  struct Case {
    int enemyAttack, enemyDefence;
    int state;
  } cases[] = {{8, 8, kStatePlayerHits}, {3, 3, kStatePlayerHits}, {9, 8, kStateEnemyHits}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemyAttack * 10 + c.enemyDefence);
    Enemy(0);
    b.nChainCount = 4;
    b.playerCard = CardRecord{8, 8, 8};
    b.enemyCard = CardRecord{8, c.enemyAttack, c.enemyDefence};
    fnSettleRound(b, p);
    EXPECT_EQ(b.nBattleState, c.state);
    EXPECT_EQ(b.nChainCount, 0);
  }
}

TEST_F(Blows, InvincibilityStillLogsTheBlow) {
  b.enemyAttack = 21;
  b.playerDefence = 12;
  b.enemyCard = CardRecord{3, 1, 1};  // 【人】 of a 【机】 enemy: no relation
  b.invincibleRounds = 2;
  fnEnemySideHits(b, p);
  EXPECT_EQ(p.member[0].HP, 55);
  EXPECT_EQ(b.invincibleRounds, 1);
  EXPECT_EQ(Log(), "便便伞反击了，“哎哟！痛啊！”阿德受到$RED$0$NOR$点伤害。");
}

TEST_F(Blows, EnemyHealingCardAndBlockedRounds) {
  b.enemyAttack = 21;
  b.playerDefence = 12;
  b.enemyCard = CardRecord{10, 1, 1};
  b.enemy.HP = 30;
  fnEnemySideHits(b, p);  // 21 - 12 = 9, no relation draw
  EXPECT_EQ(b.enemy.HP, 39);
  EXPECT_EQ(Log(), "便便伞的体力恢复了$GREEN$9$WHITE$点。");
  // A blocked round: no card, no relation, no healing; the count goes down.
  b.enemyBlockedRounds = 1;
  fnEnemySideHits(b, p);
  EXPECT_EQ(b.enemyBlockedRounds, 0);
  EXPECT_EQ(b.enemy.HP, 39);
  EXPECT_EQ(p.member[0].HP, 55 - 9 - 9);
}

TEST_F(Blows, KnockOutAndTheNextMember) {
  b.enemyAttack = 100;
  b.playerDefence = 12;
  b.enemyCard = CardRecord{3, 1, 1};
  p.nBattleOrder[0] = 0;
  p.nBattleOrder[1] = 9;  // a damaged entry is skipped
  p.nBattleOrder[2] = 1;
  fnEnemySideHits(b, p);
  EXPECT_EQ(Log(), "阿德口吐白沫倒在地上，不能动了！");
  EXPECT_EQ(p.bKnockedOut[0], 1);
  EXPECT_EQ(p.member[0].HP, 0);
  EXPECT_EQ(p.nChosen, 1);
  EXPECT_EQ(p.nActing, 1);
  EXPECT_EQ(b.nBattleState, kStateCommand);
  fnEnemySideHits(b, p);
  EXPECT_EQ(p.bKnockedOut[1], 1);
  EXPECT_EQ(b.nBattleState, kStateDefeat);
}

// The card a member laid leaves play when the enemy's first blow fells that member: the next
// member's round does not fight with it.
TEST_F(Blows, AFallenMembersCardLeavesPlay) {
  Play(4, 5, 6);  // slot 0 (attack 5, defence 6); the card of slot 1 moves up
  p.cards[4][1] = CardRecord{4, 2, 3};
  b.enemyAttack = 100;
  b.playerDefence = 12;
  b.enemyCard = CardRecord{3, 1, 1};
  b.nFollowUp = kStatePlayerHits;  // the member would have struck back
  p.nBattleOrder[0] = 0;
  p.nBattleOrder[1] = 1;
  fnEnemySideHits(b, p);
  EXPECT_EQ(p.nChosen, 1);
  EXPECT_EQ(b.nBattleState, kStateCommand);
  EXPECT_EQ(b.nCardList, -1);
  EXPECT_EQ(b.nCardIndex, -1);
  EXPECT_EQ(fnCardInPlay(b), nullptr);
  EXPECT_EQ(p.cards[4][0].attack, 2);
  EXPECT_EQ(p.cards[4][1].attribute, -1);
}

// Who fights first, and the fallen getting up at the end of a battle.
TEST_F(Blows, TheFirstMemberWhoCanFight) {
  struct Case {
    const char* what;
    int order[4];
    int present[4];
    int hp[4];
    int first;
  } cases[] = {
      {"the first of the order", {1, 0, -1, -1}, {1, 1, 0, 0}, {5, 5, 0, 0}, 1},
      {"a fallen one is skipped", {0, 1, -1, -1}, {1, 1, 0, 0}, {0, 5, 0, 0}, 1},
      {"an absent one and a damaged entry are skipped", {2, 7, 1, -1}, {1, 1, 0, 0}, {5, 5, 5, 0}, 1},
      {"all fallen", {0, 1, -1, -1}, {1, 1, 0, 0}, {0, 0, 0, 0}, -1},
      {"nobody in the order", {-1, -1, -1, -1}, {1, 1, 0, 0}, {5, 5, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int m = 0; m < 4; ++m) {
      p.nBattleOrder[m] = c.order[m];
      p.bPresent[m] = c.present[m];
      p.member[m].HP = c.hp[m];
    }
    EXPECT_EQ(fnFirstFitMember(p), c.first);
  }
  // Member 0 fell, member 1 stands at 7, member 2 is absent at 0.
  p.bPresent[0] = p.bPresent[1] = 1;
  p.bPresent[2] = 0;
  p.member[0].HP = 0;
  p.bKnockedOut[0] = 1;
  p.member[1].HP = 7;
  p.member[2].HP = 0;
  fnStandUpFallen(p);
  EXPECT_EQ(p.member[0].HP, 1);
  EXPECT_EQ(p.bKnockedOut[0], 0);
  EXPECT_EQ(p.member[1].HP, 7);
  EXPECT_EQ(p.member[2].HP, 0);

  // The whole party fell (a lost battle): both present members get up with their full HP; the
  // absent member stays as it was.
  p.member[0].maxHP = 55;
  p.member[1].maxHP = 60;
  p.member[0].HP = p.member[1].HP = 0;
  p.bKnockedOut[0] = p.bKnockedOut[1] = 1;
  fnStandUpFallen(p);
  EXPECT_EQ(p.member[0].HP, 55);
  EXPECT_EQ(p.member[1].HP, 60);
  EXPECT_EQ(p.bKnockedOut[0] + p.bKnockedOut[1], 0);
  EXPECT_EQ(p.member[2].HP, 0);
}

}  // namespace
}  // namespace rules_test

// Tools, spells and medicine: what choosing them sets, and states 11 and 12.
#include "tests/cardbattle/rules_fixture.h"

namespace rules_test {
namespace {

// The same spell row is cast at a boss and then at the fixture's ordinary enemy: the boss loses
// nothing by the kill itself, the other all of its HP.
TEST_F(RulesTest, InstantKillSparesABoss) {
  p = card_party_builder::Block(p).StoreSpell(0, 14).StoreSpell(1, 14).Party();
  Enemy(76);
  b.nItemIndex = 0;
  // A spell that does not end the battle hands over to the follow-up state, here the enemy's blow.
  b.nFollowUp = kStateEnemyHits;
  fnSpellEffect(b, p);
  EXPECT_EQ(b.enemy.HP, 1000);
  EXPECT_EQ(Log(), "悲愿狗受到$RED$0$WHITE$点伤害！");
  EXPECT_EQ(b.nBattleState, kStateEnemyHits);
  EXPECT_EQ(fnStoreUsed(p, Store::kSpell, 0), 0);
  EXPECT_EQ(p.spellStore[0].name[0], '\0');
  b.drain = 10;  // only the drain
  // The effect blanks the spent slot without moving the others up, so the second spell is still in
  // slot 1. It takes 1000 - 10 = 990.
  b.nItemIndex = 1;
  fnSpellEffect(b, p);
  EXPECT_EQ(b.enemy.HP, 990);

  // A fresh battle, which also drops the drain of 10, so the fall of the enemy is the spell's work
  // alone.
  SetUp();
  p = card_party_builder::Block(p).StoreSpell(0, 14).Party();
  b.nItemIndex = 0;
  fnSpellEffect(b, p);
  EXPECT_EQ(b.enemy.HP, 0);
  EXPECT_EQ(Log(), "哈哈哈！便便伞被阿德打败了！");
  EXPECT_EQ(b.nBattleState, kStateVictory);
}

TEST_F(RulesTest, SpellsHealAndDamage) {
  struct Case {
    int spell, regen, hp;
    int hpAfter, enemyHp, state;
  };
  // Regen is added to a spell's heal, and the sum stops at 999, not at maxHP: 30 + 200 = 230
  // stands although maxHP is 55, while 990 + 5 + 200 is cut to 999.
  const Case cases[] = {
      {0, 0, 55, 55, 0, kStateVictory},      // 观音支援: 100 damage, capped at the enemy's 50
      {26, 0, 30, 230, 50, kStateCommand},   // 醍醐灌顶: heal 200 (above maxHP)
      {26, 5, 990, 999, 50, kStateCommand},  // heal 5 + 200, at most 999
      {39, 0, 55, 55, 50, kStateCommand},    // 世界之门扉: no animation, still ends its state
  };
  for (const Case& c : cases) {
    // Every case spends its spell and may change HP or end the battle, so each one needs a new
    // party and enemy.
    SetUp();
    p = card_party_builder::Block(p).StoreSpell(0, c.spell).Party();
    p.member[0].HP = c.hp;
    b.regen = c.regen;
    b.nItemIndex = 0;
    // Starting in the effect state lets the last case show that the state is left even when there
    // is no animation.
    b.nBattleState = kStateSpellEffect;
    fnSpellEffect(b, p);
    SCOPED_TRACE(c.spell);
    EXPECT_EQ(p.member[0].HP, c.hpAfter);
    EXPECT_EQ(b.enemy.HP, c.enemyHp);
    EXPECT_EQ(b.nBattleState, c.state);
    TearDown();
  }
}

// The drain is added to the tool's own damage: 5 + 10 = 15, and 50 - 15 = 35. With no follow-up
// the round is over and the command comes back.
TEST_F(RulesTest, AttackToolDamagesWithTheDrain) {
  p = card_party_builder::Block(p).StoreTool(0, 35).Party();  // 小石头: 5
  b.drain = 10;
  b.nItemIndex = 0;
  b.nFollowUp = -1;
  fnToolEffect(b, p);
  EXPECT_EQ(b.enemy.HP, 35);
  EXPECT_EQ(Log(), "便便伞受到$RED$15$WHITE$点伤害！");
  EXPECT_EQ(fnStoreUsed(p, Store::kTool, 0), 0);
  EXPECT_EQ(b.nBattleState, kStateCommand);
}

// Follows a spell through the round: choosing it only sets the state and the follow-up, resolving
// writes the field, and settling moves on to the effect state.
TEST_F(RulesTest, SpellEffectsChosenInTheRound) {
  struct Case {
    int spell;
    // A pointer to member lets one loop check a different field of the battle state for each
    // spell.
    int32_t CardBattleState::*field;
    int value;
  };
  const Case cases[] = {
      {32, &CardBattleState::attackGrowth, 10},     {33, &CardBattleState::defenceGrowth, 10},
      {29, &CardBattleState::attackUpRounds, 3},    {30, &CardBattleState::defenceUpRounds, 3},
      {35, &CardBattleState::converseCountdown, 2}, {34, &CardBattleState::breakCountdown, 2},
      {31, &CardBattleState::invincibleRounds, 3},  {22, &CardBattleState::noHealRounds, 5},
      {37, &CardBattleState::regen, 100},           {19, &CardBattleState::drain, 100},
  };
  for (const Case& c : cases) {
    SetUp();
    p = card_party_builder::Block(p).StoreSpell(3, c.spell).Party();
    // Spells 30 and 31 must wipe an attack-up still running, so it starts at 7 for them and has to
    // be 0 after the round is resolved.
    b.attackUpRounds = c.spell == 31 || c.spell == 30 ? 7 : 0;
    // 0 means the choice is complete; a revive spell returns 1 instead, because a fallen member
    // has still to be picked.
    EXPECT_EQ(fnSpellChosen(b, p, 3), 0);
    EXPECT_EQ(b.nBattleState, kStateResolve);
    EXPECT_EQ(b.nFollowUp, kStateSpellEffect);
    Draws({0});  // the enemy's flight test; then it plays 【机】 ...
    Draws({0, 0});
    fnResolveRound(b, p);
    SCOPED_TRACE(c.spell);
    EXPECT_EQ(b.*(c.field), c.value);
    EXPECT_EQ(Log(0), std::string("阿德使用咒文") + gSpellTable[c.spell].name + "。");
    if (c.spell == 31 || c.spell == 30) {
      EXPECT_EQ(b.attackUpRounds, 0);
    }
    // Settling takes the spell state out of nFollowUp, where the choice had left it.
    fnSettleRound(b, p);
    EXPECT_EQ(b.nBattleState, kStateSpellEffect);
    TearDown();
  }
}

TEST_F(RulesTest, ReviveSpell) {
  p = card_party_builder::Block(p).StoreSpell(0, 25).Party();  // heal 100, revive
  EXPECT_EQ(fnSpellChosen(b, p, 0), 1);
  // The refusal must leave the spell in its slot, since the second call below uses the same one.
  EXPECT_EQ(fnReviveWithSpell(b, p, 0, 1), 0);  // member 1 is up
  p.bKnockedOut[1] = 1;
  p.member[1].HP = 0;
  EXPECT_EQ(fnReviveWithSpell(b, p, 0, 1), 1);
  EXPECT_EQ(p.bKnockedOut[1], 0);
  // The member gets up from 0 HP with the spell's heal of 100.
  EXPECT_EQ(p.member[1].HP, 100);
  EXPECT_EQ(Log(), "琳复活了！体力恢复$GREEN$100$WHITE$点。");
  EXPECT_EQ(fnStoreUsed(p, Store::kSpell, 0), 0);
  EXPECT_EQ(b.nItemIndex, -1);
  // Reviving is done on the spot: it ends at the command, without the resolve state that other
  // spells lead to.
  EXPECT_EQ(b.nBattleState, kStateCommand);
}

TEST_F(RulesTest, MedicineInTheBattle) {
  struct Case {
    int row, knockedOut, hp;
    int used, hpAfter;
    int32_t CardBattleState::*field;
    int value;
  };
  // Plain healing may pass maxHP (50 + 15 = 65), but revive medicine stops there: 0 + 100 becomes
  // 55. Medicine that would do nothing is refused and kept.
  const Case cases[] = {
      {0, 0, 50, 1, 65, nullptr, 0},    // hp 15 over maxHP 55 is fine
      {0, 0, 999, 0, 999, nullptr, 0},  // at 999: stays
      {0, 1, 0, 0, 0, nullptr, 0},      // fallen: hp medicine does nothing
      {20, 1, 0, 1, 55, nullptr, 0},    // 康倍特: up, HP + 100 at most maxHP
      {20, 0, 10, 0, 10, nullptr, 0},   // conscious: revive medicine stays
      {22, 0, 55, 1, 55, &CardBattleState::regen, 300},
      {25, 0, 55, 1, 55, &CardBattleState::attackUpRounds, 1},
      {26, 0, 55, 1, 55, &CardBattleState::defenceUpRounds, 1},
      {27, 0, 55, 1, 55, &CardBattleState::invincibleRounds, 3},
  };
  for (const Case& c : cases) {
    SetUp();
    p = card_party_builder::Block(p).StoreMedicine(0, c.row).Party();
    p.bKnockedOut[0] = c.knockedOut;
    p.member[0].HP = c.hp;
    SCOPED_TRACE(c.row);
    EXPECT_EQ(fnUseMedicineInBattle(b, p, 0), c.used);
    // The slot holds one medicine, so the count left is 1 after a refusal and 0 after a use.
    EXPECT_EQ(fnStoreUsed(p, Store::kMedicine, 0), 1 - c.used);
    EXPECT_EQ(p.member[0].HP, c.hpAfter);
    // A null field marks the rows that change only the member, not the battle state.
    if (c.field) {
      EXPECT_EQ(b.*(c.field), c.value);
    }
    TearDown();
  }
}

TEST_F(RulesTest, ToolsChosen) {
  struct Case {
    // 1 stands for a tool of the moment, 0 for one chosen at the command.
    int row, moment;
    int32_t CardBattleState::*field;
    int value;
  };
  const Case cases[] = {
      {1, 1, &CardBattleState::cardAttackBonus, 3}, {5, 1, &CardBattleState::cardDefenceBonus, 5},
      {9, 0, &CardBattleState::suppressNext, 1},    {10, 0, &CardBattleState::enemyBlockedRounds, 1},
      {12, 0, &CardBattleState::doubleCards, 1},    {13, 0, &CardBattleState::doubleExperience, 1},
      {14, 0, &CardBattleState::doubleMoney, 1},    {15, 0, &CardBattleState::doubleItems, 1},
      {17, 0, &CardBattleState::forceMoment, 1},    {7, 1, &CardBattleState::extraCard, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    p = card_party_builder::Block(p).StoreTool(0, c.row).Party();
    SCOPED_TRACE(c.row);
    EXPECT_TRUE(fnToolUsable(p.toolStore[0], 1, c.moment));
    // The flag is turned round here: a tool that fits one of the two occasions must be refused at
    // the other.
    EXPECT_FALSE(fnToolUsable(p.toolStore[0], 1, 1 - c.moment));
    EXPECT_EQ(fnToolChosen(b, p, 0, c.moment), 0);
    EXPECT_EQ(b.*(c.field), c.value);
    EXPECT_EQ(fnStoreUsed(p, Store::kTool, 0), c.moment == 1 ? 0 : 1);  // at the command: used in state 11
    TearDown();
  }
  SetUp();
  p = card_party_builder::Block(p).StoreTool(0, 16).StoreTool(1, 6).StoreTool(2, 18).Party();
  fnToolChosen(b, p, 0, 0);
  // Tool row 16 sets all four doubling flags at once, 1 each, which makes the sum 4.
  EXPECT_EQ(b.doubleCards + b.doubleExperience + b.doubleMoney + b.doubleItems, 4);
  EXPECT_FALSE(fnToolUsable(p.toolStore[2], 1, 0));  // a map tool
  // The second argument tells battle (1) from map (0), so the tool refused just above is accepted
  // here.
  EXPECT_TRUE(fnToolUsable(p.toolStore[2], 0, 0));
  // Change face: with a card in play the caller opens the card list view.
  EXPECT_EQ(fnToolChosen(b, p, 1, 1), 0);
  // Without a card in play the call above returned 0 and kept the tool; with one, the same call
  // returns 1.
  Play(4, 2, 2);
  EXPECT_EQ(fnToolChosen(b, p, 1, 1), 1);
  // Takes the tool's slot and the new attribute. The card moves to list 9 as its attribute becomes
  // 9, so nCardList has to follow it, and only now is the tool spent.
  fnChangeFace(b, p, 1, 9);
  EXPECT_EQ(b.nCardList, 9);
  EXPECT_EQ(b.playerCard.attribute, 9);
  EXPECT_EQ(fnStoreUsed(p, Store::kTool, 1), 0);
}

}  // namespace
}  // namespace rules_test

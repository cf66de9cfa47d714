// LNPC's Attack, DoubleHit, SkillAttack and ApplyItem on units of the test tables: values, floating
// numbers, flags and EXP, worked by hand from the rules; the accessories at chance 100 and 0; the
// combined attack's roll set through the virtual clock.
#include <gtest/gtest.h>

#include "combat_world.h"

namespace combat_test {
namespace {

struct Line {
  int32_t value, kind, sign;
};

// The unit's floating numbers: the values and kinds of its lines, the sign glyph read back from
// each line's last glyph (10 plus, 11 minus).
std::vector<Line> Lines(const NpcUnit& unit) {
  std::vector<Line> lines;
  for (int32_t i = 0; i < unit.numbers.nLineCount; ++i) {
    const auto& glyphs = unit.numbers.aLines[i];
    const int32_t signGlyph = glyphs.aGlyphs[glyphs.nGlyphCount - 1];
    lines.push_back({unit.numbers.aValues[i], unit.numbers.aKinds[i], signGlyph == 11 ? 1 : 0});
  }
  return lines;
}

void ExpectLines(const NpcUnit& unit, const std::vector<Line>& want) {
  const std::vector<Line> got = Lines(unit);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].value, want[i].value);
    EXPECT_EQ(got[i].kind, want[i].kind);
    // A negative value with sign flag 1 shows the minus sign; any other shows the plus sign.
    EXPECT_EQ(got[i].sign, want[i].value < 0 && want[i].sign == 1 ? 1 : 0);
  }
}

class AttackTest : public CombatWorld {};

TEST_F(AttackTest, LevelTenAgainstEveryDifference) {
  struct Case {
    int32_t d, hp, damage;
  };
  const Case cases[] = {{0, 999, 50},    {1, 999, 52},   {-1, 999, 48},   {60, 999, 200},
                        {100, 999, 200}, {-28, 999, 14}, {-100, 999, 14}, {0, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    int32_t a = 0;
    int32_t t = 0;
    NpcUnit& attacker = Add("npc000", &a);
    NpcUnit& target = Add("enemy01", &t);
    // d = (AT bonus + AT) - (DF bonus + DF).
    attacker.nAt = 40;
    attacker.aBonus[kBonusAt] = 10 + c.d;
    target.nDf = 45;
    target.aBonus[kBonusDf] = 5;
    target.nMaxHp = 999;
    target.nHp = c.hp;
    attacker.nExp = 7;
    target.nSuppress = -1;
    ASSERT_TRUE(npc_->Attack(a, t));
    EXPECT_EQ(target.nHp, c.hp - c.damage);
    EXPECT_EQ(attacker.nExp, 7 + c.damage);
    ExpectLines(target, {{-c.damage, 0, 1}});
    EXPECT_EQ(target.nNumbersPending, 1);
    EXPECT_EQ(target.nSuppress, 0);
    EXPECT_EQ(attacker.nHp, 200);  // the attacker is not struck
    npc_->RemoveNpc(a);
    npc_->RemoveNpc(t);
  }
}

TEST_F(AttackTest, AccessoriesAtChanceHundredAndZero) {
  int32_t a = 0;
  int32_t t = 0;
  NpcUnit& attacker = Add("npc000", &a);
  NpcUnit& target = Add("enemy01", &t);
  target.nMaxHp = target.nHp = 999;
  // The attacker's ring adds its AT 100 to d = 0: cut to 60, 200 damage; its effect kind 0.
  ASSERT_EQ(npc_->EquipObject(a, Id("ring0"), 7), 1);
  ASSERT_TRUE(npc_->Attack(a, t));
  EXPECT_EQ(target.nHp, 799);
  EXPECT_EQ(attacker.nEffectKind, 0);
  EXPECT_EQ(target.nEffectKind, -1);
  // The target's ring subtracts its DF 50: 100 - 50 = 50, factor 3.5, 175 damage; effect kind 1.
  ASSERT_EQ(npc_->EquipObject(t, Id("ring1"), 7), 1);
  ASSERT_TRUE(npc_->Attack(a, t));
  EXPECT_EQ(target.nHp, 799 - 175);
  EXPECT_EQ(target.nEffectKind, 1);
  // At chance 0 the target's ring never acts.
  npc_->UnequipObject(t, 7);
  target.nEffectKind = -1;
  ASSERT_EQ(npc_->EquipObject(t, Id("ring1never"), 7), 1);
  npc_->UnequipObject(a, 7);
  for (int i = 0; i < 20; ++i) {
    plat::headless::AdvanceClock(37);
    target.nHp = 999;
    ASSERT_TRUE(npc_->Attack(a, t));
    EXPECT_EQ(target.nHp, 949);
  }
  EXPECT_EQ(target.nEffectKind, -1);
}

TEST_F(AttackTest, EveryOperationRefusesAnEmptyOrOutsideSlot) {
  int32_t a = 0;
  int32_t t = 0;
  NpcUnit& attacker = Add("npc000", &a);
  NpcUnit& target = Add("enemy01", &t);
  int32_t gone = 0;
  Add("npc001", &gone);
  npc_->RemoveNpc(gone);
  const SkillRecord fire = Skill(attacker, "fire");
  const PropRecord& elixir = *npc_->FindPropRecord(Id("elixir"));
  for (int32_t bad : {-1, gone, npc_->nNpcCapacity, 1000}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(npc_->Attack(a, bad));
    EXPECT_FALSE(npc_->Attack(bad, t));
    EXPECT_FALSE(npc_->DoubleHit(a, t, bad));
    EXPECT_FALSE(npc_->DoubleHit(bad, a, t));
    EXPECT_FALSE(npc_->DoubleHit(a, bad, t));
    EXPECT_FALSE(npc_->SkillAttack(a, bad, fire));
    EXPECT_FALSE(npc_->SkillAttack(bad, t, fire));
    EXPECT_FALSE(npc_->ApplyItem(a, bad, elixir));
    EXPECT_FALSE(npc_->ApplyItem(bad, t, elixir));
  }
  EXPECT_EQ(target.nHp, 200);
  EXPECT_EQ(target.nMaxHp, 200);
  EXPECT_EQ(attacker.nExp, 0);
  EXPECT_EQ(target.numbers.nLineCount, 0);
  EXPECT_EQ(target.nNumbersPending, 0);
}

class DoubleHitTest : public CombatWorld {};

TEST_F(DoubleHitTest, RollBaseAndFactorTable) {
  struct Case {
    int32_t levelA, levelB, d, r, damage;
  };
  const Case cases[] = {
      {10, 10, 0, 65, 48}, {10, 10, 0, 100, 74}, {10, 10, 120, 65, 341}, {7, 8, -5, 80, 39}, {10, 10, 300, 65, 341}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    int32_t a = 0;
    int32_t b = 0;
    int32_t t = 0;
    NpcUnit& unitA = Add("npc000", &a);
    NpcUnit& unitB = Add("npc001", &b);
    NpcUnit& target = Add("enemy01", &t);
    unitA.nLevel = c.levelA;
    unitB.nLevel = c.levelB;
    // d = B's AT bonus - T's DF bonus - T.DF + A's AT bonus + B.AT + A.AT.
    unitA.nAt = 10;
    unitA.aBonus[kBonusAt] = 3;
    unitB.nAt = 20;
    unitB.aBonus[kBonusAt] = 7 + c.d;
    target.aBonus[kBonusDf] = 15;
    target.nDf = 25;
    target.nMaxHp = target.nHp = 9999;
    ClockForDraw(c.r - 65, 50);
    ASSERT_TRUE(npc_->DoubleHit(a, b, t));
    EXPECT_EQ(target.nHp, 9999 - c.damage);
    ExpectLines(target, {{-c.damage, 0, 1}});
    EXPECT_EQ(target.nNumbersPending, 1);
    EXPECT_EQ(target.nSuppress, 0);
    EXPECT_EQ(unitA.nExp, (2 * c.damage) / 3 + 1);
    EXPECT_EQ(unitB.nExp, c.damage / 3 + 1);
    npc_->RemoveNpc(a);
    npc_->RemoveNpc(b);
    npc_->RemoveNpc(t);
  }
}

TEST_F(DoubleHitTest, DamageStopsAtTheTargetsHp) {
  int32_t a = 0;
  int32_t b = 0;
  int32_t t = 0;
  NpcUnit& unitA = Add("npc000", &a);
  NpcUnit& unitB = Add("npc001", &b);
  NpcUnit& target = Add("enemy01", &t);
  target.nHp = 30;
  ClockForDraw(0, 50);
  ASSERT_TRUE(npc_->DoubleHit(a, b, t));
  EXPECT_EQ(target.nHp, 0);
  EXPECT_EQ(unitA.nExp, 21);  // 60 / 3 + 1
  EXPECT_EQ(unitB.nExp, 11);
}

class SkillAttackTest : public CombatWorld {
 protected:
  void SetUp() override {
    CombatWorld::SetUp();
    attacker_ = &Add("npc000", &a_);
    target_ = &Add("enemy01", &t_);
  }
  int32_t a_ = 0;
  int32_t t_ = 0;
  NpcUnit* attacker_ = nullptr;
  NpcUnit* target_ = nullptr;
};

TEST_F(SkillAttackTest, DrainStopsAtZeroMp) {
  const SkillRecord drain = Skill(*attacker_, "drain");
  target_->nMp = 20;
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, drain));
  EXPECT_EQ(target_->nMp, 0);
  EXPECT_EQ(target_->nHp, 200);
  ExpectLines(*target_, {{-20, 1, 1}});
  EXPECT_EQ(target_->nNumbersPending, 1);
  EXPECT_EQ(target_->nSuppress, 0);
  EXPECT_EQ(attacker_->nExp, 20);
}

TEST_F(SkillAttackTest, SupportHealStopsAtMaxHpWithSignZero) {
  const SkillRecord heal = Skill(*attacker_, "heal");
  target_->nHp = 190;
  // The target's defence ring and any level difference do not touch a support skill.
  ASSERT_EQ(npc_->EquipObject(t_, Id("ring1"), 7), 1);
  attacker_->nMdf = 0;
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, heal));
  EXPECT_EQ(target_->nHp, 200);
  ExpectLines(*target_, {{10, 0, 0}});
  EXPECT_EQ(target_->nSuppress, 1);
  EXPECT_EQ(target_->nEffectKind, -1);
  EXPECT_EQ(attacker_->nExp, 10);
  // Support 2 has no factor either, but its numbers carry sign flag 1 and no suppress.
  const SkillRecord rally = Skill(*attacker_, "rally");
  target_->nHp = 100;
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, rally));
  EXPECT_EQ(target_->nHp, 120);
  EXPECT_EQ(target_->nSuppress, 0);
  ExpectLines(*target_, {{20, 0, 1}});
}

TEST_F(SkillAttackTest, PercentOfTheTargetsCurrentHp) {
  const SkillRecord quarter = Skill(*attacker_, "quarter");
  target_->nHp = 95;
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, quarter));
  EXPECT_EQ(target_->nHp, 72);  // -25 % of 95 = -23
  ExpectLines(*target_, {{-23, 0, 1}});
  EXPECT_EQ(attacker_->nExp, 23);
}

TEST_F(SkillAttackTest, PhysicalAgainstMagic) {
  const SkillRecord slash = Skill(*attacker_, "slash");
  const SkillRecord fire = Skill(*attacker_, "fire");
  attacker_->nAt = 40;   // AT against DF 20: d 20, factor 2.0
  attacker_->nMdf = 10;  // MDF against MDF 20: d -10, factor 0.75
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, slash));
  EXPECT_EQ(target_->nHp, 200 - 60);
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, fire));
  EXPECT_EQ(target_->nHp, 140 - 15);
  // The MDF bonus sum is the third bonus word: with 10 more the difference is 0.
  attacker_->aBonus[kBonusMdf] = 10;
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, fire));
  EXPECT_EQ(target_->nHp, 125 - 20);
  EXPECT_EQ(attacker_->nExp, 60 + 15 + 20);
  // The target's defence ring: d = 0 - 50, cut to -28; -20 x 0.2999... = -5.99..., truncated -5.
  ASSERT_EQ(npc_->EquipObject(t_, Id("ring1"), 7), 1);
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, fire));
  EXPECT_EQ(target_->nHp, 105 - 5);
  EXPECT_EQ(target_->nEffectKind, 1);
}

TEST_F(SkillAttackTest, NoChangeLeavesTheNumbersNotPending) {
  const SkillRecord texts = Skill(*attacker_, "texts");
  ASSERT_TRUE(npc_->SkillAttack(a_, t_, texts));
  EXPECT_EQ(target_->nNumbersPending, 0);
  EXPECT_EQ(target_->numbers.nLineCount, 0);
  EXPECT_EQ(attacker_->nExp, 0);
}

class ApplyItemTest : public SkillAttackTest {};

TEST_F(ApplyItemTest, TheFourLineKindsAfterTheMaximaMove) {
  target_->nHp = 150;
  target_->nMp = 20;
  ASSERT_TRUE(npc_->ApplyItem(a_, t_, *npc_->FindPropRecord(Id("elixir"))));
  // MaxHP 200 + 20 = 220, the heal of 100 cut to 70; MaxMP 110, MP + 50.
  EXPECT_EQ(target_->nMaxHp, 220);
  EXPECT_EQ(target_->nHp, 220);
  EXPECT_EQ(target_->nMaxMp, 110);
  EXPECT_EQ(target_->nMp, 70);
  ExpectLines(*target_, {{70, 0, 0}, {50, 1, 0}, {20, 2, 0}, {10, 3, 0}});
  EXPECT_EQ(target_->nSuppress, 1);
  EXPECT_EQ(target_->nNumbersPending, 1);
  EXPECT_EQ(target_->nAt, 25);
  EXPECT_EQ(target_->nDf, 26);
  EXPECT_EQ(target_->nMdf, 27);
  EXPECT_EQ(target_->nAct, 8);
  EXPECT_EQ(target_->nMx, 9);
  EXPECT_EQ(target_->nLk, 10);
  EXPECT_EQ(attacker_->nExp, 0);  // no EXP for an item
  EXPECT_EQ(attacker_->nAt, 20);  // only the target changes
}

TEST_F(ApplyItemTest, StatsStayWithinZeroAnd9999) {
  ASSERT_TRUE(npc_->ApplyItem(a_, t_, *npc_->FindPropRecord(Id("power"))));
  EXPECT_EQ(target_->nAt, 9999);
  EXPECT_EQ(target_->nNumbersPending, 0);
  EXPECT_EQ(target_->numbers.nLineCount, 0);
  ASSERT_TRUE(npc_->ApplyItem(a_, t_, *npc_->FindPropRecord(Id("power"))));
  EXPECT_EQ(target_->nAt, 9999);
  // Not a usable item: sign flag 1, no suppress; AT 20 - 100 stops at 0.
  attacker_->nHp = 200;
  ASSERT_TRUE(npc_->ApplyItem(t_, a_, *npc_->FindPropRecord(Id("poison"))));
  EXPECT_EQ(attacker_->nAt, 0);
  EXPECT_EQ(attacker_->nHp, 150);
  ExpectLines(*attacker_, {{-50, 0, 1}});
  EXPECT_EQ(attacker_->nSuppress, 0);
}

TEST_F(ApplyItemTest, PercentsOfTheCurrentValuesAndTheFloorOfTheMaximum) {
  // Tonic: HP +10 % of the current HP, MaxHP +10 % of MaxHP, MaxMP -200 (floor 0).
  target_->nHp = 95;
  ASSERT_TRUE(npc_->ApplyItem(a_, t_, *npc_->FindPropRecord(Id("tonic"))));
  EXPECT_EQ(target_->nMaxHp, 220);
  EXPECT_EQ(target_->nHp, 104);  // 95 + 9
  EXPECT_EQ(target_->nMaxMp, 0);
  EXPECT_EQ(target_->nMp, 0);
  ExpectLines(*target_, {{9, 0, 0}, {20, 2, 0}, {-200, 3, 0}});
}

}  // namespace
}  // namespace combat_test

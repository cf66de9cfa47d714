// The predicted HP change of a struck unit: the normal attack's estimate with its level factor,
// its clamps and its cap at the target's HP; a skill's power, percent of the target's HP, its
// difference (physical: AT bonus against DF bonus; otherwise MDF bonus against MDF bonus; both
// then less the target's DF plus the acting unit's AT), kept within 0 and MaxHP. Factors chosen
// exact in double (0, 1.25, 1.5, 2.0, 4.0) or far from a whole product.
#include "ai_world.h"

namespace {

class Score : public AiWorld {
 protected:
  void SetUp() override {
    AiWorld::SetUp();
    Load(
        " . 0 a . .\n"
        ". . . . .\n",
        {"(0,0)"});
    map_->pCurUnit = Unit('a');
    ai_ = std::make_unique<SlgAi>(map_.get());
  }
  void TearDown() override {
    ai_.reset();
    AiWorld::TearDown();
  }
  std::unique_ptr<SlgAi> ai_;
};

TEST_F(Score, NormalAttack) {
  const struct {
    int32_t level, at, atBonus, df, dfBonus, hp;
    int32_t expected;
  } rows[] = {
      {10, 0, 0, 0, 0, 100, -50},     // d 0: factor 1
      {10, 6, 10, 2, 4, 100, -75},    // d = 10 - 4 - 2 + 6 = 10: 1.5
      {10, 100, 0, 0, 0, 300, -200},  // d 100 counts 60: 4.0
      {10, 61, 0, 0, 0, 300, -200},
      {10, 0, 0, 100, 0, 100, -14},  // d -100 counts -28: just below 0.3, 14.99.. gives 14
      {10, 0, 0, 28, 0, 100, -14},
      {10, 0, 0, 27, 0, 100, -16},  // 0.325: 16.25
      {10, 1, 0, 0, 0, 100, -52},   // 1.05: 52.5
      {10, 0, 0, 0, 0, 30, -30},    // at most the target's HP
      {3, 0, 0, 0, 0, 100, -15},
      {10, 0, 5, 0, 0, 0, 0},  // nothing left to take
  };
  for (const auto& r : rows) {
    NpcUnit& a = Npc('a');
    NpcUnit& t = Npc('0');
    a.nLevel = r.level;
    a.nAt = r.at;
    a.aBonus[kBonusAt] = r.atBonus;
    t.nDf = r.df;
    t.aBonus[kBonusDf] = r.dfBonus;
    t.nHp = r.hp;
    t.nMaxHp = std::max(r.hp, 1);
    EXPECT_EQ(ai_->Score(Unit('0'), 0), r.expected) << r.level << " " << r.at << " " << r.df << " " << r.hp;
  }
}

TEST_F(Score, Skills) {
  const struct {
    int32_t physical, power, percent;
    int32_t at, atBonus, mdf, mdfBonus;    // the acting unit
    int32_t df, dfBonus, tMdf, tMdfBonus;  // the target
    int32_t hp, maxHp;
    int32_t expected;
  } rows[] = {
      {1, -40, 0, 20, 0, 0, 0, 0, 0, 0, 0, 100, 100, -80},  // physical, d 20: 2.0
      {1, -40, 0, 0, 10, 0, 0, 4, 6, 0, 0, 100, 100, -40},  // 10 - 6 - 4 + 0 = 0
      // Magic: MDF bonus sums only (the base MDF values are not counted), less DF, plus AT:
      // 10 - 1 - 4 + 0 = 5: 1.25.
      {0, -40, 0, 0, 0, 50, 10, 4, 0, 30, 1, 100, 100, -50},
      {2, -40, 0, 0, 10, 0, 0, 0, 0, 0, 0, 100, 100, -40},  // word 9 of 2 is magic: AT bonus not counted
      {0, -50, 1, 0, 0, 0, 0, 0, 0, 0, 0, 77, 100, -38},    // 50 % of 77 HP, truncated: -38
      {0, -200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 100, -60},   // no more than the HP
      {0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80, 100, 20},      // a heal up to MaxHP
      {0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80, 100, 10},
      {0, 40, 0, 20, 0, 0, 0, 0, 0, 0, 0, 10, 100, 80},  // the factor scales heals too
  };
  for (const auto& r : rows) {
    GiveSkill('a', 0, 0, r.power, "(0,0)", "(0,0)");
    NpcUnit& a = Npc('a');
    NpcUnit& t = Npc('0');
    SkillRecord& s = a.pSkills[0];
    s.nPhysical = r.physical;
    s.bHpPercent = r.percent;
    a.nAt = r.at;
    a.aBonus[kBonusAt] = r.atBonus;
    a.nMdf = r.mdf;
    a.aBonus[kBonusMdf] = r.mdfBonus;
    t.nDf = r.df;
    t.aBonus[kBonusDf] = r.dfBonus;
    t.nMdf = r.tMdf;
    t.aBonus[kBonusMdf] = r.tMdfBonus;
    t.nHp = r.hp;
    t.nMaxHp = r.maxHp;
    EXPECT_EQ(ai_->Score(Unit('0'), 100), r.expected) << r.physical << " " << r.power << " " << r.hp;
  }
}

TEST_F(Score, OtherKindsScoreNothing) {
  GiveSkill('a', 0, 0, -40, "(0,0)", "(0,0)");
  Npc('a').nLevel = 10;
  EXPECT_EQ(ai_->Score(Unit('0'), 100), -40);
  for (const int32_t kind : {1, 50, 99, 101, 104, -1}) EXPECT_EQ(ai_->Score(Unit('0'), kind), 0) << kind;
  EXPECT_EQ(ai_->Score(nullptr, 0), 0);
  map_->pCurUnit = nullptr;
  EXPECT_EQ(ai_->Score(Unit('0'), 0), 0);
}

}  // namespace

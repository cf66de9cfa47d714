// Gains by category with their limits, the victory's spoils, growth and the defeat's marks.
#include <cstring>

#include "tests/cardbattle/rules_fixture.h"

namespace rules_test {
namespace {

std::string Line(int k) { return gGainedItems.lines[k]; }

TEST_F(RulesTest, GainsByCategory) {
  Draws({0, 6, 3, 2});  // two cards for a level-1 member: r % 7 + 1
  fnGainItem(p, kGainCards, 4, 2);
  EXPECT_EQ(p.cards[4][0].attack, 1);
  EXPECT_EQ(p.cards[4][0].defence, 7);
  EXPECT_EQ(p.cards[4][1].attack, 4);
  EXPECT_EQ(p.cards[4][1].defence, 3);
  EXPECT_EQ(p.cards[4][2].attribute, -1);
  fnGainItem(p, kGainWeapon, 36, 1);
  fnGainItem(p, kGainArmour, 130, 2);   // beyond the table: row 0
  fnGainItem(p, kGainMedicine, -3, 1);  // negative: row 0
  fnGainItem(p, kGainTool, 61, 1);
  fnGainItem(p, kGainSpell, 14, 1);
  fnGainItem(p, kGainExperience, 0, 500);
  fnGainItem(p, kGainMoney, 0, 120);
  EXPECT_EQ(gGainedItems.bReady, 1);
  ASSERT_EQ(gGainedItems.nLines, 8);
  EXPECT_EQ(Line(0), "◎卡片◎          【魔】 X 2");
  EXPECT_EQ(Line(1), "◎武器◎      怀特的假腿 X 1");
  EXPECT_EQ(Line(2), "◎防具◎      反神的头盔 X 2");
  EXPECT_EQ(Line(6), "◎经验◎                 500");
  EXPECT_EQ(Line(7), "◎金钱◎                 120");
  EXPECT_STREQ(p.weaponStore[0].name, "怀特的假腿");
  EXPECT_EQ(fnStoreUsed(p, Store::kArmour, 1), 1);
  EXPECT_STREQ(p.armourStore[1].name, "反神的头盔");
  EXPECT_STREQ(p.medicineStore[0].name, "棒棒糖");
  EXPECT_STREQ(p.toolStore[0].name, "保龄球");
  EXPECT_STREQ(p.spellStore[0].name, "金刚句");
  EXPECT_EQ(p.nCardMoney, 120);
  for (int m = 0; m < 4; ++m) EXPECT_EQ(p.growth[m].experience, 0);  // experience: the line only
  fnGainItem(p, kGainMoney, 0, 99999);                               // line 9
  EXPECT_EQ(p.nCardMoney, 99999);
  fnGainItem(p, kGainMoney, 0, -200000);  // a tenth line is not added
  EXPECT_EQ(p.nCardMoney, 0);
  EXPECT_EQ(gGainedItems.nLines, 9);
  fnClearGainedItems();
  fnGainItem(p, 8, 0, 1);
  EXPECT_EQ(gGainedItems.bReady, 1);
  EXPECT_EQ(gGainedItems.nLines, 0);
}

TEST_F(RulesTest, CardGainsFollowTheLevel) {
  p.member[0].level = 45;  // values r % 5 + 3
  Draws({4, 0});
  fnGainItem(p, kGainCards, 0, 1);
  EXPECT_EQ(p.cards[0][0].attack, 7);
  EXPECT_EQ(p.cards[0][0].defence, 3);
  p.member[0].level = 150;  // a damaged block: taken as 99, r % 3 + 5 (no division by zero)
  Draws({2, 1});
  fnGainItem(p, kGainCards, 0, 1);
  EXPECT_EQ(p.cards[0][1].attack, 7);
  EXPECT_EQ(p.cards[0][1].defence, 6);
}

TEST_F(RulesTest, FullListsAndStoresDropTheRest) {
  for (int i = 0; i < 99; ++i) fnStoreUsed(p, Store::kTool, i) = 1;
  fnGainItem(p, kGainTool, 3, 5);
  EXPECT_EQ(fnStoreUsed(p, Store::kTool, 99), 1);
  EXPECT_STREQ(p.toolStore[99].name, "固守术抄本");
  for (int i = 0; i < 96; ++i) p.cards[2][i] = CardRecord{2, 1, 1};
  fnGainCard(p, 2, 3, 1, 1, 1, 1);
  EXPECT_EQ(Line(1), "◎卡片◎          【妖】 X 0");
}

TEST_F(RulesTest, LongNamesAreCutAtACharacter) {
  p = card_party_builder::Block(p).Party();
  char name[80];
  std::memset(name, 0, sizeof name);
  for (int k = 0; k < 35; ++k) std::memcpy(name + 2 * k, "猪", 2);
  fnAddGainedLine(name);
  EXPECT_EQ(std::strlen(gGainedItems.lines[0]), 62u);  // 31 characters do not fit in 63 bytes
  std::strcpy(b.enemy.name, name);
  fnBattleLogAddTo(&b, (std::string(name) + name + name + name + name).c_str());
  EXPECT_EQ(std::strlen(b.log[3]), 254u);
}

TEST_F(RulesTest, LootCardsComeFromTheDropRanges) {
  p.cards[8][3] = CardRecord{8, 5, 5};  // compacted to the front first
  Draws({0, 1});                        // attack r % 1 + 2, defence r % 2 + 1
  fnDropLoot(b, p, 0, 8, 1);
  EXPECT_EQ(Log(), "便便伞掉下一张【机】牌。");
  EXPECT_EQ(p.cards[8][0].attack, 5);
  EXPECT_EQ(p.cards[8][1].attack, 2);
  EXPECT_EQ(p.cards[8][1].defence, 2);
  fnDropLoot(b, p, 3, 0, 1);
  EXPECT_EQ(Log(), "便便伞掉下了一件药品棒棒糖。");
  fnDropLoot(b, p, 6, 0, 1);
  EXPECT_EQ(Log(), "便便伞掉下了一件药品棒棒糖。");
}

// Enemy row 0: dropCards 4 over cards 8 0 0 1 1, drop attack 2..3, defence 1..3.
TEST_F(RulesTest, VictorySpoils) {
  // Doubled: c = 2 of 【机】 gives four cards (attack r % 2 + 2, defence r % 3 + 1); c = 0 of 【神】;
  // c = 4 % 3 = 1 of 【神】, two cards; c = 1 of 【鬼】, two cards: all four found; no item.
  Draws({2, 0, 1, 1, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 10});
  b.doubleCards = 1;
  fnVictorySpoils(b, p);
  EXPECT_EQ(Log(), "阿德把便便伞按倒在地上，开始搜身！");
  ASSERT_EQ(gGainedItems.nLines, 5);
  EXPECT_EQ(Line(0), "◎卡片◎          【机】 X 4");
  EXPECT_EQ(Line(1), "◎卡片◎          【神】 X 2");
  EXPECT_EQ(Line(2), "◎卡片◎          【鬼】 X 2");
  EXPECT_EQ(Line(3), "◎经验◎                  10");
  EXPECT_EQ(Line(4), "◎金钱◎                  50");
  EXPECT_EQ(p.nCardMoney, 50);
  EXPECT_EQ(p.cards[8][0].attack, 2);
  EXPECT_EQ(p.cards[8][0].defence, 2);
}

TEST_F(RulesTest, VictorySpoilsRemainderAndItem) {
  Enemy(76);          // dropCards 5 over 5 5 6 9 0, ranges 3..5; item pairs 2..4: 3:23 4:29 1:31
  Draws({0, 0, 0, 0,  // no cards for the first four: all five go to 【神】
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51, 2});  // an item: pair 2 + 2, weapon 31
  fnVictorySpoils(b, p);
  EXPECT_EQ(Line(0), "◎卡片◎          【神】 X 5");
  EXPECT_EQ(Line(1), "◎武器◎          斩铁剑 X 1");
  EXPECT_EQ(p.nCardMoney, 500);
}

// Each doubling flag doubles its own spoil only (enemy row 0: 10 experience, 50 money): the
// experience line and every member's experience by doubleExperience, the money line and the
// money by doubleMoney. No cards for the first four attributes, the four to the fifth (attack
// r % 2 + 2, defence r % 3 + 1), no item.
TEST_F(RulesTest, TheDoublingFlagsDoubleTheirOwnSpoil) {
  struct Case {
    int32_t doubleExperience, doubleMoney;
    const char* experienceLine;
    const char* moneyLine;
    int32_t experience, money;
  };
  const Case cases[] = {
      {0, 0, "◎经验◎                  10", "◎金钱◎                  50", 10, 50},
      {1, 0, "◎经验◎                  20", "◎金钱◎                  50", 20, 50},
      {0, 1, "◎经验◎                  10", "◎金钱◎                 100", 10, 100},
      {1, 1, "◎经验◎                  20", "◎金钱◎                 100", 20, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.experienceLine);
    p = card_party_builder::Block().Join(0).Join(1).Party();
    Enemy(0);
    fnClearGainedItems();
    b.doubleExperience = c.doubleExperience;
    b.doubleMoney = c.doubleMoney;
    Draws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    fnVictorySpoils(b, p);
    ASSERT_EQ(gGainedItems.nLines, 3);
    EXPECT_EQ(Line(1), c.experienceLine);
    EXPECT_EQ(Line(2), c.moneyLine);
    EXPECT_EQ(p.nCardMoney, c.money);
    fnGrowMembers(b, p, [](int32_t, int32_t) {});
    EXPECT_EQ(p.growth[0].experience, c.experience);
    EXPECT_EQ(p.growth[1].experience, c.experience);
  }
}

TEST_F(RulesTest, GrowthAndThresholds) {
  EXPECT_EQ(fnLevelThreshold(0, 1), 35);
  EXPECT_EQ(fnLevelThreshold(0, 2), 35 + 45);
  b.enemy.experience = 35;
  p.bKnockedOut[1] = 1;
  std::vector<std::pair<int, int>> panels;
  auto panel = [&](int32_t m, int32_t level) { panels.emplace_back(m, level); };
  fnGrowMembers(b, p, panel);
  EXPECT_EQ(p.member[0].level, 2);
  EXPECT_EQ(p.member[0].attack, 19);
  EXPECT_EQ(p.member[0].defence, 12);
  EXPECT_EQ(p.member[0].maxHP, 60);
  EXPECT_EQ(p.member[0].HP, 60);
  EXPECT_EQ(p.growth[0].experience, 35);
  EXPECT_EQ(p.growth[1].experience, 0);  // fallen
  EXPECT_EQ(p.growth[2].experience, 0);  // absent
  b.enemy.experience = 45;               // 80: level 3; the next needs 45 + 50
  fnGrowMembers(b, p, panel);
  EXPECT_EQ(p.member[0].level, 3);
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[1], std::make_pair(0, 2));
  // Several levels in one victory, one panel each; level 99 is the last.
  b.enemy.experience = 1000000;
  b.doubleExperience = 1;
  fnGrowMembers(b, p, panel);
  EXPECT_EQ(p.member[0].level, 99);
  EXPECT_EQ(panels.size(), 2u + 96u);
  EXPECT_EQ(p.member[0].maxHP, gLevelTable[0][99].maxHP);
}

TEST_F(RulesTest, DefeatMarks) {
  sGameConfig.nLossMark1 = 1;
  fnMarkDefeat();
  EXPECT_EQ(sGameConfig.nBattleLost, 1);
  EXPECT_EQ(sGameConfig.nLossMark2, 1);
  EXPECT_EQ(sGameConfig.nLossMark1, 0);
}

}  // namespace
}  // namespace rules_test

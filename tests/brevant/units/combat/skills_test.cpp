// A unit's skills, its adders, level-ups by npc_upg.txt and the job change along the job chain of
// the test tables: values, recorded prompts (GB2312 bytes) and the job tiers of physical skills.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "brevant/engine/name_list.h"
#include "combat_world.h"
#include "platform/random.h"

namespace combat_test {
namespace {

class SkillsTest : public CombatWorld {};

TEST_F(SkillsTest, LearnFillsTheRecordFromItsRow) {
  NpcUnit& unit = Add("npc000");
  ASSERT_EQ(unit.LearnSkill(Id("fire")), 0);
  ASSERT_EQ(unit.LearnSkill(Id("texts")), 1);
  const SkillRecord& s = unit.pSkills[1];
  EXPECT_EQ(s.nSkillId, Id("texts"));
  EXPECT_EQ(s.nName, Id("texts"));
  EXPECT_EQ(s.nDisplayName, Id("文字"));
  EXPECT_STREQ(fnGetNameText(s.nDisplayName), "文字");
  // The six texts in the order c19, c18, c16, c17, c14, c15.
  const char* order[] = {"t19", "t18", "t16", "t17", "t14", "t15"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s.aTexts[i], Id(order[i])) << i;
  EXPECT_EQ(s.nHpCost, 1);
  EXPECT_EQ(s.nMpCost, 2);
  EXPECT_EQ(s.nSpCost, 3);
  EXPECT_EQ(s.aNumbers[0], 4);
  EXPECT_EQ(s.aNumbers[2], 6);
  EXPECT_EQ(unit.pSkills[0].nPhysical, 0);
  EXPECT_EQ(unit.pSkills[0].nHp, -20);
  EXPECT_EQ(unit.pSkills[0].nMpCost, 12);
  EXPECT_EQ(unit.nSkillCount, 2);
}

TEST_F(SkillsTest, LearnRefusals) {
  NpcUnit& unit = Add("npc002");  // room for two skills
  EXPECT_EQ(unit.LearnSkill(-1), -1);
  EXPECT_EQ(unit.LearnSkill(Id("ming")), -1);  // a name without a skills.txt row
  EXPECT_EQ(unit.LearnSkill(Id("fire")), 0);
  EXPECT_EQ(unit.LearnSkill(Id("fire")), -1);  // already known
  EXPECT_EQ(unit.LearnSkill(Id("heal")), 1);
  EXPECT_EQ(unit.LearnSkill(Id("drain")), -1);  // full
  EXPECT_EQ(unit.nSkillCount, 2);
}

// skills.txt read once (the battle save's load): a name that is no skill, whether the name list
// holds it (ming, a member's name; heal's display text) or not, finds no row and is not learnt;
// a skill finds the row a search of its id finds, the first of its rows (fire's second row, HP
// -99, is not the skill).
TEST_F(SkillsTest, TheReadTableFindsSkillsOnly) {
  std::string error;
  ASSERT_TRUE(
      writer_.AddRow(battle_data::Table::kSkills, "{fire},-1,0,0,-99,0,0,0,0,12,0,0,0,0,-1,-1,-1,-1,-1,-1", &error))
      << error;
  ASSERT_TRUE(battle_data::Put(writer_.Files(), &error)) << error;
  SkillTable table;
  ASSERT_TRUE(table.Read());
  NpcUnit& unit = Add("npc000");
  for (const char* name : {"ming", "npc000", "文字"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(Id(name), -1);
    EXPECT_EQ(table.Find(Id(name)), nullptr);
    EXPECT_EQ(unit.LearnSkill(Id(name), table), -1);
  }
  EXPECT_EQ(unit.LearnSkill(-1, table), -1);
  EXPECT_EQ(unit.nSkillCount, 0);
  NpcUnit& searched = Add("npc001");
  for (const char* name : {"fire", "texts", "heal"}) {
    SCOPED_TRACE(name);
    const SkillRecord* row = table.Find(Id(name));
    ASSERT_NE(row, nullptr);
    const int32_t k = searched.LearnSkill(Id(name));
    ASSERT_GE(k, 0);
    const SkillRecord& by = searched.pSkills[k];
    EXPECT_EQ(row->nSkillId, Id(name));
    if (std::string(name) == "fire") {
      EXPECT_EQ(row->nHp, -20);
    }
    EXPECT_EQ(row->nDisplayName, by.nDisplayName);
    EXPECT_EQ(row->nHp, by.nHp);
    EXPECT_EQ(row->nMpCost, by.nMpCost);
    EXPECT_EQ(std::memcmp(row->aTexts, by.aTexts, sizeof by.aTexts), 0);
    EXPECT_EQ(unit.LearnSkill(Id(name), table), k);
  }
}

TEST_F(SkillsTest, ForgetAndReplace) {
  NpcUnit& unit = Add("npc000");
  for (const char* key : {"fire", "heal", "drain"}) ASSERT_GE(unit.LearnSkill(Id(key)), 0);
  EXPECT_EQ(unit.ForgetSkill(-1), 3);
  EXPECT_EQ(unit.ForgetSkill(Id("slash")), 3);  // not known
  EXPECT_EQ(unit.ForgetSkill(Id("fire")), 2);
  EXPECT_EQ(unit.pSkills[0].nSkillId, Id("heal"));
  EXPECT_EQ(unit.pSkills[1].nSkillId, Id("drain"));
  EXPECT_EQ(unit.pSkills[2].nSkillId, 0);  // the freed record cleared
  EXPECT_EQ(unit.ReplaceSkill(1, Id("slash")), 2);
  EXPECT_EQ(unit.pSkills[1].nSkillId, Id("slash"));
  EXPECT_EQ(unit.pSkills[1].nHp, -30);
  EXPECT_EQ(unit.ReplaceSkill(2, Id("fire")), 2);  // not below the count
  EXPECT_EQ(unit.ReplaceSkill(-1, Id("fire")), 2);
  EXPECT_EQ(unit.ReplaceSkill(0, -1), 2);
  EXPECT_EQ(unit.ReplaceSkill(0, Id("ming")), 2);  // no row: unchanged
  EXPECT_EQ(unit.pSkills[0].nSkillId, Id("heal"));
  EXPECT_EQ(unit.ForgetAllSkills(), 0);
  EXPECT_EQ(unit.nSkillCount, 0);
  EXPECT_EQ(unit.pSkills[0].nSkillId, 0);
  EXPECT_EQ(unit.ForgetSkill(Id("heal")), 0);
}

TEST_F(SkillsTest, Adders) {
  NpcUnit& unit = Add("npc000");
  EXPECT_EQ(unit.AddExp(30), 30);
  EXPECT_EQ(unit.AddExp(-50), 0);
  EXPECT_EQ(unit.AddHp(-250), 0);
  EXPECT_EQ(unit.AddHp(500), 200);
  EXPECT_EQ(unit.AddMp(-1), 99);
  EXPECT_EQ(unit.AddMp(5), 100);
  unit.nSp = 0;
  EXPECT_EQ(unit.AddSp(7), 5);
  EXPECT_EQ(unit.AddSp(-1), 10);
  unit.nSp = 98;
  EXPECT_EQ(unit.AddSp(2), 100);
  // Kinds 0, 1 and 2 add draw mod 5 + 10 after discarding two, one or no draws from the seed of
  // the multimedia time.
  for (int32_t kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    plat::headless::AdvanceClock(1234);
    uint32_t state = SettledMediaTime();
    int32_t draw = 0;
    for (int32_t i = 0; i < 3 - kind; ++i) {
      state = state * 214013u + 2531011u;
      draw = static_cast<int32_t>((state >> 16) & 0x7FFF);
    }
    unit.nSp = 0;
    EXPECT_EQ(unit.AddSp(kind), draw % 5 + 10);
  }
}

class LevelUpTest : public CombatWorld {};

TEST_F(LevelUpTest, OneLevelKeepsTheRestAndReadsTheNextThreshold) {
  NpcUnit& unit = Add("npc000");
  EXPECT_EQ(unit.nNextLevelExp, 100);
  unit.nExp = 120;
  unit.nHp = 3;
  unit.nMp = 4;
  EXPECT_EQ(unit.LevelUp(*npc_), 11);
  EXPECT_EQ(unit.nLevel, 11);
  EXPECT_EQ(unit.nExp, 20);
  EXPECT_EQ(unit.nNextLevelExp, 150);
  EXPECT_EQ(unit.nMaxHp, 220);
  EXPECT_EQ(unit.nHp, 220);
  EXPECT_EQ(unit.nMaxMp, 110);
  EXPECT_EQ(unit.nMp, 110);
  EXPECT_EQ(unit.nAt, 23);
  EXPECT_EQ(unit.nDf, 22);
  EXPECT_EQ(unit.nMdf, 21);
  // The row's skills fire, fire (known: refused, not shown) and heal.
  ASSERT_EQ(unit.nSkillCount, 2);
  EXPECT_EQ(unit.pSkills[0].nSkillId, Id("fire"));
  EXPECT_EQ(unit.pSkills[1].nSkillId, Id("heal"));
  ASSERT_EQ(npc_->prompts.size(), 3u);
  EXPECT_EQ(npc_->prompts[0].text, "~CFFFFFF阿明升到了~CFF0000 11 ~CFFFFFF级");
  EXPECT_EQ(npc_->prompts[1].text, "阿明学会 ~CFFFF00火球~I");
  EXPECT_EQ(npc_->prompts[2].text, "阿明学会 ~CFFFF00治疗~I");
  for (const auto& p : npc_->prompts) EXPECT_EQ(p.autoClose, 1);
  // The exact bytes of GB2312.
  EXPECT_EQ(npc_->prompts[0].text.substr(8, 4), "\xB0\xA2\xC3\xF7");
  EXPECT_EQ(npc_->prompts[0].text.substr(12, 6), "\xC9\xFD\xB5\xBD\xC1\xCB");
  // Not enough EXP for 150: nothing.
  EXPECT_EQ(unit.LevelUp(*npc_), 0);
  // The last row: level 12, and with no row for 13 the threshold becomes -1 for good.
  unit.nExp = 150;
  EXPECT_EQ(unit.LevelUp(*npc_), 12);
  EXPECT_EQ(unit.nExp, 0);
  EXPECT_EQ(unit.nNextLevelExp, -1);
  unit.nExp = 99999;
  EXPECT_EQ(unit.LevelUp(*npc_), 0);
  EXPECT_EQ(unit.nLevel, 12);
}

TEST_F(LevelUpTest, NoRowNoThresholdAndTheMaximumLevel) {
  // npc003 has no npc_upg row: next-level EXP -1, never a level.
  NpcUnit& none = Add("npc003");
  EXPECT_EQ(none.nNextLevelExp, -1);
  none.nExp = 99999;
  EXPECT_EQ(none.LevelUp(*npc_), 0);
  EXPECT_EQ(none.nLevel, 20);
  // npc002 stands at its maximum level 10, with a row for 11.
  NpcUnit& top = Add("npc002");
  EXPECT_EQ(top.nNextLevelExp, 100);
  top.nExp = 500;
  EXPECT_EQ(top.LevelUp(*npc_), 0);
  EXPECT_EQ(top.nLevel, 10);
  EXPECT_EQ(top.nExp, 500);
  EXPECT_EQ(top.nNextLevelExp, 100);
  // Threshold 0 does nothing either.
  top.nMaxLevel = 99;
  top.nNextLevelExp = 0;
  EXPECT_EQ(top.LevelUp(*npc_), 0);
  EXPECT_TRUE(npc_->prompts.empty());
}

TEST_F(LevelUpTest, AThresholdWithoutItsRowResetsToNone) {
  // A threshold set with no row for the next level: the level stays, the threshold is read again
  // (none: -1) and the level is given back.
  NpcUnit& unit = Add("npc003");
  unit.nNextLevelExp = 10;
  unit.nExp = 50;
  EXPECT_EQ(unit.LevelUp(*npc_), 20);
  EXPECT_EQ(unit.nLevel, 20);
  EXPECT_EQ(unit.nExp, 50);
  EXPECT_EQ(unit.nNextLevelExp, -1);
  EXPECT_EQ(unit.LevelUp(*npc_), 0);
}

class ChangeJobTest : public CombatWorld {};

TEST_F(ChangeJobTest, QueryAndRefusals) {
  int32_t index = 0;
  NpcUnit& unit = Add("npc000", &index);
  EXPECT_EQ(npc_->ChangeJob(index, -1), 20);
  unit.nLevel = 19;
  EXPECT_EQ(npc_->ChangeJob(index, 0), 0);
  EXPECT_EQ(unit.nJobId, Id("fighter"));
  EXPECT_EQ(unit.nMaxMp, 100);
  EXPECT_EQ(unit.nJobChangeCount, 0);
  unit.nLevel = 20;
  EXPECT_EQ(npc_->ChangeJob(index, 1), 0);
  EXPECT_EQ(npc_->ChangeJob(-1, 0), 0);
  EXPECT_EQ(npc_->ChangeJob(7, 0), 0);
  EXPECT_EQ(npc_->ChangeJob(5, 0), 0);  // empty slot
  EXPECT_TRUE(npc_->prompts.empty());
  // A job without a next job: the query gives 0 and the change is refused.
  int32_t mage = 0;
  NpcUnit& wang = Add("npc002", &mage);
  wang.nLevel = 50;
  EXPECT_EQ(npc_->ChangeJob(mage, -1), 0);
  EXPECT_EQ(npc_->ChangeJob(mage, 0), 0);
  // A job id not in jobs.txt.
  wang.nJobId = Id("ming");
  EXPECT_EQ(npc_->ChangeJob(mage, -1), 0);
  EXPECT_EQ(unit.nJobChangeCount, 0);
}

TEST_F(ChangeJobTest, TheFirstChange) {
  int32_t index = 0;
  NpcUnit& unit = Add("npc000", &index);
  unit.nLevel = 20;
  unit.nHp = 50;
  unit.nMp = 60;
  // A MaxMP of 80, where the knight's flat +30 (110) and 30 % (104) differ: the MaxMP change is
  // read with its own flag, not the MaxHP's.
  unit.nMaxMp = 80;
  unit.nFrame = 3;
  for (const char* key : {"slash", "大斩击", "longblade1", "heal"}) ASSERT_GE(unit.LearnSkill(Id(key)), 0);
  ASSERT_EQ(npc_->ChangeJob(index, 0), 1);
  EXPECT_EQ(unit.nJobId, Id("knight"));
  EXPECT_EQ(unit.nJobChangeCount, 1);
  EXPECT_EQ(unit.nMaxHp, 220);  // 10 % of 200
  EXPECT_EQ(unit.nMaxMp, 110);  // flat 30
  EXPECT_EQ(unit.nHp, 50);      // HP and MP unchanged
  EXPECT_EQ(unit.nMp, 60);
  EXPECT_EQ(unit.nAt, 25);
  EXPECT_EQ(unit.nDf, 24);
  EXPECT_EQ(unit.nMdf, 23);
  EXPECT_EQ(unit.nAct, 2);
  EXPECT_EQ(unit.nMx, 1);
  EXPECT_EQ(unit.nLk, 6);
  EXPECT_EQ(unit.nImageName, Id("ming2"));
  EXPECT_EQ(unit.nFrame, 0);
  // The tiers: slash -> slasha; the six bytes of 大斩击 + a; the ten bytes of longblade1 cut to
  // eight + a; the job's skill fire learnt; heal is no physical skill.
  ASSERT_EQ(unit.nSkillCount, 5);
  EXPECT_EQ(unit.pSkills[0].nSkillId, Id("slasha"));
  EXPECT_EQ(unit.pSkills[0].nHp, -40);
  EXPECT_EQ(unit.pSkills[1].nSkillId, Id("大斩击a"));
  EXPECT_EQ(unit.pSkills[2].nSkillId, Id("longblada"));
  EXPECT_EQ(unit.pSkills[3].nSkillId, Id("heal"));
  EXPECT_EQ(unit.pSkills[4].nSkillId, Id("fire"));
  ASSERT_EQ(npc_->prompts.size(), 2u);
  EXPECT_EQ(npc_->prompts[0].text, "阿明转职为~CFF0000骑士~I");
  EXPECT_EQ(npc_->prompts[1].text, "阿明学会 ~CFFFF00火球~I");
  EXPECT_EQ(npc_->prompts[0].autoClose, 1);
  EXPECT_EQ(npc_->prompts[1].autoClose, 1);
}

TEST_F(ChangeJobTest, FourChangesAndAPhysicalSkillPastTheThirdEndsWithZero) {
  int32_t index = 0;
  NpcUnit& unit = Add("npc000", &index);
  unit.nLevel = 20;
  ASSERT_GE(unit.LearnSkill(Id("slash")), 0);
  const char* tiers[] = {"slasha", "slashab", "slashabc"};
  const char* jobs[] = {"knight", "lord", "hero"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(npc_->ChangeJob(index, 0), 1);
    EXPECT_EQ(unit.nJobId, Id(jobs[i]));
    EXPECT_EQ(unit.pSkills[0].nSkillId, Id(tiers[i]));
  }
  // The fourth change has no tier: the physical skill ends it with 0; the job, the count and the
  // sprites have changed, the skill stays and so does the frame.
  unit.nFrame = 4;
  ASSERT_EQ(npc_->ChangeJob(index, 0), 0);
  EXPECT_EQ(unit.nJobChangeCount, 4);
  EXPECT_EQ(unit.nJobId, Id("legend"));
  EXPECT_EQ(unit.nImageName, Id("ming5"));
  EXPECT_EQ(unit.pSkills[0].nSkillId, Id("slashabc"));
  EXPECT_EQ(unit.nFrame, 4);
  EXPECT_EQ(npc_->ChangeJob(index, -1), 0);  // the end of the chain
  // The same fourth change for a unit without a physical skill meets none: frame 0 and 1.
  unit.nJobId = Id("hero");
  unit.nJobChangeCount = 3;
  unit.ForgetAllSkills();
  ASSERT_GE(unit.LearnSkill(Id("heal")), 0);
  ASSERT_EQ(npc_->ChangeJob(index, 0), 1);
  EXPECT_EQ(unit.nJobChangeCount, 4);
  EXPECT_EQ(unit.nJobId, Id("legend"));
  EXPECT_EQ(unit.pSkills[0].nSkillId, Id("heal"));
  EXPECT_EQ(unit.nFrame, 0);
}

TEST_F(ChangeJobTest, NoSpriteRowEndsBeforeTheTiers) {
  // npc003 (monk -> abbot) has no npc_file.txt row: the change is made, its sprites and skills stay.
  int32_t index = 0;
  NpcUnit& unit = Add("npc003", &index);
  ASSERT_GE(unit.LearnSkill(Id("slash")), 0);
  unit.nFrame = 2;
  ASSERT_EQ(npc_->ChangeJob(index, 0), 1);
  EXPECT_EQ(unit.nJobId, Id("abbot"));
  EXPECT_EQ(unit.nJobChangeCount, 1);
  EXPECT_EQ(unit.nImageName, Id("qiang"));
  EXPECT_EQ(unit.pSkills[0].nSkillId, Id("slash"));
  EXPECT_EQ(unit.nFrame, 2);
}

}  // namespace
}  // namespace combat_test

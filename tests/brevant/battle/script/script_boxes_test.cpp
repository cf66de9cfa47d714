// The treasure boxes: a hidden box opened by a search, a chest by a search or a rest, at the cell
// of the acting player unit, by each keyword, with the chest's sprite gone and the prompt shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brevant/engine/name_list.h"
#include "brevant/ui/anim_widget.h"
#include "platform/files.h"
#include "script_world.h"
#include "tools/battle_data/sprites/battle_sprites.h"

namespace {

constexpr int32_t kSearch = 1;  // run kind 1 then 2, as the search command does
constexpr int32_t kRest = 2;

class ScriptBoxTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    ASSERT_TRUE(plat::MakeFolder("npc") && plat::MakeFolder("npc\\slg"));
    PutBytes("npc\\slg\\chest01.npc", battle_sprites::WriteEffectSet(10, 1, 0xF800).bytes);
    // Box i in list order:
    //   0 hidden AT 5 (2, 2)           1 chest PROP sword (3, 3)      2 chest mx 3, no message (4, 4)
    //   3 chest skill fire (5, 5)      4 chest (kind 2) MaxHP 10 (6, 6)  5 chest GOLD (7, 7)
    //   6 hidden lk 2 (3, 3)           7 hidden prop herb (8, 2)      8 chest MAXHP 1 (9, 9)
    //   9 chest PROP herb (10, 2)
    Start(
        "army 0,hero,1,1,2\narmy 1,mage,1,2,2\nenemy 0,e1,8,8,0\n"
        "event 1,1\n  do 600,,1,,,,\nevent 2,1\n  do 600,,0,,,,\n"
        "box 1,AT,,none,5, 觉得力气大了,2,2,0\n"
        "box 0,PROP,sword,chest01,0, 找到了铁剑,3,3,0\n"
        "box 0,mx,,chest01,3,,4,4,1\n"
        "box 0,skill,fire,chest01,0, 学会了火球,5,5,2\n"
        "box 2,MaxHP,,chest01,10, 更结实了,6,6,3\n"
        "box 0,GOLD,,chest01,100, 金子,7,7,0\n"
        "box 1,lk,,none,2, 运气好,3,3,0\n"
        "box 1,prop,herb,none,0, 又一棵草药,8,2,0\n"
        "box 0,MAXHP,,chest01,1, 又结实了,9,9,0\n"
        "box 0,PROP,herb,chest01,0, 一棵草药,10,2,0\n");
    ASSERT_TRUE(Script().Run(3));
    hero_ = Unit("hero");
    ASSERT_NE(hero_, nullptr);
    map_->pCurUnit = hero_;
    ASSERT_EQ(map_->nBX, 10);
  }
  // hero steps onto the cell and runs the command: a search opens the hidden box, then the chest.
  void Open(int32_t x, int32_t y, int32_t command) {
    ASSERT_TRUE(Run(702, {"hero", std::to_string(x), std::to_string(y)}));
    ASSERT_EQ(hero_->nCellX, x);
    if (command == kSearch) {
      ASSERT_TRUE(Script().Run(1));
    }
    ASSERT_TRUE(Script().Run(2));
  }
  bool SpriteShown(int32_t box) const { return map_->pBX[box].bx_img != nullptr && map_->pBX[box].bx_img->IsLoaded(); }
  int32_t Stack(const char* item) const {
    const int32_t stack = map_->FindBagStack(fnGetStringId(item));
    return stack < 0 ? 0 : map_->lpBag[stack].nCount;
  }
  std::string Said(const std::string& message) const { return Gb("阿德" + message); }

  SlgUnit* hero_ = nullptr;
};

TEST_F(ScriptBoxTest, OnlyAPlayerUnitOpensBoxes) {
  map_->pCurUnit = nullptr;
  EXPECT_FALSE(Script().Run(1));
  EXPECT_FALSE(Script().Run(2));
  map_->pCurUnit = Unit("e1");
  ASSERT_TRUE(Run(702, {"e1", "2", "2"}));
  EXPECT_FALSE(Script().Run(1));
  EXPECT_EQ(Unit("e1")->pNpc->nAt, 0);
  EXPECT_EQ(Scene().boxs[0].taken, 0);
  // No box on the cell: nothing, true.
  map_->pCurUnit = hero_;
  Open(1, 3, kSearch);
  EXPECT_TRUE(Map().prompts.empty());
}

TEST_F(ScriptBoxTest, AHiddenBoxOpensOnASearchOnlyAndOnce) {
  NpcUnit& hero = *hero_->pNpc;
  Open(2, 2, kRest);
  EXPECT_EQ(hero.nAt, 14);
  EXPECT_EQ(Scene().boxs[0].taken, 0);
  EXPECT_TRUE(Map().prompts.empty());
  Open(2, 2, kSearch);
  EXPECT_EQ(hero.nAt, 19);
  EXPECT_EQ(Scene().boxs[0].taken, 1);
  ASSERT_EQ(Map().prompts.size(), 1u);
  // The display name directly followed by the message, closing by itself.
  EXPECT_EQ(Map().prompts[0].text, Said(" 觉得力气大了"));
  EXPECT_EQ(Map().prompts[0].autoClose, 1);
  // Taken: a second search finds nothing.
  Open(2, 2, kSearch);
  EXPECT_EQ(hero.nAt, 19);
  EXPECT_EQ(Map().prompts.size(), 1u);
}

TEST_F(ScriptBoxTest, ASearchOpensTheHiddenBoxThenTheChestOfTheCell) {
  ASSERT_TRUE(Run(703, {"herb"}));
  ASSERT_TRUE(SpriteShown(1));
  EXPECT_EQ(map_->pBX[6].bx_img, nullptr);
  Open(3, 3, kSearch);
  EXPECT_EQ(hero_->pNpc->nLk, 5);
  EXPECT_EQ(Stack("sword"), 1);
  // The bag sorted by item id: the sword's id comes before the herb's.
  ASSERT_EQ(map_->nBagCount, 2);
  ASSERT_LT(fnGetStringId("sword"), fnGetStringId("herb"));
  EXPECT_EQ(map_->lpBag[0].pProp->nPropId, fnGetStringId("sword"));
  EXPECT_FALSE(SpriteShown(1));
  EXPECT_EQ(Scene().boxs[1].taken, 1);
  EXPECT_EQ(Scene().boxs[6].taken, 1);
  ASSERT_EQ(Map().prompts.size(), 2u);
  EXPECT_EQ(Map().prompts[0].text, Said(" 运气好"));
  EXPECT_EQ(Map().prompts[1].text, Said(" 找到了铁剑"));
}

TEST_F(ScriptBoxTest, EachKeywordInAnyCase) {
  NpcUnit& hero = *hero_->pNpc;
  Open(5, 5, kRest);  // skill
  ASSERT_EQ(hero.nSkillCount, 2);
  EXPECT_EQ(hero.pSkills[1].nSkillId, fnGetStringId("fire"));
  Open(6, 6, kRest);  // MaxHP, on a chest of kind 2
  EXPECT_EQ(hero.nMaxHp, 110);
  Open(9, 9, kRest);  // MAXHP
  EXPECT_EQ(hero.nMaxHp, 111);
  EXPECT_EQ(hero.nHp, 100);
  Open(8, 2, kSearch);  // prop, hidden
  EXPECT_EQ(Stack("herb"), 1);
  for (int32_t box : {3, 4, 7, 8}) {
    SCOPED_TRACE(box);
    EXPECT_EQ(Scene().boxs[box].taken, 1);
  }
  EXPECT_FALSE(SpriteShown(3));
  EXPECT_FALSE(SpriteShown(4));
  EXPECT_EQ(Map().prompts.size(), 4u);
}

TEST_F(ScriptBoxTest, AnUnknownKeywordChangesNothingAndTheBoxStaysUntaken) {
  NpcUnit& hero = *hero_->pNpc;
  const int32_t at = hero.nAt, hp = hero.nHp, mx = hero.nMx;
  Open(7, 7, kSearch);
  Open(7, 7, kRest);
  EXPECT_EQ(Scene().boxs[5].taken, 0);
  EXPECT_TRUE(SpriteShown(5));
  EXPECT_TRUE(Map().prompts.empty());
  EXPECT_EQ(hero.nAt, at);
  EXPECT_EQ(hero.nHp, hp);
  EXPECT_EQ(hero.nMx, mx);
  EXPECT_EQ(map_->nBagCount, 0);
}

TEST_F(ScriptBoxTest, ABoxWithoutAMessageGivesAgainAndItsChestGoesTheFirstTime) {
  NpcUnit& hero = *hero_->pNpc;
  ASSERT_TRUE(SpriteShown(2));
  Open(4, 4, kRest);
  EXPECT_EQ(hero.nMx, 7);
  EXPECT_FALSE(SpriteShown(2));
  EXPECT_EQ(Scene().boxs[2].taken, 0);
  Open(4, 4, kSearch);
  Open(4, 4, kRest);
  EXPECT_EQ(hero.nMx, 13);
  EXPECT_TRUE(Map().prompts.empty());
}

// A box's value added to a field is held in the range of the field's kind: the mx box (no
// message, so it gives on every rest) at 2,147,483,647 takes MX 4 to the stats' top 9,999,999
// and keeps it there, where 32 bits would wrap round to a negative MX; at -2,147,483,648 to
// -9,999,999.
TEST_F(ScriptBoxTest, ABoxsLargeValueIsHeldInItsFieldsRange) {
  NpcUnit& hero = *hero_->pNpc;
  ASSERT_EQ(hero.nMx, 4);
  Scene().boxs[2].value = INT32_MAX;
  Open(4, 4, kRest);
  EXPECT_EQ(hero.nMx, 9999999);
  Open(4, 4, kRest);
  EXPECT_EQ(hero.nMx, 9999999);
  Scene().boxs[2].value = INT32_MIN;
  Open(4, 4, kRest);
  EXPECT_EQ(hero.nMx, -9999999);
}

TEST_F(ScriptBoxTest, AnItemTheBagRefusesLeavesTheBoxAsItWas) {
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(Run(703, {"herb"}));
  ASSERT_EQ(Stack("herb"), 99);
  Open(10, 2, kRest);
  Open(8, 2, kSearch);
  EXPECT_EQ(Stack("herb"), 99);
  EXPECT_EQ(Scene().boxs[9].taken, 0);
  EXPECT_EQ(Scene().boxs[7].taken, 0);
  EXPECT_TRUE(SpriteShown(9));
  EXPECT_TRUE(Map().prompts.empty());
  // Once there is room, the same chest gives its herb.
  ASSERT_TRUE(Run(704, {"herb"}));
  Open(10, 2, kRest);
  EXPECT_EQ(Stack("herb"), 99);
  EXPECT_EQ(Scene().boxs[9].taken, 1);
  EXPECT_FALSE(SpriteShown(9));
  ASSERT_EQ(Map().prompts.size(), 1u);
  EXPECT_EQ(Map().prompts[0].text, Said(" 一棵草药"));
}

}  // namespace

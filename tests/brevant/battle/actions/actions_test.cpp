// Unit actions on the action world's map: the target-kind table, normal attacks, skills striking
// nobody, magic and physical skills, items and the combined attack's close-up view.
#include "action_world.h"

namespace action_test {
namespace {

// Who a target kind strikes, by acting side (rows 0, 1, 2) and unit side (columns 0 to 3), worked
// out from the camps: side 0 against sides 1 and 2; side 3 belongs to no camp.
struct KindRow {
  int32_t kind;
  bool struck[3][4];
};
constexpr KindRow kKinds[] = {
    // The opposing camp.
    {0, {{false, true, true, false}, {true, false, false, false}, {true, false, false, false}}},
    // The own camp.
    {1, {{true, false, false, false}, {false, true, true, false}, {false, true, true, false}}},
    // Everybody.
    {2, {{true, true, true, true}, {true, true, true, true}, {true, true, true, true}}},
    // Nobody.
    {5, {{false, false, false, false}, {false, false, false, false}, {false, false, false, false}}},
};

TEST(TargetKinds, KindByActingSideByUnitSide) {
  for (const KindRow& row : kKinds) {
    for (int32_t acting = 0; acting < 3; ++acting) {
      for (int32_t side = 0; side < 4; ++side) {
        EXPECT_EQ(LSlgMap::IsTargetSide(row.kind, acting, side), row.struck[acting][side])
            << "kind " << row.kind << " acting " << acting << " unit " << side;
      }
    }
  }
  // Between phases (-1) the acting side counts as any side but 0.
  EXPECT_TRUE(LSlgMap::IsTargetSide(0, -1, 0));
  EXPECT_FALSE(LSlgMap::IsTargetSide(0, -1, 1));
}

class Actions : public ActionWorld {};

TEST_F(Actions, AttackTurnsTheAttackerAndStrikes) {
  SlgUnit* a = Place("npc000", 1, 4, 6, 0);
  SlgUnit* t = Place("e1", 0, 4, 7, 1);
  Act(a);
  ASSERT_TRUE(map_->StartAttack(a, t));
  // (4, 7) lies below and left of (4, 6): down-left.
  EXPECT_EQ(a->pNpc->nFacing, 3);
  EXPECT_EQ(t->pNpc->nFacing, 1);
  EXPECT_EQ(map_->nTargetX, 4);
  EXPECT_EQ(map_->nTargetY, 7);
  // Level 5, d = 0: 25 damage, as much EXP.
  EXPECT_EQ(t->pNpc->nHp, 75);
  EXPECT_EQ(a->pNpc->nExp, 25);
  EXPECT_EQ(a->pNpc->nAction, 4);
  EXPECT_EQ(map_->nActionState, kActionAttackBlow);
  EXPECT_EQ(map_->bRecentre, 0);
}

// Screen positions of cells with W 64, H 32 and scroll 0: x * 64 (+ 32 on even rows), y * 16.
TEST_F(Actions, AttackAtTheScreensEdgeAsksForRecentring) {
  struct Case {
    int32_t ax, ay, tx, ty;
    bool recentre;
  };
  const Case cases[] = {
      {4, 6, 4, 7, false},
      // The target on row 1 (y 16 < H).
      {4, 2, 4, 1, true},
      // The attacker on row 1.
      {4, 1, 4, 2, true},
      // The target at x 0 (column 0 of an odd row).
      {0, 6, 0, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ax << "," << c.ay << " -> " << c.tx << "," << c.ty);
    SlgUnit* a = Place("npc000", 1, c.ax, c.ay);
    SlgUnit* t = Place("e1", 0, c.tx, c.ty);
    map_->bRecentre = 0;
    ASSERT_TRUE(map_->StartAttack(a, t));
    EXPECT_EQ(map_->bRecentre, c.recentre ? 1 : 0);
    map_->MacDelNpc(Id("npc000"));
    map_->MacDelNpc(Id("e1"));
  }
  // Scrolled right by 200, a unit at world x 288 stands at screen x 88: on screen.
  map_->grid.scrollX = 200;
  SlgUnit* a = Place("npc000", 1, 4, 6);
  SlgUnit* t = Place("e1", 0, 4, 7);
  map_->bRecentre = 0;
  EXPECT_EQ(t->nScreenX, 56);
  ASSERT_TRUE(map_->StartAttack(a, t));
  EXPECT_EQ(map_->bRecentre, 1);
}

TEST_F(Actions, ASkillStrikingNobodyCostsNothing) {
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  Place("npc001", 1, 5, 6);
  const int32_t fire = Learn(caster, "fire");
  const int32_t heal = Learn(caster, "heal");
  const int32_t odd = Learn(caster, "odd");
  map_->nActSide = 1;
  map_->pCurUnit = caster;
  map_->nActionState = kActionSkillTarget;
  struct Case {
    int32_t skill;
    int32_t x, y;
  };
  // Fire on a friend, heal on an empty cell, the kind nobody on a friend.
  for (const Case& c : {Case{fire, 5, 6}, Case{heal, 6, 6}, Case{odd, 5, 6}}) {
    map_->nTargetX = c.x;
    map_->nTargetY = c.y;
    EXPECT_FALSE(map_->CastSkill(caster, &caster->pNpc->pSkills[c.skill]));
    EXPECT_EQ(map_->nActionState, kActionSkillTarget);
    EXPECT_EQ(caster->pNpc->nHp, 100);
    EXPECT_EQ(caster->pNpc->nMp, 50);
    EXPECT_EQ(caster->pNpc->nSp, 0);
    // The area stays marked, nobody listed.
    ASSERT_EQ(map_->nPathCount, 1);
    EXPECT_EQ(map_->aPath[0].x, c.x);
    EXPECT_EQ(map_->aPath[0].nWord, -1);
    EXPECT_NE(map_->CellFlags(c.x, c.y) & kCellMarked, 0u);
  }
  EXPECT_EQ(map_->allNpc.FindByAlias(Id("npc001"))->pNpc->nHp, 100);
}

TEST_F(Actions, MagicTakesTheCastPoseAndWaitsInState12) {
  SlgUnit* caster = Place("npc000", 1, 4, 6, 0);
  SlgUnit* t = Place("e1", 0, 5, 7);
  Learn(caster, "storm");
  ASSERT_TRUE(Cast(caster, "fire", 5, 7));
  EXPECT_EQ(map_->nActionState, kActionSkillCast);
  // The skill's entry of the caster's list is the chosen one.
  EXPECT_EQ(map_->nChosenEntry, 1);
  EXPECT_EQ(caster->pNpc->nAction, 6);
  EXPECT_EQ(caster->bSpriteVisible, 1);
  // (5, 7) lies down-right of (4, 6).
  EXPECT_EQ(caster->pNpc->nFacing, 2);
  EXPECT_EQ(caster->pNpc->nMp, 42);
  EXPECT_EQ(caster->pNpc->nHp, 100);
  EXPECT_EQ(t->pNpc->nHp, 70);
  ASSERT_EQ(map_->nPathCount, 1);
  EXPECT_EQ(map_->aPath[0].nWord, t->nRosterIndex);
  EXPECT_EQ(map_->sActionSkill.nSkillId, Id("fire"));
}

TEST_F(Actions, APhysicalSkillHidesTheCasterInState13) {
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  SlgUnit* t = Place("e1", 0, 5, 7);
  caster->pNpc->nSp = 10;
  ASSERT_TRUE(Cast(caster, "slash", 5, 7));
  EXPECT_EQ(map_->nActionState, kActionSkillAnimation);
  EXPECT_EQ(caster->bSpriteVisible, 0);
  EXPECT_NE(caster->pNpc->nAction, 6);
  // Costs 5 HP, 4 MP, 3 SP.
  EXPECT_EQ(caster->pNpc->nHp, 95);
  EXPECT_EQ(caster->pNpc->nMp, 46);
  EXPECT_EQ(caster->pNpc->nSp, 7);
  EXPECT_EQ(t->pNpc->nHp, 70);
}

TEST_F(Actions, TargetKindsOfSkillsOnTheMap) {
  // An enemy casts on its own side (heal) and on everybody (storm, which names the target cell
  // twice: that unit is struck twice).
  SlgUnit* caster = Place("e1", 0, 4, 6);
  SlgUnit* other = Place("e2", 0, 4, 8);
  SlgUnit* player = Place("npc000", 1, 5, 9);
  SlgUnit* fourth = Place("e3", 3, 4, 9);
  const int32_t heal = Learn(caster, "heal");
  const int32_t storm = Learn(caster, "storm");
  map_->nActSide = 0;
  map_->pCurUnit = caster;
  other->pNpc->nHp = 50;
  player->pNpc->nHp = 50;
  map_->nTargetX = 4;
  map_->nTargetY = 8;
  ASSERT_TRUE(map_->CastSkill(caster, &caster->pNpc->pSkills[heal]));
  EXPECT_EQ(other->pNpc->nHp, 80);
  // Storm at (4, 9): its cell twice (the fourth side's unit struck twice); the pair (1,0) steps
  // down-right from (4, 9) to (4, 10), off the map, so the player's unit at (5, 9) is spared.
  map_->nTargetX = 4;
  map_->nTargetY = 9;
  ASSERT_TRUE(map_->CastSkill(caster, &caster->pNpc->pSkills[storm]));
  EXPECT_EQ(fourth->pNpc->nHp, 80);
  EXPECT_EQ(map_->nPathCount, 2);
  EXPECT_EQ(player->pNpc->nHp, 50);
  // A player's heal on the enemy strikes nobody.
  const int32_t playerHeal = Learn(player, "heal");
  map_->nActSide = 1;
  map_->pCurUnit = player;
  map_->nTargetX = 4;
  map_->nTargetY = 8;
  EXPECT_FALSE(map_->CastSkill(player, &player->pNpc->pSkills[playerHeal]));
}

TEST_F(Actions, ItemsStrikeByType) {
  SlgUnit* user = Place("npc000", 1, 4, 6);
  SlgUnit* friendUnit = Place("npc001", 1, 5, 7);
  SlgUnit* foe = Place("e1", 0, 4, 7);
  ASSERT_EQ(map_->AddObjectToBag(Id("herb")), 1);
  ASSERT_EQ(map_->AddObjectToBag(Id("bomb")), 1);
  const PropRecord* herb = map_->lpBag[0].pProp;
  const PropRecord* bomb = map_->lpBag[1].pProp;
  map_->nActSide = 1;
  map_->pCurUnit = user;
  friendUnit->pNpc->nHp = 50;
  // The herb (type 9) on the enemy strikes nobody; on the friend it heals 20.
  map_->nTargetX = 4;
  map_->nTargetY = 7;
  EXPECT_FALSE(map_->UseProp(user, herb));
  EXPECT_EQ(map_->nActionState, kActionReady);
  map_->nTargetX = 5;
  map_->nTargetY = 7;
  ASSERT_TRUE(map_->UseProp(user, herb));
  EXPECT_EQ(friendUnit->pNpc->nHp, 70);
  EXPECT_EQ(map_->nActionState, kActionItemUse);
  EXPECT_EQ(user->pNpc->nAction, 6);
  EXPECT_EQ(user->pNpc->nFacing, 2);
  // The bomb (type 0) strikes the opposing camp: 40 off the enemy, nothing for the friend.
  EXPECT_FALSE(map_->UseProp(user, bomb));
  map_->nTargetX = 4;
  map_->nTargetY = 7;
  ASSERT_TRUE(map_->UseProp(user, bomb));
  EXPECT_EQ(foe->pNpc->nHp, 60);
  EXPECT_EQ(map_->nChosenEntry, 1);
  // The bag is emptied by the executor, not here.
  EXPECT_EQ(map_->nBagCount, 2);
}

TEST_F(Actions, FaceUnitTurnsAndMarksTheScreen) {
  SlgUnit* u = Place("npc000", 1, 4, 6, 0);
  map_->nDirtyCount = 0;
  map_->FaceUnit(u->nRosterIndex, 2);
  EXPECT_EQ(u->pNpc->nFacing, 2);
  EXPECT_EQ(u->pNpc->nFrame, 0);
  ASSERT_EQ(map_->nDirtyCount, 1);
  EXPECT_EQ(map_->dirtyList[0].x2, 800);
  EXPECT_EQ(map_->dirtyList[0].y2, 600);
  // No unit of that roster index: nothing.
  map_->nDirtyCount = 0;
  map_->FaceUnit(40, 1);
  EXPECT_EQ(map_->nDirtyCount, 0);
}

TEST_F(Actions, CombinedAttackMovesThreeUnitsIntoTheCloseUp) {
  SlgUnit* first = Place("npc000", 1, 4, 6, 0);
  SlgUnit* partner = Place("npc001", 1, 6, 6, 0);
  SlgUnit* target = Place("e1", 0, 5, 7, 0);
  target->pNpc->nFacing = 1;
  map_->nActSide = 1;
  map_->pCurUnit = first;
  map_->grid.scrollX = 300;
  map_->grid.scrollY = 120;
  map_->nAppliedScrollX = map_->nAppliedScrollY = 0;
  ASSERT_TRUE(map_->StartDblhit(first, partner, target));
  EXPECT_EQ(map_->nAppliedScrollX, 300);
  EXPECT_EQ(map_->nAppliedScrollY, 120);
  EXPECT_EQ(map_->grid.scrollX, 0);
  EXPECT_EQ(map_->grid.scrollY, 0);
  EXPECT_EQ(map_->bCloseUp, 1);
  EXPECT_EQ(map_->nActionState, kActionCombinedRunIn);
  // The saves, then the places (2, 6) facing 1, (3, 6) facing 1 and (5, 5) facing 3.
  EXPECT_EQ(map_->aCombinedSaves[0].nRosterIndex, first->nRosterIndex);
  EXPECT_EQ(map_->aCombinedSaves[0].x, 4);
  // Turned towards the target first: (5, 7) lies down-right of (4, 6).
  EXPECT_EQ(map_->aCombinedSaves[0].nFacing, 2);
  EXPECT_EQ(map_->aCombinedSaves[1].nFacing, 3);
  EXPECT_EQ(map_->aCombinedSaves[2].nFacing, 1);
  EXPECT_EQ(map_->aCombinedSaves[2].y, 7);
  const int32_t expected[3][3] = {{2, 6, 1}, {3, 6, 1}, {5, 5, 3}};
  const SlgUnit* units[3] = {first, partner, target};
  for (int32_t e = 0; e < 3; ++e) {
    EXPECT_EQ(units[e]->nCellX, expected[e][0]) << e;
    EXPECT_EQ(units[e]->nCellY, expected[e][1]) << e;
    EXPECT_EQ(units[e]->pNpc->nFacing, expected[e][2]) << e;
  }
  EXPECT_EQ(map_->closeUpNpc.GetCount(), 3);
  // Screen positions at scroll 0: (2, 6) at (160, 96).
  EXPECT_EQ(first->nScreenX, 160);
  EXPECT_EQ(first->nScreenY, 96);
  EXPECT_EQ(first->pNpc->nScreenX, 160);
  // The run-in ends at the neighbour of (5, 5) in direction 3 (down-left, odd row): (4, 6), at
  // (288, 96). Steps of (288 - 160) / 10 = 12 and 0.
  ASSERT_EQ(map_->nPathCount, 11);
  EXPECT_EQ(map_->nPathHead, 0);
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(map_->aPath[i].x, 160 + 12 * i) << i;
    EXPECT_EQ(map_->aPath[i].y, 96) << i;
    EXPECT_EQ(map_->aPath[i].nWord, i) << i;
  }
  EXPECT_EQ(map_->aPath[10].x, 288);
  EXPECT_EQ(map_->aPath[10].nWord, 10);
  // Levels 5 and 5: base 37; d = 20 + 20 - 20 = 20, factor 2.0; the roll 65..114 gives
  // trunc(65 x 37 x 2 x 0.01) = 48 to trunc(114 x 37 x 2 x 0.01) = 84.
  EXPECT_GE(target->pNpc->nHp, 100 - 84);
  EXPECT_LE(target->pNpc->nHp, 100 - 48);
}

TEST_F(Actions, ACloseUpFacingOutsideTheDirectionsCountsAsUpLeft) {
  // A scene whose target place faces 7; the target stands facing 2 before.
  UseScene({{2, 6, 1}, {3, 6, 1}, {5, 5, 7}});
  SlgUnit* first = Place("npc000", 1, 4, 6);
  SlgUnit* partner = Place("npc001", 1, 6, 6);
  SlgUnit* target = Place("e1", 0, 5, 7, 2);
  ASSERT_TRUE(map_->StartDblhit(first, partner, target));
  EXPECT_EQ(target->pNpc->nFacing, 0);
  // The up-left neighbour of (5, 5): (4, 4), at (288, 64).
  EXPECT_EQ(map_->aPath[10].x, 288);
  EXPECT_EQ(map_->aPath[10].y, 64);
}

TEST_F(Actions, ASceneWithTwoCloseUpPlacesHasNoCombinedAttack) {
  UseScene({{2, 6, 1}, {3, 6, 1}});
  SlgUnit* first = Place("npc000", 1, 4, 6);
  SlgUnit* partner = Place("npc001", 1, 6, 6);
  SlgUnit* target = Place("e1", 0, 5, 7);
  map_->nActionState = kActionCombinedTarget;
  EXPECT_FALSE(map_->StartDblhit(first, partner, target));
  EXPECT_EQ(map_->nActionState, kActionCombinedTarget);
  EXPECT_EQ(map_->bCloseUp, 0);
  EXPECT_EQ(first->nCellX, 4);
  EXPECT_EQ(target->pNpc->nHp, 100);
}

}  // namespace
}  // namespace action_test

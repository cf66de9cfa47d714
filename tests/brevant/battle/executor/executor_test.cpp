// The action-state executor on the action world's map, driven frame by frame as the phases run it
// (the clock, every unit's animation step, RunAction): each family of states from its starter to
// state 0, walking, kills and their loot, and the end of a combined attack.
#include <algorithm>
#include <string>

#include "action_world.h"
#include "brevant/battle/slg_script.h"
#include "brevant/engine/services.h"
#include "brevant/units/combat.h"
#include "tools/battle_data/sprites/battle_sprites.h"
#include "tools/image/agf_writer.h"

namespace action_test {
namespace {

class Executor : public ActionWorld {
 protected:
  void SetUp() override {
    ActionWorld::SetUp();
    g_nSlgPace = 120;
  }
  void TearDown() override {
    g_nSlgPace = 120;
    ActionWorld::TearDown();
  }
  // A normal attack of a unit at (4, 6) on one at (4, 7), started by the attacker's side.
  struct Pair {
    SlgUnit* a;
    SlgUnit* t;
  };
  Pair Attack(const std::string& attacker = "npc000", int32_t side = 1, const std::string& target = "e1",
              int32_t targetSide = 0) {
    Pair p{Place(attacker, side, 4, 6), Place(target, targetSide, 4, 7)};
    Act(p.a);
    EXPECT_TRUE(map_->StartAttack(p.a, p.t));
    return p;
  }
  // A kill about to happen: the attack's target without HP, its hit over, in state 32.
  Pair KillNext() {
    Pair p = Attack();
    p.t->pNpc->nHp = 0;
    map_->nActionState = kActionAttackKill;
    p.t->pNpc->nAction = 2;
    p.t->pNpc->nEffectState = 12;
    return p;
  }

  // Moves the multimedia time on until the kill's three draws (money, item count, loot entry) give
  // `accept`; the clock stands there, settled, afterwards. Each trial draws as the kill does.
  void ClockForLoot(bool (*accept)(int32_t money, int32_t n, int32_t r)) {
    for (uint32_t t = 5000; t < 100000; ++t) {
      Settle();
      plat::headless::SetClockOrigin(0, t);
      Settle();
      const int32_t money = fnStirredDraw();
      const int32_t n = fnStirredDraw();
      const int32_t r = fnStirredDraw();
      if (accept(money, n, r)) {
        Settle();
        plat::headless::SetClockOrigin(0, t);
        Settle();
        return;
      }
    }
    FAIL() << "no time gives the draws";
  }
};

TEST_F(Executor, UnusedStatesDoNothing) {
  Place("npc000", 1, 4, 6);
  map_->nActSide = 1;
  // The states that wait for the player's input, the numbers no state uses, and two outside the table.
  // clang-format off
  const int32_t states[] = {
      kActionSystemBar, kActionStatusBar, kActionQuitConfirmation, kActionWinLoseConditions,
      kActionSettings, kActionUnitSelected, kActionCommandMenu, kActionSkillList,
      kActionSkillTarget, kActionItemList, kActionItemTarget, kActionAttackTarget,
      kActionCombinedPartner, kActionCombinedTarget,
      18, 26, 27, 34, 35, 36, 43, 44, 45, 47, -1};
  // clang-format on
  for (const int32_t state : states) {
    map_->nActionState = state;
    map_->RunAction();
    EXPECT_EQ(map_->nActionState, state);
  }
}

TEST_F(Executor, ReadyThenIdleSelectsTheFirstPlayerUnitThatHasNotActed) {
  SlgUnit* done = Place("npc000", 1, 4, 6);
  SlgUnit* next = Place("npc001", 1, 2, 2);
  done->bActed = 1;
  // A unit on no cell is never chosen.
  ASSERT_TRUE(map_->MacAddNpc(Id("npc002"), 1));
  map_->nActSide = 1;
  map_->nActionState = kActionReady;
  map_->RunAction();
  EXPECT_EQ(map_->nActionState, kActionIdle);
  map_->RunAction();
  EXPECT_EQ(map_->pCurUnit, next);
  EXPECT_EQ(map_->nActionState, kActionUnitSelected);
  // ACT 3 from (2, 2): three steps down-right reach (4, 5), three down-left (1, 5); the fourth
  // step down-left, (0, 6), is out of reach.
  EXPECT_NE(map_->CellFlags(4, 5) & kCellMarked, 0u);
  EXPECT_NE(map_->CellFlags(1, 5) & kCellMarked, 0u);
  EXPECT_EQ(map_->CellFlags(0, 6) & kCellMarked, 0u);
}

TEST_F(Executor, IdleInTheEnemyPhaseSelectsNobody) {
  Place("npc000", 1, 4, 6);
  map_->nActSide = 0;
  map_->nActionState = kActionIdle;
  map_->RunAction();
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->nActionState, kActionIdle);
}

TEST_F(Executor, AttackRunsFrom30To46And0) {
  auto [a, t] = Attack();
  EXPECT_EQ(RunTo(kActionReady), (std::vector<int32_t>{kActionAttackBlow, kActionAttackStruck, kActionAttackKill,
                                                       kActionAttackGrowth, kActionEnded, kActionReady}));
  EXPECT_EQ(a->bActed, 1);
  EXPECT_GE(a->pNpc->nSp, 10);
  EXPECT_LE(a->pNpc->nSp, 14);
  EXPECT_EQ(a->pNpc->nAction, 2);
  EXPECT_EQ(t->pNpc->nHp, 75);
  // The target took the hurt pose once: SP 10..14 of kind 2.
  EXPECT_GE(t->pNpc->nSp, 10);
  EXPECT_LE(t->pNpc->nSp, 14);
}

TEST_F(Executor, TheDefendersEffectTakesThePlaceOfTheHurtPose) {
  auto [a, t] = Attack();
  t->pNpc->nEffectKind = 1;
  EXPECT_EQ(RunTo(kActionReady), (std::vector<int32_t>{kActionAttackBlow, kActionAttackStruck, kActionAttackKill,
                                                       kActionAttackGrowth, kActionEnded, kActionReady}));
  // No hurt pose: no SP gained.
  EXPECT_EQ(t->pNpc->nSp, 0);
}

TEST_F(Executor, TheAttackersEffectStrikesOnceMoreEvenWithoutItsPicture) {
  auto [a, t] = Attack();
  // The accessory fired, but its effect picture is missing.
  a->pNpc->nEffectKind = 0;
  ASSERT_EQ(a->pNpc->pEffectImage, nullptr);
  EXPECT_EQ(RunTo(kActionReady, 400),
            (std::vector<int32_t>{kActionAttackBlow, kActionAttackStruck, kActionAttackBlow, kActionAttackStruck,
                                  kActionAttackKill, kActionAttackGrowth, kActionEnded, kActionReady}));
  EXPECT_EQ(a->pNpc->nEffectKind, -1);
}

TEST_F(Executor, AKillByThePlayerBringsMoneyWithinItsBoundsAndNeverAbove999999) {
  struct Case {
    int32_t maxHp;
    int32_t money;
    int32_t low, high;  // the money afterwards
  };
  // h = MaxHP / 2; the gain lies in h..2h - 1; none for MaxHP below 2; the total held at 999999.
  // clang-format off
  const Case cases[] = {{100, 0, 50, 99}, {3, 10, 11, 11}, {1, 10, 10, 10}, {0, 10, 10, 10}, {-6, 10, 10, 10},
                        {100, 999980, 999999, 999999}, {100, 999999, 999999, 999999}};
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxHp);
    map_->nMoney = c.money;
    SlgUnit* t = Attack().t;
    t->pNpc->nMaxHp = c.maxHp;
    t->pNpc->nHp = 0;
    map_->prompts.clear();
    RunTo(kActionReady);
    EXPECT_GE(map_->nMoney, c.low);
    EXPECT_LE(map_->nMoney, c.high);
    ASSERT_FALSE(map_->prompts.empty());
    EXPECT_EQ(map_->prompts[0].text, "得到金钱 ~CFFFF00" + std::to_string(map_->nMoney - c.money) + "~I");
    EXPECT_EQ(map_->prompts[0].autoClose, 1);
    EXPECT_EQ(map_->allNpc.FindByAlias(Id("e1")), nullptr);
    map_->MacDelNpc(Id("npc000"));
  }
}

TEST_F(Executor, KillsByTheEnemyOrAlliesBringNothing) {
  for (int32_t side : {0, 2}) {
    SCOPED_TRACE(side);
    map_->nMoney = 100;
    SlgUnit* t = Attack("e1", side, "e2", side == 0 ? 1 : 0).t;
    t->pNpc->nHp = 0;
    map_->prompts.clear();
    RunTo(kActionReady);
    EXPECT_EQ(map_->nMoney, 100);
    EXPECT_EQ(map_->nBagCount, 0);
    EXPECT_TRUE(map_->prompts.empty());
    EXPECT_EQ(map_->allNpc.FindByAlias(Id("e2")), nullptr);
    map_->MacDelNpc(Id("e1"));
  }
}

TEST_F(Executor, LootWithR85AndN2AddsOneItem304) {
  // Straight to the kill: the target's hit over, its fade done.
  KillNext();
  ClockForLoot([](int32_t, int32_t n, int32_t r) { return n % 3 == 2 && r % 100 == 85; });
  map_->RunAction();
  ASSERT_EQ(map_->nBagCount, 1);
  EXPECT_EQ(map_->lpBag[0].pProp->nPropId, Id("item304"));
  EXPECT_EQ(map_->lpBag[0].nCount, 1);
  ASSERT_EQ(map_->prompts.size(), 2u);
  EXPECT_EQ(map_->prompts[1].text, "得到 ~CFFFF00金疮药~I 1个");
  EXPECT_EQ(map_->prompts[1].autoClose, 1);
}

TEST_F(Executor, LootByTheTableWithTwoItemsBelowEntry80AndNoneForN0) {
  struct Case {
    int32_t n, r;
    const char* key;
    int32_t count;
  };
  const Case cases[] = {{2, 10, "item291", 2}, {1, 55, "item296", 1}, {2, 79, "item306", 2}, {2, 90, "item293", 1},
                        {1, 98, "item294", 1}, {2, 99, "item297", 1}, {0, 50, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    KillNext();
    static Case current;
    current = c;
    ClockForLoot([](int32_t, int32_t n, int32_t r) { return n % 3 == current.n && r % 100 == current.r; });
    map_->prompts.clear();
    map_->RunAction();
    if (c.key == nullptr) {
      EXPECT_EQ(map_->nBagCount, 0);
      EXPECT_EQ(map_->prompts.size(), 1u);
    } else {
      ASSERT_EQ(map_->nBagCount, 1);
      EXPECT_EQ(map_->lpBag[0].pProp->nPropId, Id(c.key));
      EXPECT_EQ(map_->lpBag[0].nCount, c.count);
      EXPECT_EQ(map_->prompts.size(), 2u);
      map_->RemoveObjectFromBag(Id(c.key));
      if (c.count == 2) map_->RemoveObjectFromBag(Id(c.key));
    }
    map_->MacDelNpc(Id("npc000"));
  }
}

TEST_F(Executor, AKilledPartyMemberStaysInTheRosterAtHp1) {
  auto [a, t] = Attack("e1", 0, "npc001", 1);
  const int32_t slot = t->nRosterIndex;
  const int32_t enemySlot = a->nRosterIndex;
  t->pNpc->nHp = 0;
  const std::vector<int32_t> seen = RunTo(kActionReady);
  EXPECT_EQ(map_->allNpc.FindByAlias(Id("npc001")), nullptr);
  ASSERT_NE(map_->GetNpc(slot), nullptr);
  EXPECT_EQ(map_->GetNpc(slot)->nHp, 1);
  EXPECT_EQ(map_->CellFlags(4, 7) & kCellOccupied, 0u);
  // The other way round: the enemy's record leaves the roster.
  SlgUnit* b = Place("npc000", 1, 4, 8);
  Act(b);
  SlgUnit* e = map_->allNpc.FindByAlias(Id("e1"));
  ASSERT_TRUE(map_->StartAttack(b, e));
  e->pNpc->nHp = 0;
  RunTo(kActionReady);
  EXPECT_EQ(map_->GetNpc(enemySlot), nullptr);
}

TEST_F(Executor, AMagicSkillRunsFrom12To17And46) {
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  SlgUnit* t = Place("e1", 0, 5, 7);
  ASSERT_TRUE(Cast(caster, "fire", 5, 7));
  EXPECT_EQ(RunTo(kActionReady),
            (std::vector<int32_t>{kActionSkillCast, kActionSkillAnimation, kActionSkillStruck, kActionSkillHitResults,
                                  kActionSkillKills, kActionSkillGrowth, kActionEnded, kActionReady}));
  EXPECT_EQ(t->pNpc->nHp, 70);
  EXPECT_GE(t->pNpc->nSp, 10);
  EXPECT_EQ(caster->bActed, 1);
}

TEST_F(Executor, AnOwnCampSkillSkipsTheHurtPoses) {
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  SlgUnit* friendUnit = Place("npc001", 1, 5, 7);
  friendUnit->pNpc->nHp = 40;
  ASSERT_TRUE(Cast(caster, "heal", 5, 7));
  EXPECT_EQ(RunTo(kActionReady),
            (std::vector<int32_t>{kActionSkillCast, kActionSkillAnimation, kActionSkillHitResults, kActionSkillKills,
                                  kActionSkillGrowth, kActionEnded, kActionReady}));
  EXPECT_EQ(friendUnit->pNpc->nHp, 70);
  EXPECT_EQ(friendUnit->pNpc->nSp, 0);
}

TEST_F(Executor, APhysicalSkillShowsTheCasterAgain) {
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  Place("e1", 0, 5, 7);
  ASSERT_TRUE(Cast(caster, "slash", 5, 7));
  EXPECT_EQ(RunTo(kActionReady),
            (std::vector<int32_t>{kActionSkillAnimation, kActionSkillStruck, kActionSkillHitResults, kActionSkillKills,
                                  kActionSkillGrowth, kActionEnded, kActionReady}));
  EXPECT_EQ(caster->bSpriteVisible, 1);
}

TEST_F(Executor, AUnitStruckTwiceIsKilledOnce) {
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  SlgUnit* t = Place("e1", 0, 5, 7);
  t->pNpc->nHp = 15;
  ASSERT_TRUE(Cast(caster, "storm", 5, 7));
  // Listed twice and struck twice: 15 - 10 - 5.
  EXPECT_EQ(t->pNpc->nHp, 0);
  RunTo(kActionReady);
  EXPECT_EQ(map_->allNpc.FindByAlias(Id("e1")), nullptr);
  // One money prompt: one kill.
  const auto money = std::count_if(map_->prompts.begin(), map_->prompts.end(),
                                   [](const PromptMap::Prompt& p) { return p.text.rfind("得到金钱", 0) == 0; });
  EXPECT_EQ(money, 1);
}

TEST_F(Executor, ACasterStruckDownByItsOwnSkillEndsTheAction) {
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  caster->pNpc->nHp = 10;
  const int32_t slot = caster->nRosterIndex;
  ASSERT_TRUE(Cast(caster, "storm", 4, 6));
  RunTo(kActionReady);
  EXPECT_EQ(map_->pCurUnit, nullptr);
  EXPECT_EQ(map_->GetNpc(slot)->nHp, 1);
  EXPECT_EQ(map_->sideNpc[1].GetCount(), 0);
}

TEST_F(Executor, AnItemLeavesTheBagAtState25) {
  SlgUnit* user = Place("npc000", 1, 4, 6);
  SlgUnit* foe = Place("e1", 0, 5, 7);
  ASSERT_EQ(map_->AddObjectToBag(Id("bomb")), 1);
  ASSERT_EQ(map_->AddObjectToBag(Id("bomb")), 1);
  map_->nActSide = 1;
  map_->pCurUnit = user;
  map_->nTargetX = 5;
  map_->nTargetY = 7;
  ASSERT_TRUE(map_->UseProp(user, map_->lpBag[0].pProp));
  std::vector<int32_t> seen = {map_->nActionState};
  while (map_->nActionState != kActionItemKills) {
    Frame();
    if (map_->nActionState != seen.back()) seen.push_back(map_->nActionState);
    ASSERT_LT(seen.size(), 10u);
  }
  EXPECT_EQ(map_->lpBag[0].nCount, 2);
  Frame();
  EXPECT_EQ(map_->nActionState, kActionEnded);
  EXPECT_EQ(map_->lpBag[0].nCount, 1);
  Frame();
  seen.push_back(46);
  seen.push_back(map_->nActionState);
  EXPECT_EQ(seen, (std::vector<int32_t>{kActionItemUse, kActionItemAnimation, kActionItemStruck, kActionItemHitResults,
                                        kActionItemKills, kActionEnded, kActionReady}));
  EXPECT_EQ(foe->pNpc->nHp, 60);
}

TEST_F(Executor, AHealingItemSkipsTheHurtPoses) {
  SlgUnit* user = Place("npc000", 1, 4, 6);
  ASSERT_EQ(map_->AddObjectToBag(Id("herb")), 1);
  map_->nActSide = 1;
  map_->pCurUnit = user;
  user->pNpc->nHp = 50;
  map_->nTargetX = 4;
  map_->nTargetY = 6;
  ASSERT_TRUE(map_->UseProp(user, map_->lpBag[0].pProp));
  EXPECT_EQ(RunTo(kActionReady), (std::vector<int32_t>{kActionItemUse, kActionItemAnimation, kActionItemHitResults,
                                                       kActionItemKills, kActionEnded, kActionReady}));
  EXPECT_EQ(map_->nBagCount, 0);
  EXPECT_EQ(user->pNpc->nHp, 70);
}

// Frames until the walker stands on each cell of its path, and the frame it ends in state 9.
class Walking : public Executor {
 protected:
  std::vector<int32_t> Walk(int32_t pace) {
    g_nSlgPace = pace;
    SlgUnit* u = Place("npc000", 1, 4, 6);
    map_->nActSide = 1;
    map_->pCurUnit = u;
    map_->ShowMoveRange(4, 6, 3, 1);
    // Three steps down-right: (5, 7), (5, 8), (6, 9).
    EXPECT_TRUE(map_->TracePath(6, 9));
    map_->nActionState = kActionWalking;
    map_->nWalkCounter = 0;
    std::vector<int32_t> arrivals;
    int32_t cell = 0;
    for (int32_t frame = 1; frame <= 200 && map_->nActionState == kActionWalking; ++frame) {
      Frame();
      if (cell + 1 < map_->nPathCount && u->nCellX == map_->aPath[cell + 1].x && u->nCellY == map_->aPath[cell + 1].y) {
        ++cell;
        arrivals.push_back(frame);
      }
      if (map_->nActionState == kActionCommandMenu) arrivals.push_back(-frame);
    }
    EXPECT_EQ(u->nCellX, 6);
    EXPECT_EQ(u->nCellY, 9);
    EXPECT_EQ(u->pNpc->nAction, 2);
    return arrivals;
  }
};

TEST_F(Walking, TwelveFramesACellAtPace120) {
  // The first frame stands the walker on its own cell; then 11 sub-steps and the step onto the
  // next cell, each a frame.
  EXPECT_EQ(Walk(120), (std::vector<int32_t>{13, 25, 37, -37}));
}

TEST_F(Walking, OneFrameACellAtPace0) { EXPECT_EQ(Walk(0), (std::vector<int32_t>{2, 3, 4, -4})); }

TEST_F(Walking, SubStepsMoveTheSpriteTowardsTheNextCell) {
  g_nSlgPace = 120;
  SlgUnit* u = Place("npc000", 1, 4, 6);
  map_->pCurUnit = u;
  map_->nActSide = 1;
  map_->ShowMoveRange(4, 6, 1, 1);
  ASSERT_TRUE(map_->TracePath(5, 7));
  map_->nActionState = kActionWalking;
  map_->nWalkCounter = 0;
  Frame();
  // Turned towards (5, 7): down-right.
  EXPECT_EQ(u->pNpc->nFacing, 2);
  EXPECT_EQ(u->nScreenX, 288);
  for (int32_t i = 0; i < 11; ++i) Frame();
  // 11 of 24 sub-steps of N = 12: 64 x 11 / 24 = 29 right, 32 x 11 / 24 = 14 down.
  EXPECT_EQ(u->nScreenX, 288 + 29);
  EXPECT_EQ(u->nScreenY, 96 + 14);
  Frame();
  EXPECT_EQ(u->nScreenX, 320);
  EXPECT_EQ(u->nScreenY, 112);
  EXPECT_EQ(map_->nActionState, kActionCommandMenu);
}

TEST_F(Executor, ACombinedAttackRestoresCellsFacingsAndScroll) {
  SlgUnit* first = Place("npc000", 1, 4, 6, 0);
  SlgUnit* partner = Place("npc001", 1, 6, 6, 1);
  SlgUnit* target = Place("e1", 0, 5, 7, 2);
  map_->grid.scrollX = 300;
  map_->grid.scrollY = 120;
  map_->nAppliedScrollX = 300;
  map_->nAppliedScrollY = 120;
  // The screen positions of the units at that scroll.
  for (SlgUnit* u : {first, partner, target}) {
    map_->CellToScreen(u->nCellX, u->nCellY, &u->nScreenX, &u->nScreenY);
  }
  map_->nActSide = 1;
  map_->pCurUnit = first;
  ASSERT_TRUE(map_->StartDblhit(first, partner, target));
  // The run-in: 11 frames placing the attackers, then both strike.
  for (int32_t i = 0; i < 11; ++i) {
    Frame();
    EXPECT_EQ(map_->nActionState, kActionCombinedRunIn);
  }
  EXPECT_EQ(first->nScreenX, 288 - 20);
  EXPECT_EQ(first->nScreenY, 96 + 20);
  EXPECT_EQ(partner->nScreenX, 288 + 20);
  EXPECT_EQ(partner->nScreenY, 96 - 20);
  EXPECT_EQ(RunTo(kActionReady),
            (std::vector<int32_t>{kActionCombinedRunIn, kActionCombinedBlow, kActionCombinedStruck,
                                  kActionCombinedResult, kActionCombinedEnd, kActionEnded, kActionReady}));
  EXPECT_EQ(map_->grid.scrollX, 300);
  EXPECT_EQ(map_->grid.scrollY, 120);
  EXPECT_EQ(map_->bCloseUp, 0);
  EXPECT_EQ(map_->closeUpNpc.GetCount(), 0);
  // Back on their cells, with the facings they had before the close-up (the attackers turned
  // towards the target).
  const int32_t cells[3][3] = {{4, 6, 2}, {6, 6, 3}, {5, 7, 2}};
  const SlgUnit* units[3] = {first, partner, target};
  for (int32_t e = 0; e < 3; ++e) {
    EXPECT_EQ(units[e]->nCellX, cells[e][0]) << e;
    EXPECT_EQ(units[e]->nCellY, cells[e][1]) << e;
    EXPECT_EQ(units[e]->pNpc->nFacing, cells[e][2]) << e;
  }
  // (4, 6) at world (288, 96), screen (-12, -24).
  EXPECT_EQ(first->nScreenX, 288 - 300);
  EXPECT_EQ(first->nScreenY, 96 - 120);
  EXPECT_EQ(partner->bActed, 1);
  EXPECT_EQ(first->bActed, 1);
}

TEST_F(Executor, ACombinedAttacksKillBringsMoneyOnly) {
  SlgUnit* first = Place("npc000", 1, 4, 6);
  SlgUnit* partner = Place("npc001", 1, 6, 6);
  SlgUnit* target = Place("e1", 0, 5, 7);
  map_->nActSide = 1;
  map_->pCurUnit = first;
  target->pNpc->nHp = 1;
  ASSERT_TRUE(map_->StartDblhit(first, partner, target));
  RunTo(kActionReady);
  EXPECT_EQ(map_->allNpc.FindByAlias(Id("e1")), nullptr);
  ASSERT_EQ(map_->prompts.size(), 1u);
  EXPECT_EQ(map_->prompts[0].text.rfind("得到金钱", 0), 0u);
  EXPECT_EQ(map_->nBagCount, 0);
  EXPECT_GE(map_->nMoney, 50);
}

// Both attackers of a combined attack grow when it ends. Levels 5 and 5: base (5 + 5) x 15 / 4 =
// 37; d = AT 20 + AT 20 - DF 20 = 20, factor 2.0; r x base x factor x 0.01 is 48 at the least,
// so a target of 30 HP takes 30 whatever the draw: the first attacker gains 2 x 30 / 3 + 1 = 21
// EXP, the partner 30 / 3 + 1 = 11. npc002 (level 6 at 20 EXP, 7 at 3 more) reaches level 6 as
// either: from 0 EXP as the first (21 - 20 = 1 left), from 9 as the partner (20 - 20 = 0 left).
TEST_F(Executor, ACombinedAttackGrowsBothAttackers) {
  struct Case {
    const char* first;
    const char* partner;
    int32_t exp;   // npc002's EXP before
    int32_t left;  // and after its level-up
  };
  for (const Case& c : {Case{"npc002", "npc000", 0, 1}, Case{"npc000", "npc002", 9, 0}}) {
    SCOPED_TRACE(c.first);
    SlgUnit* first = Place(c.first, 1, 4, 6);
    SlgUnit* partner = Place(c.partner, 1, 6, 6);
    SlgUnit* target = Place("e1", 0, 5, 7);
    SlgUnit* grower = first->pNpc->nNpcNumber == Id("npc002") ? first : partner;
    SlgUnit* other = grower == first ? partner : first;
    // At level 5 with the level-6 row's 20 EXP to go (again, in the second case).
    grower->pNpc->nLevel = 5;
    grower->pNpc->nNextLevelExp = 20;
    grower->pNpc->nExp = c.exp;
    const int32_t otherExp = other->pNpc->nExp;
    target->pNpc->nHp = 30;
    map_->nActSide = 1;
    map_->pCurUnit = first;
    map_->prompts.clear();
    ASSERT_TRUE(map_->StartDblhit(first, partner, target));
    RunTo(kActionReady);
    EXPECT_EQ(grower->pNpc->nLevel, 6);
    EXPECT_EQ(grower->pNpc->nExp, c.left);
    EXPECT_EQ(grower->pNpc->nNextLevelExp, 3);
    EXPECT_EQ(other->pNpc->nLevel, 5);  // npc000 has no npc_upg row
    EXPECT_EQ(other->pNpc->nExp, otherExp + (other == first ? 21 : 11));
    const std::string grown = "~CFFFFFF石头升到了~CFF0000 6 ~CFFFFFF级";
    EXPECT_EQ(std::count_if(map_->prompts.begin(), map_->prompts.end(), [&](const auto& p) { return p.text == grown; }),
              1);
    for (SlgUnit* u : {first, partner}) ASSERT_TRUE(map_->MacDelNpc(u->npcAliasNo));
  }
}

// An animation of `frames` frames of w x h pixels as movie\slg_movie\NAME.
void PutAnimation(const std::string& name, uint16_t w, uint16_t h, int32_t frames) {
  std::vector<image_writers::AgfFrame> list;
  for (int32_t f = 0; f < frames; ++f) {
    list.push_back(image_writers::MakeFrame(
        w, h, [f](int, int) { return 0x07E0 + f; }, [](int, int) { return 31; }));
  }
  const image_writers::WrittenFile file = image_writers::WriteAgf(list);
  ASSERT_TRUE(plat::MakeFolder("movie") && plat::MakeFolder("movie\\slg_movie"));
  ASSERT_TRUE(plat::WriteWholeFile("movie\\slg_movie\\" + name, file.bytes.data(), file.bytes.size()));
}

// The number of frames a state lasts from the frame it is entered.
int32_t FramesIn(const std::vector<int32_t>& states, int32_t state) {
  return static_cast<int32_t>(std::count(states.begin(), states.end(), state));
}

class Animations : public Executor {
 protected:
  // The state after each frame until state 0.
  std::vector<int32_t> Frames() {
    std::vector<int32_t> states;
    for (int32_t i = 0; i < 500 && map_->nActionState != kActionReady; ++i) {
      Frame();
      states.push_back(map_->nActionState);
    }
    return states;
  }
};

TEST_F(Animations, MagicPlaysOverTheTargetOnceTheCastPoseEnds) {
  PutAnimation("fire.agf", 20, 10, 4);
  LAnimWidget* player = UsePlayer();
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  SlgUnit* t = Place("e1", 0, 5, 7);
  ASSERT_TRUE(Cast(caster, "fire", 5, 7));
  // Loaded, sized, centred on (5, 7) at (320, 112), shown, not yet playing.
  EXPECT_TRUE(player->IsLoaded());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(player->IsVisible());
  EXPECT_EQ(player->GetW(), 20);
  EXPECT_EQ(player->GetX(), 310);
  EXPECT_EQ(player->GetY(), 107);
  const std::vector<int32_t> states = Frames();
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[0], kActionSkillAnimation);
  EXPECT_TRUE(player->IsDone());
  EXPECT_FALSE(player->IsVisible());
  // Four frames of 40 ms, each advanced by a draw more than 40 ms after the last: two 30 ms
  // frames each, the last one ending the animation.
  EXPECT_GE(FramesIn(states, 13), 7);
  EXPECT_LE(FramesIn(states, 13), 9);
  EXPECT_EQ(t->pNpc->nHp, 70);
}

TEST_F(Animations, APhysicalSkillPlaysTheEntryOfTheCastersFacing) {
  const image_writers::WrittenFile slash = battle_sprites::WriteEffectSet(10, 2, 0xF800);
  ASSERT_TRUE(plat::MakeFolder("movie") && plat::MakeFolder("movie\\slg_movie"));
  ASSERT_TRUE(plat::WriteWholeFile("movie\\slg_movie\\slash.agg", slash.bytes.data(), slash.bytes.size()));
  LAnimWidget* player = UsePlayer();
  SlgUnit* caster = Place("npc000", 1, 4, 6);
  Place("e1", 0, 5, 7);
  ASSERT_TRUE(Cast(caster, "slash", 5, 7));
  // Facing 2 after turning: entry 2 of the group, 18 pixels square with 4 frames, playing at the
  // caster (288, 96).
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetW(), 18);
  EXPECT_EQ(player->GetFrameCount(), 4);
  EXPECT_EQ(player->GetX(), 288 - 9);
  EXPECT_EQ(caster->bSpriteVisible, 0);
  const std::vector<int32_t> states = Frames();
  EXPECT_GE(FramesIn(states, 13), 6);
  EXPECT_EQ(caster->bSpriteVisible, 1);
  EXPECT_FALSE(player->IsVisible());
}

TEST_F(Animations, AnItemsAnimationPlaysOverTheTargetCell) {
  PutAnimation("herb.agf", 16, 16, 2);
  LAnimWidget* player = UsePlayer();
  SlgUnit* user = Place("npc000", 1, 4, 6);
  SlgUnit* friendUnit = Place("npc001", 1, 5, 7);
  ASSERT_EQ(map_->AddObjectToBag(Id("herb")), 1);
  Act(user);
  map_->nTargetX = 5;
  map_->nTargetY = 7;
  ASSERT_TRUE(map_->UseProp(user, map_->lpBag[0].pProp));
  EXPECT_FALSE(player->IsLoaded());
  Frame();
  EXPECT_EQ(map_->nActionState, kActionItemAnimation);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetX(), 320 - 8);
  EXPECT_EQ(player->GetY(), 112 - 8);
  const std::vector<int32_t> states = Frames();
  EXPECT_GE(FramesIn(states, 22), 3);
  EXPECT_EQ(friendUnit->pNpc->nHp, 100);
  EXPECT_EQ(map_->nBagCount, 0);
}

TEST_F(Executor, GrowthLevelsThePlayersUnitUpWhileItCan) {
  // npc002 gains 25 EXP: level 6 at 20 (5 left), level 7 at 3.
  auto [a, t] = Attack("npc002");
  RunTo(kActionReady);
  EXPECT_EQ(a->pNpc->nLevel, 7);
  ASSERT_EQ(map_->prompts.size(), 2u);
  EXPECT_EQ(map_->prompts[0].text, "~CFFFFFF石头升到了~CFF0000 6 ~CFFFFFF级");
  EXPECT_EQ(map_->prompts[1].text, "~CFFFFFF石头升到了~CFF0000 7 ~CFFFFFF级");
  (void)t;
}

TEST_F(Executor, GrowthIsThePlayerSidesOnly) {
  auto [a, t] = Attack("npc002", 2);
  RunTo(kActionReady);
  EXPECT_EQ(a->pNpc->nLevel, 5);
  EXPECT_EQ(a->pNpc->nExp, 25);
  EXPECT_TRUE(map_->prompts.empty());
  (void)t;
}

// The command menu after a walk: beside the walker, out of the small map's way, with its literal
// test of the mouse (the menu's y against the mouse's x), kept on the screen.
TEST_F(Walking, TheCommandMenuStandsBesideTheWalker) {
  struct Case {
    int32_t mouseX, mouseY;
    int32_t smallX, smallY;  // -1: no small map shown
    int32_t x, y;
  };
  // The walker ends on (6, 9) at (384, 144) with anchor y 0; the menu is 100 x 80.
  const Case cases[] = {
      {0, 0, -1, -1, 334, 104},
      // y 104 < mouse x 500 and 104 + 100 > mouse y 150: y = 150 - 80.
      {500, 150, -1, -1, 334, 70},
      // y 104 is not below mouse x 90.
      {90, 150, -1, -1, 334, 104},
      // 104 + 100 does not pass mouse y 300.
      {500, 300, -1, -1, 334, 104},
      // The small map at (400, 500): the menu's right edge 434 passes 400: (300, 420).
      {0, 0, 400, 500, 300, 420},
      // The small map at (30, 20): (-70, -60), held at (0, 0).
      {0, 0, 30, 20, 0, 0},
  };
  LPanel menu(0, 0, 100, 80);
  LPanel small(0, 0, 200, 150);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouseX << "," << c.mouseY << " small " << c.smallX);
    map_->pCommandMenu = &menu;
    map_->pSmallMap = c.smallX < 0 ? nullptr : &small;
    if (c.smallX >= 0) small.SetPos(c.smallX, c.smallY);
    nMouseX = c.mouseX;
    nMouseY = c.mouseY;
    map_->nDirtyCount = 0;
    Walk(120);
    EXPECT_EQ(menu.GetX(), c.x);
    EXPECT_EQ(menu.GetY(), c.y);
    const SlgDirtyRect& last = map_->dirtyList[static_cast<size_t>(map_->nDirtyCount - 1)];
    EXPECT_EQ(last.nLayers, 0x0F);
    EXPECT_EQ(last.x1, c.x);
    EXPECT_EQ(last.y2, c.y + 80);
    map_->MacDelNpc(Id("npc000"));
  }
  // A hidden small map is out of the way.
  small.SetPos(400, 500);
  small.SetVisible(false);
  map_->pSmallMap = &small;
  nMouseX = nMouseY = 0;
  Walk(120);
  EXPECT_EQ(menu.GetX(), 334);
  nMouseX = nMouseY = 0;
}

TEST_F(Executor, TheEndCheckDecidesTheBattleAfterAnAction) {
  SlgScript script(map_.get());
  auto [a, t] = Attack();
  // e2 keeps the enemy side from being empty.
  Place("e2", 0, 8, 8);
  RunTo(kActionReady);
  EXPECT_EQ(map_->nPhase, kPhaseStart);
  // The win condition holds once e1 is gone: the action ends in state 46, the phase is 12.
  SlgUnit* e1 = map_->allNpc.FindByAlias(Id("e1"));
  ASSERT_NE(e1, nullptr);
  ASSERT_TRUE(map_->StartAttack(a, e1));
  e1->pNpc->nHp = 0;
  for (int32_t i = 0; i < 200 && map_->nActionState != kActionEnded; ++i) Frame();
  ASSERT_EQ(map_->nActionState, kActionEnded);
  map_->RunAction();
  EXPECT_EQ(map_->nActionState, kActionEnded);
  EXPECT_EQ(map_->nPhase, kPhaseBattleOver);
  EXPECT_EQ(map_->nResult, 0);
  EXPECT_EQ(a->bActed, 1);
  (void)t;
}

TEST_F(Executor, TheEndCheckDecidesTheBattleAtTheEndOfAWalk) {
  SlgScript script(map_.get());
  SlgUnit* u = Place("npc000", 1, 4, 6);
  Act(u);
  // No enemy on the map: the battle is decided when the walk ends, and the walker stays in state 8.
  map_->ShowMoveRange(4, 6, 1, 1);
  ASSERT_TRUE(map_->TracePath(5, 7));
  map_->nActionState = kActionWalking;
  g_nSlgPace = 0;
  for (int32_t i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(map_->nActionState, kActionWalking);
  EXPECT_EQ(map_->nPhase, kPhaseBattleOver);
  EXPECT_EQ(u->nCellX, 5);
}

TEST_F(Executor, TheEndOfAnActionWithoutItsUnitStillEnds) {
  map_->pCurUnit = nullptr;
  map_->nActSide = 0;
  for (int32_t state : {kActionSkillGrowth, kActionAttackGrowth, kActionCombinedEnd, kActionEnded}) {
    map_->nActionState = state;
    for (int32_t i = 0; i < 3 && map_->nActionState != kActionReady; ++i) map_->RunAction();
    EXPECT_EQ(map_->nActionState, kActionReady) << state;
  }
}

}  // namespace
}  // namespace action_test

// The plan of a unit and its action: the candidates and their filters, the pattern lists, the
// approach cut to ACT and to the path list, the attack from where the unit stands, and the turns
// that end because nothing can be done: a unit walled in by terrain, a skill that strikes nobody
// when cast, an unknown kind, nobody on the attacked cell. The phase then goes on to the next unit.
#include <algorithm>

#include "ai_world.h"
#include "platform/backend.h"
#include "platform/window.h"

namespace {

class Plan : public AiWorld {
 protected:
  // The enemy phase as it starts: the enemy side acting, the action state idle.
  std::unique_ptr<SlgAi> EnemyPhase() {
    map_->nActSide = 0;
    map_->nActionState = kActionIdle;
    return std::make_unique<SlgAi>(map_.get());
  }
  // The walk the executor would make: the unit stands on the path's last cell, state 9.
  void FinishWalk(char c) {
    const SlgPathNode& last = map_->aPath[map_->nPathCount - 1];
    ASSERT_TRUE(map_->MacNpcSetPos(Unit(c)->npcAliasNo, last.x, last.y, 1));
    map_->nActionState = kActionCommandMenu;
  }
  std::vector<int32_t> Kinds(const SlgAi& ai) const {
    std::vector<int32_t> kinds;
    for (const SlgAiCandidate& c : ai.candidates) kinds.push_back(c.nKind);
    return kinds;
  }
  static bool Neighbours(const SlgPathNode& a, const SlgPathNode& b) {
    for (int32_t d = 0; d < 4; ++d) {
      int32_t x = a.x;
      int32_t y = a.y;
      fnCellStep(d, &x, &y);
      if (x == b.x && y == b.y) return true;
    }
    return false;
  }
};

TEST_F(Plan, PatternCellsIncludeTheCentreAndGrow) {
  std::string many;
  for (int32_t i = 0; i < 100; ++i) many += "(0,0)";
  Load(
      " . . . . .\n"
      ". . a . .\n"
      " . . . . .\n");
  SlgAi ai(map_.get());
  const struct {
    const char* text;
    std::vector<std::pair<int32_t, int32_t>> cells;
  } rows[] = {
      {"(0,0)", {{2, 1}}},                    // the centre itself
      {"(1,0)", {{2, 2}}},                    // down-right from an odd row
      {"(10,0)", {{2, 2}}},                   // the digit 0 is skipped
      {"(0,-1)(-1,0)", {{2, 0}, {1, 0}}},     // up-right, up-left
      {"(5,0)(1,0)(1,0)", {{2, 2}, {2, 2}}},  // off the map dropped, twice named twice
      {"x", {}},                              // one character lists nothing
      {"", {}},
  };
  for (const auto& r : rows) {
    EXPECT_TRUE(ai.ParsePattern(2, 1, r.text, 1)) << r.text;
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const SlgAiCell& c : ai.patterns[1]) cells.emplace_back(c.x, c.y);
    EXPECT_EQ(cells, r.cells) << r.text;
  }
  EXPECT_FALSE(ai.ParsePattern(2, 1, nullptr, 0));
  EXPECT_TRUE(ai.patterns[0].empty());
  EXPECT_FALSE(ai.ParsePattern(2, 1, "(0,0)", 2));
  // Beyond 80 cells.
  EXPECT_TRUE(ai.ParsePattern(2, 1, many.c_str(), 0));
  EXPECT_EQ(ai.patterns[0].size(), 100u);
}

// Enemy a next to the player's unit, ACT 0, no attack pattern; skills aim at its neighbours and
// strike the cell aimed at: the player's unit whenever the skill's kind strikes it.
TEST_F(Plan, SkillFilters) {
  const struct {
    int32_t hpCost, mpCost, spCost;
    int32_t hp, mp, sp;
    bool listed;
  } rows[] = {
      {0, 0, 0, 100, 50, 0, true},    {101, 0, 0, 100, 50, 0, false},  // above the HP
      {100, 0, 0, 100, 50, 0, false},                                  // all of it: the unit would be left with none
      {99, 0, 0, 100, 50, 0, true},   {-5, 0, 0, 1, 50, 0, true},     {0, 51, 0, 100, 50, 0, false},
      {0, 50, 0, 100, 50, 0, true},   {0, 0, 10, 100, 50, 9, false},  {0, 0, 10, 100, 50, 10, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.hpCost << " " << r.mpCost << " " << r.spCost);
    TearDown();
    SetUp();
    Load(
        " . . . . .\n"
        ". . a . .\n"
        " . . 0 . .\n",
        {"(0,0)"});
    NpcUnit& a = Npc('a');
    a.nText1 = -1;
    a.nAct = 0;
    a.nLevel = 10;
    GiveSkill('a', 0, 1, -30, kNeighbours, "(0,0)");  // own camp: never the AI's
    GiveSkill('a', 1, 0, -30, kNeighbours, "(0,0)");  // the opposing camp
    GiveSkill('a', 2, 2, -30, kNeighbours, "(0,0)");  // everybody
    GiveSkill('a', 3, 0, -30, kNeighbours, "(0,0)");
    a.pSkills[3].nHpCost = r.hpCost;
    a.pSkills[3].nMpCost = r.mpCost;
    a.pSkills[3].nSpCost = r.spCost;
    a.nHp = r.hp;
    a.nMp = r.mp;
    a.nSp = r.sp;
    auto ai = EnemyPhase();
    ai->nPhase = kPhaseEnemy;
    map_->pCurUnit = Unit('a');
    ASSERT_TRUE(ai->Plan());
    std::vector<int32_t> expected = {101, 102};
    if (r.listed) expected.push_back(103);
    EXPECT_EQ(Kinds(*ai), expected);
    for (const SlgAiCandidate& c : ai->candidates) {
      EXPECT_EQ(c.nTargetX, 2);  // aimed at the player's unit, from where a stands
      EXPECT_EQ(c.nTargetY, 2);
      EXPECT_EQ(c.nStandX, 2);
      EXPECT_EQ(c.nStandY, 1);
      EXPECT_EQ(c.nScore, -30);
    }
    EXPECT_EQ(ai->nNext, 4);
  }
}

TEST_F(Plan, CandidatesGrowBeyondOnePerCell) {
  std::string tenTimes;
  for (int32_t i = 0; i < 10; ++i) tenTimes += "(1,0)";
  // Four cells; a's four skills each aim ten times at the player's unit below it.
  Load(
      " a .\n"
      ". 0\n",
      {tenTimes, "(0,0)"});
  NpcUnit& a = Npc('a');
  a.nAct = 0;
  for (int32_t i = 0; i < 4; ++i) GiveSkill('a', i, 0, -10, tenTimes, "(0,0)");
  auto ai = EnemyPhase();
  ai->nPhase = kPhaseEnemy;
  map_->pCurUnit = Unit('a');
  ASSERT_TRUE(ai->Plan());
  EXPECT_EQ(ai->candidates.size(), 41u);  // the attack and 40 skill aims
}

TEST_F(Plan, AnOddActReachesTheColumnsHalfAStepAside) {
  // ACT 1: the stand cells are a's own and its four neighbours, half a cell left and right of its
  // column. With an attack pattern of one step down-right, only the neighbour in the column beside
  // a's reaches the player's unit: (1, 4) from a at (2, 3) on an odd row, (3, 3) from a at (2, 2)
  // on an even row.
  const struct {
    int32_t ax, ay;
    int32_t standX, standY;
    int32_t targetX, targetY;
  } rows[] = {{2, 3, 1, 4, 2, 5}, {2, 2, 3, 3, 3, 4}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.ax) + "," + std::to_string(r.ay));
    TearDown();
    SetUp();
    LoadOpen(5, 7, {{'0', {r.targetX, r.targetY}}, {'a', {r.ax, r.ay}}}, {"(1,0)"});
    Npc('a').nAct = 1;
    Npc('a').nLevel = 10;
    Npc('a').nText1 = Id("(1,0)");
    auto ai = EnemyPhase();
    ai->nPhase = kPhaseEnemy;
    map_->pCurUnit = Unit('a');
    ASSERT_TRUE(ai->Plan());
    ASSERT_EQ(ai->candidates.size(), 1u);
    const SlgAiCandidate& c = ai->candidates[0];
    EXPECT_EQ(std::vector<int32_t>({c.nStandX, c.nStandY, c.nTargetX, c.nTargetY, c.nKind}),
              std::vector<int32_t>({r.standX, r.standY, r.targetX, r.targetY, 0}));
    EXPECT_EQ(ai->nNext, 4);
  }
}

TEST_F(Plan, ApproachIsCutToAct) {
  // The player's unit 12 rows (12 steps) above enemy a; a walks 3 steps, then its turn ends and
  // enemy b is chosen next.
  LoadOpen(3, 30, {{'0', {1, 0}}, {'a', {1, 12}}, {'b', {1, 25}}});
  Npc('a').nAct = 3;
  Npc('a').nLevel = 10;
  auto ai = EnemyPhase();
  StepAi(*ai, 6, 3);
  EXPECT_EQ(map_->pCurUnit, Unit('a'));
  EXPECT_EQ(ai->nNext, 12);  // nothing within reach to attack
  EXPECT_EQ(ai->nState, 3);
  EXPECT_EQ(map_->nActionState, kActionWalking);
  ASSERT_EQ(map_->nPathCount, 4);
  EXPECT_EQ(map_->nPathHead, 0);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(map_->aPath[i].y, 12 - i) << i;  // every step of a shortest path goes up a row
    if (i > 0) {
      EXPECT_TRUE(Neighbours(map_->aPath[i - 1], map_->aPath[i])) << i;
    }
  }
  EXPECT_EQ(map_->aPath[0].x, 1);
  FinishWalk('a');
  ai->Step(6);  // the walk is over: the turn ends
  EXPECT_EQ(ai->nState, 12);
  ai->Step(6);
  EXPECT_EQ(Unit('a')->bActed, 1);
  EXPECT_EQ(map_->nActionState, kActionReady);
  EXPECT_EQ(ai->nState, 0);
  StepAi(*ai, 6, 2);
  EXPECT_EQ(map_->pCurUnit, Unit('b'));
  EXPECT_EQ(ai->nState, 2);
}

TEST_F(Plan, ApproachIsCutToThePathList) {
  LoadOpen(1, 900, {{'0', {0, 899}}, {'a', {0, 0}}});
  Npc('a').nAct = 9999;
  auto ai = EnemyPhase();
  StepAi(*ai, 6, 3);
  EXPECT_EQ(ai->nState, 3);
  ASSERT_EQ(map_->nPathCount, kSlgPathCapacity);
  EXPECT_EQ(map_->aPath[0].y, 0);
  EXPECT_EQ(map_->aPath[kSlgPathCapacity - 1].y, kSlgPathCapacity - 1);
}

TEST_F(Plan, ApproachTowardsTheComradeNearestTheOpponent) {
  // A corridor one cell wide: enemy b (acted) blocks a's way to the player's unit; a walks up to
  // the cell below b.
  LoadOpen(1, 12, {{'0', {0, 0}}, {'a', {0, 5}}, {'b', {0, 2}}});
  Npc('a').nAct = 5;
  Unit('b')->bActed = 1;
  auto ai = EnemyPhase();
  StepAi(*ai, 6, 3);
  EXPECT_EQ(map_->pCurUnit, Unit('a'));
  EXPECT_EQ(ai->nState, 3);
  ASSERT_EQ(map_->nPathCount, 3);
  EXPECT_EQ(map_->aPath[2].y, 3);
}

TEST_F(Plan, AttackWithoutWalking) {
  // a stands on the first cell (in row order) next to the player's unit from which to attack.
  Load(
      " . . . . .\n"
      ". . . . .\n"
      " . . . . .\n"
      ". . . . .\n"
      " . a . . .\n"
      ". . 0 . .\n"
      " . . . . .\n"
      ". . . . .\n");
  Npc('a').nAct = 3;
  Npc('a').nLevel = 10;
  auto ai = EnemyPhase();
  map_->nPathCount = 0;
  StepAi(*ai, 6, 3);
  EXPECT_EQ(ai->nNext, 4);
  EXPECT_EQ(ai->nState, 4);  // straight to the action
  EXPECT_EQ(map_->nActionState, kActionIdle);
  EXPECT_EQ(map_->nPathCount, 0);
  ASSERT_GE(ai->nChosen, 0);
  const SlgAiCandidate& c = ai->candidates[static_cast<size_t>(ai->nChosen)];
  EXPECT_EQ(c.nKind, 0);
  EXPECT_EQ(c.nStandX, 1);
  EXPECT_EQ(c.nStandY, 4);
  EXPECT_EQ(c.nTargetX, 2);
  EXPECT_EQ(c.nTargetY, 5);
  EXPECT_EQ(c.nScore, -50);
  ai->Step(6);
  EXPECT_EQ(ai->nState, 5);
  EXPECT_EQ(map_->nActionState, kActionAttackBlow);
  EXPECT_EQ(Npc('0').nHp, 50);  // as predicted
  // The action's end (the executor's state 0) gives the next unit's turn.
  map_->nActionState = kActionReady;
  ai->Step(6);
  EXPECT_EQ(ai->nState, 0);
}

TEST_F(Plan, UnitCutOffByTerrainEndsItsTurn) {
  Load(kWalledIn);
  Unit('c')->bActed = 1;
  Npc('a').nAct = 3;
  Npc('a').nLevel = 10;
  Npc('b').nAct = 3;
  auto ai = EnemyPhase();
  StepAi(*ai, 6, 3);
  // b, reaching no opponent, is chosen first; it cannot go anywhere.
  EXPECT_EQ(map_->pCurUnit, Unit('b'));
  EXPECT_EQ(ai->nState, 12);
  EXPECT_EQ(map_->nActionState, kActionIdle);
  ai->Step(6);
  EXPECT_EQ(Unit('b')->bActed, 1);
  EXPECT_EQ(Unit('b')->nCellX, 4);
  EXPECT_EQ(Unit('b')->nCellY, 4);
  EXPECT_EQ(map_->nActionState, kActionReady);
  // The phase goes on: a walks up to the player's unit.
  StepAi(*ai, 6, 3);
  EXPECT_EQ(map_->pCurUnit, Unit('a'));
  EXPECT_EQ(ai->nNext, 4);
  EXPECT_EQ(ai->nState, 3);
  EXPECT_EQ(map_->nActionState, kActionWalking);
}

TEST_F(Plan, SkillStrikingNobodyWhenCastEndsTheTurn) {
  // a's skill strikes everybody on the cell two steps down-right of where it stands: planned, it
  // would strike a itself from (2, 2); when cast from there a has left that cell.
  Load(
      " 0 . . . . .\n"
      ". . . . . .\n"
      " . . . . . .\n"
      ". . . . . .\n"
      " . . . a . .\n"
      ". . . . . .\n",
      {"(2,0)", "(0,0)"});
  NpcUnit& a = Npc('a');
  a.nAct = 2;
  a.nText1 = -1;
  GiveSkill('a', 0, 2, -50, "(2,0)", "(0,0)");
  a.pSkills[0].nMpCost = 10;
  auto ai = EnemyPhase();
  StepAi(*ai, 6, 3);
  ASSERT_EQ(ai->candidates.size(), 1u);
  EXPECT_EQ(Kinds(*ai), std::vector<int32_t>{100});
  EXPECT_EQ(ai->candidates[0].nStandX, 2);
  EXPECT_EQ(ai->candidates[0].nStandY, 2);
  EXPECT_EQ(ai->candidates[0].nTargetX, 3);
  EXPECT_EQ(ai->candidates[0].nTargetY, 4);
  EXPECT_EQ(ai->candidates[0].nScore, -50);
  EXPECT_EQ(ai->nState, 3);
  ASSERT_EQ(map_->nPathCount, 3);
  FinishWalk('a');
  ai->Step(6);
  EXPECT_EQ(ai->nState, 4);
  ai->Step(6);
  // Nobody struck: nothing paid, the action state left as it was, the turn ends.
  EXPECT_EQ(ai->nState, 12);
  EXPECT_EQ(a.nMp, 50);
  EXPECT_EQ(a.nHp, 100);
  EXPECT_EQ(map_->nActionState, kActionCommandMenu);
  ai->Step(6);
  EXPECT_EQ(Unit('a')->bActed, 1);
  EXPECT_EQ(map_->nActionState, kActionReady);
  EXPECT_EQ(ai->nState, 0);
}

TEST_F(Plan, ActionsThatCannotStartEndTheTurn) {
  Load(
      " . 0 . . .\n"
      ". . a . .\n");
  GiveSkill('a', 0, 0, -10, kNeighbours, kNeighbours);
  const struct {
    int32_t kind, targetX, targetY;
  } rows[] = {
      {0, 3, 0},    // nobody on the attacked cell
      {101, 1, 0},  // a kind the unit has no skill for
      {7, 1, 0},
  };
  for (const auto& r : rows) {
    auto ai = EnemyPhase();
    map_->pCurUnit = Unit('a');
    Unit('a')->bActed = 0;
    ai->candidates = {SlgAiCandidate{2, 1, r.targetX, r.targetY, r.kind, -10}};
    ai->nChosen = 0;
    ai->nNext = 4;
    ai->nState = 4;
    ai->Step(6);
    EXPECT_EQ(ai->nState, 12) << r.kind;
    EXPECT_EQ(map_->nActionState, kActionIdle) << r.kind;
    EXPECT_EQ(Npc('0').nHp, 100) << r.kind;
    ai->Step(6);
    EXPECT_EQ(Unit('a')->bActed, 1) << r.kind;
    EXPECT_EQ(map_->nActionState, kActionReady) << r.kind;
  }
  // State 12 with no unit selected (it left the map) resets the action state only.
  auto ai = EnemyPhase();
  map_->pCurUnit = nullptr;
  ai->nState = 12;
  ai->Step(6);
  EXPECT_EQ(ai->nState, 0);
  EXPECT_EQ(map_->nActionState, kActionReady);
}

TEST_F(Plan, SearchTowardStopsAtItsTarget) {
  LoadOpen(7, 7, {{'a', {3, 3}}});
  SlgAi ai(map_.get());
  ai.SearchToward(3, 3, 3, 1);
  const SlgAiPathCell* target = ai.CellOf(ai.tableB, 3, 1);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->nCost, 2);
  EXPECT_EQ(ai.CellOf(ai.tableB, 0, 6)->nCost, -1);  // 5 steps away: never reached
  EXPECT_EQ(ai.CellOf(ai.tableB, -1, 0), nullptr);
  ai.SearchToward(3, 3, -1, -1);
  EXPECT_EQ(ai.CellOf(ai.tableB, 0, 6)->nCost, 5);
}

TEST_F(Plan, SearchTowardTakesItsDirectionsByTheRandomBit) {
  // Terrain on the two cells down-right of a at (4, 6): (6, 9), three steps down-right, is reached
  // in 5 steps round either side, its previous cell (6, 8) on the up-right side or (5, 10) on the
  // down-left side: the side whose first cell the search took first. From a, with no target
  // (facing 0), rows 0 (up-left, up-right, down-left, down-right) and 1 (up-left, down-left,
  // up-right, down-right) of the direction table order those cells by the bit.
  std::vector<uint32_t> flags(12 * 14, 0);
  flags[7 * 12 + 5] = 1;
  flags[8 * 12 + 5] = 1;
  Build({kNeighbours});
  PutMap(Open(12, 14, flags));
  ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  ASSERT_TRUE(map_->MacAddNpc(Id("e1"), 0));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("e1"), 4, 6, 0));
  SlgAi ai(map_.get());
  // The bit of the first cell is rand() % 2 after seeding with the clock: seed 1000 gives the state
  // 1000 x 214013 + 2531011 = 216544011, whose bits 16-30 are 3304 (even); seed 1001 gives
  // 216758024 and 3307 (odd).
  const struct {
    uint32_t media;
    int32_t prevX, prevY;
  } rows[] = {{1000, 6, 8}, {1001, 5, 10}};
  for (const auto& r : rows) {
    plat::Message message;
    while (plat::PollMessage(&message)) {
    }
    plat::headless::SetClockOrigin(0, r.media);
    ai.SearchToward(4, 6, -1, -1);
    const SlgAiPathCell* c = ai.CellOf(ai.tableB, 6, 9);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nCost, 5) << r.media;
    EXPECT_EQ(c->nPrevX, r.prevX) << r.media;
    EXPECT_EQ(c->nPrevY, r.prevY) << r.media;
  }
}

}  // namespace

// The choice of the next unit: nearest an opponent with units passable, the job penalties, ties,
// a unit that reaches no opponent, units that cannot act.
#include <algorithm>

#include "ai_world.h"

namespace {

class ChooseUnit : public AiWorld {
 protected:
  bool LogHas(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

// Enemy a stands 3 steps below the player's unit, enemy b further down the same column (a
// column is a straight line of the staggered grid: one row a step). a's job may add a penalty.
TEST_F(ChooseUnit, JobPenaltiesAndTies) {
  const struct {
    const char* job;
    int32_t bRow;
    char chosen;
    int32_t cost;
  } rows[] = {
      {"job023", 50, 'b', 50},                             // 3 + 100 loses to 50
      {"job022", 103, 'a', 103},                           // a tie: the first in the list wins
      {"job024", 102, 'b', 102}, {"job013", 50, 'b', 50},  // 3 + 50
      {"job012", 53, 'a', 53},                             // a tie
      {"job014", 54, 'a', 53},   {"job011", 50, 'a', 3},   // no penalty
      {"job0233", 50, 'a', 3},                             // the whole text counts
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.job);
    TearDown();
    SetUp();
    LoadOpen(3, 110, {{'0', {1, 0}}, {'a', {1, 3}}, {'b', {1, r.bRow}}}, {r.job});
    Npc('a').nJobId = Id(r.job);
    SlgAi ai(map_.get());
    ai.nPhase = kPhaseEnemy;
    ASSERT_TRUE(ai.ChooseUnit());
    EXPECT_EQ(map_->pCurUnit, Unit(r.chosen));
    EXPECT_EQ(ai.nBestCost, r.cost);
    EXPECT_EQ(ai.nBestX, 1);  // the player's cell
    EXPECT_EQ(ai.nBestY, 0);
  }
}

TEST_F(ChooseUnit, UnitReachingNoOpponentIsTakenAndSoAreLaterOnes) {
  Load(kWalledIn);
  SlgAi ai(map_.get());
  ai.nPhase = kPhaseEnemy;
  // a at 3 steps, then b walled in (cost -1) is taken over it, then c over b: the last wins.
  ASSERT_TRUE(ai.ChooseUnit());
  EXPECT_EQ(map_->pCurUnit, Unit('c'));
  EXPECT_EQ(ai.nBestCost, 6);
  // Without c, b wins with no opponent cell.
  Unit('c')->bActed = 1;
  ASSERT_TRUE(ai.ChooseUnit());
  EXPECT_EQ(map_->pCurUnit, Unit('b'));
  EXPECT_EQ(ai.nBestCost, -1);
  EXPECT_EQ(ai.nBestX, -1);
  EXPECT_EQ(ai.nBestY, -1);
}

TEST_F(ChooseUnit, TheFirstOfTheOpponentsAtTheSameCostIsTheNearest) {
  // Enemy a in the middle of a column, two opponents 5 rows (5 steps) above and below it: the
  // first in list order (the player list, then the allied list) is the nearest.
  const struct {
    const char* what;
    char first, second;
    int32_t firstRow, secondRow;
  } rows[] = {
      {"two player units, the first above", '0', '1', 0, 10},
      {"two player units, the first below", '0', '1', 10, 0},
      {"a player unit and an allied one", '0', 'A', 10, 0},
      {"two allied units", 'A', 'B', 10, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    LoadOpen(3, 11, {{r.first, {1, r.firstRow}}, {'a', {1, 5}}, {r.second, {1, r.secondRow}}});
    SlgAi ai(map_.get());
    ai.nPhase = kPhaseEnemy;
    ASSERT_TRUE(ai.ChooseUnit());
    EXPECT_EQ(map_->pCurUnit, Unit('a'));
    EXPECT_EQ(ai.nBestCost, 5);
    EXPECT_EQ(ai.nBestX, 1);
    EXPECT_EQ(ai.nBestY, r.firstRow);
  }
}

TEST_F(ChooseUnit, ActedAndUnplacedUnitsAreNotChosen) {
  Load(kWalledIn);
  ASSERT_TRUE(map_->MacAddNpc(Id("e5"), 0));  // on no cell
  SlgUnit* unplaced = map_->allNpc.FindByAlias(Id("e5"));
  Unit('b')->bActed = 1;
  Unit('c')->bActed = 1;
  SlgAi ai(map_.get());
  ai.nPhase = kPhaseEnemy;
  ASSERT_TRUE(ai.ChooseUnit());
  EXPECT_EQ(map_->pCurUnit, Unit('a'));
  EXPECT_EQ(unplaced->bActed, 1);  // counts as acted
  // Nobody left: the log line, false.
  Unit('a')->bActed = 1;
  EXPECT_FALSE(ai.ChooseUnit());
  EXPECT_TRUE(LogHas("ai error : can't find moveable npc"));
}

TEST_F(ChooseUnit, SidesOfThePhases) {
  Load(
      " . 0 . . . . .\n"
      ". . . . . . .\n"
      " . . . . a . .\n"
      ". . . A . . .\n"
      " . . . . . . .\n");
  SlgAi ai(map_.get());
  // Phase 9: the allied unit, towards the enemy.
  ai.nPhase = kPhaseAllied;
  ASSERT_TRUE(ai.ChooseUnit());
  EXPECT_EQ(map_->pCurUnit, Unit('A'));
  EXPECT_EQ(ai.nBestX, 4);
  EXPECT_EQ(ai.nBestY, 2);
  // Phase 3: the player's unit, towards the enemy too.
  ai.nPhase = kPhasePlayer;
  ASSERT_TRUE(ai.ChooseUnit());
  EXPECT_EQ(map_->pCurUnit, Unit('0'));
  EXPECT_EQ(ai.nBestX, 4);
  // Phase 6: the enemy, towards the nearer of the player's unit (6 steps) and the allied one (3).
  ai.nPhase = kPhaseEnemy;
  ASSERT_TRUE(ai.ChooseUnit());
  EXPECT_EQ(map_->pCurUnit, Unit('a'));
  EXPECT_EQ(ai.nBestCost, 3);
  EXPECT_EQ(ai.nBestX, 3);
  EXPECT_EQ(ai.nBestY, 3);
  // Another phase chooses nobody.
  map_->pCurUnit = nullptr;
  ai.nPhase = kPhaseRoundEnd;
  EXPECT_FALSE(ai.ChooseUnit());
}

TEST_F(ChooseUnit, WithoutAMapTheAiDoesNothing) {
  Build();
  {
    SlgAi ai(nullptr);
    EXPECT_FALSE(ai.Step(6));
    EXPECT_EQ(ai.nState, 0);
  }
  {
    SlgAi ai(map_.get());  // no map file loaded yet
    EXPECT_FALSE(ai.Step(6));
  }
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "ai init error"), 2);
}

}  // namespace

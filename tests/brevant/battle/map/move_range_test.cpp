// Move ranges, paths, range patterns and walking steps on grids drawn as text: even rows indented
// half a cell, '#' terrain, letters a-i units (e1-e9), '@' the mover (npc000, the selected unit).
// Marks come out drawn the same way: a step count (or '*' for a pattern's mark) on marked cells.
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "brevant/battle/patterns.h"
#include "map_world.h"

namespace {

class Ranges : public MapWorld {
 protected:
  // Loads the grid and places its units; the texts are added to the name list.
  void Load(const std::string& picture, const std::vector<std::string>& texts = {}) {
    Build(texts);
    slg_map_writer::SlgMapSource source = Open(0, 0);
    slg_map_writer::GridMarks marks;
    std::string error;
    ASSERT_TRUE(slg_map_writer::FromTextGrid(picture, &source, &marks, &error)) << error;
    PutMap(source);
    ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
    for (const auto& [c, cells] : marks) {
      const std::string key = c == '@' ? "npc000" : "e" + std::to_string(c - 'a' + 1);
      ASSERT_TRUE(map_->MacAddNpc(Id(key), c == '@' ? 1 : 0)) << key;
      ASSERT_TRUE(map_->MacNpcSetPos(Id(key), cells[0].first, cells[0].second, 0)) << key;
    }
    mover_ = map_->allNpc.FindByAlias(Id("npc000"));
    map_->pCurUnit = mover_;
  }
  // The grid drawn with the marks: step counts, or '*' for every mark when `stars`.
  std::string Picture(bool stars = false) const {
    std::string out;
    for (int32_t y = 0; y < map_->grid.nRows; ++y) {
      std::string row = (y % 2 == 0) ? " " : "";
      for (int32_t x = 0; x < map_->grid.nColumns; ++x) {
        const uint32_t flags = map_->CellFlags(x, y);
        const uint16_t word = map_->CellNpc(x, y);
        char c = '.';
        if ((flags & 7) != 0) {
          c = '#';
        } else if ((flags & kCellMarked) != 0) {
          c = stars ? '*' : static_cast<char>('0' + (word >> 8));
        } else if ((word & 0xFF) != 0xFF) {
          const SlgUnit* u = map_->allNpc.FindById(word & 0xFF);
          c = u == mover_ ? '@' : static_cast<char>('a' + (u->npcAliasNo - Id("e1")));
        }
        row += c;
        if (x + 1 < map_->grid.nColumns) row += ' ';
      }
      out += row + "\n";
    }
    return out;
  }
  std::vector<std::pair<int32_t, int32_t>> Path() const {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int32_t i = 0; i < map_->nPathCount; ++i) cells.emplace_back(map_->aPath[i].x, map_->aPath[i].y);
    return cells;
  }
  void Flood(int32_t n) { map_->ShowMoveRange(mover_->nCellX, mover_->nCellY, n, 1); }

  SlgUnit* mover_ = nullptr;
};

const char kOpen[] =
    " . . . . . . .\n"
    ". . . . . . .\n"
    " . . . . . . .\n"
    ". . . @ . . .\n"
    " . . . . . . .\n"
    ". . . . . . .\n"
    " . . . . . . .\n";

TEST_F(Ranges, FloodCountsSteps) {
  Load(kOpen);
  Flood(0);
  EXPECT_EQ(Picture(), kOpen);
  Flood(1);
  EXPECT_EQ(Picture(),
            " . . . . . . .\n"
            ". . . . . . .\n"
            " . . 1 1 . . .\n"
            ". . . @ . . .\n"
            " . . 1 1 . . .\n"
            ". . . . . . .\n"
            " . . . . . . .\n");
  Flood(3);
  EXPECT_EQ(Picture(),
            " . 3 3 3 3 . .\n"
            ". . 2 2 2 . .\n"
            " . 3 1 1 3 . .\n"
            ". . 2 @ 2 . .\n"
            " . 3 1 1 3 . .\n"
            ". . 2 2 2 . .\n"
            " . 3 3 3 3 . .\n");
  // A negative count is 0; the earlier marks are cleared.
  Flood(-5);
  EXPECT_EQ(Picture(), kOpen);
}

TEST_F(Ranges, BoxedInUnitHasNoRange) {
  Load(
      " . . . . . . .\n"
      ". . . . . . .\n"
      " . . # a . . .\n"
      ". . . @ . . .\n"
      " . . b # . . .\n"
      ". . . . . . .\n"
      " . . . . . . .\n");
  const std::string before = Picture();
  Flood(5);
  EXPECT_EQ(Picture(), before);
}

TEST_F(Ranges, DetourAroundTerrainAndUnits) {
  Load(
      " . . . . . . .\n"
      ". . . . . . .\n"
      " . . . # . . .\n"
      ". . . @ . . .\n"
      " . . . . . . .\n"
      ". . . . a . .\n"
      " . . . . . . .\n");
  Flood(3);
  EXPECT_EQ(Picture(),
            " . 3 3 3 . . .\n"
            ". . 2 2 . . .\n"
            " . 3 1 # 3 . .\n"
            ". . 2 @ 2 . .\n"
            " . 3 1 1 3 . .\n"
            ". . 2 2 a . .\n"
            " . 3 3 3 . . .\n");
  // (4, 1) lies 2 steps away on an open grid; round the terrain it takes 4.
  Flood(4);
  EXPECT_EQ(map_->CellNpc(4, 1) >> 8, 4);
  ASSERT_TRUE(map_->TracePath(4, 1));
  EXPECT_EQ(map_->nPathHead, 0);
  EXPECT_EQ(Path(), (std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {2, 2}, {3, 1}, {3, 0}, {4, 1}}));
}

TEST_F(Ranges, PathPrefersTheFirstNeighbourFound) {
  Load(kOpen);
  Flood(3);
  // (3, 1) at step 2: of its neighbours at step 1, down-right (3, 2) comes before down-left (2, 2).
  ASSERT_TRUE(map_->TracePath(3, 1));
  EXPECT_EQ(Path(), (std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {3, 2}, {3, 1}}));
  // Step 3 gives four entries, the unit's cell first.
  ASSERT_TRUE(map_->TracePath(1, 6));
  EXPECT_EQ(Path(), (std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {2, 4}, {2, 5}, {1, 6}}));
  EXPECT_FALSE(map_->TracePath(0, 0));  // not marked
  EXPECT_FALSE(map_->TracePath(9, 0));  // off the map
  EXPECT_TRUE(map_->PickTarget(1, 6));
  EXPECT_EQ(map_->nTargetX, 1);
  EXPECT_EQ(map_->nTargetY, 6);
  EXPECT_FALSE(map_->PickTarget(0, 0));
  EXPECT_FALSE(map_->PickTarget(-1, 3));
  EXPECT_EQ(map_->nTargetX, 1);
}

TEST_F(Ranges, StepCountsStayWithinOneByte) {
  // A corridor of 300 cells down the axis: a range above 254 steps counts 254.
  Build();
  slg_map_writer::SlgMapSource source = Open(1, 300);
  PutMap(source);
  ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  ASSERT_TRUE(map_->MacAddNpc(Id("npc000"), 1));
  ASSERT_TRUE(map_->MacNpcSetPos(Id("npc000"), 0, 0, 0));
  map_->pCurUnit = map_->allNpc.First();
  map_->ShowMoveRange(0, 0, 9999, 1);
  // Column 0: even rows step down-left to (0, y + 1), odd rows down-right to (0, y + 1).
  EXPECT_EQ(map_->CellNpc(0, 254) >> 8, 254);
  EXPECT_EQ(map_->CellFlags(0, 255) & kCellMarked, 0u);
  ASSERT_TRUE(map_->TracePath(0, 254));
  EXPECT_EQ(map_->nPathCount, 255);
  for (int32_t i = 0; i < 255; ++i) EXPECT_EQ(map_->aPath[i].y, i) << i;
}

TEST_F(Ranges, Patterns) {
  const std::vector<std::string> patterns = {"(1,0)", "(10,0)",          "(0,0)",  "(-1,2)",
                                             "x",     "(1,0)(0,1)(1,0)", "(-9,0)", "1,0)"};
  const struct {
    const char* pattern;
    int32_t mode;
    std::vector<std::pair<int32_t, int32_t>> cells;
  } rows[] = {
      {"(1,0)", 0, {{3, 4}}},
      {"(10,0)", 0, {{3, 4}}},
      {"(0,0)", 0, {}},
      {"(0,0)", 3, {{5, 5}}},   // a skill's area around the target cell
      {"(-1,2)", 0, {{1, 4}}},  // up-left to (2, 2), then down-left to (2, 3) and (1, 4)
      {"x", 0, {}},
      {"(1,0)(0,1)(1,0)", 0, {{3, 4}, {2, 4}, {3, 4}}},
      {"(-9,0)", 0, {}},
      {"1,0)", 0, {}},
  };
  Load(kOpen, patterns);
  NpcUnit* npc = mover_->pNpc;
  npc->nSkillCount = 1;
  map_->nChosenEntry = 0;
  map_->nTargetX = 5;
  map_->nTargetY = 5;
  for (const auto& r : rows) {
    const int32_t id = Id(r.pattern);
    npc->nText1 = id;
    npc->pSkills[0].aTexts[5] = id;
    ASSERT_TRUE(map_->MarkRange(mover_, r.mode)) << r.pattern;
    EXPECT_EQ(Path(), r.cells) << r.pattern << " mode " << r.mode;
    for (int32_t i = 0; i < map_->nPathCount; ++i) EXPECT_EQ(map_->aPath[i].nWord, 1);
    for (const auto& c : r.cells) EXPECT_NE(map_->CellFlags(c.first, c.second) & kCellMarked, 0u) << r.pattern;
  }
  EXPECT_FALSE(map_->MarkRange(mover_, 5));
  EXPECT_FALSE(map_->MarkRange(mover_, -1));
  EXPECT_FALSE(map_->MarkRange(nullptr, 0));
  // The marks of a pattern drawn: "(1,0)(0,1)(1,0)" once more.
  npc->nText1 = Id("(1,0)(0,1)(1,0)");
  ASSERT_TRUE(map_->MarkRange(mover_, 0));
  EXPECT_EQ(Picture(true),
            " . . . . . . .\n"
            ". . . . . . .\n"
            " . . . . . . .\n"
            ". . . @ . . .\n"
            " . . * * . . .\n"
            ". . . . . . .\n"
            " . . . . . . .\n");
}

TEST_F(Ranges, APatternIsWalkedNoFartherThanTheMapReaches) {
  // Pairs of 99,999,999 steps name no cell of the map and cost no more than near ones; the pair
  // after them is still read.
  const std::string far = "(99999999,0)(-99999999,99999999)(99999999,-99999999)(-99999999,-99999999)(1,0)";
  Load(kOpen, {far});
  mover_->pNpc->nText1 = Id(far);
  const std::clock_t start = std::clock();
  ASSERT_TRUE(map_->MarkRange(mover_, 0));
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_EQ(Path(), (std::vector<std::pair<int32_t, int32_t>>{{3, 4}}));
  EXPECT_LT(seconds, 0.25);
  // Near pairs land where the step-by-step walk lands: every pair within 30 steps each way from
  // every cell of a 7 x 7 map, against the walk made here cell by cell.
  for (int32_t cy = 0; cy < 7; ++cy) {
    for (int32_t cx = 0; cx < 7; ++cx) {
      for (int32_t dx = -30; dx <= 30; ++dx) {
        for (int32_t dy = -30; dy <= 30; ++dy) {
          int32_t wx = cx;
          int32_t wy = cy;
          for (int32_t k = 0; k < std::abs(dx); ++k) fnCellStep(dx > 0 ? 2 : 0, &wx, &wy);
          for (int32_t k = 0; k < std::abs(dy); ++k) fnCellStep(dy > 0 ? 3 : 1, &wx, &wy);
          const bool onMap = wx >= 0 && wy >= 0 && wx < 7 && wy < 7;
          int32_t x = cx;
          int32_t y = cy;
          ASSERT_EQ(fnPatternCell(dx, dy, 7, 7, &x, &y), onMap) << cx << "," << cy << " (" << dx << "," << dy << ")";
          if (onMap) {
            ASSERT_EQ(std::make_pair(x, y), std::make_pair(wx, wy)) << dx << "," << dy;
          }
        }
      }
    }
  }
}

// A pair that cannot reach the map is refused without being walked, however far either of its
// steps alone goes (walked, 2,147,483,647 steps take seconds and carry the cell past 32 bits).
TEST(PatternCell, AFarPairIsRefusedWithoutWalkingIt) {
  constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
  const std::clock_t start = std::clock();
  for (const auto& [dx, dy] :
       std::vector<std::pair<int32_t, int32_t>>{{kFar, 0}, {0, kFar}, {-kFar, 1}, {1, -kFar}, {kFar, -kFar}}) {
    int32_t x = 3;
    int32_t y = 3;
    EXPECT_FALSE(fnPatternCell(dx, dy, 7, 7, &x, &y)) << dx << "," << dy;
  }
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_LT(seconds, 0.25);
}

TEST_F(Ranges, MoveStepMovesTowardsEachDirection) {
  // N = 12 on cells of 64 x 32: the first sub-step moves by (64 / 24, 32 / 24) = (2, 1) to the side
  // of the direction; N sub-steps cover half a cell each way and reach the neighbour's centre.
  Load(kOpen);
  const struct {
    int32_t direction;
    int32_t sx, sy;
  } rows[] = {{0, -1, -1}, {1, 1, -1}, {2, 1, 1}, {3, -1, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.direction);
    map_->ResetWalker();
    ASSERT_TRUE(map_->PutUnitOnCell(mover_, 3, 3, r.direction));
    const int32_t x0 = mover_->nScreenX;
    const int32_t y0 = mover_->nScreenY;
    ASSERT_EQ(map_->MoveStep(mover_, 12, r.direction), 1);
    EXPECT_EQ(mover_->nScreenX - x0, r.sx * 2);
    EXPECT_EQ(mover_->nScreenY - y0, r.sy * 1);
    for (int32_t k = 2; k <= 12; ++k) ASSERT_EQ(map_->MoveStep(mover_, 12, r.direction), k);
    int32_t nx = 3;
    int32_t ny = 3;
    fnCellStep(r.direction, &nx, &ny);
    int32_t ex = 0;
    int32_t ey = 0;
    map_->CellToScreen(nx, ny, &ex, &ey);
    EXPECT_EQ(mover_->nScreenX, ex);
    EXPECT_EQ(mover_->nScreenY, ey);
    EXPECT_EQ(mover_->pNpc->nScreenY, ey);
  }
}

TEST_F(Ranges, MoveStepWalksHalfASubStepAtATime) {
  Load(kOpen);
  const int32_t x0 = mover_->nScreenX;
  const int32_t y0 = mover_->nScreenY;
  for (int32_t k = 1; k <= 23; ++k) ASSERT_EQ(map_->MoveStep(mover_, 12, 2), k);
  EXPECT_EQ(map_->MoveStep(mover_, 12, 2), 0);
  EXPECT_EQ(mover_->nScreenX - x0, 64);
  EXPECT_EQ(mover_->nScreenY - y0, 32);
  EXPECT_EQ(mover_->pNpc->nScreenX, mover_->nScreenX);
  // The next walk starts at 1 again; up-left moves back.
  EXPECT_EQ(map_->MoveStep(mover_, 12, 0), 1);
  map_->ResetWalker();
  EXPECT_EQ(map_->MoveStep(mover_, 12, 0), 1);
  EXPECT_EQ(map_->MoveStep(nullptr, 12, 0), -1);
  EXPECT_EQ(map_->MoveStep(mover_, 0, 0), -1);
  EXPECT_EQ(map_->MoveStep(mover_, 12, 4), -1);
  EXPECT_EQ(map_->MoveStep(mover_, 12, -1), -1);
}

TEST_F(Ranges, DirtyMoveRange) {
  Load(kOpen);
  // The mover's cell (3, 3) is at (192, 48).
  const struct {
    int32_t n;
    std::vector<int32_t> rect;
  } rows[] = {
      {1, {128, 16, 256, 80}},  // h = 1: 64 and 32
      {2, {96, 0, 288, 96}},    // h = 1, even: 64 + 32 and 32 + 16
      {5, {0, 0, 384, 144}},    // h = 3: 192 and 96
  };
  for (const auto& r : rows) {
    map_->nDirtyCount = 0;
    map_->DirtyMoveRange(3, 3, r.n);
    ASSERT_EQ(map_->nDirtyCount, 1) << r.n;
    const SlgDirtyRect& d = map_->dirtyList[0];
    EXPECT_EQ(std::vector<int32_t>({d.x1, d.y1, d.x2, d.y2}), r.rect) << r.n;
  }
}

TEST_F(Ranges, DblhitPartners) {
  Load(
      " . . . . . . .\n"
      ". . . . . . .\n"
      " . . . . . . .\n"
      ". . . @ . . .\n"
      " . . . . . . .\n"
      ". . . . . . .\n"
      " . . . . . . .\n");
  ASSERT_TRUE(map_->MarkDblhitPartners(mover_));  // no records: nothing, and true
  EXPECT_EQ(map_->nPathCount, 0);
}

// npc_dblhit records from the battle-data writer: {A, B, pattern}. The mover (npc000 at (3, 3))
// strikes with the unit the record pairs it with, on either side of the record, when that unit
// stands on a cell of the record's pattern, is on the player's side and has not acted (or has
// rested). The pattern's cells from (3, 3): (1,0) (3, 4), (0,1) (2, 4), (-1,0) (2, 2), (0,-1)
// (3, 2), (2,0) (4, 5), (-9,0) off the map.
TEST_F(Ranges, DblhitPartnersFromTheTables) {
  const std::string pattern = "(1,0)(0,1)(-1,0)(0,-1)(2,0)(-9,0)";
  const std::string p = std::to_string(writer_.Id(pattern));
  const char* const records[] = {
      "{npc000}, {npc001}, ",  // the mover as A: npc001
      "{npc002}, {npc000}, ",  // the mover as B: npc002
      "{npc003}, {npc004}, ",  // the mover in neither
      "{npc000}, {e1}, ",      // a partner on the enemies' side
      "{npc005}, {npc000}, ",  // a partner out of the pattern's reach
  };
  std::string error;
  for (const char* r : records) ASSERT_TRUE(writer_.AddRow(battle_data::Table::kDblhit, r + p, &error)) << error;
  Load(
      " . . . . . . .\n"
      ". . . . . . .\n"
      " . . . . . . .\n"
      ". . . @ . . .\n"
      " . . . . . . .\n"
      ". . . . . . .\n"
      " . . . . . . .\n",
      {pattern});
  ASSERT_EQ(map_->nDblhitCount, 5);
  const struct {
    const char* key;
    int32_t side;
    int32_t x, y;
  } units[] = {{"npc001", 1, 3, 4}, {"npc002", 1, 2, 2}, {"npc003", 1, 2, 4},
               {"npc004", 1, 3, 2}, {"e1", 0, 4, 5},     {"npc005", 1, 6, 6}};
  for (const auto& u : units) {
    ASSERT_TRUE(map_->MacAddNpc(Id(u.key), u.side)) << u.key;
    ASSERT_TRUE(map_->MacNpcSetPos(Id(u.key), u.x, u.y, 0)) << u.key;
  }
  using Cells = std::vector<std::pair<int32_t, int32_t>>;
  ASSERT_TRUE(map_->MarkDblhitPartners(mover_));
  EXPECT_EQ(Path(), (Cells{{3, 4}, {2, 2}}));
  for (int32_t i = 0; i < map_->nPathCount; ++i) EXPECT_EQ(map_->aPath[i].nWord, 1);
  int32_t marked = 0;
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 7; ++x) marked += (map_->CellFlags(x, y) & kCellMarked) != 0 ? 1 : 0;
  }
  EXPECT_EQ(marked, 2);
  // A partner that has acted drops out, until it has rested.
  SlgUnit* npc001 = map_->allNpc.FindByAlias(Id("npc001"));
  npc001->bActed = 1;
  ASSERT_TRUE(map_->MarkDblhitPartners(mover_));
  EXPECT_EQ(Path(), (Cells{{2, 2}}));
  EXPECT_EQ(map_->CellFlags(3, 4) & kCellMarked, 0u);
  npc001->bRested = 1;
  ASSERT_TRUE(map_->MarkDblhitPartners(mover_));
  EXPECT_EQ(Path(), (Cells{{3, 4}, {2, 2}}));
  // Seen from npc001 at (3, 4), the first record pairs it with the mover, whom its (-1,0) reaches
  // (one step up-left from an even row: (3, 3)).
  ASSERT_TRUE(map_->MarkDblhitPartners(npc001));
  EXPECT_EQ(Path(), (Cells{{3, 3}}));
  EXPECT_FALSE(map_->MarkDblhitPartners(nullptr));
}

}  // namespace

// The path search on plain attribute grids drawn as ASCII maps, and the followers' formation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_test_support.h"

namespace {

using game_tests::MapTest;

// '#' blocked, '.' free, 'S' the character (free), 'B' the character on a blocked cell, 'G' the
// goal (free), 'X' the goal on a blocked cell.
struct AsciiGrid {
  explicit AsciiGrid(const std::vector<std::string>& rows) {
    h = static_cast<int32_t>(rows.size());
    w = static_cast<int32_t>(rows[0].size());
    attrs.assign(static_cast<size_t>(w * h), 0);
    queue.assign(static_cast<size_t>(2 * w * h), 0);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
        if (c == '#' || c == 'B' || c == 'X') attrs[static_cast<size_t>(y * w + x)] = kCellBlocked | 0x105;
        if (c == 'S' || c == 'B') sx = x, sy = y;
        if (c == 'G' || c == 'X') gx = x, gy = y;
      }
    }
  }
  MapGridView View() { return MapGridView{w, h, attrs.data(), queue.data()}; }
  int32_t w = 0, h = 0, sx = -1, sy = -1, gx = -1, gy = -1;
  std::vector<uint32_t> attrs;
  std::vector<int32_t> queue;
};

// Follows the slot's path grid from its cell: the number of steps to the goal, -1 when the walk
// ends before it.
int32_t StepsToGoal(int32_t s) {
  const RpgNpc& npc = gRpgNpcTable[s];
  const NpcPath& path = gRpgNpcPaths[s];
  int32_t x = npc.nCellX, y = npc.nCellY, steps = 0;
  while (!(x == npc.nTargetX && y == npc.nTargetY)) {
    const size_t i = static_cast<size_t>(y * path.nWidth + x);
    const int32_t nx = path.grid[2 * i], ny = path.grid[2 * i + 1];
    if (nx == -1) return -1;
    EXPECT_LE(std::abs(nx - x), 1);
    EXPECT_LE(std::abs(ny - y), 1);
    x = nx, y = ny;
    if (++steps > 10000) return -2;
  }
  return steps;
}

struct PathCase {
  const char* name;
  std::vector<std::string> rows;
  int32_t goalX, goalY;  // -100: the 'G' or 'X' of the map
  uint32_t result;
  int32_t wantX, wantY;  // the goal the search settles on
  int32_t steps;         // -1: the first step ends the walk
  const char* log;       // what a failure logs
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class PathSearchTable : public MapTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathSearchTable, FindsTheGoalAndTheSteps) {
  const PathCase& c = GetParam();
  AsciiGrid grid(c.rows);
  gRpgNpcTable[7].bSlotUsed = 1;
  gRpgNpcTable[7].nCellX = grid.sx;
  gRpgNpcTable[7].nCellY = grid.sy;
  const int32_t x = c.goalX == -100 ? grid.gx : c.goalX;
  const int32_t y = c.goalY == -100 ? grid.gy : c.goalY;
  ASSERT_EQ(fnFindPathOnGrid(grid.View(), 7, x, y), c.result);
  if (c.result == 0) {
    EXPECT_TRUE(Logged(c.log)) << c.log;
    return;
  }
  EXPECT_EQ(gRpgNpcTable[7].nTargetX, c.wantX);
  EXPECT_EQ(gRpgNpcTable[7].nTargetY, c.wantY);
  EXPECT_EQ(StepsToGoal(7), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    AsciiMaps, PathSearchTable,
    ::testing::Values(
        PathCase{"open_chebyshev",
                 {"..........", ".S........", "..........", "..........", ".......G..", ".........."},
                 -100,
                 -100,
                 1,
                 7,
                 4,
                 6,
                 ""},
        PathCase{"open_chebyshev_long",
                 {"S...................", "....................", "...................G"},
                 -100,
                 -100,
                 1,
                 19,
                 2,
                 19,
                 ""},
        PathCase{"goal_clamped_to_the_map", {"..........", "..........", "S........."}, 50, -5, 1, 9, 0, 9, ""},
        PathCase{"blocked_goal_moves_left", {".....", "..X..", "S...."}, -100, -100, 1, 1, 1, 1, ""},
        // The free right neighbour is never a candidate: ring 1 finds (5, 6) below it instead.
        PathCase{"blocked_goal_never_moves_right",
                 {"#########", "#########", "#########", "#########", "####X.###", "#####.###", "#####.###",
                  "#####.###", "#####S###"},
                 -100,
                 -100,
                 1,
                 5,
                 6,
                 2,
                 ""},
        PathCase{"blocked_start", {"B....", ".....", "....G"}, -100, -100, 0, 0, 0, 0, "Search false end"},
        PathCase{"no_free_cell_within_ring_30",
                 {"#######################################################################",
                  "S#####################################################################X",
                  "#######################################################################"},
                 -100,
                 -100,
                 0,
                 0,
                 0,
                 0,
                 "Search end (false)"},
        // Ring r tries (gx - r, gy) only at i = -r: on this one-row corridor the free cell 30 to
        // the left of the goal is the first one found, on ring 30, the last ring searched.
        PathCase{"free_cell_on_ring_30",
                 {std::string(62, '#'), "S" + std::string(31, '.') + std::string(29, '#') + "X", std::string(62, '#')},
                 -100,
                 -100,
                 1,
                 31,
                 1,
                 31,
                 ""},
        // One cell farther: ring 31 is never searched.
        PathCase{"free_cell_on_ring_31",
                 {std::string(63, '#'), "S" + std::string(31, '.') + std::string(30, '#') + "X", std::string(63, '#')},
                 -100,
                 -100,
                 0,
                 0,
                 0,
                 0,
                 "Search end (false)"},
        PathCase{
            "unreachable_goal_ends_at_the_first_step", {"S.#...", "..#...", "..#..G"}, -100, -100, 1, 5, 2, -1, ""},
        PathCase{"diagonal_between_two_blocked_cells", {"S#", "#G"}, -100, -100, 1, 1, 1, 1, ""},
        PathCase{"around_a_wall", {"S.#..", "..#..", "..#.G", "....."}, -100, -100, 1, 4, 2, 5, ""},
        PathCase{"already_there", {"...", ".S.", "..."}, 1, 1, 1, 1, 1, 0, ""}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The whole path grid of a search on an open 4 x 4 map, worked by hand: breadth first from the
// goal, each cell's neighbours taken left, right, up, down, up-left, down-right, down-left,
// up-right; a cell's entry is the cell it was reached from, and the search stops as soon as it
// reaches the character's cell (cells not reached by then keep (-1, -1)).
struct GridCase {
  const char* name;
  int32_t sx, sy, gx, gy;
  // The entries row by row as "x,y" (or "-" for (-1, -1)).
  std::vector<std::string> entries;
  std::vector<std::pair<int32_t, int32_t>> route;  // the cells the character steps to
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class PathGridTable : public MapTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PathGridTable, EntriesFollowTheNeighbourOrder) {
  const GridCase& c = GetParam();
  AsciiGrid grid({"....", "....", "....", "...."});
  gRpgNpcTable[7].bSlotUsed = 1;
  gRpgNpcTable[7].nCellX = c.sx;
  gRpgNpcTable[7].nCellY = c.sy;
  ASSERT_EQ(fnFindPathOnGrid(grid.View(), 7, c.gx, c.gy), 1u);
  const NpcPath& path = gRpgNpcPaths[7];
  std::vector<std::string> entries;
  for (size_t i = 0; i < 16; ++i) {
    const int32_t x = path.grid[2 * i], y = path.grid[2 * i + 1];
    entries.push_back(x == -1 && y == -1 ? "-" : std::to_string(x) + "," + std::to_string(y));
  }
  EXPECT_EQ(entries, c.entries);
  std::vector<std::pair<int32_t, int32_t>> route;
  int32_t x = c.sx, y = c.sy;
  while (!(x == c.gx && y == c.gy) && route.size() < 16) {
    const size_t i = static_cast<size_t>(y * 4 + x);
    x = path.grid[2 * i];
    y = path.grid[2 * i + 1];
    route.emplace_back(x, y);
  }
  EXPECT_EQ(route, c.route);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, PathGridTable,
                         ::testing::Values(
                             // From (0, 0): (1, 0), (0, 1), (1, 1); from (1, 0): (2, 0), (2, 1); from (0, 1): (0, 2),
                             // (1, 2); from (1, 1): (2, 2); from (2, 0): (3, 0), (3, 1); from (2, 1): (3, 2), the
                             // character: the search stops before row 3.
                             GridCase{"down_right_from_the_top_left",
                                      3,
                                      2,
                                      0,
                                      0,
                                      {"-", "0,0", "1,0", "2,0",    //
                                       "0,0", "0,0", "1,0", "2,0",  //
                                       "0,1", "0,1", "1,1", "2,1",  //
                                       "-", "-", "-", "-"},
                                      {{2, 1}, {1, 0}, {0, 0}}},
                             // From (3, 0): (2, 0), (3, 1), (2, 1); from (2, 0): (1, 0), (1, 1); from (3, 1): (3, 2),
                             // (2, 2); from (2, 1): (1, 2); from (1, 0): (0, 0), (0, 1); from (1, 1): (0, 2); from
                             // (3, 2): (3, 3), (2, 3); from (2, 2): (1, 3); from (1, 2): (0, 3), the character.
                             GridCase{"down_left_from_the_top_right",
                                      0,
                                      3,
                                      3,
                                      0,
                                      {"1,0", "2,0", "3,0", "-",    //
                                       "1,0", "2,0", "3,0", "3,0",  //
                                       "1,1", "2,1", "3,1", "3,1",  //
                                       "1,2", "2,2", "3,2", "3,2"},
                                      {{1, 2}, {2, 1}, {3, 0}}}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

// The map's work grid is the search's queue: around a goal in the middle of an open 3 x 3 map the
// eight neighbours are queued in the search's order, all stepping to the goal; the character on
// the last of them (up-right) is reached last.
TEST_F(MapTest, TheQueueHoldsTheNeighboursInOrder) {
  AsciiGrid grid({"...", "...", "..."});
  gRpgNpcTable[7].bSlotUsed = 1;
  gRpgNpcTable[7].nCellX = 2;
  gRpgNpcTable[7].nCellY = 0;
  ASSERT_EQ(fnFindPathOnGrid(grid.View(), 7, 1, 1), 1u);
  const std::vector<int32_t> queued(grid.queue.begin(), grid.queue.begin() + 18);
  EXPECT_EQ(queued, (std::vector<int32_t>{1, 1, 0, 1, 2, 1, 1, 0, 1, 2, 0, 0, 2, 2, 0, 2, 2, 0}));
  for (size_t i = 0; i < 9; ++i) {
    const bool goal = i == 4;
    EXPECT_EQ(gRpgNpcPaths[7].grid[2 * i], goal ? -1 : 1) << i;
    EXPECT_EQ(gRpgNpcPaths[7].grid[2 * i + 1], goal ? -1 : 1) << i;
  }
}

TEST_F(MapTest, CharacterOutsideTheMapFindsNoPath) {
  AsciiGrid grid({"....", "....", "...."});
  gRpgNpcTable[7].bSlotUsed = 1;
  gRpgNpcTable[7].nCellX = 6;
  gRpgNpcTable[7].nCellY = 1;
  EXPECT_EQ(fnFindPathOnGrid(grid.View(), 7, 0, 0), 0u);
  EXPECT_TRUE(Logged("Search false end"));
}

TEST_F(MapTest, NoMapFindsNoPath) {
  gRpgNpcTable[0].bSlotUsed = 1;
  EXPECT_EQ(fnFindPath(0, 3, 3), 0u);
}

// Leader facing 0 (up) at (50, 50): A stands at (45, 55), B at (55, 55); blocked candidates
// fall back along j first (k outer).
struct FollowerCase {
  const char* name;
  int32_t facing;
  std::vector<std::pair<int32_t, int32_t>> blocked;
  int32_t ax, ay, bx, by;
};

void PrintTo(const FollowerCase& c, std::ostream* os) { *os << c.name; }

class FollowerTable : public MapTest, public ::testing::WithParamInterface<FollowerCase> {};

TEST_P(FollowerTable, Candidates) {
  const FollowerCase& c = GetParam();
  std::vector<uint32_t> attrs(100 * 100, 0);
  std::vector<int32_t> queue(2 * 100 * 100, 0);
  for (auto [x, y] : c.blocked) attrs[static_cast<size_t>(y * 100 + x)] = kCellBlocked;
  int32_t ax, ay, bx, by;
  fnFollowerCandidates(MapGridView{100, 100, attrs.data(), queue.data()}, 50, 50, c.facing, &ax, &ay, &bx, &by);
  EXPECT_EQ(ax, c.ax);
  EXPECT_EQ(ay, c.ay);
  EXPECT_EQ(bx, c.bx);
  EXPECT_EQ(by, c.by);
}

INSTANTIATE_TEST_SUITE_P(
    Formation, FollowerTable,
    ::testing::Values(
        FollowerCase{"up_open", 0, {}, 45, 55, 55, 55},
        // A's (45, 55) blocked: j = 1 gives (45, 54).
        FollowerCase{"up_a_blocked", 0, {{45, 55}}, 45, 54, 55, 55},
        // A's whole first column blocked: k = 1, j = 0 gives (46, 55).
        FollowerCase{
            "up_a_column_blocked", 0, {{45, 55}, {45, 54}, {45, 53}, {45, 52}, {45, 51}, {45, 50}}, 46, 55, 55, 55},
        FollowerCase{"down_open", 1, {}, 55, 45, 45, 45}, FollowerCase{"left_open", 2, {}, 55, 55, 55, 45},
        FollowerCase{"right_open", 3, {}, 45, 45, 45, 55},
        // Diagonal facings use d = 7, 5, 4, 2, 1, 0.
        FollowerCase{"up_right_open", 4, {}, 43, 50, 50, 57},
        FollowerCase{"up_right_b_blocked", 4, {{50, 57}, {50, 55}}, 43, 50, 50, 54},
        FollowerCase{"down_left_open", 5, {}, 57, 50, 50, 43}, FollowerCase{"up_left_open", 6, {}, 50, 57, 57, 50},
        FollowerCase{"down_right_open", 7, {}, 50, 43, 43, 50}),
    [](const ::testing::TestParamInfo<FollowerCase>& info) { return std::string(info.param.name); });

TEST_F(MapTest, FollowerCandidatesAreClampedToTheMap) {
  std::vector<uint32_t> attrs(10 * 10, 0);
  std::vector<int32_t> queue(2 * 10 * 10, 0);
  int32_t ax, ay, bx, by;
  fnFollowerCandidates(MapGridView{10, 10, attrs.data(), queue.data()}, 1, 8, 0, &ax, &ay, &bx, &by);
  EXPECT_EQ(ax, 0);
  EXPECT_EQ(ay, 9);
  EXPECT_EQ(bx, 6);
  EXPECT_EQ(by, 9);
}

}  // namespace

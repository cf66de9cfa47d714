// The staggered grid's conversions, neighbours, facings and dirty cell ranges, with values worked
// by hand from the grid's rules.
#include "brevant/battle/grid.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Scroll defaults to zero, so a grid made without it has screen and world coordinates that
// coincide.
SlgGrid Grid(int32_t w, int32_t h, int32_t columns, int32_t rows, int32_t scrollX = 0, int32_t scrollY = 0) {
  SlgGrid g;
  g.nCellWidth = w;
  g.nCellHeight = h;
  g.nColumns = columns;
  g.nRows = rows;
  g.scrollX = scrollX;
  g.scrollY = scrollY;
  return g;
}

using Point = std::pair<int32_t, int32_t>;

// Packing the two out-parameters into a pair lets one EXPECT_EQ compare both coordinates and print
// both on failure.
Point World(const SlgGrid& g, int32_t x, int32_t y) {
  Point p;
  g.CellToWorld(x, y, &p.first, &p.second);
  return p;
}

Point Cell(const SlgGrid& g, int32_t wx, int32_t wy) {
  Point p;
  g.WorldToCell(wx, wy, &p.first, &p.second);
  return p;
}

// An odd row puts column x at x * W and an even row half a cell further right, while successive
// rows are H/2 apart, so cells of neighbouring rows interlock as diamonds.
TEST(SlgGrid, CellCentres) {
  const SlgGrid g = Grid(64, 32, 12, 12);
  const struct {
    Point cell, world;
  } rows[] = {
      {{0, 0}, {32, 0}},   {{0, 1}, {0, 16}},   {{1, 1}, {64, 16}},
      {{0, 2}, {32, 32}},  {{3, 5}, {192, 80}},  // odd row: 3 * 64, 5 * 32 / 2
      {{3, 6}, {224, 96}},                       // even row: 3 * 64 + 32, 6 * 32 / 2
  };
  for (const auto& r : rows)
    EXPECT_EQ(World(g, r.cell.first, r.cell.second), r.world) << r.cell.first << "," << r.cell.second;
  // Odd sizes: W/2 and H/2 are shifts, y * H / 2 truncates.
  const SlgGrid odd = Grid(63, 31, 12, 12);
  // 63 / 2 gives 31, the half-cell offset of an even row.
  EXPECT_EQ(World(odd, 0, 0), Point(31, 0));
  EXPECT_EQ(World(odd, 2, 1), Point(126, 15));
  // 3 * 31 / 2 is 93 / 2 = 46. Halving the height first would give 3 * 15 = 45, so the
  // multiplication has to come before the division.
  EXPECT_EQ(World(odd, 2, 3), Point(126, 46));
}

// The diagonals of a 64 x 32 rectangle cut it into four triangles, each belonging to a different
// cell. In the rectangle at the origin the top is (0, 0), the left (0, 1), the right (1, 1) and
// the bottom (0, 2). A point on a diagonal lies between two cells, so the tie rule is pinned down
// here as well.
TEST(SlgGrid, PointsToCells) {
  const SlgGrid g = Grid(64, 32, 12, 12);
  const struct {
    Point world, cell;
  } rows[] = {
      {{32, 1}, {0, 0}},
      {{1, 16}, {0, 1}},
      {{63, 16}, {1, 1}},
      {{32, 31}, {0, 2}},
      // On the diagonal from the top-left corner to the bottom-right: the top or the right cell.
      {{16, 8}, {0, 0}},
      {{48, 24}, {1, 1}},
      // On the other diagonal (from the top-right corner down to the left): top or left.
      {{48, 8}, {0, 0}},
      {{16, 24}, {0, 1}},
      // The next rectangle down and right: (1, 2) starts it.
      {{96, 64}, {1, 4}},
      {{65, 80}, {1, 5}},
  };
  for (const auto& r : rows)
    EXPECT_EQ(Cell(g, r.world.first, r.world.second), r.cell) << r.world.first << "," << r.world.second;
}

// WorldToCell must undo CellToWorld. The centres of row 0 and of column 0 in odd rows lie on the
// world's edges, and the 63 x 31 size shows that truncated halves still lead back to the same
// cell.
TEST(SlgGrid, EveryCellCentreIsItsOwnCell) {
  for (const Point& size : {Point{64, 32}, Point{48, 24}, Point{63, 31}}) {
    const SlgGrid g = Grid(size.first, size.second, 12, 12);
    for (int32_t y = 0; y < 12; ++y) {
      for (int32_t x = 0; x < 12; ++x) {
        const Point w = World(g, x, y);
        EXPECT_EQ(Cell(g, w.first, w.second), Point(x, y))
            << size.first << "x" << size.second << " cell " << x << "," << y;
      }
    }
  }
}

// Cell (3, 5) has its centre at world (192, 80). Less the scroll of (100, 40) that is screen (92,
// 40), and ScreenToWorld adds the scroll back.
TEST(SlgGrid, ScreenIsWorldLessScroll) {
  const SlgGrid g = Grid(64, 32, 12, 12, 100, 40);
  int32_t sx = 0, sy = 0;
  g.CellToScreen(3, 5, &sx, &sy);
  EXPECT_EQ(Point(sx, sy), Point(92, 40));
  int32_t wx = 0, wy = 0;
  g.ScreenToWorld(92, 40, &wx, &wy);
  EXPECT_EQ(Point(wx, wy), Point(192, 80));
  // Two screen points in cell (3, 5) and one in the cell to its right.
  EXPECT_TRUE(g.IsSameCell(92, 40, 70, 40));
  // Screen (156, 40) is world (256, 80), the exact centre of cell (4, 5).
  EXPECT_FALSE(g.IsSameCell(92, 40, 156, 40));
}

// Directions run clockwise from up-left: 0 up-left, 1 up-right, 2 down-right, 3 down-left. An odd
// row sits half a cell to the left, so its left neighbours are in column x - 1 and its right ones
// in x; for an even row they are in x and x + 1. Direction 4 leaves the cell as it is.
TEST(SlgGrid, NeighboursByRowParity) {
  const struct {
    Point from;
    int32_t direction;
    Point to;
  } rows[] = {
      {{5, 3}, 0, {4, 2}}, {{5, 3}, 1, {5, 2}}, {{5, 3}, 2, {5, 4}}, {{5, 3}, 3, {4, 4}},  {{5, 4}, 0, {5, 3}},
      {{5, 4}, 1, {6, 3}}, {{5, 4}, 2, {6, 5}}, {{5, 4}, 3, {5, 5}}, {{0, 1}, 0, {-1, 0}},  // no bounds are checked
      {{5, 4}, 4, {5, 4}},
  };
  for (const auto& r : rows) {
    Point p = r.from;
    fnCellStep(r.direction, &p.first, &p.second);
    EXPECT_EQ(p, r.to) << r.from.first << "," << r.from.second << " dir " << r.direction;
  }
  // The steps are chained, so the parity changes under them: (5, 4) to (6, 5), then (6, 4), then
  // (6, 5) again.
  Point p{5, 4};
  fnCellDownRight(&p.first, &p.second);
  EXPECT_EQ(p, Point(6, 5));
  fnCellUpRight(&p.first, &p.second);
  EXPECT_EQ(p, Point(6, 4));
  fnCellDownLeft(&p.first, &p.second);
  EXPECT_EQ(p, Point(6, 5));
  // A step and the opposite step come back, on either parity.
  for (int32_t y = 2; y < 4; ++y) {
    for (int32_t d = 0; d < 4; ++d) {
      Point q{5, y};
      fnCellStep(d, &q.first, &q.second);
      // Opposite directions are two apart. The way back starts on a row of the other parity and so
      // follows the other column rule: (5, 2) goes by 2 to (6, 3) and by 0 back to (5, 2).
      fnCellStep((d + 2) % 4, &q.first, &q.second);
      EXPECT_EQ(q, Point(5, y)) << "row " << y << " dir " << d;
    }
  }
  // Each neighbour's centre lies W/2 and H/2 away from the cell's.
  const SlgGrid g = Grid(64, 32, 12, 12);
  for (int32_t y = 3; y < 5; ++y) {
    const Point c = World(g, 5, y);
    // Indexed by direction, so the order must stay up-left, up-right, down-right, down-left.
    const Point expected[4] = {{c.first - 32, c.second - 16},
                               {c.first + 32, c.second - 16},
                               {c.first + 32, c.second + 16},
                               {c.first - 32, c.second + 16}};
    for (int32_t d = 0; d < 4; ++d) {
      Point q{5, y};
      fnCellStep(d, &q.first, &q.second);
      EXPECT_EQ(World(g, q.first, q.second), expected[d]) << "row " << y << " dir " << d;
    }
  }
}

// Facings use the same numbers as the step directions. Targets straight above or below count as
// left (0 and 3), and those in the same row count as up (0 and 1). The cell itself and cells off
// the grid give -1.
TEST(SlgGrid, Facing) {
  const SlgGrid g = Grid(64, 32, 10, 10);
  // From (4, 4), centre (288, 64).
  const struct {
    Point to;
    int32_t facing;
  } rows[] = {
      {{4, 4}, -1}, {{10, 4}, -1}, {{-1, 4}, -1}, {{4, 10}, -1}, {{4, 2}, 0},  // straight above
      {{3, 4}, 0},                                                             // same row, left
      {{5, 4}, 1},                                                             // same row, right
      {{4, 6}, 3},                                                             // straight below
      {{4, 5}, 3},  {{5, 5}, 2},   {{4, 3}, 0},   {{5, 3}, 1},
  };
  for (const auto& r : rows)
    EXPECT_EQ(g.GetFacing(4, 4, r.to.first, r.to.second), r.facing) << r.to.first << "," << r.to.second;
  // An origin off the grid gives -1 too, even when the target is on it.
  EXPECT_EQ(g.GetFacing(-1, 0, 4, 4), -1);
}

// The expected cells work out as x / 64 - 1 and y / 16 - 2 for the first corner, and x / 64 + 2
// and y / 16 + 2 for the last, clamped to the grid. Corner (300, 100) gives 4 - 1 = 3 and 6 - 2 =
// 4. In the scrolled case (800, 600) becomes world (900, 650), so 14 + 2 = 16 and 40 + 2 = 42, cut
// to 39.
TEST(SlgGrid, DirtyCellRange) {
  const struct {
    SlgGrid grid;
    // Left, top, right and bottom in screen pixels; the grid's scroll is added to them.
    int32_t box[4];
    Point first, last;
  } rows[] = {
      {Grid(64, 32, 10, 10), {0, 0, 800, 600}, {0, 0}, {9, 9}},
      {Grid(64, 32, 10, 10), {300, 100, 301, 101}, {3, 4}, {6, 8}},
      {Grid(64, 32, 3, 3), {790, 590, 800, 600}, {2, 2}, {2, 2}},
      {Grid(64, 32, 40, 40, 100, 50), {0, 0, 800, 600}, {0, 1}, {16, 39}},
  };
  for (const auto& r : rows) {
    Point first, last;
    r.grid.GetFirstDirtyCell(r.box[0], r.box[1], &first.first, &first.second);
    r.grid.GetLastDirtyCell(r.box[2], r.box[3], &last.first, &last.second);
    EXPECT_EQ(first, r.first) << r.box[0] << "," << r.box[1];
    EXPECT_EQ(last, r.last) << r.box[2] << "," << r.box[3];
  }
}

// Both ends are clamped on their own, even for a box wholly outside the map, so a caller can index
// cells with either result without a bounds check.
TEST(SlgGrid, DirtyCellRangeStaysOnTheGrid) {
  // A grid smaller than the area swept, one of two rows scrolled sideways, and a single cell,
  // where (0, 0) is the one valid answer.
  for (const SlgGrid& g : {Grid(64, 32, 5, 7), Grid(48, 24, 30, 2, 300, 0), Grid(63, 31, 1, 1, 0, 0)}) {
    for (int32_t x1 = -100; x1 <= 900; x1 += 50) {
      for (int32_t y1 = -100; y1 <= 700; y1 += 50) {
        Point first, last;
        g.GetFirstDirtyCell(x1, y1, &first.first, &first.second);
        g.GetLastDirtyCell(x1 + 10, y1 + 10, &last.first, &last.second);
        EXPECT_TRUE(g.Contains(first.first, first.second)) << x1 << "," << y1;
        EXPECT_TRUE(g.Contains(last.first, last.second)) << x1 << "," << y1;
      }
    }
  }
}

}  // namespace

// The battle map's staggered grid: rows of diamond-shaped cells, every even row shifted right by half
// a cell, each cell touching four neighbours along two diagonal axes. Pure functions of one small
// value (cell width W and height H in world pixels, columns, rows, the scroll position); the battle
// map holds one and the small map reuses it.
//
// Coordinates: a cell (x, y) is (column, row), row 0 even; a world pixel is a pixel of the map
// picture, (0, 0) its top-left corner; a screen pixel is one of the 800 x 600 back buffer, world =
// screen + scroll. Directions (also a unit's facing): 0 up-left, 1 up-right, 2 down-right, 3
// down-left. All values are signed 32-bit; divisions truncate toward zero, W/2 and H/2 are shifts.
// The conversions never compare a cell with the grid's size: callers check with Contains.
#pragma once

#include <cstdint>

// A battle map's cell width and height lie within 1 .. kCellSizeLimit pixels and its columns and
// rows within 1 .. kGridSizeLimit (the map reader refuses others), so a world coordinate (a column
// times the cell width) stays inside 32 bits.
inline constexpr int32_t kCellSizeLimit = 4096;
inline constexpr int32_t kGridSizeLimit = 65535;

struct SlgGrid {
  int32_t nCellWidth = 0;   // W
  int32_t nCellHeight = 0;  // H
  int32_t nColumns = 0;
  int32_t nRows = 0;
  int32_t scrollX = 0;  // world pixel at the screen's top-left corner
  int32_t scrollY = 0;

  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < nColumns && y < nRows; }
  // The cell's index in the row-by-row cell arrays (only for a cell the grid contains).
  int32_t Index(int32_t x, int32_t y) const { return y * nColumns + x; }

  // The centre of a cell: x * W, plus W/2 on even rows; (y * H) / 2.
  void CellToWorld(int32_t x, int32_t y, int32_t* wx, int32_t* wy) const;
  void WorldToScreen(int32_t wx, int32_t wy, int32_t* sx, int32_t* sy) const;
  void ScreenToWorld(int32_t sx, int32_t sy, int32_t* wx, int32_t* wy) const;
  void CellToScreen(int32_t x, int32_t y, int32_t* sx, int32_t* sy) const;
  // The cell under a world pixel. A point on the diagonal from the W x H rectangle's top-left to
  // its bottom-right belongs to the top or the right cell, one on the other diagonal to the top or
  // the left cell. W and H must not be 0 (the map loader refuses such maps).
  void WorldToCell(int32_t wx, int32_t wy, int32_t* x, int32_t* y) const;
  // True when two screen points lie in the same cell.
  bool IsSameCell(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  // The direction from cell A towards cell B by their centres' screen positions: B not lower than
  // A gives 1 when B lies right of A, else 0; B lower gives 2 when right, else 3. -1 when a cell
  // lies off the grid or A equals B.
  int32_t GetFacing(int32_t ax, int32_t ay, int32_t bx, int32_t by) const;
  // The cells touched by a merged dirty box (screen pixels x1, y1 to x2, y2), widened by one cell
  // on each side; both stay on the grid whatever the box.
  void GetFirstDirtyCell(int32_t boxX1, int32_t boxY1, int32_t* x, int32_t* y) const;
  void GetLastDirtyCell(int32_t boxX2, int32_t boxY2, int32_t* x, int32_t* y) const;
};

// The neighbour of a cell in a direction 0-3 by the row's parity (odd row: up-left (x-1, y-1),
// up-right (x, y-1), down-right (x, y+1), down-left (x-1, y+1); even row: (x, y-1), (x+1, y-1),
// (x+1, y+1), (x, y+1)). No bounds are checked; a direction outside 0-3 leaves the cell as it is.
void fnCellStep(int32_t nDirection, int32_t* x, int32_t* y);
// Directions 2, 1 and 3.
void fnCellDownRight(int32_t* x, int32_t* y);
void fnCellUpRight(int32_t* x, int32_t* y);
void fnCellDownLeft(int32_t* x, int32_t* y);

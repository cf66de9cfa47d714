/*
 * Converts between cells, world pixels and screen pixels of the staggered grid, and derives from
 * that the facing between two cells and the cell range of a dirty box. A screen point becomes a
 * cell by adding the scroll and then finding its triangle in a cell-sized rectangle. The grid is
 * only read, so results tied to the screen hold until the scroll changes. Neighbour steps need no
 * grid, just the row's parity.
 */
#include "brevant/battle/grid.h"

#include <algorithm>

// Halving after the multiplication keeps odd heights exact: with H 31, row 3 lies at 46, not 45.
void SlgGrid::CellToWorld(int32_t x, int32_t y, int32_t* wx, int32_t* wy) const {
  *wx = x * nCellWidth + ((y & 1) == 0 ? (nCellWidth >> 1) : 0);
  *wy = (y * nCellHeight) / 2;
}

void SlgGrid::WorldToScreen(int32_t wx, int32_t wy, int32_t* sx, int32_t* sy) const {
  *sx = wx - scrollX;
  *sy = wy - scrollY;
}

void SlgGrid::ScreenToWorld(int32_t sx, int32_t sy, int32_t* wx, int32_t* wy) const {
  *wx = sx + scrollX;
  *wy = sy + scrollY;
}

void SlgGrid::CellToScreen(int32_t x, int32_t y, int32_t* sx, int32_t* sy) const {
  int32_t wx = 0;
  int32_t wy = 0;
  CellToWorld(x, y, &wx, &wy);
  WorldToScreen(wx, wy, sx, sy);
}

void SlgGrid::WorldToCell(int32_t px, int32_t py, int32_t* x, int32_t* y) const {
  const int32_t w = nCellWidth;
  const int32_t h = nCellHeight;
  int32_t cx = px / w;
  // Rows lie half a cell height apart, so the rectangle's top row is an even one.
  int32_t cy = 2 * (py / h);
  const int32_t rx = px % w;
  const int32_t ry = py % h;
  // The rectangle's cell centres: top middle (cx, cy), left middle (cx, cy + 1), right middle
  // (cx + 1, cy + 1), bottom middle (cx, cy + 2); its diagonals cut it into their four triangles.
  const int64_t a = int64_t{h} * rx;
  const int64_t b = int64_t{w} * ry;
  const int64_t c = int64_t{w - rx} * h;
  // With W 64 and H 32, pixel (70, 40) gives a 192, b 512 and c 1856, hence the left cell (1, 3).
  if (a < b) {
    cy += c >= b ? 1 : 2;
  } else if (c < b) {
    cx += 1;
    cy += 1;
  }
  *x = cx;
  *y = cy;
}

bool SlgGrid::IsSameCell(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  int32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  ScreenToWorld(x1, y1, &w1, &h1);
  ScreenToWorld(x2, y2, &w2, &h2);
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  WorldToCell(w1, h1, &c1, &r1);
  WorldToCell(w2, h2, &c2, &r2);
  return c1 == c2 && r1 == r2;
}

int32_t SlgGrid::GetFacing(int32_t ax, int32_t ay, int32_t bx, int32_t by) const {
  if (!Contains(ax, ay) || !Contains(bx, by)) return -1;
  if (ax == bx && ay == by) return -1;
  int32_t sax = 0, say = 0, sbx = 0, sby = 0;
  CellToScreen(ax, ay, &sax, &say);
  CellToScreen(bx, by, &sbx, &sby);
  // Equal x counts as left: (3, 4) seen from (3, 2) gives 3, and the reverse gives 0.
  if (sby <= say) return sbx > sax ? 1 : 0;
  return sbx > sax ? 2 : 3;
}

void SlgGrid::GetFirstDirtyCell(int32_t boxX1, int32_t boxY1, int32_t* x, int32_t* y) const {
  const int32_t halfW = nCellWidth >> 1;
  const int32_t halfH = nCellHeight >> 1;
  int32_t sx = 0, sy = 0;
  CellToScreen(0, 0, &sx, &sy);
  // The search starts at cell (0, 0) unless that cell ends before the box. With W 64, H 32 and no
  // scroll, box corner (200, 100) moves the start to (168, 84), in cell (3, 5), and the result is
  // (2, 4).
  if (sx + halfW < boxX1) sx = boxX1 - halfW;
  if (sy + halfH < boxY1) sy = boxY1 - halfH;
  int32_t wx = 0, wy = 0;
  ScreenToWorld(sx, sy, &wx, &wy);
  int32_t cx = 0, cy = 0;
  WorldToCell(wx, wy, &cx, &cy);
  // One cell more on each side, kept on the grid (a box beyond the map's right or bottom end
  // included).
  *x = std::clamp(cx - 1, 0, std::max(nColumns - 1, 0));
  *y = std::clamp(cy - 1, 0, std::max(nRows - 1, 0));
}

void SlgGrid::GetLastDirtyCell(int32_t boxX2, int32_t boxY2, int32_t* x, int32_t* y) const {
  const int32_t halfW = nCellWidth >> 1;
  const int32_t halfH = nCellHeight >> 1;
  int32_t sx = 0, sy = 0;
  CellToScreen(nColumns - 1, nRows - 1, &sx, &sy);
  // A box reaching past the last cell leaves the start on that cell's centre.
  if (sx > boxX2 + halfW) sx = boxX2 + halfW;
  if (sy > boxY2 + halfH) sy = boxY2 + halfH;
  int32_t wx = 0, wy = 0;
  ScreenToWorld(sx, sy, &wx, &wy);
  int32_t cx = 0, cy = 0;
  WorldToCell(wx, wy, &cx, &cy);
  *x = std::clamp(cx + 1, 0, std::max(nColumns - 1, 0));
  *y = std::clamp(cy + 1, 0, std::max(nRows - 1, 0));
}

void fnCellStep(int32_t nDirection, int32_t* x, int32_t* y) {
  // Parity is taken from the starting row, before y moves. Opposite directions undo each other:
  // (3, 4) goes by 1 to (4, 3), and by 3 back.
  const bool odd = (*y & 1) != 0;
  switch (nDirection) {
    case 0:
      if (odd) *x -= 1;
      *y -= 1;
      break;
    case 1:
      if (!odd) *x += 1;
      *y -= 1;
      break;
    case 2:
      if (!odd) *x += 1;
      *y += 1;
      break;
    case 3:
      if (odd) *x -= 1;
      *y += 1;
      break;
    default: break;
  }
}

void fnCellDownRight(int32_t* x, int32_t* y) { fnCellStep(2, x, y); }
void fnCellUpRight(int32_t* x, int32_t* y) { fnCellStep(1, x, y); }
void fnCellDownLeft(int32_t* x, int32_t* y) { fnCellStep(3, x, y); }

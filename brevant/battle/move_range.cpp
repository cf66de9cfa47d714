// The move range: the flood over the grid, its marks and step counts, the walking path back from
// a chosen cell, and the target cell.
#include <algorithm>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"

void LSlgMap::ClearMarks() {
  if (pCellFlags == nullptr) return;
  const int32_t cells = grid.nColumns * grid.nRows;
  for (int32_t i = 0; i < cells; ++i) {
    if ((pCellFlags[i] & kCellMarked) != 0) {
      pCellFlags[i] &= ~kCellMarked;
      pCellNpc[i] &= 0x00FF;
    }
  }
}

void LSlgMap::ShowMoveRange(int32_t x, int32_t y, int32_t nSteps, int32_t /*nSide*/) {
  ClearMarks();
  FloodMoveRange(x, y, std::max(nSteps, 0));
  DirtyMoveRange(x, y, nSteps);
}

void LSlgMap::FloodMoveRange(int32_t x, int32_t y, int32_t nSteps) {
  nPathHead = 0;
  nPathCount = 0;
  if (pCellFlags == nullptr || floodQueue_.empty()) return;
  // Step counts live in one byte: a range counts at most 254 steps.
  const int32_t n = std::min(nSteps, kSlgMaxSteps);
  // Breadth first: a cell is reached first by its fewest steps, so it enters the queue once (the
  // start cell, when free, once more); the queue holds every cell and one more.
  size_t head = 0;
  size_t tail = 0;
  floodQueue_[tail++] = SlgPathNode{x, y, 0};
  while (head != tail) {
    const SlgPathNode at = floodQueue_[head++];
    const int32_t s = at.nWord + 1;
    if (s > n) continue;
    for (int32_t direction = 0; direction < 4; ++direction) {
      int32_t nx = at.x;
      int32_t ny = at.y;
      fnCellStep(direction, &nx, &ny);
      if (!grid.Contains(nx, ny)) continue;
      uint32_t& flags = CellFlags(nx, ny);
      if ((flags & (kCellTerrain | kCellOccupied)) != 0) continue;
      uint16_t& word = CellNpc(nx, ny);
      if ((flags & kCellMarked) == 0) {
        flags |= kCellMarked;
      } else if (s >= (word >> 8)) {
        continue;
      }
      word = static_cast<uint16_t>((word & 0x00FF) | (s << 8));
      if (tail < floodQueue_.size()) floodQueue_[tail++] = SlgPathNode{nx, ny, s};
    }
  }
}

void LSlgMap::DirtyMoveRange(int32_t x, int32_t y, int32_t nSteps) {
  // In 64 bits: a range of many steps reaches far beyond the screen, which cuts it.
  const int64_t half = (int64_t{nSteps} + 1) >> 1;
  int64_t dx = grid.nCellWidth * half;
  int64_t dy = grid.nCellHeight * half;
  if ((nSteps & 1) == 0) {
    dx += grid.nCellWidth >> 1;
    dy += grid.nCellHeight >> 1;
  }
  int32_t sx = 0;
  int32_t sy = 0;
  CellToScreen(x, y, &sx, &sy);
  int64_t right = sx + dx;
  int64_t bottom = sy + dy;
  if (right > kSlgScreenWidth) right = kSlgScreenWidth - 1;
  if (bottom > kSlgScreenHeight) bottom = kSlgScreenHeight - 1;
  AddDirtyRect(fnClamp32(std::max<int64_t>(sx - dx, 0)), fnClamp32(std::max<int64_t>(sy - dy, 0)), fnClamp32(right),
               fnClamp32(bottom), kLayerAll);
}

bool LSlgMap::TracePath(int32_t x, int32_t y) {
  if (pCellFlags == nullptr || !grid.Contains(x, y) || (CellFlags(x, y) & kCellMarked) == 0) return false;
  const int32_t k = CellNpc(x, y) >> 8;
  nPathHead = 0;
  nPathCount = k + 1;
  aPath[k] = SlgPathNode{x, y, 0};
  int32_t cx = x;
  int32_t cy = y;
  for (int32_t i = k - 1; i >= 1; --i) {
    for (int32_t direction = 0; direction < 4; ++direction) {
      int32_t nx = cx;
      int32_t ny = cy;
      fnCellStep(direction, &nx, &ny);
      if (grid.Contains(nx, ny) && (CellFlags(nx, ny) & kCellMarked) != 0 && (CellNpc(nx, ny) >> 8) == i) {
        aPath[i] = SlgPathNode{nx, ny, 0};
        cx = nx;
        cy = ny;
        break;
      }
    }
  }
  aPath[0] = pCurUnit == nullptr ? SlgPathNode{-1, -1, 0} : SlgPathNode{pCurUnit->nCellX, pCurUnit->nCellY, 0};
  return true;
}

bool LSlgMap::PickTarget(int32_t x, int32_t y) {
  if (pCellFlags == nullptr || !grid.Contains(x, y) || (CellFlags(x, y) & kCellMarked) == 0) return false;
  nTargetX = x;
  nTargetY = y;
  return true;
}

// The walking step: one sprite sub-step of the current walker between two cells.
#include <algorithm>

#include "brevant/battle/slg_map.h"

// Moves the unit by one sub-step of a walk lasting 2 x nSubSteps calls. Returns the number of the
// sub-step just made, 0 when it was the last, or -1 for refused arguments, with nothing moved. The
// unit's cell is not changed here.
int32_t LSlgMap::MoveStep(SlgUnit* pUnit, int32_t nSubSteps, int32_t nDirection) {
  if (nSubSteps <= 0 || pUnit == nullptr || nDirection < 0 || nDirection > 3 ||
      !grid.Contains(pUnit->nCellX, pUnit->nCellY)) {
    return -1;
  }
  if (pWalker_ != pUnit) {
    pWalker_ = pUnit;
    nWalkerCount_ = 0;
  }
  const int32_t k = ++nWalkerCount_;
  const int64_t w = grid.nCellWidth;
  const int64_t h = grid.nCellHeight;
  const int64_t twoN = int64_t{2} * nSubSteps;
  // Differences of running totals lose no pixels to rounding: width 30 over 8 calls moves 3, 4, 4,
  // 4, 3, 4, 4, 4, exactly 30.
  const int32_t dx = static_cast<int32_t>(w * k / twoN - w * (k - 1) / twoN);
  const int32_t dy = static_cast<int32_t>(h * k / twoN - h * (k - 1) / twoN);
  const int32_t sx = nDirection == 0 || nDirection == 3 ? -1 : 1;
  const int32_t sy = nDirection == 0 || nDirection == 1 ? -1 : 1;

  // Taken before the move, since position, frame size and anchor may all change below; the dirty
  // area must cover both old and new sprite.
  const int32_t oldLeft = pUnit->nScreenX - pUnit->nAnchorX;
  const int32_t oldTop = pUnit->nScreenY - pUnit->nAnchorY;
  const int32_t oldRight = oldLeft + pUnit->nFrameWidth;
  const int32_t oldBottom = oldTop + pUnit->nFrameHeight;
  pUnit->nScreenX += sx * dx;
  pUnit->nScreenY += sy * dy;
  if (pUnit->pNpc != nullptr) {
    pUnit->pNpc->nScreenX = pUnit->nScreenX;
    pUnit->pNpc->nScreenY = pUnit->nScreenY;
    pUnit->pNpc->GetFrameRect(&pUnit->nFrameWidth, &pUnit->nFrameHeight, &pUnit->nAnchorX, &pUnit->nAnchorY);
  }
  const int32_t left = pUnit->nScreenX - pUnit->nAnchorX;
  const int32_t top = pUnit->nScreenY - pUnit->nAnchorY;
  AddDirtyRect(std::min(oldLeft, left), std::min(oldTop, top), std::max(oldRight, left + pUnit->nFrameWidth),
               std::max(oldBottom, top + pUnit->nFrameHeight), kLayerMap | kLayerUnits);
  bDrawOrderDirty = 1;
  if (k >= twoN) {
    ResetWalker();
    return 0;
  }
  return k;
}

void LSlgMap::ResetWalker() {
  pWalker_ = nullptr;
  nWalkerCount_ = 0;
}

// This frame's dirty rectangles and the units' draw order.
#include <algorithm>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"

void LSlgMap::AddDirtyRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t nLayers) {
  if (!(x1 < kSlgScreenWidth && y1 < kSlgScreenHeight && x2 > 0 && y2 > 0 && x1 < x2 && y1 < y2)) return;
  if (nDirtyCount >= static_cast<int32_t>(dirtyList.size())) dirtyList.resize(dirtyList.size() + kSlgDirtyGrowth);
  dirtyList[static_cast<size_t>(nDirtyCount++)] = SlgDirtyRect{
      std::max(x1, 0), std::max(y1, 0), std::min(x2, kSlgScreenWidth), std::min(y2, kSlgScreenHeight), nLayers};
}

void LSlgMap::SortUnitsByRow() {
  // The rows are sorted beside the draw order, which holds one entry a unit (no bound on the
  // number of units).
  drawOrder.clear();
  std::vector<int32_t> rows;
  for (const SlgUnit* u = allNpc.First(); u != nullptr; u = allNpc.Next(u)) {
    drawOrder.push_back(u->nRosterIndex);
    rows.push_back(u->nCellY);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[i] > rows[j]) {
        std::swap(rows[i], rows[j]);
        std::swap(drawOrder[i], drawOrder[j]);
      }
    }
  }
  bDrawOrderDirty = 0;
}

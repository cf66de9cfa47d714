// The AI's searches over the grid: the flood with units passable (table A), the search from the
// acting unit with units blocking (table B) and the nearest opponent by either table.
#include <algorithm>

#include "brevant/battle/slg_ai.h"
#include "brevant/battle/slg_map.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

// The order of the four directions, by row 2 * f + b: f the facing towards the target, b a random
// bit.
constexpr int32_t kDirectionOrder[8][4] = {
    {0, 1, 3, 2}, {0, 3, 1, 2}, {1, 0, 2, 3}, {1, 2, 0, 3}, {2, 1, 3, 0}, {2, 3, 1, 0}, {3, 0, 2, 1}, {3, 2, 0, 1},
};
constexpr int32_t kFixedOrder[4] = {0, 1, 2, 3};

}  // namespace

int32_t SlgAi::IndexOf(int32_t x, int32_t y) const {
  if (pMap == nullptr || !pMap->grid.Contains(x, y)) return -1;
  const int32_t index = pMap->grid.Index(x, y);
  return static_cast<size_t>(index) < tableA.size() ? index : -1;
}

const SlgAiPathCell* SlgAi::CellOf(const std::vector<SlgAiPathCell>& table, int32_t x, int32_t y) const {
  const int32_t index = IndexOf(x, y);
  return index < 0 ? nullptr : &table[static_cast<size_t>(index)];
}

int32_t SlgAi::CostB(int32_t x, int32_t y) const {
  const SlgAiPathCell* cell = CellOf(tableB, x, y);
  return cell == nullptr ? -1 : cell->nCost;
}

SlgUnit* SlgAi::UnitAt(int32_t x, int32_t y) const {
  if (IndexOf(x, y) < 0 || pMap->pCellNpc == nullptr) return nullptr;
  const uint16_t word = pMap->CellNpc(x, y);
  if ((word & 0xFF) == kCellNoUnit) return nullptr;
  return pMap->allNpc.FindById(word & 0xFF);
}

void SlgAi::FloodFrom(int32_t x, int32_t y) { Search(tableA, x, y, -1, -1, false); }

void SlgAi::SearchToward(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
  Search(tableB, x, y, targetX, targetY, true);
}

void SlgAi::Search(std::vector<SlgAiPathCell>& table, int32_t x, int32_t y, int32_t targetX, int32_t targetY,
                   bool bUnitsBlock) {
  std::fill(table.begin(), table.end(), SlgAiPathCell{});
  std::fill(visited.begin(), visited.end(), 0);
  const int32_t start = IndexOf(x, y);
  if (start < 0) return;
  table[static_cast<size_t>(start)].nCost = 0;
  size_t head = 0;
  size_t tail = 0;
  queue[tail++] = SlgAiCell{x, y};
  const int32_t units = pMap->allNpc.GetCount();
  int32_t reached = 0;
  while (head != tail && reached != units) {
    const SlgAiCell cell = queue[head++];
    if (bUnitsBlock && cell.x == targetX && cell.y == targetY) break;
    const int32_t from = IndexOf(cell.x, cell.y);
    visited[static_cast<size_t>(from)] = 1;
    const int32_t* order = kFixedOrder;
    if (bUnitsBlock) {
      const int32_t facing = std::max(pMap->GetFacing(cell.x, cell.y, targetX, targetY), 0);
      // The generator is seeded from the clock before every draw: cells taken within the same
      // millisecond share their bit.
      plat::SeedRandom(plat::MediaTime());
      const int32_t bit = plat::Random() % 2;
      order = kDirectionOrder[2 * facing + bit];
    }
    for (int32_t k = 0; k < 4; ++k) {
      int32_t nx = cell.x;
      int32_t ny = cell.y;
      fnCellStep(order[k], &nx, &ny);
      const int32_t to = IndexOf(nx, ny);
      if (to < 0 || visited[static_cast<size_t>(to)] != 0) continue;
      const uint32_t flags = pMap->pCellFlags[to];
      if ((flags & kCellTerrain) != 0) continue;
      table[static_cast<size_t>(to)] = SlgAiPathCell{cell.x, cell.y, table[static_cast<size_t>(from)].nCost + 1};
      visited[static_cast<size_t>(to)] = 1;
      if ((flags & kCellOccupied) != 0) {
        ++reached;
        // Units passable are expanded like any other cell; units blocking are reached only.
        if (bUnitsBlock) continue;
      }
      queue[tail++] = SlgAiCell{nx, ny};
    }
  }
}

void SlgAi::NearestOpponent(const std::vector<SlgAiPathCell>& table, int32_t* cost, int32_t* x, int32_t* y) const {
  *cost = -1;
  *x = -1;
  *y = -1;
  const LList* opponents[2] = {};
  const int32_t lists = OpponentLists(opponents);
  for (int32_t l = 0; l < lists; ++l) {
    for (const SlgUnit* unit = opponents[l]->First(); unit != nullptr; unit = opponents[l]->Next(unit)) {
      const SlgAiPathCell* cell = CellOf(table, unit->nCellX, unit->nCellY);
      if (cell == nullptr || cell->nCost < 0) continue;
      if (*cost < 0 || cell->nCost < *cost) {
        *cost = cell->nCost;
        *x = unit->nCellX;
        *y = unit->nCellY;
      }
    }
  }
}

void SlgAi::FindNearestOpponent(const std::vector<SlgAiPathCell>& table) {
  int32_t x = -1;
  int32_t y = -1;
  NearestOpponent(table, &nBestCost, &x, &y);
  if (nBestCost >= 0) {
    nBestX = x;
    nBestY = y;
  }
}

// The breadth-first path search over a map's cell attributes, and the followers' formation cells.
#include <algorithm>

#include "engine/startup/debug_output.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "platform/clock.h"

namespace {

// Must hold before CellIndex or Blocked is called, as neither checks its range.
bool Inside(const MapGridView& map, int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < map.nWidth && y < map.nHeight;
}

// Cells lie row by row: with width 200, cell (3, 2) is 2 * 200 + 3 = 403.
size_t CellIndex(const MapGridView& map, int32_t x, int32_t y) {
  return static_cast<size_t>(y) * static_cast<size_t>(map.nWidth) + static_cast<size_t>(x);
}

bool Blocked(const MapGridView& map, int32_t x, int32_t y) {
  return (map.lpAttributes[CellIndex(map, x, y)] & kCellBlocked) != 0;
}

void LogFailure(const char* text) {
  gDebugOutput.LogValue(text, static_cast<int32_t>(plat::TickCount()), kFromProgram);
}

// The first free cell of the rings 0..30 around the goal; false when there is none.
bool FreeGoal(const MapGridView& map, int32_t* gx, int32_t* gy) {
  // Ring 0 is the goal itself. Ring 1 tries (gx - 1, gy), then (gx, gy - 1) and (gx, gy + 1), then
  // (gx + 1, gy - 2) and (gx + 1, gy + 2). The goal is overwritten only on success, so the loops
  // keep their centre.
  for (int32_t r = 0; r <= 30; ++r) {
    for (int32_t i = -r; i <= r; ++i) {
      // For i > 0 the rows lie at distance r + i: (gx + r, gy) itself is never tried.
      const int32_t x = *gx + i;
      const int32_t ys[2] = {*gy - i - r, *gy + i + r};
      for (int32_t y : ys) {
        if (Inside(map, x, y) && !Blocked(map, x, y)) {
          *gx = x;
          *gy = y;
          return true;
        }
      }
    }
  }
  return false;
}

// Left, right, up, down, up-left, down-right, down-left, up-right.
constexpr int32_t kNeighbours[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

}  // namespace

// Searches outward from the goal to the character, so each cell reached stores its neighbour one
// step nearer the goal, and fnStepNpcOnPath only has to read the entry of the cell it stands on. A
// 1 says that a target was set, not that the character was reached: without a connection its cell
// keeps -1 and the walk ends at the first step. The caller sets bOnPath.
uint32_t fnFindPathOnGrid(const MapGridView& map, int32_t s, int32_t x, int32_t y) {
  if (s < 0 || s >= kNpcSlots) return 0;
  RpgNpc& npc = gRpgNpcTable[s];
  if (map.nWidth <= 0 || map.nHeight <= 0 || map.lpAttributes == nullptr || map.lpQueue == nullptr) {
    LogFailure("Search false end");
    return 0;
  }
  int32_t gx = std::clamp(x, 0, map.nWidth - 1);
  int32_t gy = std::clamp(y, 0, map.nHeight - 1);
  // No search is needed, and the old grid stays; the step function sees that cell and target are
  // equal and arrives.
  if (npc.nCellX == gx && npc.nCellY == gy) {
    npc.nTargetX = gx;
    npc.nTargetY = gy;
    return 1;
  }
  // A character outside the map finds no path, as one standing on a blocked cell.
  if (!Inside(map, npc.nCellX, npc.nCellY) || Blocked(map, npc.nCellX, npc.nCellY)) {
    LogFailure("Search false end");
    return 0;
  }
  // The free cell found replaces the goal, so the target stored below can differ from the one
  // asked for.
  if (Blocked(map, gx, gy) && !FreeGoal(map, &gx, &gy)) {
    LogFailure("Search end (false)");
    return 0;
  }
  const size_t cells = static_cast<size_t>(map.nWidth) * static_cast<size_t>(map.nHeight);
  std::vector<uint8_t> visited(cells, 0);
  visited[CellIndex(map, gx, gy)] = 1;

  NpcPath& path = gRpgNpcPaths[s];
  path.nOwner = s;
  path.nWidth = map.nWidth;
  path.nHeight = map.nHeight;
  path.nGoalX = gx;
  path.nGoalY = gy;
  // Filled only after all the refusals above, so a failed search leaves the former path as it was.
  // The goal's own entry stays -1.
  path.grid.assign(2 * cells, -1);

  // The queue belongs to the map and holds x, y pairs; head and tail count pairs, not numbers. It
  // needs room for one pair per cell.
  int32_t* queue = map.lpQueue;
  size_t head = 0;
  size_t tail = 0;
  queue[0] = gx;
  queue[1] = gy;
  tail = 1;
  bool found = false;
  while (head < tail && !found) {
    const int32_t cx = queue[2 * head];
    const int32_t cy = queue[2 * head + 1];
    ++head;
    for (const auto& d : kNeighbours) {
      const int32_t nx = cx + d[0];
      const int32_t ny = cy + d[1];
      if (!Inside(map, nx, ny)) continue;
      const size_t i = CellIndex(map, nx, ny);
      if (visited[i] || Blocked(map, nx, ny)) continue;
      if (tail >= cells) break;  // the queue is full
      // Marked when queued, not when taken out, so that no cell is queued twice.
      visited[i] = 1;
      queue[2 * tail] = nx;
      queue[2 * tail + 1] = ny;
      ++tail;
      // The way back to the goal: with the goal at (5, 5), its left neighbour (4, 5) stores (5,
      // 5).
      path.grid[2 * i] = cx;
      path.grid[2 * i + 1] = cy;
      // Breadth-first order makes the first arrival one of the fewest steps, a diagonal counting
      // as one. Cells not yet reached keep -1, but the chain from the character to the goal is
      // complete.
      if (nx == npc.nCellX && ny == npc.nCellY) {
        found = true;
        break;
      }
    }
  }
  npc.nTargetX = gx;
  npc.nTargetY = gy;
  return 1;
}

uint32_t fnFindPath(int32_t s, int32_t x, int32_t y) { return fnFindPathOnGrid(fnCurrentMapGrid(), s, x, y); }

void fnFollowerCandidates(const MapGridView& map, int32_t x0, int32_t y0, int32_t facing, int32_t* ax, int32_t* ay,
                          int32_t* bx, int32_t* by) {
  // Distances for the diagonal facings, cut to whole cells: 7, 5, 4, 2, 1, 0 for i = 0..5.
  auto d = [](int32_t i) { return (70 - 14 * i) / 10; };
  auto clampX = [&](int32_t v) { return map.nWidth > 0 ? std::clamp(v, 0, map.nWidth - 1) : 0; };
  auto clampY = [&](int32_t v) { return map.nHeight > 0 ? std::clamp(v, 0, map.nHeight - 1) : 0; };
  auto free = [&](int32_t x, int32_t y) { return Inside(map, x, y) && !Blocked(map, x, y); };
  bool fixedA = false;
  bool fixedB = false;
  *ax = *bx = x0;
  *ay = *by = y0;
  // Tries places from far to near, j running fastest. Each follower keeps its first free cell
  // while the other goes on looking. The last try is the leader's own cell, which is also the
  // result when none was free.
  for (int32_t k = 0; k < 6 && !(fixedA && fixedB); ++k) {
    for (int32_t j = 0; j < 6 && !(fixedA && fixedB); ++j) {
      int32_t cand[4] = {x0, y0, x0, y0};
      // clang-format off
      switch (facing) {
        // Facing up, the places lie below and to both sides: for a leader at (20, 20) first (15,
        // 25) and (25, 25), then (15, 24) and (25, 24).
        case 0: cand[0] = x0 - 5 + k; cand[1] = y0 + 5 - j; cand[2] = x0 + 5 - k; cand[3] = y0 + 5 - j; break;
        case 1: cand[0] = x0 + 5 - k; cand[1] = y0 - 5 + j; cand[2] = x0 - 5 + k; cand[3] = y0 - 5 + j; break;
        case 2: cand[0] = x0 + 5 - k; cand[1] = y0 + 5 - j; cand[2] = x0 + 5 - k; cand[3] = y0 - 5 + j; break;
        case 3: cand[0] = x0 - 5 + k; cand[1] = y0 - 5 + j; cand[2] = x0 - 5 + k; cand[3] = y0 + 5 - j; break;
        // Facing up-right, one follower is left of the leader and the other below: from (20, 20)
        // first (13, 20) and (20, 27). The first depends on k alone, the second on j alone.
        case 4: cand[0] = x0 - d(k); cand[1] = y0; cand[2] = x0; cand[3] = y0 + d(j); break;
        case 5: cand[0] = x0 + d(k); cand[1] = y0; cand[2] = x0; cand[3] = y0 - d(j); break;
        case 6: cand[0] = x0; cand[1] = y0 + d(j); cand[2] = x0 + d(k); cand[3] = y0; break;
        case 7: cand[0] = x0; cand[1] = y0 - d(j); cand[2] = x0 - d(k); cand[3] = y0; break;
        default: break;
      }
      // clang-format on
      if (!fixedA) {
        *ax = clampX(cand[0]);
        *ay = clampY(cand[1]);
        // Tested after the clamp, so a place beyond the border becomes a cell on the edge.
        fixedA = free(*ax, *ay);
      }
      if (!fixedB) {
        *bx = clampX(cand[2]);
        *by = clampY(cand[3]);
        fixedB = free(*bx, *by);
      }
    }
  }
}

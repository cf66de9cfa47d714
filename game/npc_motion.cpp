// Characters on the move: stepping along a path with its timing, the two followers, wanderers,
// ambient animation in place and the wait for scripted walks.
#include <algorithm>

#include "engine/common/agf.h"
#include "engine/image/agf_file.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/system_init.h"
#include "game/game_state.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "platform/random.h"

namespace {

// Milliseconds from `since` to `t`, on the wrapping 32-bit clock.
int64_t Since(uint32_t t, int32_t since) { return static_cast<int64_t>(t - static_cast<uint32_t>(since)); }

// A null image is accepted because the image lookups return null for a facing or slot without a
// picture.
void Advance(AgfAnim* image, int32_t frames) {
  if (image == nullptr) return;
  for (int32_t i = 0; i < frames; ++i) fnAgfNextFrame(image, 1);
}

// Slot 0, the leader, is excluded, and so is the -1 the roster gives for an empty place.
bool IsFollower(int32_t s) { return s > 0 && (fnRosterMember(2) == s || fnRosterMember(3) == s); }

// The standing pose: the walk image's frame 7.
void Stand(int32_t s) {
  // The image is chosen by the present facing, so the facing must be set before the pose.
  AgfAnim* image = fnNpcWalkImage(s);
  if (image) fnAgfSeek(image, 7);
}

// The animation part of a step, by move mode; false when no step may follow yet.
bool AnimateForStep(int32_t s, uint32_t t, bool logWait) {
  RpgNpc& npc = gRpgNpcTable[s];
  // Animation and steps run on separate clocks. Only nAnimTime is written here; the callers write
  // nStepTime when they use the permission to step. Walking uses the intervals as they are,
  // running halves them (50 ms gives 25) and waiting doubles the animation interval (50 gives 100)
  // and never allows a step.
  switch (npc.nMoveMode) {
    case 0:
      if (Since(t, npc.nAnimTime) >= npc.nAnimInterval) {
        // Slot 0 moves on two frames at a time when walking, the others one.
        Advance(fnNpcImage(s, npc.nFacing), s == 0 ? 2 : 1);
        npc.nAnimTime = static_cast<int32_t>(t);
      }
      return Since(t, npc.nStepTime) >= npc.nStepInterval;
    case 1:
      if (Since(t, npc.nAnimTime) >= npc.nAnimInterval / 2) {
        Advance(fnNpcImage(kNpcRunBase + s, npc.nFacing), 1);
        npc.nAnimTime = static_cast<int32_t>(t);
      }
      return Since(t, npc.nStepTime) >= npc.nStepInterval / 2;
    case 2:
      if (logWait) gDebugOutput.Log("wait state", kFromProgram);
      if (Since(t, npc.nAnimTime) >= 2 * static_cast<int64_t>(npc.nAnimInterval)) {
        Advance(fnNpcImage(fnNpcSpriteSlot(s), npc.nFacing), 1);
        npc.nAnimTime = static_cast<int32_t>(t);
      }
      return false;
    default: return false;
  }
}

void EndWalk(int32_t s, uint32_t t) {
  RpgNpc& npc = gRpgNpcTable[s];
  npc.bOnPath = 0;
  // The wander delay counts from the end of a walk, not from its start.
  if (npc.nWander == 1) npc.nWanderTime = static_cast<int32_t>(t);
}

// Arrival at the goal; a follower keeps its mode while the leader still walks.
void Arrive(int32_t s, uint32_t t) {
  RpgNpc& npc = gRpgNpcTable[s];
  // With -1 as target, later calls of fnStepNpcOnPath stop before they look at the path.
  npc.nTargetX = -1;
  npc.nTargetY = -1;
  EndWalk(s, t);
  if (IsFollower(s) && gRpgNpcTable[0].bOnPath) return;
  npc.nMoveMode = 0;
  Stand(s);
}

// A waiting character (mode 2) passes without a path, since its animation runs inside the step
// functions; the others need bOnPath.
bool StepAllowed(int32_t s) {
  if (s < 0 || s >= kNpcMovingSlots) {
    gDebugOutput.Log("NpcNo error!", kFromProgram);
    return false;
  }
  const RpgNpc& npc = gRpgNpcTable[s];
  return npc.bSlotUsed && (npc.nMoveMode == 2 || npc.bOnPath);
}

}  // namespace

// Moves the character at most one cell along the path stored by fnFindPath and returns 1 only when
// it entered a new cell. A 0 can mean that the step is not due yet, that it arrived, or that there
// is no way on, so callers that must know whether the walk goes on look at bOnPath.
uint32_t fnStepNpcOnPath(int32_t s) {
  if (!StepAllowed(s)) return 0;
  const uint32_t t = nFrameTime;
  RpgNpc& npc = gRpgNpcTable[s];
  if (!AnimateForStep(s, t, false)) return 0;
  if (npc.nTargetX == -1 || npc.nTargetY == -1) return 0;
  // A character at its goal arrives even without a path grid: a walk to the cell it stands on
  // searches none, and its slot may never have searched one.
  if (npc.nCellX == npc.nTargetX && npc.nCellY == npc.nTargetY) {
    npc.nStepTime = static_cast<int32_t>(t);
    Arrive(s, t);
    return 0;
  }
  const NpcPath& path = gRpgNpcPaths[s];
  if (path.grid.empty()) return 0;
  npc.nStepTime = static_cast<int32_t>(t);
  int32_t nx = -1;
  int32_t ny = -1;
  // The grid is laid out by the size of the map it was searched on, so the cell is checked against
  // the path's own width and height. With width 200, cell (3, 2) has i = 403 and its next cell in
  // grid[806] and grid[807].
  if (npc.nCellX >= 0 && npc.nCellY >= 0 && npc.nCellX < path.nWidth && npc.nCellY < path.nHeight) {
    const size_t i =
        static_cast<size_t>(npc.nCellY) * static_cast<size_t>(path.nWidth) + static_cast<size_t>(npc.nCellX);
    nx = path.grid[2 * i];
    ny = path.grid[2 * i + 1];
  }
  // The search never reached this cell, or the cell lies outside the grid: the walk ends here,
  // with the character standing.
  if (nx == -1 && ny == -1) {
    EndWalk(s, t);
    npc.nMoveMode = 0;
    Stand(s);
    return 0;
  }
  // The facing compares the new cell with the present one, so it must be found before the cell
  // changes.
  npc.nFacing = fnFacingToward(s, nx, ny);
  npc.nCellX = nx;
  npc.nCellY = ny;
  return 1;
}

// The step without a path grid, used for followers. The cell is entered without any test, so the
// caller must pass a neighbouring free one, and must have set bOnPath unless the character waits.
uint32_t fnStepNpcToCell(int32_t s, int32_t x, int32_t y) {
  if (!StepAllowed(s)) return 0;
  const uint32_t t = nFrameTime;
  RpgNpc& npc = gRpgNpcTable[s];
  if (!AnimateForStep(s, t, true)) return 0;
  if (x == -1 || y == -1) return 0;
  npc.nStepTime = static_cast<int32_t>(t);
  if (npc.nCellX == x && npc.nCellY == y) {
    Arrive(s, t);
    return 0;
  }
  npc.nFacing = fnFacingToward(s, x, y);
  npc.nCellX = x;
  npc.nCellY = y;
  return 1;
}

// Gives each of the two followers at most one step toward its place behind the leader. The
// straight step is tried first; a path search is made only when that cell is blocked, and its path
// is then followed while gFollowerOnSearch is set. False when the leader is hidden.
bool fnStepFollowers() {
  const RpgNpc& leader = gRpgNpcTable[0];
  if (!leader.bVisible) return false;
  const MapGridView map = fnCurrentMapGrid();
  int32_t ids[2] = {fnRosterMember(2), fnRosterMember(3)};
  for (int32_t& id : ids) {
    // Only slots 1..6 in use can follow; any other entry becomes -1 and is passed over below.
    if (id < 1 || id >= 7 || !gRpgNpcTable[id].bSlotUsed) id = -1;
  }
  for (int32_t id : ids) {
    if (id >= 0) gRpgNpcTable[id].nMoveMode = leader.nMoveMode;
  }
  int32_t cand[2][2];
  fnFollowerCandidates(map, leader.nCellX, leader.nCellY, leader.nFacing, &cand[0][0], &cand[0][1], &cand[1][0],
                       &cand[1][1]);
  for (int f = 0; f < 2; ++f) {
    const int32_t id = ids[f];
    if (id < 0) continue;
    RpgNpc& npc = gRpgNpcTable[id];
    // Each axis moves by one toward the wanted cell or not at all: from 10 toward 13 gives 10 + 1
    // - 0 = 11, and from 10 toward 10 stays 10. Both axes together make a diagonal step.
    const int32_t nx = npc.nCellX + (cand[f][0] > npc.nCellX) - (cand[f][0] < npc.nCellX);
    const int32_t ny = npc.nCellY + (cand[f][1] > npc.nCellY) - (cand[f][1] < npc.nCellY);
    if (!gFollowerOnSearch[f] || npc.bOnPath != 1) {
      const bool free =
          nx >= 0 && ny >= 0 && nx < map.nWidth && ny < map.nHeight &&
          (map.lpAttributes[static_cast<size_t>(ny) * static_cast<size_t>(map.nWidth) + static_cast<size_t>(nx)] &
           kCellBlocked) == 0;
      if (free) {
        gFollowerOnSearch[f] = 0;
        // Set before the call, because StepAllowed refuses a walking character without it.
        npc.bOnPath = 1;
        fnStepNpcToCell(id, nx, ny);
      } else {
        // The search sets the target and the grid but not bOnPath, so that is done here. If it
        // fails, the step below has only the earlier state to go by.
        if (fnFindPath(id, cand[f][0], cand[f][1]) == 1) {
          gFollowerOnSearch[f] = 1;
          npc.bOnPath = 1;
        }
        fnStepNpcOnPath(id);
      }
    } else if (fnStepNpcOnPath(id) == 0) {
      // A step that is not due also returns 0, so the straight line is tried again at the next
      // call.
      gFollowerOnSearch[f] = 0;
    }
    // Arriving may have put the follower back to mode 0; it keeps running while the leader runs.
    if (leader.nMoveMode == 1) npc.nMoveMode = 1;
  }
  return true;
}

void fnUpdateWanderers() {
  const uint32_t t = nFrameTime;
  const int32_t sx = sGameConfig.nMapStartX;
  const int32_t sy = sGameConfig.nMapStartY;
  for (int32_t s = 7; s < kNpcSlots; ++s) {
    RpgNpc& npc = gRpgNpcTable[s];
    if (!npc.bSlotUsed || !npc.bVisible || npc.nWander != 1) continue;
    if (npc.bOnPath) {
      fnStepNpcOnPath(s);
      continue;
    }
    if (Since(t, npc.nWanderTime) <= npc.nWanderDelay) continue;
    // Only characters near the view start a new walk: with the view at column 10, columns 11..129
    // count. A walk already begun goes on outside it, as it is stepped above.
    if (!(sx < npc.nCellX && npc.nCellX < sx + 120 && sy < npc.nCellY && npc.nCellY < sy + 120)) continue;
    // A radius of 0 or less (from a damaged save) gives no wander walk.
    if (npc.nWanderRadius <= 0) continue;
    // The last goal, unless a new one is picked: column first, then row.
    int32_t goal[2] = {gRpgNpcPaths[s].nGoalX, gRpgNpcPaths[s].nGoalY};
    if (npc.nWanderArg == 1) {
      for (int axis = 0; axis < 2; ++axis) {
        const int32_t sign = plat::Random() % 2 == 0 ? 1 : -1;
        const int32_t home = axis == 0 ? npc.nHomeX : npc.nHomeY;
        // The radius is the divisor, hence the test for 0 above. With radius 10, a random 23 gives
        // 3 + 5 = 8 cells from home, to the side the sign chose.
        goal[axis] = home + sign * (plat::Random() % npc.nWanderRadius + 5);
      }
      const MapGridView map = fnCurrentMapGrid();
      if (map.nWidth > 0 && map.nHeight > 0) {
        // Home plus offset can fall outside the map.
        goal[0] = std::clamp(goal[0], 0, map.nWidth - 1);
        goal[1] = std::clamp(goal[1], 0, map.nHeight - 1);
      }
    }
    if (fnFindPath(s, goal[0], goal[1]) != 0) {
      // The next pause in whole seconds, so a remainder of 3 gives 3000 ms. It is measured from
      // the time EndWalk writes.
      npc.nWanderDelay = (plat::Random() % 4) * 1000;
      npc.bOnPath = 1;
    }
  }
}

// Turns the walk images of the characters marked bAnimate without moving them, one frame per call
// however long the last one was ago. Those outside the window keep their old time, so they usually
// move on as soon as they come into it.
void fnAnimateMapNpcs() {
  const uint32_t t = nFrameTime;
  const int32_t sx = sGameConfig.nMapStartX;
  const int32_t sy = sGameConfig.nMapStartY;
  for (int32_t s = 7; s < kNpcMovingSlots; ++s) {
    RpgNpc& npc = gRpgNpcTable[s];
    if (!npc.bSlotUsed || !npc.bVisible || !npc.bAnimate) continue;
    if (Since(t, npc.nAnimTime) < npc.nAnimInterval) continue;
    if (npc.nCellX < sx || npc.nCellX > sx + 100 || npc.nCellY < sy || npc.nCellY > sy + 150) continue;
    npc.nAnimTime = static_cast<int32_t>(t);
    Advance(fnNpcWalkImage(s), 1);
  }
}

// Steps and draws the map until no character without wandering is on a path. Wanderers already on
// a path are stepped too but do not hold up the script.
void fnWaitNpcMoves() {
  gDebugOutput.Log("====================npc move start==========================", kFromProgram);
  for (;;) {
    fnFrameTick();
    fnMarkTime();
    bool moving = false;
    for (int32_t s = 0; s < kNpcMovingSlots; ++s) {
      // Slots 1..6 are left to fnStepFollowers, so they are not stepped twice and do not prolong
      // the wait.
      if (s >= 1 && s < 7) continue;
      const uint32_t entered = fnStepNpcOnPath(s);
      const RpgNpc& npc = gRpgNpcTable[s];
      if (npc.bSlotUsed && npc.nWander == 0 && (entered || npc.bOnPath)) moving = true;
    }
    fnStepFollowers();
    fnUpdateMapView();
    fnDrawRpgMapFrame(gFrameBuffer);
    fnDrawCursorAndDebug();
    fnPresentFrame(gFrameBuffer);
    fnWaitSinceMark(50);
    // Tested after the drawing, so the arrival is shown before the script goes on.
    if (!moving) break;
  }
}

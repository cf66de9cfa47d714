// The RPG map loop and its input.
#include "game/map_loop.h"

#include "engine/image/agf_file.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/system_init.h"
#include "game/game_state.h"
#include "game/macro/macro_vm.h"
#include "game/map_overlays.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "menu/menu_system.h"
#include "platform/random.h"

int32_t gTalkTarget = -1;
int32_t gTalkProc = -1;
uint8_t bTalked = 0;

namespace {

// The map loads when the pending talk was set: a talk of one map never runs on the next.
uint32_t nTalkMapLoads = 0;

constexpr uint32_t kIdleMs = 7000;

bool Present(int32_t id) { return id >= 1 && id < 7; }

// A script run from the map: busy for its duration; results 5 and 2 leave the map.
void RunFromMap(int32_t proc) {
  sGameFlow.bScriptBusy = 1;
  const int32_t result = fnRunMacroProc(proc);
  sGameFlow.bScriptBusy = 0;
  if (result == kMacroLeave || result == kMacroFileChanged) sGameFlow.bLeaveMap = 1;
}

// The idle-wait animation of `member` back to its first frame.
void RewindIdle(int32_t member) {
  RpgNpc& npc = gRpgNpcTable[member];
  AgfAnim* image = fnNpcModeImage(member);
  if (image) fnAgfSeek(image, 0);
  npc.nAnimTime = static_cast<int32_t>(nFrameTime);
}

void IdleWatch(int32_t f2, int32_t f3) {
  RpgNpc& leader = gRpgNpcTable[0];
  gStopwatches.Control(0, leader.bOnPath ? stopwatch_op::kStop : stopwatch_op::kStart);
  uint32_t ms = 0;
  gStopwatches.Read(0, &ms);
  if (ms < kIdleMs) return;
  leader.nMoveMode = 2;
  leader.nWaitVariant = plat::Random() % 4;
  for (int32_t f : {f2, f3}) {
    if (!Present(f)) continue;
    gRpgNpcTable[f].nMoveMode = leader.nMoveMode;
    gRpgNpcTable[f].nWaitVariant = leader.nWaitVariant;
  }
  // Paused at 0 until the leader walks again: the idle animation starts once per pause.
  gStopwatches.Control(0, stopwatch_op::kRestart);
  gStopwatches.Control(0, stopwatch_op::kPause);
  RewindIdle(0);
  for (int32_t f : {f2, f3}) {
    if (Present(f)) RewindIdle(f);
  }
}

void MouseOrder(int32_t f2, int32_t f3) {
  if (nMouseButtons != kMouseLeft && nMouseButtons != kMouseRight) return;
  if (fnIntervalElapsed() != 1) return;
  if (!(8 < nMouseX && nMouseX < 792 && 4 < nMouseY && nMouseY < 596)) return;
  const int32_t mode = nMouseButtons == kMouseLeft ? 0 : 1;
  gRpgNpcTable[0].nMoveMode = mode;
  for (int32_t f : {f2, f3}) {
    if (Present(f)) gRpgNpcTable[f].nMoveMode = mode;
  }
  const int32_t cx = sGameConfig.nMapStartX + nMouseX / 8;
  const int32_t cy = sGameConfig.nMapStartY + nMouseY / 4;
  if (fnFindPath(0, cx, cy) == 1) gRpgNpcTable[0].bOnPath = 1;
  gTalkTarget = fnHitTestNpc(nMouseX, nMouseY);
  if (gTalkTarget >= 1) {
    bTalked = 0;
    gTalkProc = gRpgNpcTable[gTalkTarget].nTalkProc;
    nTalkMapLoads = nRpgMapLoads;
  }
}

void Talk() {
  const int32_t t = gTalkTarget;
  if (t < 1 || t >= kNpcSlots || gTalkProc < 1 || bTalked || fnNpcWithinReach(0, t) != 1) return;
  RpgNpc& leader = gRpgNpcTable[0];
  const int32_t facing = gRpgNpcTable[t].nFacing;
  gRpgNpcTable[t].nFacing = fnFacingToward(t, leader.nCellX, leader.nCellY);
  gRpgNpcTable[t].bOnPath = 0;
  if (gRpgNpcTable[t].nWander == 1) gRpgNpcTable[t].nWander = 2;
  leader.nFacing = fnFacingToward(0, gRpgNpcTable[t].nCellX, gRpgNpcTable[t].nCellY);
  leader.bOnPath = 0;
  leader.nMoveMode = 0;
  sGameFlow.bScriptBusy = 1;
  const int32_t result = fnRunMacroProc(gTalkProc);
  sGameFlow.bScriptBusy = 0;
  bTalked = 1;
  // Restored into the slot even when the PROC reset the table.
  gRpgNpcTable[t].nFacing = facing;
  if (gRpgNpcTable[t].nWander == 2) gRpgNpcTable[t].nWander = 1;
  if (result == kMacroLeave || result == kMacroFileChanged) sGameFlow.bLeaveMap = 1;
}

}  // namespace

void fnClearPendingTalk() {
  gTalkTarget = -1;
  gTalkProc = -1;
  bTalked = 0;
}

int32_t fnNpcWithinReach(int32_t a, int32_t b) {
  if (a < 0 || b < 0 || a >= kNpcSlots || b >= kNpcSlots) return -1;
  const RpgNpc& na = gRpgNpcTable[a];
  const RpgNpc& nb = gRpgNpcTable[b];
  if (!na.bSlotUsed || !na.bVisible || !nb.bSlotUsed || !nb.bVisible) return -1;
  const int64_t dx = static_cast<int64_t>(na.nCellX - nb.nCellX) * 8;
  const int64_t dy = static_cast<int64_t>(na.nCellY - nb.nCellY) * 4;
  return dx * dx + dy * dy < 2501 ? 1 : 0;
}

bool fnRpgFrameUpdate() {
  const int32_t f2 = fnRosterMember(2);
  const int32_t f3 = fnRosterMember(3);
  IdleWatch(f2, f3);
  if (nTalkMapLoads != nRpgMapLoads) fnClearPendingTalk();
  // A running pan (started without its wait) is stepped by the frame's view step; the party
  // walks, talks and meets cell events meanwhile.
  MouseOrder(f2, f3);
  Talk();
  const uint32_t entered = fnStepNpcOnPath(0);
  fnStepFollowers();
  if (entered == 1) {
    const int32_t proc = fnGetCellEvent(gRpgNpcTable[0].nCellX, gRpgNpcTable[0].nCellY);
    if (proc >= 1) RunFromMap(proc);
  }
  return true;
}

void fnRpgMapFullFrame() {
  fnFrameTick();
  fnMarkTime();
  fnUpdateMapView();
  fnDrawRpgFrame();
  gMenuSystem.Draw();
  fnDrawCursorAndDebug();
  fnPresentFrame(gFrameBuffer);
  fnRpgFrameUpdate();
  fnWaitSinceMark(50);
}

void fnRpgMapMenuFrame() {
  fnFrameTick();
  fnMarkTime();
  gMenuSystem.Draw();
  fnDrawCursorAndDebug();
  fnPresentFrame(gFrameBuffer);
  fnWaitSinceMark(50);
}

void fnRunRpgMapLoop() {
  while (!sGameFlow.bLeaveMap) {
    if (sGameFlow.bMenuOnly) {
      fnRpgMapMenuFrame();
    } else {
      fnRpgMapFullFrame();
    }
  }
}

/*
 * Keeps the character table. A sprite load only fills in a record, and the path search reports 0.
 */
#include "game/map/npc_table.h"

#include <cstring>

#include "engine/shell/frame_step.h"

RpgNpc gRpgNpcTable[kRpgNpcCount];

bool fnLoadNpcSprites(int32_t slot, int32_t set) {
  if (slot < 0 || slot >= kRpgNpcCount) return false;
  RpgNpc& npc = gRpgNpcTable[slot];
  std::memset(&npc, 0, sizeof npc);
  // After the zero fill 0 would be a real value here, so -1 marks none.
  npc.nTalkProc = -1;
  npc.bSlotUsed = 1;
  npc.bVisible = 1;
  npc.nSpriteSet = set;
  npc.nTargetX = npc.nTargetY = -1;
  npc.nAnimInterval = npc.nStepInterval = 50;
  npc.nStepTime = npc.nAnimTime = static_cast<int32_t>(nFrameTime);
  npc.nWaitVariant = -1;
  return true;
}

void fnResetNpcTable() {}

uint32_t fnFindPath(int32_t, int32_t, int32_t) { return 0; }

void fnWaitNpcMoves() {}

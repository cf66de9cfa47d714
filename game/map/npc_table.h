// The characters of the maps: gRpgNpcTable's 255 records (0 the leader, 1..6 the other party
// members, 7..199 placed by scripts, 200..234 the party's run and idle-wait sprite sets), the
// sprite loading, the path search and the waiting loop for scripted walks. Until the characters
// are built a sprite load only sets the record up, no path is found and a wait ends at once.
#pragma once

#include <cstdint>

constexpr int32_t kRpgNpcCount = 255;

// 25 i32 in this order; the SRB save stores the whole table byte for byte.
struct RpgNpc {
  int32_t bSlotUsed;
  int32_t nSpriteSet;
  int32_t bAnimate;
  int32_t bVisible;
  int32_t nMoveMode;      // 0 walk, 1 run, 2 idle wait
  int32_t nWaitVariant;   // 0..3, -1 none
  int32_t nWander;        // 0 no, 1 wandering, 2 paused during a talk
  int32_t nHomeX;
  int32_t nHomeY;
  int32_t nWanderRadius;
  int32_t nWanderArg;
  int32_t nWanderTime;
  int32_t nWanderDelay;
  int32_t bOnPath;
  int32_t nCellX;
  int32_t nCellY;
  int32_t nTargetX;
  int32_t nTargetY;
  int32_t nFacing;
  int32_t nAnimTime;
  int32_t nStepTime;
  int32_t nAnimInterval;
  int32_t nStepInterval;
  int32_t nTalkProc;      // -1 none
  int32_t nUnused;
};
static_assert(sizeof(RpgNpc) == 100, "an NPC record keeps 100 bytes");

extern RpgNpc gRpgNpcTable[kRpgNpcCount];

// Loads sprite set `set` into `slot` and initialises the record; false for a slot outside 0..254.
bool fnLoadNpcSprites(int32_t slot, int32_t set);
void fnResetNpcTable();
// 1 when a path grid was built or the NPC stands at the goal; 0 on failure.
uint32_t fnFindPath(int32_t slot, int32_t x, int32_t y);
// Frames until scripted walks end.
void fnWaitNpcMoves();

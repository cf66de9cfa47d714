// The character table: sprite loading, the reset between maps, facings, path grids, and the
// sprite sets a character is drawn from.
#include <cstdio>
#include <cstring>

#include "engine/image/image_group.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/debug_output.h"
#include "game/rpg_npc.h"

// A slot number is also the index into gNpcSpriteGroups and gRpgNpcPaths. Slots 0..6 have further
// records for their running and waiting sets, at kNpcRunBase + s and kNpcWaitBase + s + 7 *
// variant.
RpgNpc gRpgNpcTable[kNpcSlots];
NpcPath gRpgNpcPaths[kNpcSlots];
// One flag for each follower, roster members 2 and 3 in that order: 1 while it walks a searched
// path instead of straight steps.
uint8_t gFollowerOnSearch[2];

namespace {

// Until a roster is installed, the party is slot 0 alone at position 1; the -1 elsewhere means no
// followers.
int32_t LeaderOnly(int32_t i) { return i == 1 ? 0 : -1; }
bool ContainsLeader(int32_t n) { return n == 0; }
NpcRosterHooks gRoster = {LeaderOnly, ContainsLeader};

void InitRecord(int32_t s, int32_t set, int32_t mode) {
  RpgNpc& npc = gRpgNpcTable[s];
  npc = RpgNpc{};
  npc.nTalkProc = -1;
  npc.bSlotUsed = 1;
  npc.bVisible = 1;
  npc.nSpriteSet = set;
  npc.bAnimate = 0;
  npc.nWander = 0;
  npc.nTargetX = -1;
  npc.nTargetY = -1;
  npc.nAnimInterval = 50;
  npc.nStepInterval = 50;
  // Both clocks start at the present frame, so the first step and the first picture wait a full
  // interval.
  npc.nStepTime = static_cast<int32_t>(nFrameTime);
  npc.nAnimTime = static_cast<int32_t>(nFrameTime);
  npc.nMoveMode = mode;
  npc.nWaitVariant = -1;
}

// Loads a set file into slot s unless the record is active; false (logged) when it fails.
bool LoadSet(int32_t s, const char* path) {
  if (gRpgNpcTable[s].bSlotUsed) return true;
  if (fnLoadImageGroup(path, &gNpcSpriteGroups[s])) return true;
  gDebugOutput.Log("Npc load error!", kFromProgram);
  gDebugOutput.Log(path, kFromProgram);
  return false;
}

}  // namespace

void fnSetNpcRosterHooks(const NpcRosterHooks& hooks) { gRoster = hooks; }
int32_t fnRosterMember(int32_t i) { return gRoster.GetMember ? gRoster.GetMember(i) : -1; }
bool fnRosterContains(int32_t n) { return gRoster.Contains && gRoster.Contains(n); }

// Loads the walking set and, for slots 0..6, the running set and up to four waiting sets. False
// only for a slot outside the table: a file that fails is logged and its record is not set up. For
// s = 2 and variant 1 the waiting set goes to kNpcWaitBase + 9 with set number m + 214.
bool fnLoadNpcSprites(int32_t s, int32_t m) {
  if (s < 0 || s >= kNpcSlots) return false;
  char path[64];
  std::snprintf(path, sizeof path, "npc\\rpg\\NPC%03d.NPC", m);
  if (!LoadSet(s, path)) return true;
  InitRecord(s, m, 0);
  if (s >= 7) return true;
  std::snprintf(path, sizeof path, "npc\\rpg\\NPC%03d%s.NPC", m, "_run");
  if (!LoadSet(kNpcRunBase + s, path)) return true;
  InitRecord(kNpcRunBase + s, m + 200, 1);
  for (int32_t v = 0; v < 4; ++v) {
    std::snprintf(path, sizeof path, "npc\\rpg\\NPC%03d%s%d.NPC", m, "_wait", v);
    const int32_t slot = kNpcWaitBase + s + 7 * v;
    // One missing variant does not keep the later ones from loading.
    if (!LoadSet(slot, path)) continue;
    InitRecord(slot, m + 207 + 7 * v, 2);
  }
  return true;
}

// Roster members keep their loaded sprites and set number and lose everything else, such as
// position and path state; the other slots here also give up their sprites.
void fnResetNpcTable() {
  for (int32_t s = 0; s < 7; ++s) {
    RpgNpc& npc = gRpgNpcTable[s];
    if (fnRosterContains(s)) {
      const int32_t used = npc.bSlotUsed;
      const int32_t set = npc.nSpriteSet;
      npc = RpgNpc{};
      npc.bSlotUsed = used;
      npc.nSpriteSet = set;
    } else {
      fnFreeSpriteGroupSlot(s);
      npc = RpgNpc{};
    }
  }
  for (int32_t s = 7; s < kNpcMovingSlots; ++s) {
    fnFreeSpriteGroupSlot(s);
    gRpgNpcTable[s] = RpgNpc{};
  }
}

void fnFreeNpcPath(int32_t s) {
  if (s < 0 || s >= kNpcSlots) return;
  gRpgNpcPaths[s].grid.clear();
  // clear() alone would keep the memory. The goal fields stay, and fnUpdateWanderers still reads
  // them.
  gRpgNpcPaths[s].grid.shrink_to_fit();
  gRpgNpcPaths[s].nOwner = -1;
}

// Only the direction counts, not the distance, and y grows downward. The codes are 0 up, 1 down, 2
// left, 3 right, 4 up-right, 5 down-left, 6 up-left, 7 down-right: from (10, 10) to (11, 9) gives
// 4. The own cell keeps the present facing.
int32_t fnFacingToward(int32_t s, int32_t x, int32_t y) {
  const RpgNpc& npc = gRpgNpcTable[s];
  const int32_t cx = npc.nCellX;
  const int32_t cy = npc.nCellY;
  if (x == cx) {
    if (y < cy) return 0;
    if (y > cy) return 1;
    return npc.nFacing;
  }
  if (y == cy) return x < cx ? 2 : 3;
  if (y < cy) return x < cx ? 6 : 4;
  return x < cx ? 5 : 7;
}

// The slot whose pictures show the present move mode, or -1. Waiting with variant 2, character 3
// uses kNpcWaitBase + 17.
int32_t fnNpcSpriteSlot(int32_t s) {
  const RpgNpc& npc = gRpgNpcTable[s];
  switch (npc.nMoveMode) {
    case 0: return s;
    case 1: return kNpcRunBase + s < kNpcSlots ? kNpcRunBase + s : -1;
    case 2: {
      // A variant from a damaged save outside 0..3 names no set; neither does a slot past the table.
      if (npc.nWaitVariant < 0 || npc.nWaitVariant > 3) return -1;
      const int32_t slot = kNpcWaitBase + 7 * npc.nWaitVariant + s;
      return slot < kNpcSlots ? slot : -1;
    }
    default: return -1;
  }
}

// The pointer leads into the group, which keeps ownership, so seeking or advancing it changes the
// frame that is drawn next from that slot.
AgfAnim* fnNpcImage(int32_t slot, int32_t facing) {
  if (slot < 0 || slot >= kNpcSlots) return nullptr;
  ImageGroup& group = gNpcSpriteGroups[slot];
  if (facing < 0 || facing >= group.nImageCount || group.lpImages == nullptr) return nullptr;
  return &group.lpImages[facing];
}

// The walking picture whatever the move mode; Stand relies on this.
AgfAnim* fnNpcWalkImage(int32_t s) {
  if (s < 0 || s >= kNpcSlots) return nullptr;
  return fnNpcImage(s, gRpgNpcTable[s].nFacing);
}

AgfAnim* fnNpcModeImage(int32_t s) {
  if (s < 0 || s >= kNpcSlots) return nullptr;
  // A slot of -1 needs no test here, as fnNpcImage answers it with null.
  return fnNpcImage(fnNpcSpriteSlot(s), gRpgNpcTable[s].nFacing);
}

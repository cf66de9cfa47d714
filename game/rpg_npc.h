// The characters of the maps: the 255 records of gRpgNpcTable with their sprite sets (in
// gNpcSpriteGroups), the per-slot path grids, sprite loading, the table reset, the breadth-first
// path search, cell-by-cell stepping with its timing, the two followers, wanderers, ambient
// animation in place, the wait for scripted walks and the drawing of a character with its shadow.
//
// Slots: 0 the leader, 1..6 the other party members by id, 7..199 characters that scripts place,
// 200..206 the run sets (200 + id), 207..234 the idle-wait sets (207 + 7 x variant + id).
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t kNpcSlots = 255;
constexpr int32_t kNpcMovingSlots = 200;  // slots below this walk; the rest hold sprite sets
constexpr int32_t kNpcRunBase = 200;
constexpr int32_t kNpcWaitBase = 207;

// One character. The SRB save stores the table byte for byte: 25 i32 in this order.
struct RpgNpc {
  int32_t bSlotUsed;
  int32_t nSpriteSet;
  int32_t bAnimate;
  int32_t bVisible;
  int32_t nMoveMode;     // 0 walk, 1 run, 2 idle wait
  int32_t nWaitVariant;  // 0..3, -1 none
  int32_t nWander;       // 0 no, 1 wandering, 2 paused during a talk
  int32_t nHomeX;
  int32_t nHomeY;
  int32_t nWanderRadius;
  int32_t nWanderArg;  // 1: each wander walk picks a new goal
  int32_t nWanderTime;
  int32_t nWanderDelay;
  int32_t bOnPath;
  int32_t nCellX;  // on a scene map: background pixels
  int32_t nCellY;
  int32_t nTargetX;
  int32_t nTargetY;
  int32_t nFacing;  // 0 up, 1 down, 2 left, 3 right, 4 up-right, 5 down-left, 6 up-left, 7 down-right
  int32_t nAnimTime;
  int32_t nStepTime;
  int32_t nAnimInterval;
  int32_t nStepInterval;
  int32_t nTalkProc;
  int32_t nUnused;
};
static_assert(sizeof(RpgNpc) == 100, "a character record keeps 25 words");

extern RpgNpc gRpgNpcTable[kNpcSlots];

// The path grid of a slot: per map cell the next cell (x, y) toward the goal, (-1, -1) where none.
struct NpcPath {
  int32_t nOwner = -1;
  int32_t nWidth = 0;  // the map's size when the grid was built
  int32_t nHeight = 0;
  int32_t nGoalX = 0;  // the goal of the last search (a wanderer that picks no new goal reuses it)
  int32_t nGoalY = 0;
  std::vector<int32_t> grid;  // 2 x W x H, empty when none
};
extern NpcPath gRpgNpcPaths[kNpcSlots];

// Set while follower A (roster member 2) or B (member 3) walks a searched path.
extern uint8_t gFollowerOnSearch[2];

// The party roster as the map sees it (the roster itself lives above the game). GetMember(i) is
// the NPC id of member i counted from 1, -1 when empty; Contains(n) says whether id n is in it.
// Without a roster installed the party is the leader alone.
struct NpcRosterHooks {
  int32_t (*GetMember)(int32_t i);
  bool (*Contains)(int32_t n);
};
void fnSetNpcRosterHooks(const NpcRosterHooks& hooks);
int32_t fnRosterMember(int32_t i);
bool fnRosterContains(int32_t n);

// A plain attribute grid for the path search: W x H cell attributes (bit 31 blocked) and a work
// grid of at least W x H pairs that serves as the search queue.
struct MapGridView {
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  const uint32_t* lpAttributes = nullptr;
  int32_t* lpQueue = nullptr;
};
// The grid of the loaded map (empty when none).
MapGridView fnCurrentMapGrid();

// Loads sprite set m into slot s and initialises its record (party slots also get the run and
// idle-wait sets); false only for a slot outside 0..254.
bool fnLoadNpcSprites(int32_t s, int32_t m);
void fnResetNpcTable();
void fnFreeNpcPath(int32_t s);
int32_t fnFacingToward(int32_t s, int32_t x, int32_t y);

// 1 when a path grid was built or the NPC already stands on the goal; 0 on failure.
uint32_t fnFindPath(int32_t s, int32_t x, int32_t y);
uint32_t fnFindPathOnGrid(const MapGridView& map, int32_t s, int32_t x, int32_t y);

// Animation and one step along the path when due; 1 when the NPC entered a new cell.
uint32_t fnStepNpcOnPath(int32_t s);
// The same timing, stepping straight onto (x, y) (the followers).
uint32_t fnStepNpcToCell(int32_t s, int32_t x, int32_t y);
bool fnStepFollowers();
// The formation cells of followers A and B behind a leader at (x0, y0) with the given facing.
void fnFollowerCandidates(const MapGridView& map, int32_t x0, int32_t y0, int32_t facing, int32_t* ax, int32_t* ay,
                          int32_t* bx, int32_t* by);
void fnUpdateWanderers();
void fnAnimateMapNpcs();
void fnWaitNpcMoves();

// The sprite set drawn for slot s in its move mode (-1 when the mode or variant is out of range).
int32_t fnNpcSpriteSlot(int32_t s);
// The current image of slot s's walk set at its facing, null when there is none.
struct AgfAnim;
// Image `facing` of the sprite set in slot `slot`, null when there is none.
AgfAnim* fnNpcImage(int32_t slot, int32_t facing);
AgfAnim* fnNpcWalkImage(int32_t s);
// The current image of the set of its move mode (walk, run or idle wait), null when none.
AgfAnim* fnNpcModeImage(int32_t s);
void fnDrawNpc(int32_t s, uint16_t* buf);
// The shadow of a frame at (x, y) into gFrameBuffer: the alpha squashed to a third and sheared.
struct AgfFrameView;
void fnDrawNpcShadow(const AgfFrameView* view, int32_t x, int32_t y);

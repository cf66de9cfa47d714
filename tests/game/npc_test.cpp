// The characters: sprite loading, the reset, facings, stepping and its timing, followers,
// wanderers, ambient animation, the hit test, depth order and the shadow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/agf_file.h"
#include "game_test_support.h"
#include "platform/random.h"
#include "tools/image/agf_writer.h"

namespace {

using game_tests::MapTest;

// Drives the character code through its global tables: a test sets up slots of gRpgNpcTable, moves
// time by assigning nFrameTime, calls a step, draw or hit function and reads the records, sprite
// groups or frame buffer back. Set 1 is written before the test body runs, so a slot can be filled
// at once. Where a test needs a map, it is loaded first, then the characters are placed on it,
// then paths are searched. Loading a set starts the record afresh, so positions, modes and facings
// are assigned after it. Expected pixels follow from cells of 8 x 4 pixels in a buffer 800 pixels
// wide.
class NpcTest : public MapTest {
 protected:
  // An open map of w x h cells (8 x 4 pixels) loaded as "open".
  void LoadOpen(int32_t w, int32_t h, const std::vector<std::pair<int, int>>& blocked = {}) {
    std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    // The pairs are (x, y) but the text is indexed by row first: {49, 51} puts '#' at column 49 of
    // row 51. A pair must lie inside w x h, as nothing checks it here.
    for (auto [x, y] : blocked) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
    WriteMap("open", game_tests::GridSource(rows));
    ASSERT_EQ(fnLoadRpgMap("open"), 1);
  }
  // Slot s with set 1 at (x, y).
  void Place(int32_t s, int32_t x, int32_t y) {
    // Loading comes before the position because a successful load sets the cell back to 0. With
    // the order reversed the character would stand at (0, 0).
    ASSERT_TRUE(fnLoadNpcSprites(s, 1));
    gRpgNpcTable[s].nCellX = x;
    gRpgNpcTable[s].nCellY = y;
  }
  void SetUp() override {
    MapTest::SetUp();
    WriteNpcSets(1);
  }
};

// The counter names the frame after the one on show, so 8 means that frame 7 is shown. Tests
// compare it before and after a call to see whether an image moved on. Slots from 200 up reach the
// run and wait images.
int32_t NextFrame(int32_t slot, int32_t facing) { return gNpcSpriteGroups[slot].lpImages[facing].nNextFrame; }

TEST_F(NpcTest, LoadingASetInitialisesTheRecordAndThePartySets) {
  // Taking one wait file away before the load shows that a missing companion set leaves just its
  // own record unused, while the sets after it still load.
  std::filesystem::remove(folder_ + "/npc/rpg/NPC001_wait2.NPC");
  // A time other than 0 proves that both timers start at the current frame time, so a fresh
  // character waits a full interval before it moves.
  nFrameTime = 1234;
  ASSERT_TRUE(fnLoadNpcSprites(3, 1));
  const RpgNpc& n = gRpgNpcTable[3];
  EXPECT_EQ(n.bSlotUsed, 1);
  EXPECT_EQ(n.bVisible, 1);
  EXPECT_EQ(n.nSpriteSet, 1);
  EXPECT_EQ(n.nTalkProc, -1);
  EXPECT_EQ(n.nTargetX, -1);
  EXPECT_EQ(n.nTargetY, -1);
  EXPECT_EQ(n.nAnimInterval, 50);
  EXPECT_EQ(n.nStepInterval, 50);
  EXPECT_EQ(n.nWaitVariant, -1);
  EXPECT_EQ(n.nAnimTime, 1234);
  EXPECT_EQ(n.nStepTime, 1234);
  EXPECT_EQ(gNpcSpriteGroups[3].nImageCount, 8);
  // Companion records sit at fixed distances from the slot: run at slot + 200, wait variant v at
  // slot + 207 + 7 x v. For slot 3 that gives 203, then 210, 217, 224 and 231. Their set numbers
  // follow the same pattern from set 1: 201, 208, 215, 229.
  EXPECT_EQ(gRpgNpcTable[203].nSpriteSet, 201);
  EXPECT_EQ(gRpgNpcTable[203].nMoveMode, 1);
  EXPECT_EQ(gRpgNpcTable[210].nSpriteSet, 208);
  EXPECT_EQ(gRpgNpcTable[217].nSpriteSet, 215);
  EXPECT_EQ(gRpgNpcTable[217].nMoveMode, 2);
  EXPECT_EQ(gRpgNpcTable[224].bSlotUsed, 0);  // wait2 is missing: logged, the next one loads
  EXPECT_EQ(gRpgNpcTable[231].nSpriteSet, 229);
  EXPECT_TRUE(Logged("Npc load error!     (From program)"));
  EXPECT_TRUE(Logged("npc\\rpg\\NPC001_wait2.NPC     (From program)"));
  // A slot out of range is what makes the load return false. A missing file, below, still returns
  // true, so a caller has to look at bSlotUsed to learn whether the set is there.
  EXPECT_FALSE(fnLoadNpcSprites(255, 1));
  EXPECT_FALSE(fnLoadNpcSprites(-1, 1));
  // A missing set leaves the record as it was.
  gRpgNpcTable[20].nCellX = 77;
  EXPECT_TRUE(fnLoadNpcSprites(20, 9));
  EXPECT_EQ(gRpgNpcTable[20].nCellX, 77);
  EXPECT_EQ(gRpgNpcTable[20].bSlotUsed, 0);
  EXPECT_TRUE(Logged("npc\\rpg\\NPC009.NPC"));
}

TEST_F(NpcTest, TheResetKeepsRosterMembersAndTheSpriteSetRecords) {
  // The two hooks must agree: the first maps roster positions 1 and 2 to slots 0 and 2 and gives
  // -1 for the rest, the second confirms the same slots as members. The reset therefore has slots
  // 3 and 9 to clear.
  fnSetNpcRosterHooks(NpcRosterHooks{[](int32_t i) { return i == 1   ? 0
                                                            : i == 2 ? 2
                                                                     : -1; },
                                     [](int32_t n) { return n == 0 || n == 2; }});
  Place(0, 5, 5);
  Place(2, 6, 6);
  Place(3, 7, 7);
  Place(9, 8, 8);
  fnResetNpcTable();
  EXPECT_EQ(gRpgNpcTable[0].bSlotUsed, 1);
  EXPECT_EQ(gRpgNpcTable[0].nSpriteSet, 1);
  // A member keeps its sprites but not its place: the cell returns to 0 and the character is
  // hidden, so it must be positioned and shown again after a reset.
  EXPECT_EQ(gRpgNpcTable[0].nCellX, 0);
  EXPECT_EQ(gRpgNpcTable[0].bVisible, 0);
  EXPECT_EQ(gRpgNpcTable[2].bSlotUsed, 1);
  EXPECT_EQ(gNpcSpriteGroups[2].nImageCount, 8);
  EXPECT_EQ(gRpgNpcTable[3].bSlotUsed, 0);
  EXPECT_EQ(gNpcSpriteGroups[3].nImageCount, 0);
  EXPECT_EQ(gRpgNpcTable[9].bSlotUsed, 0);
  EXPECT_EQ(gNpcSpriteGroups[9].nImageCount, 0);
  // Record 203 is the run set of slot 3. It stays in use although slot 3 itself has been cleared.
  EXPECT_EQ(gRpgNpcTable[203].bSlotUsed, 1);  // untouched
}

TEST_F(NpcTest, Facings) {
  gRpgNpcTable[7].nCellX = 10;
  gRpgNpcTable[7].nCellY = 10;
  // Starting with facing 6 gives the last case its meaning: a target on the character's own cell
  // has no direction, so the present facing comes back. The others read 0 up, 1 down, 2 left, 3
  // right, 4 up right, 5 down left, 6 up left, 7 down right.
  gRpgNpcTable[7].nFacing = 6;
  struct Case {
    int32_t x, y, want;
  } cases[] = {{10, 5, 0}, {10, 15, 1}, {5, 10, 2},  {15, 10, 3}, {11, 9, 4},
               {9, 11, 5}, {9, 9, 6},   {11, 11, 7}, {10, 10, 6}};
  for (const Case& c : cases) EXPECT_EQ(fnFacingToward(7, c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(NpcTest, WalkingStepsEvery50MsAndTheLeaderAnimatesTwoFrames) {
  LoadOpen(30, 30);
  Place(0, 2, 2);
  Place(7, 2, 4);
  ASSERT_EQ(fnFindPath(0, 10, 2), 1u);
  ASSERT_EQ(fnFindPath(7, 10, 4), 1u);
  gRpgNpcTable[0].bOnPath = gRpgNpcTable[7].bOnPath = 1;
  // Both face right before the first step because a step animates the image of the facing held
  // before it. Otherwise the first step would advance another image than the one read below.
  gRpgNpcTable[0].nFacing = gRpgNpcTable[7].nFacing = 3;
  struct Tick {
    uint32_t t;
    uint32_t stepped;
    int32_t x;
  } ticks[] = {{0, 0, 2}, {49, 0, 2}, {50, 1, 3}, {99, 0, 3}, {100, 1, 4}, {175, 1, 5}};
  for (const Tick& k : ticks) {
    // A late tick does not catch up: at 175 the last step was at 100, and the 75 ms that passed
    // give one cell, not more.
    nFrameTime = k.t;
    const int32_t before0 = NextFrame(0, 3);
    const int32_t before7 = NextFrame(7, 3);
    EXPECT_EQ(fnStepNpcOnPath(0), k.stepped) << k.t;
    EXPECT_EQ(fnStepNpcOnPath(7), k.stepped) << k.t;
    EXPECT_EQ(gRpgNpcTable[0].nCellX, k.x) << k.t;
    EXPECT_EQ(gRpgNpcTable[7].nCellX, k.x) << k.t;
    if (k.stepped) {
      // Adding 8 before the remainder keeps the difference positive when the eight frames wrap:
      // from 7 to 1 gives (1 - 7 + 8) % 8 = 2.
      EXPECT_EQ((NextFrame(0, 3) - before0 + 8) % 8, 2);
      EXPECT_EQ((NextFrame(7, 3) - before7 + 8) % 8, 1);
    }
  }
}

TEST_F(NpcTest, RunningHalvesTheIntervalsAndIdleWaitNeverMoves) {
  LoadOpen(30, 30);
  Place(1, 2, 2);
  ASSERT_EQ(fnFindPath(1, 10, 2), 1u);
  RpgNpc& n = gRpgNpcTable[1];
  n.bOnPath = 1;
  n.nMoveMode = 1;
  // Move mode 1 halves the 50 ms interval to 25, so 24 is one short, 25 steps and 50 steps again.
  nFrameTime = 24;
  EXPECT_EQ(fnStepNpcOnPath(1), 0u);
  nFrameTime = 25;
  // 201 is the run set of slot 1. The walking images of slot 1 itself are not the ones that
  // advance in this mode.
  const int32_t run = NextFrame(201, 0);
  EXPECT_EQ(fnStepNpcOnPath(1), 1u);
  EXPECT_NE(NextFrame(201, 0), run);  // the run set's image of the facing before the step
  nFrameTime = 50;
  EXPECT_EQ(fnStepNpcOnPath(1), 1u);
  // Idle wait: the wait set animates every 100 ms; the character stays.
  n.nMoveMode = 2;
  n.nWaitVariant = 1;
  // The animation timer is set to 50 so that 149 is 99 ms later and 150 exactly 100. Variant 1 of
  // slot 1 is record 1 + 207 + 7 = 215.
  n.nAnimTime = 50;
  const int32_t x = n.nCellX;
  const int32_t wait = NextFrame(215, n.nFacing);
  nFrameTime = 149;
  EXPECT_EQ(fnStepNpcOnPath(1), 0u);
  EXPECT_EQ(NextFrame(215, n.nFacing), wait);
  nFrameTime = 150;
  EXPECT_EQ(fnStepNpcOnPath(1), 0u);
  EXPECT_NE(NextFrame(215, n.nFacing), wait);
  // The path is still set and far more than a step interval has passed, yet mode 2 neither moves
  // the character nor reports a step.
  nFrameTime = 1000;
  EXPECT_EQ(fnStepNpcOnPath(1), 0u);
  EXPECT_EQ(n.nCellX, x);
}

TEST_F(NpcTest, ArrivingStandsOnFrameSevenAndAWandererNotesTheTime) {
  LoadOpen(30, 30);
  Place(7, 2, 2);
  RpgNpc& n = gRpgNpcTable[7];
  n.nWander = 1;
  ASSERT_EQ(fnFindPath(7, 3, 2), 1u);
  n.bOnPath = 1;
  nFrameTime = 50;
  EXPECT_EQ(fnStepNpcOnPath(7), 1u);
  // The single cell of the path was used up at 50. The next due call finds nothing left, ends the
  // path and returns 0, so arrival is noticed one interval after the last cell is reached.
  nFrameTime = 100;
  EXPECT_EQ(fnStepNpcOnPath(7), 0u);
  EXPECT_EQ(n.bOnPath, 0);
  EXPECT_EQ(n.nTargetX, -1);
  EXPECT_EQ(n.nTargetY, -1);
  EXPECT_EQ(n.nMoveMode, 0);
  EXPECT_EQ(n.nWanderTime, 100);
  EXPECT_EQ(NextFrame(7, n.nFacing), 8);  // frame 7 shown
}

TEST_F(NpcTest, ABadSlotIsRefused) {
  EXPECT_EQ(fnStepNpcOnPath(-1), 0u);
  EXPECT_TRUE(Logged("NpcNo error!"));
  // 200 is where the run records begin. They hold images for a character and are not walkers
  // themselves.
  EXPECT_EQ(fnStepNpcOnPath(200), 0u);
}

TEST_F(NpcTest, FollowersStepTowardTheirFormationAndRunWithTheLeader) {
  LoadOpen(100, 100);
  fnSetNpcRosterHooks(NpcRosterHooks{[](int32_t i) {
                                       return i == 1 ? 0 : i == 2 ? 2 : i == 3 ? 3 : -1;
                                     },
                                     [](int32_t n) { return n == 0 || n == 2 || n == 3; }});
  Place(0, 50, 50);
  Place(2, 50, 50);
  Place(3, 50, 50);
  gRpgNpcTable[0].nFacing = 0;
  gRpgNpcTable[0].nMoveMode = 1;
  // 25 ms is enough because the followers take over the leader's run mode and with it the halved
  // interval.
  nFrameTime = 25;
  EXPECT_TRUE(fnStepFollowers());
  // Toward A (45, 55) and B (55, 55), one diagonal cell.
  EXPECT_EQ(gRpgNpcTable[2].nCellX, 49);
  EXPECT_EQ(gRpgNpcTable[2].nCellY, 51);
  EXPECT_EQ(gRpgNpcTable[3].nCellX, 51);
  EXPECT_EQ(gRpgNpcTable[3].nCellY, 51);
  EXPECT_EQ(gRpgNpcTable[2].nMoveMode, 1);
  // 0 tells that the follower took the straight diagonal cell and needed no path search.
  EXPECT_EQ(gFollowerOnSearch[0], 0);
  // An invisible leader moves nobody.
  gRpgNpcTable[0].bVisible = 0;
  EXPECT_FALSE(fnStepFollowers());
}

TEST_F(NpcTest, AFollowerWhoseNextCellIsBlockedSearchesAPath) {
  // (49, 51) is the first diagonal cell from (50, 50) toward the formation place (45, 55), so the
  // direct step fails at once.
  LoadOpen(100, 100, {{49, 51}});
  fnSetNpcRosterHooks(NpcRosterHooks{[](int32_t i) { return i == 1   ? 0
                                                            : i == 2 ? 2
                                                                     : -1; },
                                     [](int32_t n) { return n == 0 || n == 2; }});
  Place(0, 50, 50);
  Place(2, 50, 50);
  nFrameTime = 50;
  fnStepFollowers();
  EXPECT_EQ(gFollowerOnSearch[0], 1);
  EXPECT_EQ(gRpgNpcTable[2].bOnPath, 1);
  // The search aims at the formation place itself, so the path leads round the blocked cell to
  // where the follower belongs.
  EXPECT_EQ(gRpgNpcTable[2].nTargetX, 45);
  EXPECT_EQ(gRpgNpcTable[2].nTargetY, 55);
}

TEST_F(NpcTest, WanderersPickGoalsFromTheGenerator) {
  LoadOpen(120, 120);
  Place(7, 50, 50);
  RpgNpc& n = gRpgNpcTable[7];
  n.nWander = 1;
  n.nWanderArg = 1;
  n.nWanderRadius = 10;
  n.nHomeX = n.nHomeY = 50;
  n.nWanderTime = 0;
  n.nWanderDelay = 0;
  // The seed fixes the draws, and their order matters: sign and distance for x, sign and distance
  // for y, then the delay. An extra or moved draw changes the goal. From home 50 it is 50 - 12 =
  // 38 and 50 + 5 = 55.
  plat::SeedRandom(1);
  nFrameTime = 1;
  fnUpdateWanderers();
  // Draws 41 (odd: minus), 18467 % 10 + 5 = 12, 6334 (even: plus), 26500 % 10 + 5 = 5, then the
  // delay 19169 % 4 = 1 second.
  EXPECT_EQ(n.nTargetX, 38);
  EXPECT_EQ(n.nTargetY, 55);
  EXPECT_EQ(n.nWanderDelay, 1000);
  EXPECT_EQ(n.bOnPath, 1);
  // A wanderer that picks no new goal walks to the last one again.
  n.nWanderArg = 0;
  n.bOnPath = 0;
  // Clearing the target shows that the last goal is remembered apart from nTargetX and nTargetY,
  // which arrival sets to -1.
  n.nTargetX = n.nTargetY = -1;
  n.nWanderTime = 0;
  // 5000 lies well past the delay of 1000 drawn above, counted from a wander time of 0.
  nFrameTime = 5000;
  fnUpdateWanderers();
  EXPECT_EQ(n.nTargetX, 38);
  EXPECT_EQ(n.nTargetY, 55);
  EXPECT_EQ(n.bOnPath, 1);
}

TEST_F(NpcTest, WanderersOutsideTheWindowOrWithoutARadiusStay) {
  LoadOpen(200, 60);
  // The first two cases have a good radius and fail on their position. The last two stand at x =
  // 50, where the test above does wander, so the radius alone holds them back. It is the divisor
  // in the distance draw, so 0 must be turned away before drawing.
  struct Case {
    int32_t x, radius;
  } cases[] = {{130, 10}, {0, 10}, {50, 0}, {50, -3}};
  for (const Case& c : cases) {
    Place(8, c.x, 30);
    RpgNpc& n = gRpgNpcTable[8];
    n.nWander = 1;
    n.nWanderArg = 1;
    n.nWanderRadius = c.radius;
    n.nHomeX = c.x;
    n.nHomeY = 30;
    nFrameTime = 10;
    fnUpdateWanderers();
    EXPECT_EQ(n.bOnPath, 0) << c.x << " " << c.radius;
    // A fresh record keeps the goal, timers and wander settings of one case out of the next.
    gRpgNpcTable[8] = RpgNpc{};
  }
}

TEST_F(NpcTest, AmbientAnimationOnlyWithinTheView) {
  LoadOpen(200, 200);
  // The view is 100 x 150 cells. Its far edge still counts: (100, 150) animates and x = 101 does
  // not.
  Place(7, 100, 150);
  Place(8, 101, 150);
  gRpgNpcTable[7].bAnimate = gRpgNpcTable[8].bAnimate = 1;
  const int32_t a = NextFrame(7, 0), b = NextFrame(8, 0);
  nFrameTime = 49;
  fnAnimateMapNpcs();
  EXPECT_EQ(NextFrame(7, 0), a);
  nFrameTime = 50;
  fnAnimateMapNpcs();
  EXPECT_EQ(NextFrame(7, 0), a + 1);
  EXPECT_EQ(NextFrame(8, 0), b);
}

TEST_F(NpcTest, TheHitTestHasStrictEdgesAndSkipsSilentCharacters) {
  // Slots 8 and 9 share a cell and both can talk, so the expected 8 also shows that the lower slot
  // wins.
  Place(8, 10, 10);
  gRpgNpcTable[8].nTalkProc = 3;
  Place(9, 10, 10);
  gRpgNpcTable[9].nTalkProc = 4;
  Place(10, 30, 30);  // no talk PROC
  // Image 16 x 24 with its hot spot at (8, 22): left 80, top 22, right 96, bottom 46.
  struct Case {
    int32_t x, y, want;
  } cases[] = {{81, 23, 8}, {80, 23, -1}, {95, 45, 8}, {96, 45, -1}, {81, 22, -1}, {81, 46, -1}, {240, 120, -1}};
  for (const Case& c : cases) EXPECT_EQ(fnHitTestNpc(c.x, c.y), c.want) << c.x << "," << c.y;
  // A sprite whose left is at 792 or more is never hit.
  gRpgNpcTable[8].nCellX = gRpgNpcTable[9].nCellX = 99;
  EXPECT_EQ(fnHitTestNpc(795, 30), -1);
  gRpgNpcTable[8].nCellX = 98;
  EXPECT_EQ(fnHitTestNpc(790, 30), 8);
  // The leader is never hit.
  Place(0, 20, 20);
  gRpgNpcTable[0].nTalkProc = 5;
  // The leader's image begins at (160, 62), so this point lies inside it and would hit any other
  // talking slot.
  EXPECT_EQ(fnHitTestNpc(161, 63), -1);
}

TEST_F(NpcTest, TheDepthSortIsStable) {
  gRpgMap.objects.assign(4, MapObject{});
  int32_t keys[4] = {30, 10, 30, 10};
  for (int i = 0; i < 4; ++i) gRpgMap.objects[static_cast<size_t>(i)].aWords[1] = keys[i];
  // 0x4000 marks a character entry, with the slot in the low bits. Plain numbers are indices into
  // the objects.
  gRpgMap.sortTable = {0, 1, 2, 3, 0x4000 | 7};
  gRpgNpcTable[7].nCellY = 5;  // key 30
  fnSortDepthTable(false);
  // Objects 1 and 3 share key 10, objects 0 and 2 and the character share 30. Equal keys keep
  // their earlier order, so the character stays last.
  EXPECT_EQ(gRpgMap.sortTable, (std::vector<uint32_t>{1, 3, 0, 2, 0x4000 | 7}));
}

TEST_F(NpcTest, CharactersAreDrawnInDepthOrderWithObjects) {
  auto s = game_tests::GridSource(std::vector<std::string>(20, std::string(20, '.')));
  // Key 29 at (70, 20), 20 x 20 pixels, covers the pixel (85, 22) that the character's body also
  // covers, so its colour tells who was drawn last.
  s.objects.push_back(map_writers::ObjectSpec{29, 70, 20, 20, 20, 0x1234, 0x1234});
  WriteMap("d", s);
  ASSERT_EQ(fnLoadRpgMap("d"), 1);
  Place(7, 10, 5);  // frame key 5 x 4 + 10 = 30, over the object
  fnDrawRpgMapFrame(gFrameBuffer);
  EXPECT_EQ(gFrameBuffer[22 * 800 + 85], 0xF800);  // the body over the object
  // The key is changed in the loaded map without an explicit sort. The next frame puts the object
  // at 31 over the character at 30, so drawing a frame orders the table again.
  gRpgMap.objects[0].aWords[1] = 31;
  fnDrawRpgMapFrame(gFrameBuffer);
  EXPECT_EQ(gFrameBuffer[22 * 800 + 85], 0x1234);
}

TEST_F(NpcTest, NoImageForABadVariantOrFacing) {
  Place(0, 10, 10);
  gRpgNpcTable[0].nMoveMode = 2;
  // Variants run from 0 to 3, so these values lie just below, just above and far above the range.
  for (int32_t v : {-1, 4, 100}) {
    gRpgNpcTable[0].nWaitVariant = v;
    EXPECT_EQ(fnNpcModeImage(0), nullptr) << v;
  }
  gRpgNpcTable[0].nMoveMode = 0;
  gRpgNpcTable[0].nFacing = 8;
  EXPECT_EQ(fnNpcModeImage(0), nullptr);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x4444);
  fnDrawNpc(0, gFrameBuffer);
  EXPECT_EQ(*std::min_element(gFrameBuffer, gFrameBuffer + kScreenPixels), 0x4444);
}

// A 2 x 9 frame opaque only in rows 0, 3 and 6: squashed to a third, its shadow darkens one pixel
// a row in the frame's last three rows, the top one shifted right by one.
TEST_F(NpcTest, TheShadowIsSquashedShearedAndClippedAtTheCorner) {
  const auto frame = image_writers::MakeFrame(
      2, 9, [](int, int) { return 0xFFFF; }, [](int x, int y) { return (x == 0 && y % 3 == 0) ? 31 : 0; });
  const auto file = image_writers::WriteAgf({frame});
  AgfAnim anim;
  ASSERT_EQ(fnAgfOpenMemory(file.bytes.data(), file.bytes.size(), &anim), 1);
  fnAgfNextFrame(&anim, 0);
  for (bool is555 : {false, true}) {
    test_pixels::UseLayout(is555);
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0xFFFF);
    fnDrawNpcShadow(&anim.sView, 10, 20);
    // White halved in each colour channel: 15, 31, 15 in the 565 layout and 15, 15, 15 in the 555
    // layout.
    const uint16_t half = is555 ? 0x3DEF : 0x7BEF;
    EXPECT_EQ(gFrameBuffer[28 * 800 + 10], half);  // source row 6
    EXPECT_EQ(gFrameBuffer[27 * 800 + 10], half);  // source row 3
    EXPECT_EQ(gFrameBuffer[26 * 800 + 11], half);  // source row 0, one to the right
    EXPECT_EQ(std::count(gFrameBuffer, gFrameBuffer + kScreenPixels, half), 3);
    // At the top-left corner only what lies inside the buffer darkens.
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0xFFFF);
    // The shadow rows fall on -1, 0 and 1. The top one is above the buffer and the other two are
    // in column -1. Without a column check they would darken the last pixel of the row before,
    // which the count would reveal.
    fnDrawNpcShadow(&anim.sView, -1, -7);
    EXPECT_EQ(gFrameBuffer[1 * 800 + 0], 0xFFFF);  // column -1
    EXPECT_EQ(gFrameBuffer[0 * 800 + 0], 0xFFFF);
    EXPECT_EQ(std::count(gFrameBuffer, gFrameBuffer + kScreenPixels, half), 0);
    // One column further right, rows 0 and 1 come inside while row -1 stays clipped, hence two
    // pixels. The buffer needs no refill, as the call before changed nothing.
    fnDrawNpcShadow(&anim.sView, 0, -7);
    EXPECT_EQ(gFrameBuffer[1 * 800 + 0], half);
    EXPECT_EQ(gFrameBuffer[0 * 800 + 0], half);
    EXPECT_EQ(std::count(gFrameBuffer, gFrameBuffer + kScreenPixels, half), 2);
  }
  fnAgfClose(&anim);
}

}  // namespace

namespace {

// Damaged sprite sets from the sprite-set writer: a set that cannot be read leaves the record as
// it was; a set whose images are damaged loads but draws and hits nothing.
TEST_F(NpcTest, DamagedSpriteSets) {
  struct Case {
    const char* name;
    std::function<void(image_writers::WrittenFile&)> damage;
    bool loads;
  } cases[] = {
      {"count_0", [](auto& f) { f.Set("count", 0); }, false},
      {"count_beyond_the_file", [](auto& f) { f.Set("count", 1000); }, false},
      {"size_beyond_the_file", [](auto& f) { f.Set("size[7]", 0x7FFFFFFF); }, false},
      {"cut", [](auto& f) { f.Truncate(f.bytes.size() / 2); }, false},
      {"images_damaged",
       [](auto& f) {
         f.Fill("image[0]", 0xFF);
         f.Fill("image[3]", 0x00);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto set = map_writers::WriteNpcSet(map_writers::NpcSetSpec{});
    c.damage(set);
    Write("npc\\rpg\\NPC005.NPC", set.bytes);
    gRpgNpcTable[12] = RpgNpc{};
    // 33 is the marker: it survives a refused set and becomes 0 when the set loads. The return
    // value is true in both cases.
    gRpgNpcTable[12].nCellX = 33;
    EXPECT_TRUE(fnLoadNpcSprites(12, 5));
    EXPECT_EQ(gRpgNpcTable[12].bSlotUsed, c.loads ? 1 : 0);
    EXPECT_EQ(gRpgNpcTable[12].nCellX, c.loads ? 0 : 33);
    if (c.loads) {
      gRpgNpcTable[12].nCellX = 10;
      gRpgNpcTable[12].nCellY = 10;
      gRpgNpcTable[12].nTalkProc = 3;
      // Facings 0 and 3 select the two images that were overwritten.
      for (int32_t facing : {0, 3}) {
        gRpgNpcTable[12].nFacing = facing;
        std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x4444);
        fnDrawNpc(12, gFrameBuffer);
        EXPECT_EQ(*std::min_element(gFrameBuffer, gFrameBuffer + kScreenPixels), 0x4444);
        // An intact image at cell (10, 10) spans 80 to 96 by 22 to 46, so this point would hit if
        // the image could be read.
        EXPECT_EQ(fnHitTestNpc(88, 40), -1);
      }
      // 100 ms is past the 50 ms interval, so the ambient step really tries to advance the damaged
      // image.
      nFrameTime += 100;
      gRpgNpcTable[12].bAnimate = 1;
      fnAnimateMapNpcs();
    }
    // The images are released before the record is replaced, so the next case loads into an empty
    // slot.
    fnFreeSpriteGroupSlot(12);
    gRpgNpcTable[12] = RpgNpc{};
  }
}

TEST_F(NpcTest, TheCameraPanWaitRunsFramesUntilThePanEnds) {
  LoadOpen(200, 250);
  gMapCamera.bPanActive = 1;
  gMapCamera.nPanSpeed = 10;
  gMapCamera.nPanTargetX = 150;
  gMapCamera.nPanTargetY = 85;
  const uint64_t before = plat::headless::PresentedFrameCount();
  fnWaitCameraPan();
  EXPECT_EQ(gMapCamera.bPanActive, 0);
  // Toward 150 - 50 in steps of 10: 10 .. 90 (90 + 10 is not below 100), then a step that stays.
  EXPECT_EQ(sGameConfig.nMapStartX, 90);
  // Nine moving steps and the one that stays make ten frames. The step that moves nothing is what
  // ends the pan, so it stops short of 100.
  EXPECT_EQ(plat::headless::PresentedFrameCount(), before + 10);
}

}  // namespace

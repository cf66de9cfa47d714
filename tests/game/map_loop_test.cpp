// The RPG map loop in-process: mouse orders and their gate and margins, talks within reach, cell
// events, the idle animation, and the results that end the loop.
#include "game/map_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/macro/macro_vm.h"
#include "game_test_support.h"
#include "macro_asm.h"

namespace {

using game_tests::MapTest;

// PROC 3 sets variable 1 to 7; PROC 4 sets variable 2 to 9; PROC 5 switches the file (result
// 2); PROC 6 goes back to the previous one (result 5).
constexpr const char* kTalks = R"(
proc 0
  ret
proc 3
  set 1, 7
  ret
proc 4
  set 2, 9
  ret
proc 5
  file "other"
proc 6
  back
)";

class MapLoopTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    macro_asm::Assembly assembly;
    std::string error;
    ASSERT_TRUE(macro_asm::Assemble(kTalks, &assembly, &error)) << error;
    std::filesystem::create_directories(folder_ + "/mac/gb");
    Write("mac\\gb\\talks", assembly.file.bytes);
    fnResetMacroVm();
    ASSERT_EQ(fnLoadMacroFile("talks"), 0);
    // A 100 x 150 open map with an event cell (PROC 4) at (30, 20).
    auto s = game_tests::GridSource(std::vector<std::string>(150, std::string(100, '.')));
    s.grid[20][30] = 'e';
    s.tiles['e'] = map_writers::TileSpec{false, 0x001F, 0x001F, false};
    s.tileOrder.push_back('e');
    s.attributes['e'] = 0x104;
    WriteMap("field", s);
    ASSERT_EQ(fnLoadRpgMap("field"), 1);
    WriteNpcSets(1);
    ASSERT_TRUE(fnLoadNpcSprites(0, 1));
    gRpgNpcTable[0].nCellX = 10;
    gRpgNpcTable[0].nCellY = 20;
    gTalkTarget = -1;
    gTalkProc = -1;
    bTalked = 0;
    fnStartIntervalTimer(250);
  }
  void TearDown() override {
    fnFreeMacroVm();
    nMouseButtons = 0;
    MapTest::TearDown();
  }
  // Time moves on by ms (the clocks and nFrameTime), then one update.
  void Update(uint32_t ms = 50) {
    plat::headless::AdvanceClock(ms);
    nFrameTime += ms;
    fnRpgFrameUpdate();
  }
  void Press(uint32_t buttons, int32_t x, int32_t y) {
    nMouseButtons = buttons;
    nMouseX = x;
    nMouseY = y;
  }
  int16_t Var(int i) const { return gMacroVars.anVars[i]; }
};

TEST_F(MapLoopTest, OrdersWaitForTheIntervalAndTheButtonsAlone) {
  Press(kMouseLeft, 200, 200);
  Update(100);  // 100 ms after the start: too early
  EXPECT_EQ(gRpgNpcTable[0].bOnPath, 0);
  Press(kMouseLeft | kMouseRight, 200, 200);
  Update(200);
  EXPECT_EQ(gRpgNpcTable[0].bOnPath, 0);
  Press(kMouseRight, 200, 200);
  Update(0);
  EXPECT_EQ(gRpgNpcTable[0].bOnPath, 1);
  EXPECT_EQ(gRpgNpcTable[0].nMoveMode, 1);  // run
  EXPECT_EQ(gRpgNpcTable[0].nTargetX, 25);
  EXPECT_EQ(gRpgNpcTable[0].nTargetY, 50);
}

// A quick press, as a touchpad's tap gives: down and up 1 ms apart, both while the frame waits,
// through the window procedure. The next frame's update still sees it, once: the leader walks to
// (200 / 8, 120 / 4), and the button counts as up again from the frame after.
TEST_F(MapLoopTest, APressReleasedBeforeTheNextFrameStillWalksTheLeader) {
  const uint64_t now = plat::headless::ElapsedVirtualTime();
  Script("at " + std::to_string(now + 320) + " mouse left down 200 120\nat " + std::to_string(now + 321) +
         " mouse left up 200 120\n");
  int frames = 0;
  for (; frames < 12 && gRpgNpcTable[0].bOnPath == 0; ++frames) fnRpgMapFullFrame();
  EXPECT_EQ(gRpgNpcTable[0].bOnPath, 1) << "after " << frames << " frames";
  EXPECT_EQ(gRpgNpcTable[0].nTargetX, 25);
  EXPECT_EQ(gRpgNpcTable[0].nTargetY, 30);
  EXPECT_LE(plat::headless::ElapsedVirtualTime(), now + 450) << "the first frame after the press";
  fnRpgMapFullFrame();
  EXPECT_EQ(nMouseButtons, 0u);
}

TEST_F(MapLoopTest, OrdersInsideTheMarginsOnly) {
  struct Case {
    int32_t x, y;
    bool taken;
  } cases[] = {{8, 100, false}, {9, 100, true}, {791, 100, true}, {792, 100, false},
               {100, 4, false}, {100, 5, true}, {100, 595, true}, {100, 596, false}};
  for (const Case& c : cases) {
    gRpgNpcTable[0].bOnPath = 0;
    gRpgNpcTable[0].nCellX = 10;
    gRpgNpcTable[0].nCellY = 20;
    Press(kMouseLeft, c.x, c.y);
    Update(300);
    EXPECT_EQ(gRpgNpcTable[0].bOnPath, c.taken ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(MapLoopTest, ATalkStartsWithinReachWhileWalkingOncePerClick) {
  ASSERT_TRUE(fnLoadNpcSprites(8, 1));
  RpgNpc& npc = gRpgNpcTable[8];
  npc.nCellX = 30;
  npc.nCellY = 40;
  npc.nTalkProc = 3;
  npc.nFacing = 2;
  // Its sprite covers (240 .. 256) x (142 .. 166): click it.
  Press(kMouseLeft, 248, 160);
  Update(300);
  EXPECT_EQ(gTalkTarget, 8);
  EXPECT_EQ(gRpgNpcTable[0].bOnPath, 1);
  nMouseButtons = 0;
  int frames = 0;
  while (Var(1) != 7 && frames < 200) {
    Update();
    ++frames;
  }
  ASSERT_EQ(Var(1), 7);
  // Within 50 pixels, before reaching the character's cell; both turned, the leader stopped.
  EXPECT_EQ(fnNpcWithinReach(0, 8), 1);
  EXPECT_NE(gRpgNpcTable[0].nCellY, 40);
  EXPECT_EQ(gRpgNpcTable[0].bOnPath, 0);
  EXPECT_EQ(npc.nFacing, 2);  // restored after the talk
  EXPECT_EQ(bTalked, 1);
  gMacroVars.anVars[1] = 0;
  for (int i = 0; i < 20; ++i) Update();
  EXPECT_EQ(Var(1), 0);  // not again until clicked again
  Press(kMouseLeft, 248, 160);
  Update(300);
  EXPECT_EQ(Var(1), 7);
}

TEST_F(MapLoopTest, ClickingGroundCancelsAPendingTalk) {
  ASSERT_TRUE(fnLoadNpcSprites(8, 1));
  gRpgNpcTable[8].nCellX = 30;
  gRpgNpcTable[8].nCellY = 40;
  gRpgNpcTable[8].nTalkProc = 3;
  Press(kMouseLeft, 248, 160);
  Update(300);
  EXPECT_EQ(gTalkTarget, 8);
  Press(kMouseLeft, 248, 300);  // ground below the character
  Update(300);
  EXPECT_EQ(gTalkTarget, -1);
  nMouseButtons = 0;
  for (int i = 0; i < 100; ++i) Update();
  EXPECT_EQ(Var(1), 0);
  // A character without a talk PROC is never hit: the party walks to its cell.
  gRpgNpcTable[8].nTalkProc = 0;
  Press(kMouseLeft, 248, 160);
  Update(300);
  EXPECT_EQ(gTalkTarget, -1);
  EXPECT_EQ(gRpgNpcTable[0].nTargetX, 31);
}

TEST_F(MapLoopTest, EnteringAnEventCellRunsItsProc) {
  Press(kMouseLeft, 30 * 8 + 4, 20 * 4 + 2);
  Update(300);
  nMouseButtons = 0;
  for (int i = 0; i < 40 && Var(2) == 0; ++i) Update();
  EXPECT_EQ(Var(2), 9);
  EXPECT_EQ(gRpgNpcTable[0].nCellX, 30);
  EXPECT_EQ(sGameFlow.bScriptBusy, 0);
}

TEST_F(MapLoopTest, TheIdleAnimationStartsOnce7000MsAfterStopping) {
  Update(0);  // the watch starts
  // (Reading the clock without pumping moves it on by a millisecond now and then: a margin.)
  for (int i = 0; i < 6; ++i) Update(1000);
  Update(950);
  EXPECT_EQ(gRpgNpcTable[0].nMoveMode, 0);
  Update(100);
  EXPECT_EQ(gRpgNpcTable[0].nMoveMode, 2);
  EXPECT_GE(gRpgNpcTable[0].nWaitVariant, 0);
  EXPECT_LE(gRpgNpcTable[0].nWaitVariant, 3);
  gRpgNpcTable[0].nMoveMode = 0;
  for (int i = 0; i < 10; ++i) Update(1000);
  EXPECT_EQ(gRpgNpcTable[0].nMoveMode, 0);  // once per pause in walking
  // Walking re-arms it.
  Press(kMouseLeft, 30 * 8, 30 * 4);
  Update(300);
  nMouseButtons = 0;
  for (int i = 0; i < 100 && gRpgNpcTable[0].bOnPath; ++i) Update();
  EXPECT_EQ(gRpgNpcTable[0].bOnPath, 0);
  Update(0);
  for (int i = 0; i < 7; ++i) Update(1000);
  EXPECT_EQ(gRpgNpcTable[0].nMoveMode, 2);
}

TEST_F(MapLoopTest, Results2And5LeaveTheMap) {
  for (int32_t proc : {5, 6}) {
    sGameFlow.bLeaveMap = 0;
    ASSERT_EQ(fnLoadMacroFile("talks"), 0);
    ASSERT_TRUE(fnLoadNpcSprites(8, 1));
    gRpgNpcTable[8].nCellX = 11;
    gRpgNpcTable[8].nCellY = 21;
    gRpgNpcTable[8].nTalkProc = proc;
    Press(kMouseLeft, 11 * 8 + 4, 21 * 4 - 4);
    Update(300);
    EXPECT_EQ(sGameFlow.bLeaveMap, 1) << proc;
    gRpgNpcTable[8] = RpgNpc{};
    fnFreeSpriteGroupSlot(8);
  }
}

TEST_F(MapLoopTest, TheReachTest) {
  gRpgNpcTable[9] = gRpgNpcTable[0];
  struct Case {
    int32_t dx, dy, want;
  } cases[] = {{6, 0, 1}, {7, 0, 0}, {0, 12, 1}, {0, 13, 0}, {5, 7, 1}, {5, 8, 0}};
  for (const Case& c : cases) {
    gRpgNpcTable[9].nCellX = gRpgNpcTable[0].nCellX + c.dx;
    gRpgNpcTable[9].nCellY = gRpgNpcTable[0].nCellY + c.dy;
    EXPECT_EQ(fnNpcWithinReach(0, 9), c.want) << c.dx << "," << c.dy;
  }
  gRpgNpcTable[9].bVisible = 0;
  EXPECT_EQ(fnNpcWithinReach(0, 9), -1);
  EXPECT_EQ(fnNpcWithinReach(0, 10), -1);
}

TEST_F(MapLoopTest, TheLoopRunsFramesUntilACellEventLeaves) {
  auto s = game_tests::GridSource(std::vector<std::string>(150, std::string(100, '.')));
  s.grid[20][14] = 'x';
  s.tiles['x'] = map_writers::TileSpec{false, 0xF800, 0xF800, false};
  s.tileOrder.push_back('x');
  s.attributes['x'] = 0x106;  // PROC 6: back, result 5
  WriteMap("leave", s);
  ASSERT_EQ(fnLoadRpgMap("leave"), 1);
  fnStartIntervalTimer(250);
  const uint64_t now = plat::headless::ElapsedVirtualTime();
  Script("at " + std::to_string(now + 300) + " mouse left down 116 82\nat " + std::to_string(now + 400) +
         " mouse left up 116 82\n");
  const uint64_t frames = plat::headless::PresentedFrameCount();
  fnRunRpgMapLoop();
  EXPECT_EQ(sGameFlow.bLeaveMap, 1);
  EXPECT_EQ(gRpgNpcTable[0].nCellX, 14);
  EXPECT_GT(plat::headless::PresentedFrameCount(), frames + 6);
}

}  // namespace

// The loops a script can be caught in, each run in a child process that an alarm ends: the walk
// wait and its end condition, the camera pan and its wait, the script start's file switches and
// the window's closing during them; and the talk left pending from one map to the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "child_alarm.h"
#include "game/game_flow.h"
#include "game/macro/macro_host.h"
#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "game/map_loop.h"
#include "game/save/text_save.h"
#include "game/script_start.h"
#include "game_test_support.h"
#include "macro_asm.h"

namespace {

using game_tests::kAlarmRang;
using game_tests::MapTest;
using game_tests::RunWithAlarm;

// The plain host, with the message line kept.
class LineHost : public MacroHost {
 public:
  void ReportMessage(const char* text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

class EndlessWaitsTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    std::filesystem::create_directories(folder_ + "/mac/gb");
    WriteNpcSets(1);
    fnResetMacroVm();
    gTalkTarget = -1;
    gTalkProc = -1;
    bTalked = 0;
  }
  void TearDown() override {
    fnSetMacroHost(nullptr);
    fnFreeMacroVm();
    nMouseButtons = 0;
    MapTest::TearDown();
  }
  // An open map of w x h cells loaded as `name`.
  void LoadOpen(int32_t w, int32_t h, const std::string& name = "open") {
    WriteMap(name, game_tests::GridSource(
                       std::vector<std::string>(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'))));
    ASSERT_EQ(fnLoadRpgMap(name.c_str()), 1);
  }
  void Place(int32_t s, int32_t x, int32_t y) {
    ASSERT_TRUE(fnLoadNpcSprites(s, 1));
    gRpgNpcTable[s].nCellX = x;
    gRpgNpcTable[s].nCellY = y;
  }
  // Assembles `source` into mac\gb\<name>.
  void Program(const std::string& name, const std::string& source) {
    macro_asm::Assembly assembly;
    std::string error;
    ASSERT_TRUE(macro_asm::Assemble(source, &assembly, &error)) << error;
    Write("mac\\gb\\" + name, assembly.file.bytes);
  }
  static uint64_t Frames() { return plat::headless::PresentedFrameCount(); }
  // A left-button order at (x, y) taken by one update.
  static void LeftOrder(int32_t x, int32_t y) {
    fnStartIntervalTimer(0);
    nMouseButtons = kMouseLeft;
    nMouseX = x;
    nMouseY = y;
    fnRpgFrameUpdate();
    nMouseButtons = 0;
  }
};

TEST_F(EndlessWaitsTest, AWalkToTheCellACharacterStandsOnEndsAtOnce) {
  LoadOpen(20, 20);
  Place(7, 5, 5);
  ASSERT_TRUE(gRpgNpcPaths[7].grid.empty());  // this slot never searched a path
  Program("walk", "proc 0\n  walk 7, 5, 5\n  wait_walk\n  set 1, 1\n  ret\n");
  ASSERT_EQ(fnLoadMacroFile("walk"), 0);
  const uint64_t before = Frames();
  const int code = RunWithAlarm([before] {
    if (fnRunMacroProc(0) != kMacroReturned || gMacroVars.anVars[1] != 1) return 2;
    if (gRpgNpcTable[7].bOnPath != 0 || gRpgNpcTable[7].nCellX != 5 || gRpgNpcTable[7].nCellY != 5) return 3;
    // The first frame in which its step is due ends the walk.
    return Frames() - before <= 2 ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
}

// The walk wait steps slot 0 and slots 7..199 and ends after the first frame in which none of
// those that do not wander entered a cell or is still on its path.
struct WalkWaitCase {
  const char* name;
  int32_t slot;   // the walker
  int32_t cells;  // cells it walks to the right; 0: no walk
  int32_t wander;
  uint64_t frames;  // frames the wait draws
  int32_t endX;     // the walker's cell when the wait ends
};

void PrintTo(const WalkWaitCase& c, std::ostream* os) { *os << c.name; }

class WalkWaitTable : public EndlessWaitsTest, public ::testing::WithParamInterface<WalkWaitCase> {};

TEST_P(WalkWaitTable, EndsWhenTheStepsAreDone) {
  const WalkWaitCase& c = GetParam();
  LoadOpen(40, 20);
  fnFrameTick();
  Place(0, 2, 10);
  if (c.slot != 0) Place(c.slot, 2, 5);
  RpgNpc& walker = gRpgNpcTable[c.slot];
  if (c.cells > 0) {
    ASSERT_EQ(fnFindPath(c.slot, walker.nCellX + c.cells, walker.nCellY), 1u);
    walker.bOnPath = 1;
  }
  walker.nWander = c.wander;
  walker.nStepTime = static_cast<int32_t>(nFrameTime) - 100;  // its first step is due
  const uint64_t before = Frames();
  const int code = RunWithAlarm([&c, before] {
    fnWaitNpcMoves();
    if (Frames() - before != c.frames) return 2;
    return gRpgNpcTable[c.slot].nCellX == c.endX ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(EndCondition, WalkWaitTable,
                         ::testing::Values(
                             // Nobody walks: one frame.
                             WalkWaitCase{"nobody_walks", 7, 0, 0, 1, 2},
                             // Three cells in three frames; the fourth finds it at its goal and ends the walk.
                             WalkWaitCase{"a_character_walks_three_cells", 7, 3, 0, 4, 5},
                             WalkWaitCase{"the_leader_walks_two_cells", 0, 2, 0, 3, 4},
                             WalkWaitCase{"the_last_stepped_slot_counts", 199, 1, 0, 2, 3},
                             // Stepped, but a wanderer keeps nobody waiting.
                             WalkWaitCase{"a_wanderer_is_not_waited_for", 8, 5, 1, 1, 3},
                             // Party members other than the leader and the sprite-set records are not stepped.
                             WalkWaitCase{"a_party_member_is_not_stepped", 3, 3, 0, 1, 2},
                             WalkWaitCase{"a_sprite_set_record_is_not_stepped", 200, 3, 0, 1, 2}),
                         [](const ::testing::TestParamInfo<WalkWaitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(EndlessWaitsTest, APanWaitBeforeAnyMapEndsAtOnce) {
  gMapCamera.bPanActive = 1;
  gMapCamera.nPanSpeed = 10;
  gMapCamera.nPanTargetX = 150;
  gMapCamera.nPanTargetY = 85;
  const uint64_t before = Frames();
  const int code = RunWithAlarm([before] {
    fnWaitCameraPan();
    if (gMapCamera.bPanActive != 0) return 2;
    return Frames() - before <= 1 ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
}

// 0x20 without 0x21: the map's frames step the pan, and the leader walks meanwhile.
TEST_F(EndlessWaitsTest, APanStartedWithoutItsWaitIsSteppedByTheMapFrames) {
  LoadOpen(200, 250);
  Place(0, 10, 30);
  gMapCamera.nFollowNpc = 0;
  gMapCamera.bPanActive = 1;
  gMapCamera.nPanSpeed = 10;
  gMapCamera.nPanTargetX = 150;
  gMapCamera.nPanTargetY = 85;
  LeftOrder(200, 200);
  EXPECT_EQ(gRpgNpcTable[0].bOnPath, 1);
  EXPECT_EQ(gRpgNpcTable[0].nTargetX, 25);
  EXPECT_EQ(gRpgNpcTable[0].nTargetY, 50);
  // Toward 150 - 50 in steps of 10, as in the pan's own wait: 10 .. 90, a step that stays, the end.
  int frames = 0;
  while (gMapCamera.bPanActive && frames < 30) {
    fnRpgMapFullFrame();
    ++frames;
  }
  EXPECT_EQ(gMapCamera.bPanActive, 0);
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(sGameConfig.nMapStartX, 90);
  EXPECT_GT(gRpgNpcTable[0].nCellX, 10);  // the leader walked
}

// PROC 0 of "self" counts its runs in variable 1 and switches to its own file.
constexpr const char* kSelfSwitch = "proc 0\n  add 1, 1\n  file \"self\"\n";

TEST_F(EndlessWaitsTest, FileSwitchesWithNoFrameBetweenEndTheScriptStartAfter256) {
  Program("self", kSelfSwitch);
  std::snprintf(gMacroVars.szCurrentFile, sizeof gMacroVars.szCurrentFile, "self");
  const int code = RunWithAlarm([] {
    LineHost host;
    fnSetMacroHost(&host);
    if (!fnStartScript()) return 2;
    if (gMacroVars.anVars[1] != 256) return 3;
    if (host.lines != std::vector<std::string>{"MACRO FILE LOOP(self)"}) return 4;
    return sGameFlow.bScriptBusy == 0 ? 0 : 5;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(EndlessWaitsTest, FileSwitchesWithAFrameBetweenGoOn) {
  Program("self", "proc 0\n  add 1, 1\n  jnot done, 1 < 300\n  redraw 1\n  file \"self\"\ndone:\n  ret\n");
  std::snprintf(gMacroVars.szCurrentFile, sizeof gMacroVars.szCurrentFile, "self");
  const int code = RunWithAlarm([] {
    LineHost host;
    fnSetMacroHost(&host);
    if (!fnStartScript()) return 2;
    if (gMacroVars.anVars[1] != 300) return 3;
    return host.lines.empty() ? 0 : 4;
  });
  EXPECT_EQ(code, 0);
}

// The window closed while a script switches files: the program ends as it does on any closing.
TEST_F(EndlessWaitsTest, ClosingTheWindowDuringFileSwitchesEndsTheGame) {
  Program("self", kSelfSwitch);
  std::snprintf(gMacroVars.szCurrentFile, sizeof gMacroVars.szCurrentFile, "self");
  Script("at " + std::to_string(plat::headless::ElapsedVirtualTime() + 20) + " close\n");
  const int code = RunWithAlarm([] {
    fnStartScript();
    return 0;
  });
  EXPECT_EQ(code, 1);
}

// PROC 3 sets variable 1 to 7.
constexpr const char* kPendingTalks = "proc 0\n  ret\nproc 3\n  set 1, 7\n  ret\n";

class PendingTalkTest : public EndlessWaitsTest {
 protected:
  void SetUp() override {
    EndlessWaitsTest::SetUp();
    Program("talks", kPendingTalks);
    ASSERT_EQ(fnLoadMacroFile("talks"), 0);
    LoadOpen(100, 150, "field");
    Place(0, 10, 20);
    // A click on character 8 far away: the talk is pending while the leader walks.
    Place(8, 30, 40);
    gRpgNpcTable[8].nTalkProc = 3;
    LeftOrder(248, 160);
    ASSERT_EQ(gTalkTarget, 8);
    ASSERT_EQ(gTalkProc, 3);
  }
  // Character 8 of the next map beside the leader, without a talk PROC of its own; one update.
  void NextMapsCharacterBeside() {
    fnResetNpcTable();
    Place(0, 10, 20);
    Place(8, 11, 20);
    plat::headless::AdvanceClock(50);
    nFrameTime += 50;
    fnRpgFrameUpdate();
  }
  void ExpectNoPendingTalk() {
    EXPECT_EQ(gTalkTarget, -1);
    EXPECT_EQ(gTalkProc, -1);
    EXPECT_EQ(bTalked, 0);
    EXPECT_EQ(gMacroVars.anVars[1], 0);
  }
};

TEST_F(PendingTalkTest, AMapLoadClearsIt) {
  LoadOpen(100, 150, "next");
  NextMapsCharacterBeside();
  ExpectNoPendingTalk();
}

TEST_F(PendingTalkTest, TheSameMapLoadedAgainClearsItToo) {
  ASSERT_EQ(fnLoadRpgMap("field"), 1);
  NextMapsCharacterBeside();
  ExpectNoPendingTalk();
}

TEST_F(PendingTalkTest, WithoutALoadTheTalkStillHappens) {
  NextMapsCharacterBeside();
  EXPECT_EQ(gMacroVars.anVars[1], 7);
}

TEST_F(PendingTalkTest, ANewGameClearsIt) {
  fnStartNewGame();
  ExpectNoPendingTalk();
}

TEST_F(PendingTalkTest, ALoadedGameClearsIt) {
  std::filesystem::create_directories(folder_ + "/save");
  std::snprintf(szRpgMapName, sizeof szRpgMapName, "field");
  ASSERT_TRUE(fnSaveGame(0));
  ASSERT_TRUE(fnLoadGame(0));
  NextMapsCharacterBeside();
  ExpectNoPendingTalk();
}

}  // namespace

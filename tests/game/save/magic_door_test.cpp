// The return point: its fields restored, and a damaged or missing file changing nothing.
#include "game/save/magic_door.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/save/save_records.h"
#include "save_world.h"
#include "tools/saves/srb_writer.h"

namespace {

using save_tests::SaveTest;
using save_writers::MagicDoorWriter;

// Builds the intact return point both tests start from. Some values are there to be passed over:
// the previous macro, the map file and nMapMode 1 must not reach the live records.
MagicDoorWriter Door() {
  MagicDoorWriter w;
  w.CurrentMacro("door.mac").PreviousMacro("ignored.mac");
  w.Leader("bSlotUsed", 1).Leader("nCellX", 17).Leader("nCellY", 23).Leader("nFacing", 5);
  w.Config("nSceneX", 120).Config("nSceneY", -8).Config("bSceneReady", 0).Config("nMapMode", 1);
  w.ConfigText("szReturnMacro", "back.mac").ConfigText("szScenePosFile", "map\\hall.pos");
  w.ConfigText("szReturnName", "hall").ConfigText("szMapFile", "map\\rpg\\ignored.map");
  return w;
}

TEST_F(SaveTest, ReturnPointRestoresItsFields) {
  std::strcpy(gMacroVars.szCurrentFile, "now.mac");
  std::strcpy(gMacroVars.szPreviousFile, "before.mac");
  std::strcpy(sGameConfig.szMapFile, "map\\rpg\\town.map");
  gMacroVars.anVars[3] = 9;
  Write("MAP\\MagicDoor.map", Door().Bytes());
  ASSERT_TRUE(fnRestoreMagicDoor());
  // The live current name moves to the previous one before the file's name replaces it, so both
  // "before.mac" and the file's "ignored.mac" are lost.
  EXPECT_STREQ(gMacroVars.szPreviousFile, "now.mac");
  EXPECT_STREQ(gMacroVars.szCurrentFile, "door.mac");
  EXPECT_EQ(gMacroVars.anVars[3], 9);  // only the name of the image is used
  EXPECT_EQ(gRpgNpcTable[0].bSlotUsed, 1);
  EXPECT_EQ(gRpgNpcTable[0].nCellX, 17);
  EXPECT_EQ(gRpgNpcTable[0].nCellY, 23);
  EXPECT_EQ(gRpgNpcTable[0].nFacing, 5);
  EXPECT_EQ(sGameConfig.nSceneX, 120);
  EXPECT_EQ(sGameConfig.nSceneY, -8);
  EXPECT_EQ(sGameConfig.bSceneReady, 0);
  // Door() never sets bReturnPoint and gives nMapMode as 1, so neither expected value here repeats
  // what it wrote.
  EXPECT_EQ(sGameConfig.bReturnPoint, 1);
  EXPECT_EQ(sGameConfig.nMapMode, 0);
  EXPECT_STREQ(sGameConfig.szReturnMacro, "back.mac");
  EXPECT_STREQ(sGameConfig.szScenePosFile, "map\\hall.pos");
  EXPECT_STREQ(sGameConfig.szReturnName, "hall");
  EXPECT_STREQ(sGameConfig.szMapFile, "map\\rpg\\town.map");
}

TEST_F(SaveTest, DamagedOrMissingReturnPointChangesNothing) {
  std::strcpy(gMacroVars.szCurrentFile, "now.mac");
  const std::vector<uint8_t> before = save_tests::SnapshotRecords();
  // Nothing has been written by this test yet, so this call covers the missing file and has to
  // stay ahead of the loop.
  EXPECT_FALSE(fnRestoreMagicDoor());
  const std::string full(64, 'n');
  // Each case changes one thing in a fresh Door(), so a refusal has a single cause. The previous
  // name must be terminated even though a good restore ignores it.
  const std::pair<const char*, MagicDoorWriter> cases[] = {
      {"short", Door().Resize(2719)},
      {"current name unterminated", Door().CurrentMacro(full)},
      {"previous name unterminated", Door().PreviousMacro(full)},
      {"return macro unterminated", Door().ConfigText("szReturnMacro", full)},
      {"scene file unterminated", Door().ConfigText("szScenePosFile", full)},
      {"leader facing 9", Door().Leader("nFacing", 9)},
  };
  for (const auto& [what, door] : cases) {
    Write("MAP\\MagicDoor.map", door.Bytes());
    EXPECT_FALSE(fnRestoreMagicDoor()) << what;
    // One snapshot serves every case, so a reader that copied some fields before refusing would be
    // caught here.
    EXPECT_EQ(save_tests::SnapshotRecords(), before) << what;
  }
}

}  // namespace

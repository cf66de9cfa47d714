// The demo town end to end, in-process on the headless back end: the town's script places the
// party, the villagers and the scripted walker; clicks walk the leader, a click on the villager
// talks (the question is answered as the talk box's row would be), the answer branches, and the
// harbour cell shows the harbour scene in the gained-items wait until a key, then the town again,
// with its fountain.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/image/bmp.h"
#include "game/macro/macro_ops.h"
#include "game/macro/macro_vm.h"
#include "game/map_loop.h"
#include "game/map_waits.h"
#include "game_test_support.h"
#include "menu/menu_canvas.h"
#include "menu/menu_codes.h"
#include "partymenu/menu_commands.h"
#include "tools/maps/demo_maps.h"

namespace {

using game_tests::MapTest;

std::string gShotFolder;
int gPanelFrames = 0;
uint64_t gHarbourHash = 0;

// A BMP shot of gFrameBuffer for review, and its hash.
uint64_t Shot(const std::string& name) {
  const std::string file = name + ".bmp";
  EXPECT_EQ(fnSaveBmp24(file.c_str(), 0, 0, 800, 600, gFrameBuffer), 0);
  std::filesystem::create_directories(GAME_SHOT_DIR);
  std::filesystem::copy_file(gShotFolder + "/" + file, std::string(GAME_SHOT_DIR) + "/" + file,
                             std::filesystem::copy_options::overwrite_existing);
  return plat::headless::HashFrame(gFrameBuffer, kScreenPixels);
}

class DemoTown : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    std::string error;
    auto put = [this](const std::string& name, const std::vector<uint8_t>& bytes) {
      std::string path = folder_ + "/" + name;
      for (char& c : path) {
        if (c == '\\') c = '/';
      }
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      Write(name, bytes);
      return true;
    };
    ASSERT_TRUE(map_writers::WriteDemoMaps(GORSIN_DEMO_MAP_SOURCES, put, &error)) << error;
    ASSERT_TRUE(gMenuCanvas.SetScreen(canvas_format::kRgb565, canvas_mode::k800x600, gFrameBuffer));
    gShotFolder = folder_;
    gPanelFrames = 0;
    gHarbourHash = 0;
    // The tenth frame of the harbour wait is shot where the gained-items panel is drawn.
    fnSetGainedItemsHooks(GainedItemsHooks{[] {
                                             if (++gPanelFrames == 10) gHarbourHash = Shot("demo_harbour");
                                           },
                                           nullptr});
    fnResetMacroVm();
    std::snprintf(gMacroVars.szCurrentFile, sizeof gMacroVars.szCurrentFile, "town");
    gDebugOutput.SetOutput(false, false);
  }
  void TearDown() override {
    plat::StopTimer(g_hWnd, 7);
    fnSetGainedItemsHooks(GainedItemsHooks{nullptr, nullptr});
    fnFreeMacroVm();
    MapTest::TearDown();
  }
};

// The player's answers to the talk box while a talk runs: the first question (row 1, under the
// text), then the box.
void AnswerTalks(plat::WindowId, uint32_t, uint32_t, uint32_t) {
  if (!sGameFlow.bScriptBusy || sGameFlow.bTalkDone || sGameConfig.nMapMode != 0) return;
  if (sTalkState.bQuestionOpen) {
    fnOnMenuCommand("TALK_BOX0:=:BODY:=:QUESTION1", menu_event::kClick, "");
  } else {
    fnOnMenuCommand("TALK_BOX0", menu_event::kClick, "");
  }
}

TEST_F(DemoTown, WalksTalksVisitsTheHarbourAndComesBack) {
  plat::headless::RecordFrameHashes(true);
  ASSERT_EQ(fnRunMacroFile(), kMacroReturned);
  EXPECT_EQ(gRpgMap.nWidth, 100);
  EXPECT_EQ(gRpgMap.nHeight, 150);
  EXPECT_EQ(gRpgNpcTable[0].nCellX, 49);
  EXPECT_EQ(gRpgNpcTable[0].nCellY, 40);
  EXPECT_EQ(gRpgNpcTable[7].nWander, 1);
  EXPECT_EQ(gRpgNpcTable[8].nWander, 1);
  EXPECT_EQ(gRpgNpcTable[9].nCellX, 44);  // the scripted walk ended
  EXPECT_EQ(gRpgNpcTable[9].nCellY, 54);
  EXPECT_EQ(gNpcMarkers.aEntries[0].bUsed, 1);
  EXPECT_EQ(gMapAnims.aEntries[0].bActive, 1);
  const uint64_t start = Shot("demo_town");

  ASSERT_TRUE(plat::StartTimer(g_hWnd, 7, 100, AnswerTalks));
  fnStartIntervalTimer(250);
  const uint64_t t = plat::headless::ElapsedVirtualTime();
  auto at = [&](uint64_t ms, const std::string& event) { return "at " + std::to_string(t + ms) + " " + event + "\n"; };
  // The villager at (44, 54) stands at screen (360, 196 .. 218).
  Script(at(300, "mouse left down 360 205") + at(400, "mouse left up 360 205") + at(4000, "mouse left down 396 562") +
         at(4100, "mouse left up 396 562") + at(20000, "key press 0x39"));
  bool talked = false, harbour = false;
  uint64_t talk = 0;
  for (int frame = 0; frame < 800 && !(harbour && sGameConfig.nMapMode == 0 && gRpgNpcTable[0].nCellY == 130);
       ++frame) {
    fnRpgMapFullFrame();
    if (gMacroVars.anVars[20] != 0 && !talked) {
      talked = true;
      talk = Shot("demo_talked");
    }
    if (gScene.nWidth == 1200) harbour = true;
  }
  EXPECT_TRUE(talked);
  EXPECT_EQ(gMacroVars.anVars[20], 1);  // the first answer: the branch that explains the way
  EXPECT_TRUE(harbour);
  EXPECT_EQ(sGameConfig.nMapMode, 0);
  EXPECT_STREQ(sGameConfig.szMapFile, "map\\rpg\\town.map");
  EXPECT_EQ(gRpgNpcTable[0].nCellX, 49);
  EXPECT_EQ(gRpgNpcTable[0].nCellY, 130);
  EXPECT_TRUE(gScene.background.empty());
  // The map load cleared the map animations: the return adds the fountain again.
  EXPECT_EQ(gMapAnims.aEntries[0].bActive, 1);
  EXPECT_STREQ(gMapAnims.aEntries[0].szName, "movie\\map_movie\\fountain.agf");
  EXPECT_EQ(gMapAnims.aEntries[0].nX, 296);
  EXPECT_EQ(gMapAnims.aEntries[0].nY, 220);
  fnRpgMapFullFrame();  // the town drawn again
  const uint64_t back = Shot("demo_back");
  // The frames, pinned after review of the shots: the town painted (grass with a few flowers, the
  // road's ragged edges, the stone wall along the north, the pond with its shore, three houses with
  // roofs, windows and doors, two trees, the well with its fountain), the leader on the road at the
  // gate and the villagers with their faces, the walker's marker over him; the leader beside the
  // villager after the answer, the marker gone with his question answered; the harbour (houses
  // along a paved quay, the basin with the boat and the landing stage, the crates, a strip of water
  // along the foot), the people on the quay; the town again, the leader on the road above the
  // harbour cell.
  EXPECT_EQ(start, 0x6faaaca3905ff4e0ull) << std::hex << start;
  EXPECT_EQ(talk, 0xc0eb68535e869ec7ull) << std::hex << talk;
  EXPECT_EQ(gHarbourHash, 0x3d476b1b88c57f05ull) << std::hex << gHarbourHash;
  EXPECT_EQ(back, 0x0d51a7bb7b751b58ull) << std::hex << back;
}

}  // namespace

// A whole battle that needs no combat, on the demo's battle map with the demo's units, tables,
// banners and interface pictures: a scene whose events place both sides, open a dialogue at the
// opening banner, remove the enemies once the dialogue ran and give a herb once the battle is
// won. The library is set up as the program sets it up (a headless window, display and surfaces),
// the battle window procedure takes the window, and the battle runs in the battle loop's pass
// order, with keys pressed for the dialogue, the banners and the closing prompt, until phase 11.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_ai.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/driver/party.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/units/scene.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/brevant/units/demo_data_copy.h"
#include "tools/battle_data/scene/scene_writer.h"

namespace {

// The party on the demo map's start cells A (3, 32) and B (5, 33), the enemies far up the map on
// (9, 8) and (10, 7).
constexpr char kScene[] =
    "no 1\n"
    "map 0,,,map\\slg\\m1.map\n"
    "win 204,no enemy left,0,1,,,,0\n"
    "lost 301,leader down,npc000,,,,,0\n"
    "army 0,npc000,3,32,1\narmy 1,npc001,5,33,1\n"
    "enemy 0,foe000,9,8,3\nenemy 1,foe001,10,7,3\n"
    "coor 3,6,1\ncoor 4,6,1\ncoor 6,5,3\n"
    "event 1,1\n  do 600,place the party,1,,,,\n"
    "event 2,1\n  do 600,place the enemies,0,,,,\n"
    "event 3,1\n  if 100,opening,,,,,,0\n  do 802,warning,,山贼和妖狐守着山口。,阿德：他们跑了！,,\n"
    "event 4,1\n  if 1000,after the warning,3,,,,,0\n  do 601,the enemies flee,0,,,,\n"
    "event 5,1\n  if 101,won,,,,,,0\n  do 703,reward,herb,,,,\n";

constexpr char kClassName[] = "demo-battle";

plat::MsgResult ProgramProc(plat::WindowId w, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam) {
  return plat::DefaultWindowProc(w, kind, wParam, lParam);
}

uint64_t Fnv(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

class DemoBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetDataFolder(copy_.Folder());
    plat::headless::Reset();
    plat::headless::ResetSound();
    scene_writer::Scene scene;
    std::string error;
    ASSERT_TRUE(scene_writer::ParseSource(kScene, &scene, &error)) << error;
    const std::string text = scene_writer::Write(scene);
    ASSERT_TRUE(plat::WriteWholeFile("inf\\slg\\gb\\s01.txt", text.data(), text.size()));
    ASSERT_TRUE(plat::RegisterWindowClass(kClassName, ProgramProc));
    window_ = plat::CreateMainWindow(kClassName, kClassName, 0, 0, 800, 600);
    plat::ShowMainWindow(window_, true);
    display_ = plat::CreateDisplay();
    plat::DisplayCheckInterface(display_);
    plat::DisplaySetExclusive(display_, window_);
    plat::DisplaySetMode(display_, 800, 600, 16);
    primary_ = plat::DisplayCreateFlipChain(display_, true);
    back_ = plat::SurfaceBackBuffer(primary_);
    ASSERT_TRUE(fnSlgSetPointer(&initFlag_, window_, 1, display_, primary_, back_));
    ASSERT_TRUE(fnSlgNewGame());
    ASSERT_EQ(fnInitDirectSound(), 0);
    ASSERT_NE(plat::SetWindowProc(window_, fnSlgWinProc), nullptr);
    bAppPaused = 0;
  }
  void TearDown() override {
    // The program's procedure back, as after every battle: the battle's would end the process
    // when the window goes.
    plat::SetWindowProc(window_, ProgramProc);
    fnReleaseSound();
    fnSlgShutdown();
    plat::ReleaseSurface(primary_);
    plat::ReleaseDisplay(display_);
    lpDD = nullptr;
    lpDDSPrimary = nullptr;
    lpDDSBack = nullptr;
    plat::DestroyMainWindow(window_);
    g_hMainWnd = 0;
    plat::headless::ResetSound();
  }

  // One battle in the battle loop's pass order; the map's result, or -2 when phase 11 was not
  // reached within `passes` passes.
  int32_t Battle(int32_t index, int passes) {
    LSlgMap& map = *g_pSlgMap;
    if (g_pSlgMapLoader->preLoadScenes() == 0 || !g_pSlgMapLoader->setScene(&map, index)) return -1;
    SlgAi ai(&map);
    SlgScript script(&map);
    map.ReloadPartyImages();
    g_nSlgLastMouseX = 0;
    g_nSlgLastMouseY = 0;
    SlgMapInput input(map);
    int32_t result = -2;
    for (int pass = 0; pass < passes; ++pass) {
      while (bAppPaused) fnFrameTick();
      fnSlgFrameStart();
      map.Tick();
      const int32_t state = map.GetActionState();
      if (state == 0 || state == 46) script.Run(3);
      map.DrawDirty(screen_buff, nMouseX, nMouseY);
      map.Present(nMouseX, nMouseY);
      fnFrameTick();
      fnSlgPollKey();
      const int32_t phase = map.GetPhase();
      phases_.push_back(phase);
      if (phase == 11) {
        result = map.nResult;
        break;
      }
      if (phase == 3) {
        fnSlgRoutePlayerInput(input, nMouseX, nMouseY, g_cSlgKey);
        fnSlgFrameWait(30);
        continue;
      }
      if (phase == 6 || phase == 9) ai.Step(phase);
      if (phase == 7) fnSlgResetInput();
      fnSlgFrameWait(30);
    }
    herbs_ = 0;
    const int32_t stack = map.FindBagStack(fnGetStringId("herb"));
    if (stack >= 0) herbs_ = map.lpBag[stack].nCount;
    units_ = map.allNpc.GetCount();
    map.DelAllNpc();
    map.ClearImages();
    fnSlgStopMusic();
    fnSlgStopEffects();
    return result;
  }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream in(copy_.Folder() + "/gamelog.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }
  size_t Logged(const std::string& prefix) const {
    const std::vector<std::string> lines = LogLines();
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  DemoDataCopy copy_{GORSIN_DEMO_DATA, {"Game.dat", "font", "inf", "map/slg", "npc/slg", "movie/slg_movie", "image"}};
  bool initFlag_ = false;
  plat::WindowId window_ = 0;
  plat::Display* display_ = nullptr;
  plat::Surface* primary_ = nullptr;
  plat::Surface* back_ = nullptr;
  std::vector<int32_t> phases_;
  int32_t herbs_ = 0;
  int32_t units_ = 0;
};

// The shots of the run, beside the test's build, with the hash of each picture's BMP (FNV-1a over
// the file), pinned after the pictures were looked at.
struct Shot {
  uint64_t at;
  const char* file;
  uint64_t hash;
};

TEST_F(DemoBattle, AWonBattleWithoutCombat) {
  // On the painted pass (grass and scree, the road up through the ridge's rocks): the dialogue in
  // its dark slate box over the map with the bandit and the fox spirit placed up the slope; the red
  // stone 战斗开始 plate centred on the screen, the enemies gone and the swordsman and the mage
  // below; the gold 胜利 on its dark green plate centred likewise; the closing prompt box with its text; the demo's
  // golden arrow cursor on each.
  const Shot shots[] = {
      {150, "script_demo_dialogue.bmp", 12715333141208874578ull},
      {700, "script_demo_opening.bmp", 12310270819559006455ull},
      {1300, "script_demo_won.bmp", 5698840462481960932ull},
      {2100, "script_demo_prompt.bmp", 5433273405785314981ull},
  };
  std::string script = "gorsin-input 1\nat 0 mouse move 400 300\n";
  for (const Shot& s : shots)
    script += "at " + std::to_string(s.at) + " shot " + std::string(SHOT_FOLDER) + "/" + s.file + "\n";
  // A key held for 100 ms for the dialogue and one for the closing prompt; the banners play to
  // their ends (a third key would end any wait that came later).
  for (uint64_t at : {400, 2400, 4400}) {
    script += "at " + std::to_string(at) + " key down 0x39\nat " + std::to_string(at + 100) + " key up 0x39\n";
  }
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript(script, &error)) << error;

  const int32_t result = Battle(0, 2000);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(herbs_, 1);
  // The enemies left; the party stood on the map to the end.
  EXPECT_EQ(units_, 2);
  EXPECT_EQ(Logged("Load Npc Side B : "), 2u);
  EXPECT_EQ(Logged("Load Npc Side E : "), 2u);
  // Opening, then round 1's start decided the battle: no player phase.
  EXPECT_EQ(std::count(phases_.begin(), phases_.end(), 3), 0);
  std::string seen;
  for (int32_t p : phases_) {
    if (seen.empty() || seen.back() != static_cast<char>('a' + p)) seen += static_cast<char>('a' + p);
  }
  EXPECT_EQ(seen, "bcml");  // 1, 2, 12, 11
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    std::ifstream in(std::string(SHOT_FOLDER) + "/" + s.file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 54u + 800u * 600u * 3u);
    EXPECT_EQ(Fnv(bytes), s.hash);
  }
}

}  // namespace

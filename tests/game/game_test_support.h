// Test support for the maps: a private data folder with the headless back end, a clean map and
// character state, ASCII grids, and sprite sets from the sprite-set writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/image_group.h"
#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/debug_output.h"
#include "engine/text/sys_colors.h"
#include "engine/text/text.h"
#include "game/game_state.h"
#include "game/map_overlays.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "game/scene_map.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/engine/raster/pixel_layout.h"
#include "tools/font/font_builder.h"
#include "tools/maps/map_writer.h"
#include "tools/maps/npc_writer.h"

namespace game_tests {

// Everything the map modules keep, back to its start.
inline void ResetMapWorld() {
  fnFreeRpgMap();
  fnFreeScene();
  gRpgMap = RpgMapState{};
  gMapCamera = MapCamera{};
  for (int32_t s = 0; s < kNpcSlots; ++s) {
    fnFreeSpriteGroupSlot(s);
    fnFreeNpcPath(s);
    gRpgNpcTable[s] = RpgNpc{};
  }
  gFollowerOnSearch[0] = gFollowerOnSearch[1] = 0;
  fnSetNpcRosterHooks(NpcRosterHooks{[](int32_t i) { return i == 1 ? 0 : -1; }, [](int32_t n) { return n == 0; }});
  gStopwatches.Reset();
  gMapAnims.Clear();
  gNpcMarkers.Reset();
  sGameConfig = GameConfig{};
  sGameConfig.bCameraOn = 1;
  sGameConfig.bSceneReady = 1;
  sGameFlow = GameFlowFlags{};
  nFrameTime = 0;
  b555Mode = 0;
}

// A fresh data folder, the headless back end and a clean map world; the program's log records
// lines for the screen so a test can read them.
class MapTest : public ::testing::Test {
 public:
  void SetUp() override {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    char pattern[] = "/tmp/gorsin-maps-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder_ = made;
    plat::SetDataFolder(folder_);
    std::filesystem::create_directories(folder_ + "/map/rpg");
    std::filesystem::create_directories(folder_ + "/npc/rpg");
    std::filesystem::create_directories(folder_ + "/ITC");
    g_hWnd = 0;
    ASSERT_TRUE(fnRegisterWndClass(0));
    ASSERT_TRUE(fnCreateMainWnd(0));
    ASSERT_TRUE(fnInitDirectDraw(nullptr));
    ASSERT_TRUE(StorePixelFormatData());
    // The program's 5 ms timer 1, so the paced waits have a timer to move the clock to.
    ASSERT_TRUE(
        plat::StartTimer(g_hWnd, 1, 5, [](plat::WindowId, uint32_t, uint32_t, uint32_t) { ++TickCounters.nTimer1; }));
    test_pixels::UseLayout(false);
    fnClearKeys();
    nMouseButtons = 0;
    nMouseX = nMouseY = 0;
    ResetMapWorld();
    gDebugOutput = CDebugOutput{};
    gDebugOutput.SetOutput(true, false);
  }
  void TearDown() override {
    ResetMapWorld();
    gDebugOutput.SetOutput(false, false);
    gDebugOutput.bEnabled = 0;
    test_pixels::UseLayout(false);
    gTextAttr.bFontsLoaded = 0;
    plat::StopTimer(g_hWnd, 1);
    fnReleaseDirectDraw();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
  }
  // Writes map\rpg\<name>.map and, when it has objects, its .mgf.
  void WriteMap(const std::string& name, const map_writers::MapSource& source) {
    Write("map\\rpg\\" + name + ".map", map_writers::WriteMap(source).bytes);
    if (!source.objects.empty()) Write("map\\rpg\\" + name + ".mgf", map_writers::WriteMgf(source).bytes);
  }
  // Writes the six set files of set m.
  void WriteNpcSets(int32_t m, const map_writers::NpcSetSpec& spec = {}) {
    const auto bytes = map_writers::WriteNpcSet(spec).bytes;
    for (const std::string& file : map_writers::NpcSetFileNames(m)) Write("npc\\rpg\\" + file, bytes);
  }
  // Loads an input script for the headless back end (timer 1 runs from SetUp).
  void Script(const std::string& events) {
    std::string error;
    ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\n" + events, &error)) << error;
  }
  // A key press a little after now, to answer a waiting message box.
  void AnswerBoxes() {
    const uint64_t now = plat::headless::ElapsedVirtualTime();
    Script("at " + std::to_string(now + 10) + " key press 0x39\nat " + std::to_string(now + 100) + " key press 0x39\n");
  }
  // The synthetic fonts, loaded, so the message boxes draw their texts.
  void LoadFonts() {
    static const font_builder::FontSet fonts = font_builder::SyntheticFonts();
    std::string error;
    ASSERT_TRUE(font_builder::WriteFonts(fonts, &error)) << error;
    fnInitSysColors();
    fnInitFixedPalettes();
    ASSERT_EQ(fnLoadFonts(), 0);
    fnSetDefaultTextColors();
  }
  // The lines logged so far, newest first.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    for (int age = 0; age < CDebugOutput::kRingLines; ++age) {
      const char* line = gDebugOutput.RecentLine(age);
      if (line && *line) lines.push_back(line);
    }
    return lines;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : LogLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string folder_;
};

// A map source from rows of characters: '.' open ground, '#' blocked; others as given.
inline map_writers::MapSource GridSource(const std::vector<std::string>& rows) {
  map_writers::MapSource s;
  s.grid = rows;
  s.tiles['.'] = map_writers::TileSpec{false, 0x07E0, 0x07E0, false};
  s.tileOrder.push_back('.');
  s.tiles['#'] = map_writers::TileSpec{false, 0x8410, 0x8410, false};
  s.tileOrder.push_back('#');
  s.attributes['#'] = kCellBlocked;
  return s;
}

// An exit callback that writes every message box's text to stderr as "[text]".
inline void ReportBoxes() {
  for (const auto& box : plat::headless::MessageBoxes()) std::fprintf(stderr, "[%s]\n", box.text.c_str());
}

}  // namespace game_tests

/*
 * Prepares a battle that tests can play through on a virtual clock. SetUp resets the global input,
 * sound and timing state and opens a window with a beating timer; Load then builds the tables,
 * reads a text grid as the map and places units by their marks. UseScene may follow to attach a
 * scene and its event script, and GivePanels to add the panels. Script and Now both work from the
 * virtual clock, but Script counts from the moment of its call and Now from origin_.
 */
#include "battle_world.h"

#include <filesystem>
#include <sstream>

#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/units/sprite_set.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tools/battle_data/scene/scene_writer.h"
#include "tools/battle_data/scene_list/scene_list_writer.h"
#include "tools/wav/wav_writer.h"

namespace {

constexpr const char* kClassName = "BrevantBattle";
constexpr uint32_t kBeatTimer = 11;

}  // namespace

// Input, pause and sound settings are globals that outlive a fixture, so each is put back to a
// known value. A test may also call TearDown and SetUp again to start afresh between its cases.
void BattleWorld::SetUp() {
  MapWorld::SetUp();
  plat::headless::ResetSound();
  fnClearKeys();
  nMouseButtons = 0;
  nMouseX = 0;
  nMouseY = 0;
  MouseEventQueue.nCount = 0;
  bAppPaused = 0;
  nGameTime = 0;
  // The class has to be registered before a window of that class can be created.
  plat::RegisterWindowClass(kClassName, fnSlgWinProc);
  fnSlgResetClicks();
  g_hMainWnd = plat::CreateMainWindow(kClassName, kClassName, 0, 0, kSlgScreenWidth, kSlgScreenHeight);
  plat::ShowMainWindow(g_hMainWnd, true);
  // A timer beats every 5 ms, as the library's timers do: the virtual clock moves while a modal
  // wait pumps its messages.
  ASSERT_TRUE(plat::StartTimer(g_hMainWnd, kBeatTimer, 5, nullptr));
  ASSERT_EQ(fnInitDirectSound(), 0);
  g_nSlgMusicChannel = 3;
  g_nSlgEffectNext = 0;
  g_nSlgPace = 120;
  g_nSlgMusicVolume = 80;
  g_nSlgSoundVolume = 80;
  screen_buff = new uint16_t[kSlgScreenPixels]();
  // Taken last, so Now() starts from 0 when the test body begins.
  origin_ = plat::headless::ElapsedVirtualTime();
}

// Goes from user to used: the script was built on the map, and the map holds a raw pointer to the
// loader, so the loader is released after both.
void BattleWorld::TearDown() {
  script_.reset();
  map_.reset();
  loader_.reset();
  fnReleaseSound();
  plat::StopTimer(g_hMainWnd, kBeatTimer);
  delete[] screen_buff;
  screen_buff = nullptr;
  MapWorld::TearDown();
}

void BattleWorld::Load(const std::string& grid, const std::vector<std::string>& texts, uint32_t pictureWidth,
                       uint32_t pictureHeight) {
  Build(texts);
  slg_map_writer::SlgMapSource source = Open(0, 0);
  slg_map_writer::GridMarks marks;
  std::string error;
  ASSERT_TRUE(slg_map_writer::FromTextGrid(grid, &source, &marks, &error)) << error;
  PutMap(source, "map\\slg\\t1.map", pictureWidth, pictureHeight);
  ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
  // Each mark stands for one unit, placed at the first cell recorded for it; further cells with
  // the same mark are ignored.
  for (const auto& [c, cells] : marks) {
    std::string key;
    int32_t side = 1;
    if (c == '@') {
      key = "npc000";
    } else if (c >= '1' && c <= '6') {
      key = std::string("npc00") + c;
    } else if (c >= 'a' && c <= 'f') {
      // The offset from 'a' picks the number: 'c' gives 2 + 1, so e3. For the allies below, 'y'
      // gives 1 + 7, so e8.
      key = "e" + std::to_string(c - 'a' + 1);
      side = 0;
    } else if (c >= 'x' && c <= 'z') {
      key = "e" + std::to_string(c - 'x' + 7);
      side = 2;
    } else {
      continue;
    }
    ASSERT_TRUE(map_->MacAddNpc(Id(key), side)) << key;
    ASSERT_TRUE(map_->MacNpcSetPos(Id(key), cells[0].first, cells[0].second, 0)) << key;
  }
}

// Needs Load first, because the scene names the map file that Load wrote and the script is built
// on map_.
void BattleWorld::UseScene(const std::string& body, const std::string& coors) {
  std::string error;
  ASSERT_TRUE(scene_list_writer::Put({{1, "s01.txt", "first"}}, {}, &error)) << error;
  scene_writer::Scene scene;
  ASSERT_TRUE(scene_writer::ParseSource("map 0,,,map\\slg\\t1.map\n" + coors + body, &scene, &error)) << error;
  const std::string text = scene_writer::Write(scene);
  PutBytes("inf\\slg\\gb\\s01.txt", std::vector<uint8_t>(text.begin(), text.end()));
  loader_ = std::make_unique<slgMapLoader>();
  ASSERT_EQ(loader_->preLoadScenes(), 1);
  // The loader and index are set before the script is created, as its scene is checked right
  // after. The list holds a single scene, hence index 0.
  map_->pSceneLoader = loader_.get();
  map_->sceneIndex = 0;
  script_ = std::make_unique<SlgScript>(map_.get());
  ASSERT_NE(script_->GetScene(), nullptr);
  ASSERT_EQ(map_->pScript, script_.get());
}

// Repeats the mark table of Load, so the two must change together. The last branch takes for
// granted that `c` is 'x' to 'z'.
SlgUnit* BattleWorld::Unit(char c) const {
  std::string key;
  if (c == '@')
    key = "npc000";
  else if (c >= '1' && c <= '6')
    key = std::string("npc00") + c;
  else if (c >= 'a' && c <= 'f')
    key = "e" + std::to_string(c - 'a' + 1);
  else
    key = "e" + std::to_string(c - 'x' + 7);
  return map_->allNpc.FindByAlias(Id(key));
}

void BattleWorld::Point(int32_t x, int32_t y, int32_t* sx, int32_t* sy) const { map_->CellToScreen(x, y, sx, sy); }

void BattleWorld::GivePanels() {
  // Group 0 is built after the others, the same order as PanelWorld::BuildAll.
  for (int32_t group : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}) map_->BuildPanelGroup(group);
}

void BattleWorld::Script(const std::string& lines) {
  // The script's times count from the clock's start: "at N" lines are moved to now + N.
  std::istringstream in(lines);
  std::string text = "gorsin-input 1\n";
  std::string line;
  // Read once, so all lines of one script share the same starting point.
  const uint64_t now = plat::headless::ElapsedVirtualTime();
  while (std::getline(in, line)) {
    if (line.rfind("at ", 0) == 0) {
      const size_t end = line.find(' ', 3);
      // With the clock at 1200, "at 500 key press 0x1E" becomes "at 1700 key press 0x1E". The rest
      // is cut from the space onwards, which keeps the separator; a time with nothing after it
      // would make substr throw.
      line = "at " + std::to_string(now + std::stoull(line.substr(3, end - 3))) + line.substr(end);
    }
    text += line + "\n";
  }
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript(text, &error)) << error;
}

// The subtraction is unsigned, so origin_ must not be later than the clock. Tests move origin_
// forward to time each case separately.
uint64_t BattleWorld::Now() const { return plat::headless::ElapsedVirtualTime() - origin_; }

void BattleWorld::PutWav(const std::string& name) {
  std::string path = name;
  // std::filesystem takes a backslash as a separator on Windows only. With slashes,
  // "music/mu013.wav" has the parent "music", which is created under folder_; the write below
  // still uses the name as given.
  for (char& c : path)
    if (c == '\\') c = '/';
  std::filesystem::create_directories(std::filesystem::path(folder_) / std::filesystem::path(path).parent_path());
  const std::vector<uint8_t> bytes = wav_writer::WriteWav(wav_writer::ToneSpec(300)).bytes;
  ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
}

/*
 * Sets up one complete script battle for a test and takes it down again. SetUp makes the window,
 * the timer and a clean input state and adds rows to the inherited writer_, which reach the files
 * only in Start. Start then writes the tables, the map, the scenario list and the scene, loads
 * them back through the name list and loader_, and builds script_ on the resulting map_. A test
 * calls Start before it uses Script, Scene or Run, because script_ and scene_ are null until then.
 */
#include "script_world.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "platform/backend.h"
#include "platform/window.h"
#include "tools/battle_data/names/name_list_writer.h"
#include "tools/battle_data/scene/scene_writer.h"
#include "tools/battle_data/scene_list/scene_list_writer.h"

namespace {

constexpr char kClassName[] = "script-battle";
constexpr char kMapName[] = "map\\slg\\t1.map";
constexpr uint32_t kBeatTimer = 11;

// Bits 16 to 23 of a key message's lParam carry the scan code, so 0x001E0001 gives 0x1E.
uint8_t ScanOf(plat::LongParam lParam) { return static_cast<uint8_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFF); }

// The battle window procedure's part in input: scan codes into the key tables, the buttons held.
plat::MsgResult InputProc(plat::WindowId w, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam) {
  switch (kind) {
    case plat::kMsgKeyDown: fnOnScanCode(ScanOf(lParam)); return 0;
    // A release is passed on as the scan code with bit 7 set, so 0x1E arrives as 0x9E.
    case plat::kMsgKeyUp: fnOnScanCode(static_cast<uint8_t>(ScanOf(lParam) | 0x80)); return 0;
    case plat::kMsgLButtonDown: nMouseButtons |= kSlgMouseLeft; return 0;
    case plat::kMsgLButtonUp: nMouseButtons &= ~kSlgMouseLeft; return 0;
    default: return plat::DefaultWindowProc(w, kind, wParam, lParam);
  }
}

// A 34-cell npc_base row from the cells given; the others 0, the texts and skills -1.
std::string NpcRow(const std::map<int, std::string>& given) {
  std::map<int, std::string> cells = {{1, "-1"}, {2, "-1"}, {16, "4"}};
  for (int c = 17; c <= 33; ++c) cells[c] = "-1";
  // The given cells are written last and replace the defaults, so {3, "1"} and {6, "80"} change
  // cells 3 and 6 and leave the rest.
  for (const auto& [c, v] : given) cells[c] = v;
  std::string row;
  for (int c = 0; c < 34; ++c) row += (c == 0 ? "" : ", ") + (cells.count(c) ? cells[c] : std::string("0"));
  return row;
}

}  // namespace

std::string SceneSource(const std::string& body) {
  return std::string("map 0,,,") + kMapName + "\ncoor 3,6,1\ncoor 4,6,1\ncoor 6,5,3\n" + body;
}

void ScriptWorld::SetUp() {
  MapWorld::SetUp();
  ASSERT_TRUE(plat::RegisterWindowClass(kClassName, InputProc));
  g_hMainWnd = plat::CreateMainWindow(kClassName, kClassName, 0, 0, kSlgScreenWidth, kSlgScreenHeight);
  ASSERT_NE(g_hMainWnd, 0u);
  // A 5 ms timer as the library's, so that waits see the virtual clock move in its steps.
  ASSERT_TRUE(plat::StartTimer(g_hMainWnd, kBeatTimer, 5, nullptr));
  // These globals outlive a single test, so input or music left by an earlier one is cleared here.
  bAppPaused = 0;
  fnClearKeys();
  nMouseButtons = 0;
  MouseEventQueue.nCount = 0;
  g_cSlgKey = 0;
  g_szSlgMusicName[0] = '\0';
  screen_buff = new uint16_t[kSlgScreenPixels]();

  std::string error;
  using battle_data::Table;
  // hero: level 3, EXP 7, HP 100, MP 50, AT 14, DF 10, MDF 6, ACT 5, LK 3, MX 4, DFODDS 21,
  // MDFODDS 22, knowing slash and wearing the sword. mage: no skills, nothing worn.
  ASSERT_TRUE(writer_.AddRow(Table::kNpcBase,
                             // clang-format off
                             NpcRow({{0, "{hero}"}, {1, "\"阿德\""}, {3, "3"}, {4, "99"}, {5, "7"}, {6, "100"}, {7, "50"},
                                     {8, "14"}, {9, "10"}, {10, "6"}, {11, "5"}, {12, "3"}, {13, "4"}, {14, "21"},
                                     {15, "22"}, {22, "{slash}"}, {26, "{sword}"}}),
                             // clang-format on
                             &error))
      << error;
  ASSERT_TRUE(writer_.AddRow(Table::kNpcBase, NpcRow({{0, "{mage}"}, {1, "\"琳\""}, {3, "1"}, {6, "80"}}), &error))
      << error;
  const std::string zeros20 = "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ";
  ASSERT_TRUE(writer_.AddRow(Table::kProp,
                             "{herb}, \"草药\", {herb}, 9, 0, 5, " + zeros20 + "-1, -1, -1, -1, -1, 0, 0, -1", &error))
      << error;
  ASSERT_TRUE(writer_.AddRow(
      Table::kProp, "{sword}, \"铁剑\", {sword}, 1, 0, 30, " + zeros20 + "-1, -1, -1, -1, -1, 0, 0, -1", &error))
      << error;
  ASSERT_TRUE(writer_.AddRow(Table::kGlobal, "0, 0, 0, 500", &error)) << error;
  for (const char* skill : {"slash", "fire"}) {
    ASSERT_TRUE(writer_.AddRow(
        Table::kSkills,
        std::string("{") + skill + "}, -1, 1, 0, -30, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1", &error))
        << error;
  }
}

void ScriptWorld::TearDown() {
  // The script was built on map_'s raw pointer, so it goes before the map does.
  script_.reset();
  map_.reset();
  delete[] screen_buff;
  screen_buff = nullptr;
  plat::StopTimer(g_hMainWnd, kBeatTimer);
  // GoogleTest runs TearDown even after a fatal failure in SetUp, so the window may not exist.
  if (g_hMainWnd != 0) plat::DestroyMainWindow(g_hMainWnd);
  g_hMainWnd = 0;
  MapWorld::TearDown();
}

void ScriptWorld::Start(const std::string& body, uint32_t pictureWidth, uint32_t pictureHeight, uint32_t rows) {
  // A second start in one test begins a new battle on a new map.
  script_.reset();
  map_.reset();
  std::string error;
  // The name list is read from files, so the tables must be written before fnLoadNameList. A
  // failed ASSERT leaves only Start; the calling test goes on.
  ASSERT_TRUE(battle_data::Put(writer_.Files(), &error)) << error;
  ASSERT_TRUE(fnLoadNameList());
  // Map() casts map_ down to PromptRecordingMap, so no other map type may be stored here.
  map_ = std::make_unique<PromptRecordingMap>();
  // The bag's capacity, as a new game reads it.
  ASSERT_TRUE(map_->InitGlobalData());
  std::vector<uint32_t> flags(12 * rows, 0);
  // The flags lie row by row, 12 to a row: cell (11, 11) is index 143, the last of 144 when rows
  // is 12. Fewer rows would put it past the end.
  flags[11 * 12 + 11] = 1;
  PutMap(Open(12, rows, flags), kMapName, pictureWidth, pictureHeight);
  ASSERT_TRUE(scene_list_writer::Put({{1, "s01.txt", "first"}}, {}, &error)) << error;
  scene_writer::Scene scene;
  ASSERT_TRUE(scene_writer::ParseSource(SceneSource(body), &scene, &error)) << error;
  const std::string text = scene_writer::Write(scene);
  PutBytes("inf\\slg\\gb\\s01.txt", std::vector<uint8_t>(text.begin(), text.end()));
  ASSERT_EQ(loader_.preLoadScenes(), 1);
  ASSERT_TRUE(loader_.setScene(map_.get(), 0));
  script_ = std::make_unique<SlgScript>(map_.get());
  scene_ = script_->GetScene();
  ASSERT_NE(scene_, nullptr);
}

void ScriptWorld::Input(const std::string& lines) {
  // "at N" counts from now.
  const uint64_t now = plat::headless::ElapsedVirtualTime();
  std::istringstream in(lines);
  std::string script = "gorsin-input 1\n";
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("at ", 0) == 0) {
      const size_t end = line.find(' ', 3);
      // With the clock at 250, "at 100 x" becomes "at 350 x". The number must be followed by a
      // blank, because substr throws when find has returned npos.
      line = "at " + std::to_string(now + std::stoull(line.substr(3, end - 3))) + line.substr(end);
    }
    script += line + "\n";
  }
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript(script, &error)) << error;
}

SceneCondition ScriptWorld::Condition(int32_t number, const std::vector<std::string>& texts, int32_t link) {
  SceneCondition c;
  c.number = number;
  std::string* fields[] = {&c.text2, &c.text3, &c.text4, &c.text5, &c.text6};
  // The texts fill text2 to text6 in order; missing ones leave their fields as constructed, and a
  // sixth or later one is ignored.
  for (size_t i = 0; i < texts.size() && i < 5; ++i) *fields[i] = texts[i];
  c.link = link;
  return c;
}

SceneAction ScriptWorld::Action(int32_t number, const std::vector<std::string>& texts) {
  SceneAction a;
  a.number = number;
  std::string* fields[] = {&a.text2, &a.text3, &a.text4, &a.text5, &a.text6};
  for (size_t i = 0; i < texts.size() && i < 5; ++i) *fields[i] = texts[i];
  return a;
}

size_t ScriptWorld::LoggedStarting(const std::string& prefix) const {
  const std::vector<std::string> lines = LogLines();
  // rfind from position 0 can match only at the start of the line, so a prefix found further in
  // does not count.
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

std::string ScriptWorld::Gb(const std::string& utf8) {
  std::vector<std::string> gb;
  std::string error;
  // EXPECT stands here because ASSERT cannot be used in a function that returns a value; a failed
  // conversion fails the test, and an empty list gives an empty string.
  EXPECT_TRUE(name_list_writer::FromUtf8({utf8}, &gb, &error)) << error;
  return gb.empty() ? std::string() : gb[0];
}

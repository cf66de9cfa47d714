/*
 * Builds and tears down the surroundings in which each start-up test runs, and supplies the
 * helpers that write data files, feed input and compare frames. Setting up goes from the headless
 * back end and a new temporary folder to the window, the display and the pixel layout, then resets
 * engine globals that would otherwise carry over from one test to the next. Pictures are copied
 * out of the global frame buffer, so they show whatever was drawn last.
 */
#include "startup_world.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/keyboard.h"
#include "engine/shell/app_shell.h"
#include "engine/sound/cd_audio.h"
#include "engine/startup/debug_output.h"
#include "engine/startup/messages.h"
#include "engine/startup/system_init.h"
#include "engine/text/text.h"
#include "game/game_state.h"
#include "gorsin/program_hooks.h"
#include "menu/config_trees.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/engine/raster/pixel_layout.h"

namespace startup_test {

void StartupWorld::SetUp() {
  plat::UseBackend(plat::BackendKind::kHeadless);
  // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/gorsin-startup-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  folder_ = made;
  plat::SetDataFolder(folder_);
  // The 1 lets setenv replace an existing value, so each test's folder takes over from the one
  // before.
  setenv("GORSIN_INSTANCE_DIR", folder_.c_str(), 1);
  plat::headless::Reset();
  // The start-up writes the game's defaults and shows its debug view through the program's hooks.
  fnInstallProgramHooks();
  g_hWnd = 0;
  ASSERT_TRUE(fnRegisterWndClass(0));
  ASSERT_TRUE(fnCreateMainWnd(0));
  ASSERT_TRUE(fnInitDirectDraw(nullptr));
  ASSERT_TRUE(StorePixelFormatData());
  test_pixels::UseLayout(false);
  fnClearKeys();
  nMouseButtons = 0;
  nMouseX = nMouseY = 0;
  TickCounters = TickCounterSet{};
  gDebugOutput = CDebugOutput{};
  gScriptDebugOutput = CDebugOutput{};
  CDebugOutput::nLastFrameTick = 0;
  nMessageLineY = 0;
  gSystemIni.Clear();
  sGameConfig = GameConfig{};
  gTextAttr.bFontsLoaded = 0;
  fnAgfClose(&sCursorAnim);
  FillFrame(kPaper);
}

void StartupWorld::TearDown() {
  fnCdClose();
  fnAgfClose(&sCursorAnim);
  gTextAttr.bSlowType = gTextAttr.bOutline = gTextAttr.bGhost = 0;
  fnReleaseDirectDraw();
  // With an error code remove_all does not throw, so a failed clean-up does not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

const font_builder::FontSet& StartupWorld::Fonts() {
  // Built on the first call and then shared by the tests of the process.
  static const font_builder::FontSet fonts = font_builder::SyntheticFonts();
  return fonts;
}

void StartupWorld::WriteFonts(bool load) {
  std::string error;
  ASSERT_TRUE(font_builder::WriteFonts(Fonts(), &error)) << error;
  // Without loading, the files are there for fnSystemInit to load itself.
  if (!load) return;
  fnInitSysColors();
  fnInitFixedPalettes();
  ASSERT_EQ(fnLoadFonts(), 0);
  fnSetDefaultTextColors();
}

void StartupWorld::Put(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::filesystem::path p = std::filesystem::path(folder_) / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << name;
}

void StartupWorld::Script(const std::string& events) {
  std::string error;
  ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\n" + events, &error)) << error;
  ASSERT_TRUE(
      plat::StartTimer(g_hWnd, 1, 5, [](plat::WindowId, uint32_t, uint32_t, uint32_t) { ++TickCounters.nTimer1; }));
}

std::string StartupWorld::Contents(const std::string& name) const {
  std::ifstream in(std::filesystem::path(folder_) / name, std::ios::binary);
  std::stringstream s;
  // A missing file supplies no characters, which only sets the fail bit of the string stream, so
  // the result is still "".
  s << in.rdbuf();
  return s.str();
}

std::vector<uint16_t> Frame() { return std::vector<uint16_t>(gFrameBuffer, gFrameBuffer + kScreenPixels); }

void FillFrame(uint16_t colour) { std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, colour); }

::testing::AssertionResult SamePicture(const std::vector<uint16_t>& got, const std::vector<uint16_t>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
  int differing = 0;
  size_t first = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    // The post-increment is 0 only at the first mismatch, so later ones are counted without moving
    // the reported place.
    if (got[i] != want[i] && differing++ == 0) first = i;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  // The index turns back into column and row: 1605 gives 1605 % 800 = 5 and 1605 / 800 = 2. Only
  // the colours after std::hex print in hexadecimal.
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first % kScreenWidth << ", "
                                       << first / kScreenWidth << "): " << std::hex << got[first] << " instead of "
                                       << want[first];
}

}  // namespace startup_test

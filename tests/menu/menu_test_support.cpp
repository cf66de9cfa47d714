/*
 * Gives the menu tests their surroundings and the helpers to fill and inspect them. SetUp puts the
 * headless back end on a fresh temporary data folder, clears the shared frame buffer and the event
 * log, and builds the canvas that MakeMenus passes to each menu system. A test's tree source goes
 * to menu_gb.ini in that folder, and the menu system is then built from the file. Events come back
 * through the command hook into gGameEvents and from there to gGameReaction, which a test may set.
 * Both are globals, so SetUp resets them before every test.
 */
#include "menu_test_support.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <new>

#include "engine/shell/display.h"
#include "engine/shell/shell_hooks.h"
#include "engine/startup/startup_hooks.h"
#include "engine/text/text.h"
#include "menu/menu_events.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tools/font/font_builder.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace menu_test {

std::vector<GameEvent> gGameEvents;
std::function<void(const GameEvent&)> gGameReaction;

namespace {

bool RecordEvent(const char* path, int32_t event, const char* param) {
  GameEvent e{path, event, param};
  // Stored before the reaction runs: if the reaction makes the menus raise another event, this
  // function is entered again, and the log still holds the outer event ahead of the nested one.
  gGameEvents.push_back(e);
  if (gGameReaction) gGameReaction(e);
  return true;
}

}  // namespace

void RecordGameEvents() { SetMenuCommandHook(RecordEvent); }

bool ReloadProgramMenus() {
  gMenuSystem.~CMenuSystem();
  // Built again in the same storage, so pointers to gMenuSystem held elsewhere keep their address.
  // Nothing may use the object between the two lines.
  new (&gMenuSystem) CMenuSystem(&gMenuCanvas, CMenuSystem::LoadTime::kNow);
  return gMenuSystem.Loaded();
}

void RestoreDefaultHooks() {
  SetGameStartHook(nullptr);
  SetMenuMouseHook(nullptr);
  SetEscapeKeyHook(nullptr);
  SetGameDefaultsHook(nullptr);
  SetCursorDebugHook(nullptr);
  SetMenuCommandHook(nullptr);
}

}  // namespace menu_test

namespace menu_test {

// i = 0 gives 0x0841 and i = 1 gives 0x1082. The factor is odd, so the products cut to 16 bits
// stay distinct and non-zero up to i = 65534.
uint16_t FrameColour(int i) { return static_cast<uint16_t>(0x0841 * (i + 1)); }

image_writers::AgfFrame SolidFrame(uint16_t w, uint16_t h, uint16_t colour) {
  return image_writers::MakeFrame(
      w, h, [colour](int, int) { return colour; }, [](int, int) { return 31; });
}

void MenuTest::SetUp() {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  // A writable array, because mkdtemp puts the name it chose in place of the X's.
  char pattern[] = "/tmp/gorsin-menu-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  folder = made;
  plat::SetDataFolder(folder);
  gGameEvents.clear();
  gGameReaction = nullptr;
  RecordGameEvents();
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0});
  canvas = std::make_unique<CMenuCanvas>();
  ASSERT_TRUE(canvas->SetScreen(canvas_format::kRgb565, canvas_mode::k800x600, gFrameBuffer));
}

void MenuTest::TearDown() {
  // A reaction may hold references to locals of the test body, which has ended by now.
  gGameReaction = nullptr;
  canvas.reset();
  // With an error code remove_all reports a failure instead of throwing out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void MenuTest::WriteMenuFile(std::string_view source) {
  CPropertyNode root(PropertyNodeType::CONTAINER, "MENU_ROOT", 0);
  std::string error;
  ASSERT_TRUE(tagged_text_writer::ParseTreeSource(source, &root, &error)) << error;
  ASSERT_TRUE(tagged_text_writer::WriteFile("menu_gb.ini", root, {}, &error)) << error;
}

std::unique_ptr<CMenuSystem> MenuTest::MakeMenus(std::string_view source) {
  WriteMenuFile(source);
  auto menus = std::make_unique<CMenuSystem>(canvas.get());
  EXPECT_TRUE(menus->Loaded());
  return menus;
}

void MenuTest::WriteAnimation(const std::string& name, int frames, uint16_t w, uint16_t h, int32_t hotX, int32_t hotY) {
  std::vector<image_writers::AgfFrame> list;
  for (int i = 0; i < frames; ++i) list.push_back(SolidFrame(w, h, FrameColour(i)));
  image_writers::AgfOptions options;
  options.hotX = hotX;
  options.hotY = hotY;
  WriteFile(name, image_writers::WriteAgf(list, options).bytes);
}

void MenuTest::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
}

void MenuTest::RemoveFile(const std::string& name) {
  std::string path;
  ASSERT_TRUE(plat::ResolveFile(name, &path)) << name;
  std::filesystem::remove(path);
}

void MenuTest::LoadFonts() {
  std::string error;
  ASSERT_TRUE(font_builder::WriteFonts(font_builder::SyntheticFonts(), &error)) << error;
  // The system colours of an RGB565 screen.
  PixelFormatData = PixelFormatRecord{0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5, 1, 0, 1};
  fnInitSysColors();
  fnLoadFonts();
}

CPropertyNode* MenuTest::NodeAt(CMenuSystem& menus, const std::string& path) {
  CPropertyNode* node = menus.Root();
  size_t start = 0;
  while (node != nullptr) {
    // For "BACK:=:FRONT" the first round finds the separator at 4, takes "BACK" and goes on at 7;
    // the second finds none, takes "FRONT" and ends the walk.
    const size_t at = path.find(":=:", start);
    const std::string name = path.substr(start, at == std::string::npos ? std::string::npos : at - start);
    CPropertyNode* child = nullptr;
    if (!node->FindChild(name.c_str(), &child)) return nullptr;
    node = child;
    if (at == std::string::npos) break;
    start = at + 3;
  }
  return node;
}

std::string MenuTest::Text(CPropertyNode* node, const char* key) {
  char text[kPropertyTextSize] = "";
  // A null node is accepted, so the result of NodeAt can be passed on unchecked.
  if (node == nullptr || !node->GetChildString(key, text)) return "<none>";
  return text;
}

void MenuTest::Settle() {
  plat::Message m;
  while (plat::PollMessage(&m)) {
  }
}

void MenuTest::Advance(uint32_t ms) {
  plat::headless::AdvanceClock(ms);
  Settle();
}

uint16_t MenuTest::Pixel(int32_t x, int32_t y) const { return gFrameBuffer[y * kScreenWidth + x]; }

int MenuTest::CountNonZero() const {
  return static_cast<int>(std::count_if(gFrameBuffer, gFrameBuffer + kScreenPixels, [](uint16_t p) { return p != 0; }));
}

}  // namespace menu_test

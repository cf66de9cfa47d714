// Test support for the menus: a private data folder on the headless back end, menu_gb.ini
// written from a short tree source, AGF animations of solid-coloured frames, the test fonts, and
// a recorder of the events that reach the game, installed as the menus' command hook.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menu_canvas.h"
#include "menu/menu_system.h"
#include "tools/image/agf_writer.h"

namespace menu_test {

// One event as the game received it.
struct GameEvent {
  std::string path;
  int32_t event = 0;
  std::string param;
  bool operator==(const GameEvent& o) const { return path == o.path && event == o.event && param == o.param; }
};
inline std::ostream& operator<<(std::ostream& os, const GameEvent& e) {
  return os << "{\"" << e.path << "\", " << e.event << ", \"" << e.param << "\"}";
}

// Every event the menu-command hook received since the test began.
extern std::vector<GameEvent> gGameEvents;
// Called by the recorder after recording (the game's reaction, for nesting tests).
extern std::function<void(const GameEvent&)> gGameReaction;
// Installs the recorder as the menus' command hook (MenuTest::SetUp does).
void RecordGameEvents();
// Builds the program's gMenuSystem again, as the program does at start-up but reading menu_gb.ini
// of the present data folder at once; true when the file was read.
bool ReloadProgramMenus();
// Puts every hook of the engine and the menus back to its default.
void RestoreDefaultHooks();

// A frame of one colour, every pixel opaque.
image_writers::AgfFrame SolidFrame(uint16_t w, uint16_t h, uint16_t colour);
// The colour of frame i in the test animations: distinct, never 0.
uint16_t FrameColour(int i);

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `source` (tools/tagged_text_writer/tree_source.h format) as menu_gb.ini.
  void WriteMenuFile(std::string_view source);
  // Writes menu_gb.ini and builds a menu system on `canvas` from it.
  std::unique_ptr<CMenuSystem> MakeMenus(std::string_view source);
  // An animation of `frames` solid frames of w x h (frame i in FrameColour(i)).
  void WriteAnimation(const std::string& name, int frames, uint16_t w, uint16_t h, int32_t hotX = 0, int32_t hotY = 0);
  void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
  void RemoveFile(const std::string& name);
  // Writes the synthetic fonts and loads them, with the system colours.
  void LoadFonts();

  // The node at `path` below the root of `menus` (names joined with ":=:"), or null.
  static CPropertyNode* NodeAt(CMenuSystem& menus, const std::string& path);
  static std::string Text(CPropertyNode* node, const char* key);

  // The headless clock gives a reader that never polls the queue a millisecond every few reads
  // (so that busy waits end); the tests poll before each timed step to keep time exact.
  static void Settle();
  // Moves the virtual clock on by `ms` and settles.
  static void Advance(uint32_t ms);

  uint16_t Pixel(int32_t x, int32_t y) const;
  // How many pixels of the frame buffer are not 0.
  int CountNonZero() const;

  std::string folder;
  std::unique_ptr<CMenuCanvas> canvas;
};

}  // namespace menu_test

// The game's run in this process on the headless back end, over a fresh copy of the demo data:
// the program's hooks with recorders in place of the battle library and around the game's menu
// handler, an input script, and what the run showed, written to a file when the run ends (the run
// happens in a child process of the test, so the test reads it back from there).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "program_run.h"

namespace game_test {

// What the run records, one line an entry:
//   "display"             the battle library was given the display
//   "new game"            a new game in the battle library
//   "event PATH CODE"     a widget event of one of the game's menus
//   "movie R,G,B"         a full-screen frame of one colour of a test movie (once per run of them)
//   "box CAPTION: TEXT"   a message box of the platform
//   "box on screen"       the game's own message box was presented (WatchForMessageBox)
//   "snapshot ..."        the state when RPG_MENU shows (see game_world.cpp), then
//   "music now NAME S"    the music the scripts started (szMusicName) and the music channel
//   "music channel S"     after MAIN_MENU showed or hid: the music channel "playing" or "empty"
class GameWorld : public ::testing::Test {
 protected:
  void SetUp() override;

  // Writes system.ini from a tree source (tools/tagged_text_writer/tree_source.h).
  void SystemIni(const std::string& source);
  // A movie of two frames of one colour, 8 x 8, 10 frames a second.
  void Movie(const std::string& name, uint8_t r, uint8_t g, uint8_t b);
  // Writes mac\gb\<name> assembled from `source` (tools/macro_asm).
  void Macro(const std::string& name, const std::string& source);
  // The battle library refuses the display.
  void RefuseDisplay() { refuseDisplay_ = true; }
  // The battle library's new game fails (its party cannot be built).
  void RefuseNewGame() { refuseNewGame_ = true; }
  // Clicking NEW_GAME also asks for a load of `slot`.
  void LoadWithNewGame(int32_t slot) { loadSlot_ = slot; }
  // Each presented frame is looked at for the centred message box of a text of `textBytes`
  // bytes; the first that shows it adds "box on screen" to the record.
  void WatchForMessageBox(size_t textBytes) { boxBytes_ = textBytes; }
  // The child also runs `record` when the run ends, adding lines of its own to the record.
  void RecordAtEnd(std::function<void(std::vector<std::string>&)> record) { atEnd_ = std::move(record); }

  // Runs the program's WinMain in a child process with the input script `script` (the lines
  // after the format line); returns its exit code, with the record in `log`.
  int Run(const std::string& script);

  // The entries of the record that start with `prefix`.
  std::vector<std::string> Entries(const std::string& prefix) const;

  DemoCopy data;
  std::vector<std::string> log;

 private:
  bool refuseDisplay_ = false;
  bool refuseNewGame_ = false;
  int32_t loadSlot_ = -1;
  size_t boxBytes_ = 0;
  std::function<void(std::vector<std::string>&)> atEnd_;
};

}  // namespace game_test

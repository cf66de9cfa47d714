// The world the start-up tests run in: a fresh headless back end with the program's window (its
// procedure feeds the key tables) and display, a private data folder (removed afterwards) holding
// the synthetic fonts, the debug logs off, and the engine state the start-up touches cleared.
// The program's hooks are installed, so the start-up writes the real game records and reads the
// real system.ini tree; no menu file exists (no menus) and the game never starts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/shell/display.h"
#include "tools/font/font_builder.h"

namespace startup_test {

// What the frame buffer holds before a test draws.
constexpr uint16_t kPaper = 0x1234;

class StartupWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the synthetic fonts; with `load` also loads them and sets the colour tables.
  void WriteFonts(bool load = true);
  // Writes `bytes` to the data name `name`, making the folders on the way.
  void Put(const std::string& name, const std::vector<uint8_t>& bytes);
  // Loads an input script; `events` are its lines after the header. Timer 1 starts ticking (as in
  // the program), so that waits see the script's events one after another.
  void Script(const std::string& events);
  // The file's bytes below the data folder as text ("" when it is missing).
  std::string Contents(const std::string& name) const;
  const std::string& folder() const { return folder_; }

  static const font_builder::FontSet& Fonts();

 private:
  std::string folder_;
};

// An 800 x 600 picture of the frame buffer.
std::vector<uint16_t> Frame();
void FillFrame(uint16_t colour);
inline uint16_t At(const std::vector<uint16_t>& p, int x, int y) { return p[size_t(y) * kScreenWidth + x]; }
// The frame that drawing `draw` on paper gives, the frame buffer itself left as it was.
template <typename Draw>
std::vector<uint16_t> Drawn(Draw draw) {
  std::vector<uint16_t> saved = Frame();
  FillFrame(kPaper);
  draw();
  std::vector<uint16_t> out = Frame();
  std::copy(saved.begin(), saved.end(), gFrameBuffer);
  return out;
}
// Where two pictures differ: the count and the first place.
::testing::AssertionResult SamePicture(const std::vector<uint16_t>& got, const std::vector<uint16_t>& want);

}  // namespace startup_test

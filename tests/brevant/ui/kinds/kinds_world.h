// Test support for the widget kinds: a headless world with a private data folder, a screen layout,
// the synthetic fonts loaded, the virtual clock set, a screen buffer, one-colour pictures written as
// AGF files, and mouse records from a script of lines:
//   move X Y      the pointer moves, the button as it was
//   down [X Y]    the button is pressed (where the pointer is, or at X Y)
//   up [X Y]      the button is released
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "brevant/ui/widget.h"
#include "platform/window.h"
#include "tests/brevant/engine/text/text_world.h"
#include "tools/image/agf_writer.h"

namespace ui_kinds_test {

// The records of a script, from the record `start`.
inline std::vector<MouseRecord> Records(const std::string& script, MouseRecord start = {}) {
  std::vector<MouseRecord> out;
  MouseRecord now = start;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    int32_t x = now.x;
    int32_t y = now.y;
    if (words >> x >> y) {
      now.x = x;
      now.y = y;
    }
    if (verb == "down") now.button = 1;
    if (verb == "up") now.button = 0;
    EXPECT_TRUE(verb == "move" || verb == "down" || verb == "up") << line;
    out.push_back(now);
  }
  return out;
}

// Every record of the script to the widget, from the last record it saw.
inline void Feed(LWidget& widget, const std::string& script) {
  for (const MouseRecord& r : Records(script, widget.GetLastRecord())) widget.HandleMouse(r);
}

class KindsWorld : public slg_text_test::TextWorld {
 public:
  explicit KindsWorld(bool is555 = false) : TextWorld(is555), screen(600, kPaper) {
    LoadTestFonts();
    SetClock(1000);
  }
  // The platform clock reads `ms` from now on. The messages are pumped as a frame loop does, so
  // the few clock reads of a frame leave the virtual clock where it is.
  static void SetClock(uint32_t ms) {
    Pump();
    plat::headless::SetClockOrigin(ms, ms);
  }
  static void Advance(uint32_t ms) {
    Pump();
    plat::headless::AdvanceClock(ms);
  }
  static void Pump() {
    plat::Message m;
    while (plat::PollMessage(&m)) {
    }
  }

  // A w x h picture of one colour, opaque, as an AGF file of `frames` frames (frame i has colour
  // colour + i).
  void WritePicture(const std::string& name, uint16_t w, uint16_t h, uint16_t colour, int frames = 1) {
    std::vector<image_writers::AgfFrame> all;
    for (int i = 0; i < frames; ++i) {
      all.push_back(image_writers::MakeFrame(
          w, h, [colour, i](int, int) { return colour + i; }, [](int, int) { return 31; }));
    }
    const std::vector<uint8_t> bytes = image_writers::WriteAgf(all).bytes;
    ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
  }
  void ClearScreen() { screen = slg_text_test::Picture(600, kPaper); }

  static constexpr uint16_t kPaper = slg_text_test::kPaper;
  slg_text_test::Picture screen;
};

}  // namespace ui_kinds_test

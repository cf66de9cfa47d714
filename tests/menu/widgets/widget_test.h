// The fixture of the widget kinds' tests: menus built from a MenuSource on the test canvas, the
// mouse given to them step by step, commands by path, the tree's keys read back, and the events
// the game received (all of them, or only some codes).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "menu/menu_system.h"
#include "menu_test_support.h"
#include "widget_source.h"

namespace menu_test {

constexpr int32_t kUp = 1;
constexpr int32_t kDown = 0;

// One step of a mouse script: where the mouse is and how its buttons are.
struct MouseStep {
  int32_t x = 0;
  int32_t y = 0;
  int32_t left = kUp;
  int32_t right = kUp;
};

class WidgetTest : public MenuTest {
 protected:
  // New menus from `source`; the events received so far are forgotten.
  void Build(const MenuSource& source) {
    menus = MakeMenus(source.Str());
    gGameEvents.clear();
  }

  // Gives the menus one mouse state; the answer of CMenuSystem::Input.
  bool Mouse(int32_t x, int32_t y, int32_t left = kUp, int32_t right = kUp);
  // Runs the steps in order; the answers of every step.
  std::vector<bool> Run(const std::vector<MouseStep>& steps);

  bool Send(const std::string& path, int32_t cmd, const std::string& arg = "");
  // The text a get command (33, 34) wrote, or "<refused>".
  std::string Get(const std::string& path, int32_t cmd);

  std::string Key(const std::string& path, const char* key) { return Text(NodeAt(*menus, path), key); }
  // The number of a VALUE key, or INT32_MIN without it.
  int32_t Number(const std::string& path, const char* key);
  bool Has(const std::string& path, const char* key);

  // The events received, only those of the codes given.
  std::vector<GameEvent> EventsOf(std::initializer_list<int32_t> codes) const;
  void ClearEvents() { gGameEvents.clear(); }

  // Clears the frame and draws the menus.
  void Redraw();
  // The frame as it is now.
  std::vector<uint16_t> Frame() const;
  // The frame that `draw` alone makes on a cleared buffer; the buffer is given back as it was.
  template <typename Fn>
  std::vector<uint16_t> Reference(Fn&& draw) {
    const std::vector<uint16_t> kept = Frame();
    ClearFrame();
    draw();
    std::vector<uint16_t> frame = Frame();
    RestoreFrame(kept);
    return frame;
  }
  // The frame now equals `want`; otherwise says where the first pixel differs.
  ::testing::AssertionResult FrameIs(const std::vector<uint16_t>& want) const;
  void ClearFrame();
  void RestoreFrame(const std::vector<uint16_t>& frame);
  // How many pixels of colour c lie in columns x0..x1-1, rows y0..y1-1.
  int CountIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) const;

  std::unique_ptr<CMenuSystem> menus;
  MenuMouseState mouse;
};

}  // namespace menu_test

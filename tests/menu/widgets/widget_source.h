// Menu fixtures of every widget kind in a few lines: a builder of the tree source that
// MenuTest::MakeMenus writes as menu_gb.ini.
//
//   MenuSource s;
//   s.Widget("OK", "BUTTON_TYPE", 100, 100, 60, 20).Text("CAPTION", "OK").Close();
//
// Widget opens a widget with MENU_TYPE, MENU_STATE NORMAL_STATE, X, Y and an AREA of (0, 0, w, h);
// the kinds that notice the mouse (active labels, buttons, mode buttons, drags, menu groups) get
// the same box as ACTIVE_AREA. Keys, groups and children follow until Close.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace menu_test {

class MenuSource {
 public:
  MenuSource& Widget(std::string_view name, std::string_view type, int32_t x, int32_t y, int32_t w, int32_t h);
  // A widget without position or AREA.
  MenuSource& Widget(std::string_view name, std::string_view type);
  MenuSource& Text(std::string_view key, std::string_view text);
  MenuSource& Value(std::string_view key, int64_t n);
  // A group of TOP, LEFT, WIDTH, HEIGHT.
  MenuSource& Box(std::string_view key, int32_t top, int32_t left, int32_t width, int32_t height);
  // An image group (NORMAL_IMAGE, ...) with IMAGE_NAME and its X, Y.
  MenuSource& Image(std::string_view group, std::string_view file, int32_t x = 0, int32_t y = 0);
  // A movie group with MOVIE_NAME, X, Y and FPS.
  MenuSource& Movie(std::string_view group, std::string_view file, int32_t fps);
  // Opens a property group (a container without MENU_TYPE).
  MenuSource& Group(std::string_view name);
  MenuSource& Close();
  // Lines as they stand.
  MenuSource& Raw(std::string_view lines);

  const std::string& Str() const { return text_; }

 private:
  void Line(std::string_view line);

  std::string text_;
  int depth_ = 0;
};

}  // namespace menu_test

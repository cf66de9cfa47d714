/*
 * Builds menu source text line by line in one string, keeping the nesting depth for the
 * indentation. Group opens a brace and Close ends it, and the widget, box, image and movie helpers
 * are made of these two with Text and Value. Calls return the builder so that they can be chained.
 * A widget or group stays open until the caller closes it, and whatever is written before that
 * becomes its content.
 */
#include "widget_source.h"

namespace menu_test {
namespace {

// Other types, such as LIST_TYPE and BASE_TYPE, get an AREA only.
bool NoticesTheMouse(std::string_view type) {
  return type == "ACTIVE_LABEL_TYPE" || type == "BUTTON_TYPE" || type == "MODE_BUTTON_TYPE" || type == "DRAG_TYPE" ||
         type == "MENU_GROUP_TYPE";
}

}  // namespace

void MenuSource::Line(std::string_view line) {
  // Two spaces for each open group: at depth 2 a line starts with four.
  text_.append(static_cast<size_t>(depth_) * 2, ' ');
  text_.append(line);
  text_.push_back('\n');
}

MenuSource& MenuSource::Widget(std::string_view name, std::string_view type) {
  Group(name);
  Text("MENU_TYPE", type);
  return Text("MENU_STATE", "NORMAL_STATE");
}

MenuSource& MenuSource::Widget(std::string_view name, std::string_view type, int32_t x, int32_t y, int32_t w,
                               int32_t h) {
  Widget(name, type);
  Value("X", x);
  Value("Y", y);
  Box("AREA", 0, 0, w, h);
  if (NoticesTheMouse(type)) Box("ACTIVE_AREA", 0, 0, w, h);
  return *this;
}

MenuSource& MenuSource::Text(std::string_view key, std::string_view text) {
  Line(std::string(key) + " = \"" + std::string(text) + "\"");
  return *this;
}

MenuSource& MenuSource::Value(std::string_view key, int64_t n) {
  Line(std::string(key) + " = " + std::to_string(n));
  return *this;
}

// Top comes before left, the reverse of the x, y order in Widget.
MenuSource& MenuSource::Box(std::string_view key, int32_t top, int32_t left, int32_t width, int32_t height) {
  return Group(key).Value("TOP", top).Value("LEFT", left).Value("WIDTH", width).Value("HEIGHT", height).Close();
}

MenuSource& MenuSource::Image(std::string_view group, std::string_view file, int32_t x, int32_t y) {
  return Group(group).Text("IMAGE_NAME", file).Value("X", x).Value("Y", y).Close();
}

MenuSource& MenuSource::Movie(std::string_view group, std::string_view file, int32_t fps) {
  return Group(group).Text("MOVIE_NAME", file).Value("X", 0).Value("Y", 0).Value("FPS", fps).Close();
}

MenuSource& MenuSource::Group(std::string_view name) {
  Line(std::string(name) + " {");
  ++depth_;
  return *this;
}

MenuSource& MenuSource::Close() {
  // The depth drops before the brace is written, so it lines up with its opening line. It stops at
  // 0, as a negative depth would become a huge count in Line.
  if (depth_ > 0) --depth_;
  Line("}");
  return *this;
}

MenuSource& MenuSource::Raw(std::string_view lines) {
  // Nothing is indented or counted here: the text must bring its own line ends and closing braces.
  text_.append(lines);
  return *this;
}

}  // namespace menu_test

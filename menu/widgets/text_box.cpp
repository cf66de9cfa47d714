#include "menu/widgets/text_box.h"

#include <algorithm>
#include <new>

#include "menu/menu_codes.h"
#include "menu/widget_keys.h"

namespace text_box {

std::string Wrap(std::string_view text, int32_t fontSize, int32_t width) {
  // A font size of 0 (or less) has no characters per line to count.
  if (fontSize <= 0 || width < fontSize) return "";
  text = text.substr(0, std::min(text.size(), text.find('\0')));
  text = text.substr(0, dbcs::CutLength(text, kMaxWrappedBytes));
  const int64_t perLine = width / fontSize;
  const int64_t lastColumn = 2 * perLine - 1;
  std::string out;
  int64_t columns = 0;
  for (size_t at = 0; at < text.size();) {
    // A lead byte with no byte after it stands alone (it is not joined to the text's end).
    const size_t n = dbcs::CharLength(text, at);
    if (out.size() + n > kMaxWrappedBytes) break;
    out.append(text.substr(at, n));
    at += n;
    columns += n == 2 ? 2 : 1;
    // The break goes in even after the last character (the line's end is the text's end).
    if (columns > lastColumn && (at >= text.size() || text[at] != '\n')) {
      if (out.size() + 1 > kMaxWrappedBytes) break;
      out.push_back('\n');
      columns = 0;
    }
  }
  return out;
}

}  // namespace text_box

CMenuBase* fnMakeMenuTextBox(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuTextBox(canvas, node);
}

bool CMenuTextBox::Command(const char* path, int32_t cmd, char* arg) {
  if (path == nullptr || arg == nullptr) return false;
  const bool handled = CMenuLabel::Command(path, cmd, arg);
  if (path[0] != 0 || cmd != menu_cmd::kSetCaption) return handled;
  RemoveKey(node, "ALREADY_CUT_STRING");
  return true;
}

void CMenuTextBox::DrawLines(int32_t x, int32_t y) {
  int32_t ax = 0, ay = 0;
  char text[kPropertyTextSize];
  if (Hidden() || !AbsolutePosition(x, y, &ax, &ay)) return;
  widget_keys::ReadText(node, "TEXT_BOX_CAPTION", text);
  enum class Align { kLeft, kRight, kCentre } align = Align::kLeft;
  if (widget_keys::TextIs(node, "ALIGN_MODE", "ALIGN_RIGHT")) {
    align = Align::kRight;
  } else if (widget_keys::TextIs(node, "ALIGN_MODE", "ALIGN_CENTER")) {
    align = Align::kCentre;
  } else if (node->HasChild("ALIGN_MODE") && !widget_keys::TextIs(node, "ALIGN_MODE", "ALIGN_LEFT")) {
    return;  // an alignment of another name shows no text
  }
  const int64_t size = ApplyTextStyle();
  const int64_t base = widget_keys::IntOr(node, "LINE_HEIGHT_BASE", text_box::kDefaultLineHeightBase);
  const int64_t rate = widget_keys::IntOr(node, "LINE_HEIGHT_RATE", text_box::kDefaultLineHeightRate);
  const int64_t width = widget_keys::IntOr(widget_keys::Group(node, "AREA"), "WIDTH", 0);
  // Any pitch beyond the screen is as good as another: the product is held where it cannot overflow.
  constexpr int64_t kPitchLimit = int64_t{1} << 50;
  const int64_t pitch = std::clamp(rate * size, -kPitchLimit, kPitchLimit);
  const std::string_view all(text);
  int64_t n = 0;
  for (size_t start = 0; start <= all.size(); ++n) {
    const size_t end = std::min(all.find('\n', start), all.size());
    std::string line(all.substr(start, end - start));
    start = end + 1;
    const int64_t lineWidth = static_cast<int64_t>(line.size()) * size / 2;
    // A LINE_HEIGHT_BASE of 0 gives no pitch: the lines are then one font height apart.
    const int64_t dy = base != 0 ? pitch * n / base : size * n;
    int64_t dx = 0;
    if (align == Align::kRight) dx = width - lineWidth;
    if (align == Align::kCentre) dx = width / 2 - lineWidth / 2;
    canvas->DrawText(line.c_str(), widget_keys::AddClamped(ax, dx), widget_keys::AddClamped(ay, dy));
  }
}

bool CMenuTextBox::Draw(int32_t x, int32_t y) {
  if (Hidden()) return false;
  if (!node->HasChild("ALREADY_CUT_STRING")) {
    char caption[kPropertyTextSize];
    widget_keys::ReadText(node, "CAPTION", caption);
    const int32_t size = widget_keys::IntOr(node, "FONT_SIZE", label_style::kDefaultFontSize);
    const int32_t width = widget_keys::IntOr(widget_keys::Group(node, "AREA"), "WIDTH", 0);
    widget_keys::PutText(node, "TEXT_BOX_CAPTION", text_box::Wrap(caption, size, width).c_str());
    widget_keys::PutText(node, "ALREADY_CUT_STRING", "YES");
  }
  if (!CMenuBase::Draw(x, y)) return false;
  DrawLines(x, y);
  return true;
}

/*
 * Draws a widget's caption over its images and children, and changes the caption and its style by
 * command. Draw lets the base paint first, and DrawCaption then works out the place from an
 * estimated text width, not a measured one. The caption and style commands write to the node, and
 * the next draw reads font, colours and mode from there again.
 */
#include "menu/widgets/label.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menu_codes.h"
#include "menu/number_text.h"
#include "menu/widget_keys.h"

namespace {

constexpr int32_t kFont16 = 0;
constexpr int32_t kFont24 = 1;
constexpr int32_t kBackgroundOpaque = 0;       // TEXT_PUT
constexpr int32_t kBackgroundTransparent = 1;  // TEXT_PEST
constexpr size_t kLongestCountedCaption = 1023;

// The fields of "a,b,c,d" (fewer give fewer fields).
std::vector<std::string> SplitFields(std::string_view text) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    // Empty fields are kept, so the later ones hold their places: "16,,FF" gives "16", "" and
    // "FF", and empty text gives one empty field.
    fields.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

}  // namespace

CMenuBase* fnMakeMenuLabel(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuLabel(canvas, node);
}

int32_t CMenuLabel::ApplyTextStyle() {
  const int32_t size = widget_keys::IntOr(node, "FONT_SIZE", label_style::kDefaultFontSize);
  int32_t mode = kBackgroundTransparent;
  if (node->HasChild("TEXT_MODE")) {
    if (widget_keys::TextIs(node, "TEXT_MODE", "TEXT_PUT")) {
      mode = kBackgroundOpaque;
    } else if (!widget_keys::TextIs(node, "TEXT_MODE", "TEXT_PEST")) {
      mode = -1;
    }
  }
  const int32_t font = size == 16 ? kFont16 : size == 24 ? kFont24 : -1;
  // The size is answered even when no style is set: FONT_SIZE 20 leaves the canvas as it was, but
  // the caption is still placed as if 20 high.
  if (font >= 0 && mode >= 0) {
    const auto front = static_cast<uint32_t>(
        widget_keys::IntOr(node, "FRONT_COLOR", static_cast<int32_t>(label_style::kDefaultFront)));
    const auto back =
        static_cast<uint32_t>(widget_keys::IntOr(node, "BACK_COLOR", static_cast<int32_t>(label_style::kDefaultBack)));
    canvas->SetTextStyle(font, mode, front, back);
  }
  return size;
}

void CMenuLabel::DrawCaption(int32_t x, int32_t y) {
  int32_t ax = 0, ay = 0;
  char caption[kPropertyTextSize];
  if (Hidden() || !AbsolutePosition(x, y, &ax, &ay) || !widget_keys::ReadText(node, "CAPTION", caption)) return;
  const int64_t size = ApplyTextStyle();
  const size_t length = std::strlen(caption);
  // Each byte counts as half the font size, so a two-byte GB2312 character is as wide as it is
  // high. Four bytes at size 16 make 32; a caption over 1023 bytes counts as 0 wide.
  const int64_t textWidth = (size / 2) * static_cast<int64_t>(length > kLongestCountedCaption ? 0 : length);
  CPropertyNode* area = widget_keys::Group(node, "AREA");
  const int64_t width = widget_keys::IntOr(area, "WIDTH", 0);
  const int64_t height = widget_keys::IntOr(area, "HEIGHT", 0);
  // AREA's LEFT and TOP do not move the text: it is placed from the widget's own position.
  const int32_t ty = widget_keys::AddClamped(ay, height / 2 - size / 2);
  int64_t dx = 0;
  if (!node->HasChild("ALIGN_MODE") || widget_keys::TextIs(node, "ALIGN_MODE", "ALIGN_CENTER")) {
    // With WIDTH 100 and text 32 wide this gives 34, and right alignment gives 68. Text wider than
    // AREA gets a negative shift and starts left of the widget's position.
    dx = width / 2 - textWidth / 2;
  } else if (widget_keys::TextIs(node, "ALIGN_MODE", "ALIGN_RIGHT")) {
    dx = width - textWidth;
  } else if (!widget_keys::TextIs(node, "ALIGN_MODE", "ALIGN_LEFT")) {
    return;  // an alignment of another name shows no text
  }
  canvas->DrawText(caption, widget_keys::AddClamped(ax, dx), ty);
}

bool CMenuLabel::Draw(int32_t x, int32_t y) {
  if (!CMenuBase::Draw(x, y)) return false;
  DrawCaption(x, y);
  return true;
}

bool CMenuLabel::Command(const char* path, int32_t cmd, char* arg) {
  if (path == nullptr || arg == nullptr) return false;
  const bool handled = CMenuBase::Command(path, cmd, arg);
  if (path[0] != 0) return handled;
  switch (cmd) {
    case menu_cmd::kSetCaption: widget_keys::PutText(node, "CAPTION", arg); return true;
    case menu_cmd::kSetTextStyle: {
      std::vector<std::string> fields = SplitFields(arg);
      // Missing fields become empty strings, so that the four indexes below exist.
      fields.resize(std::max<size_t>(fields.size(), 4));
      widget_keys::PutInt(node, "FONT_SIZE", number_text::ReadDecimal(fields[0].c_str()));
      widget_keys::PutInt(node, "FRONT_COLOR", static_cast<int32_t>(number_text::ReadHex(fields[1])));
      widget_keys::PutInt(node, "BACK_COLOR", static_cast<int32_t>(number_text::ReadHex(fields[2])));
      // An absent or unknown mode keeps the stored TEXT_MODE, while size and colours are
      // overwritten in any case.
      if (fields[3] == "TEXT_PUT" || fields[3] == "TEXT_PEST")
        widget_keys::PutText(node, "TEXT_MODE", fields[3].c_str());
      // The style is applied, but the answer stays the base command's (which knows no 17).
      return handled;
    }
    default: return handled;
  }
}

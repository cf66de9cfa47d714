// TEXT_BOX_TYPE: a label whose caption is wrapped to the width of its AREA and drawn line under
// line, LINE_HEIGHT_RATE / LINE_HEIGHT_BASE font heights apart (3/2 unless the widget says
// otherwise), aligned by ALIGN_MODE (left when absent). The wrapped text is kept in
// TEXT_BOX_CAPTION until command 16 gives a new caption.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "menu/widgets/label.h"

class CMenuTextBox : public CMenuLabel {
 public:
  using CMenuLabel::CMenuLabel;

  bool Draw(int32_t x, int32_t y) override;
  bool Command(const char* path, int32_t cmd, char* arg) override;

 private:
  void DrawLines(int32_t x, int32_t y);
};

namespace text_box {
constexpr int32_t kDefaultLineHeightBase = 2;
constexpr int32_t kDefaultLineHeightRate = 3;
constexpr size_t kMaxWrappedBytes = 1023;

// `text` with line feeds put in so that no line holds more than 2 x (width / fontSize) columns
// (a GB2312 character takes two, any other byte one; a line may end one character over). Empty
// when the width is smaller than the font size or the font size is not positive. At most 1023
// bytes are read and written; a two-byte character is never cut.
std::string Wrap(std::string_view text, int32_t fontSize, int32_t width);
}  // namespace text_box

CMenuBase* fnMakeMenuTextBox(CMenuCanvas* canvas, CPropertyNode* node);

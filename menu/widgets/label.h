// LABEL_TYPE: a widget with a caption. The text (CAPTION, GB2312) is drawn after the widget's
// images and children, in the style of FONT_SIZE (16 or 24), TEXT_MODE (TEXT_PUT opaque,
// TEXT_PEST transparent), FRONT_COLOR and BACK_COLOR, placed in the widget's AREA by ALIGN_MODE
// (centred when absent). Command 16 sets the caption, 17 the style ("size,front,back,mode").
// The other label kinds (active labels, buttons, drags, mouse labels, text boxes) build on it.
#pragma once

#include <cstdint>

#include "menu/menu_base.h"

class CMenuLabel : public CMenuBase {
 public:
  using CMenuBase::CMenuBase;

  bool Draw(int32_t x, int32_t y) override;
  bool Command(const char* path, int32_t cmd, char* arg) override;

 protected:
  // Gives the canvas the widget's text style when FONT_SIZE is 16 or 24 and TEXT_MODE is
  // TEXT_PUT or TEXT_PEST (any other leaves the style as it was); answers FONT_SIZE.
  int32_t ApplyTextStyle();
  // The caption of a shown widget with X and Y, on the parent's absolute position (x, y).
  void DrawCaption(int32_t x, int32_t y);
};

namespace label_style {
constexpr int32_t kDefaultFontSize = 16;
constexpr uint32_t kDefaultFront = 0xFFFFFF;
constexpr uint32_t kDefaultBack = 0x000000;
}  // namespace label_style

CMenuBase* fnMakeMenuLabel(CMenuCanvas* canvas, CPropertyNode* node);

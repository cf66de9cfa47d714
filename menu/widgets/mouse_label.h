// MOUSE_LABEL_TYPE: a label that follows the mouse (a tooltip). Every input puts its X, Y (screen
// positions) at the cursor, moved so that its AREA stays on the 800 x 600 screen; it never takes
// the mouse, and it is drawn from the screen's corner whatever its parent's position.
#pragma once

#include <cstdint>

#include "menu/widgets/label.h"

class CMenuMouseLabel : public CMenuLabel {
 public:
  using CMenuLabel::CMenuLabel;

  bool Draw(int32_t x, int32_t y) override;
  bool Input(MenuMouseState* mouse, int32_t x, int32_t y) override;
};

CMenuBase* fnMakeMenuMouseLabel(CMenuCanvas* canvas, CPropertyNode* node);

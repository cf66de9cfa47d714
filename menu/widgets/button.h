// BUTTON_TYPE: an active label that is clicked. BUTTON_STATE follows the left button over the
// ACTIVE_AREA: NORMAL_STATE, READY_STATE (over it, button up), DOWN_STATE (pressed there, event
// 11), CLICK_STATE (released there, event 8), and back to NORMAL_STATE at the next input.
// MENU_STATE shows it: ACTIVE_STATE while ready, ACTION_STATE while down.
// Mode buttons share its first-use keys and its drawing.
#pragma once

#include <cstdint>

#include "menu/widgets/active_label.h"

class CMenuButton : public CMenuActiveLabel {
 public:
  using CMenuActiveLabel::CMenuActiveLabel;

  bool Draw(int32_t x, int32_t y) override;
  bool Input(MenuMouseState* mouse, int32_t x, int32_t y) override;
};

namespace button_keys {
// At first use: ALREADY_INIT "YES" and BUTTON_STATE NORMAL_STATE.
void Prepare(CPropertyNode* node);
// Debug view: a two-pixel bevel around AREA, sunken in ACTION_STATE, raised otherwise.
void DrawBevel(CMenuCanvas* canvas, CPropertyNode* node, int32_t ax, int32_t ay);
}  // namespace button_keys

CMenuBase* fnMakeMenuButton(CMenuCanvas* canvas, CPropertyNode* node);

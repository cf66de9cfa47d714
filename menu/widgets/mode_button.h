// MODE_BUTTON_TYPE: a tab or toggle that stays pressed. A press over its ACTIVE_AREA puts
// BUTTON_STATE in DOWN_STATE (event 11) and MENU_STATE in ACTION_STATE; the mouse never lets it
// go: command 14 releases it (event 14), command 11 presses it. Drawn as a button.
#pragma once

#include <cstdint>

#include "menu/widgets/active_label.h"

class CMenuModeButton : public CMenuActiveLabel {
 public:
  using CMenuActiveLabel::CMenuActiveLabel;

  bool Draw(int32_t x, int32_t y) override;
  bool Command(const char* path, int32_t cmd, char* arg) override;
  bool Input(MenuMouseState* mouse, int32_t x, int32_t y) override;
};

CMenuBase* fnMakeMenuModeButton(CMenuCanvas* canvas, CPropertyNode* node);

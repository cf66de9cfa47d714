// MODE_BUTTON_TYPE: a tab or toggle that stays pressed. A press over its ACTIVE_AREA puts
// BUTTON_STATE in DOWN_STATE (event 11) and MENU_STATE in ACTION_STATE; the mouse never lets it
// go: command 14 releases it (event 14), command 11 presses it. Drawn as a button.
//
// For the game's handlers: command 11 on a hidden tab shows it (ACTION_STATE) without event 0.
// While pressed, every mouse reading raises event 9 (mouse over it) or 10 (mouse away), since the
// hover rule sees ACTION_STATE as "not hovered" before the press rule sets it again; a held
// button does the same while inside. Handlers of 9 and 10 must be cheap to repeat.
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

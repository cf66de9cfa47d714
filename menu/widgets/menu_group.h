// MENU_GROUP_TYPE: a drag (usually a whole panel) that takes the mouse whenever it is shown, so
// that while one is on screen no click reaches the game's own mouse handling.
#pragma once

#include <cstdint>

#include "menu/widgets/drag.h"

class CMenuMenuGroup : public CMenuDrag {
 public:
  using CMenuDrag::CMenuDrag;

  bool Input(MenuMouseState* mouse, int32_t x, int32_t y) override;
};

CMenuBase* fnMakeMenuMenuGroup(CMenuCanvas* canvas, CPropertyNode* node);

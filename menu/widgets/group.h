// GROUP_TYPE: a widget that holds others and takes every mouse event over its AREA, so that
// clicks inside a shown group never reach the game's own mouse handling. Sliders and lists are
// groups.
#pragma once

#include <cstdint>

#include "menu/menu_base.h"

class CMenuGroup : public CMenuBase {
 public:
  using CMenuBase::CMenuBase;

  bool Input(MenuMouseState* mouse, int32_t x, int32_t y) override;
};

CMenuBase* fnMakeMenuGroup(CMenuCanvas* canvas, CPropertyNode* node);

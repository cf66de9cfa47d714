// SLIDER_TYPE: a group with a drag knob inside its AREA. When the knob is taken the slider
// raises event 29 of its own; when it moves or is dropped, events 31 and 30 with the knob's
// place as a percentage of AREA ("%d": across WIDTH for H_FORMAT or no SLIDER_FORMAT, down HEIGHT
// for V_FORMAT). The knob's own events go up to the game as well.
#pragma once

#include <cstdint>

#include "menu/widgets/group.h"

class CMenuSlider : public CMenuGroup {
 public:
  using CMenuGroup::CMenuGroup;

  bool Input(MenuMouseState* mouse, int32_t x, int32_t y) override;
  bool Notify(const char* childPath, int32_t event, const char* param) override;

 private:
  // The knob's "x,y" as a percentage of AREA; false when it cannot be told (no complete AREA,
  // an empty range, or a position that is no pair of numbers).
  bool Percentage(const char* position, int32_t* percent) const;
};

CMenuBase* fnMakeMenuSlider(CMenuCanvas* canvas, CPropertyNode* node);

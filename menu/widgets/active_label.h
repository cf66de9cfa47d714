// ACTIVE_LABEL_TYPE: a label that notices the mouse over its ACTIVE_AREA (a box of TOP, LEFT,
// WIDTH, HEIGHT relative to X, Y). Entering it sets MENU_STATE ACTIVE_STATE and raises event 9;
// leaving it sets NORMAL_STATE and raises 10; while over it the widget takes the mouse. Its
// drawing shows the image and movie of its state (NORMAL_, ACTIVE_, ACTION_IMAGE and _MOVIE)
// by copying them into NOW_IMAGE and NOW_MOVIE. Buttons, mode buttons and drags build on it.
#pragma once

#include <cstdint>

#include "menu/widget_keys.h"
#include "menu/widgets/label.h"

class CMenuActiveLabel : public CMenuLabel {
 public:
  using CMenuLabel::CMenuLabel;

  bool Draw(int32_t x, int32_t y) override;
  bool Input(MenuMouseState* mouse, int32_t x, int32_t y) override;

 protected:
  // ACTIVE_AREA placed at the widget's absolute position; false without X, Y or a complete box.
  bool ActiveBox(int32_t x, int32_t y, widget_keys::MenuBox* box) const;
  // The mouse lies inside the complete ACTIVE_AREA.
  bool MouseInside(const MenuMouseState* mouse, int32_t x, int32_t y) const;

 private:
  // Copies the image and the movie of the state into NOW_IMAGE and NOW_MOVIE.
  void ShowStateImage();
  // Debug view: the active box hatched, and AREA outlined while hovered or pressed.
  void DrawDebugHatching(int32_t x, int32_t y);
};

namespace widget_debug {
// The box's four edges in a colour index of the canvas.
void Outline(CMenuCanvas* canvas, const widget_keys::MenuBox& box, int32_t colour);
}  // namespace widget_debug

CMenuBase* fnMakeMenuActiveLabel(CMenuCanvas* canvas, CPropertyNode* node);

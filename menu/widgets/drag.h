// DRAG_TYPE: a knob or panel the mouse moves. Over its ACTIVE_AREA with the left button up it
// gets ready (DRAG_STATE READY_STATE); a press starts the drag (ACTION_STATE, event 29 with
// "X,Y"), every input while held moves X and Y with the mouse, kept inside LIMIT_AREA (event 31
// with the new "X,Y"), and the release drops it (event 30). Command 32 moves it back to where
// the last drag started (MENU_X_OLD, MENU_Y_OLD). Menu groups are drags too.
#pragma once

#include <cstdint>

#include "menu/widgets/active_label.h"

class CMenuDrag : public CMenuActiveLabel {
 public:
  // Creates ALREADY_INIT, DRAG_STATE and MOUSE_OFFSET_X/Y at the first view of the node.
  CMenuDrag(CMenuCanvas* canvas, CPropertyNode* node);

  bool Command(const char* path, int32_t cmd, char* arg) override;
  bool Input(MenuMouseState* mouse, int32_t x, int32_t y) override;
};

CMenuBase* fnMakeMenuDrag(CMenuCanvas* canvas, CPropertyNode* node);

/*
 * Runs the full drag step, then takes the mouse whenever the group is still shown, whatever the
 * drag answered.
 */
#include "menu/widgets/menu_group.h"

#include <new>

CMenuBase* fnMakeMenuMenuGroup(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuMenuGroup(canvas, node);
}

bool CMenuMenuGroup::Input(MenuMouseState* mouse, int32_t x, int32_t y) {
  if (mouse == nullptr) return false;
  CMenuDrag::Input(mouse, x, y);
  return !Hidden();
}

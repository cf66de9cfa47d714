/*
 * Offers the mouse to the child widgets first and then takes it anyway when it lies over the shown
 * group's AREA; elsewhere the children's answer stands.
 */
#include "menu/widgets/group.h"

#include <new>

#include "menu/widget_keys.h"

CMenuBase* fnMakeMenuGroup(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuGroup(canvas, node);
}

bool CMenuGroup::Input(MenuMouseState* mouse, int32_t x, int32_t y) {
  if (mouse == nullptr || Hidden()) return false;
  const bool taken = CMenuBase::Input(mouse, x, y);
  int32_t ax = 0, ay = 0;
  AbsolutePosition(x, y, &ax, &ay);
  widget_keys::MenuBox area;
  if (widget_keys::ReadBox(node, "AREA", ax, ay, &area) && area.Contains(mouse->x, mouse->y)) return true;
  return taken;
}

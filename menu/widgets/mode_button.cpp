/*
 * Latches a tab when it is pressed by mouse or command. Input walks BUTTON_STATE from NORMAL_STATE
 * over READY_STATE to DOWN_STATE and offers no way back from there; Command presses or releases it
 * at once, with the matching event. BUTTON_STATE is what lasts, and Input brings MENU_STATE in
 * line with it after the hover step.
 */
#include "menu/widgets/mode_button.h"

#include <new>

#include "menu/menu_codes.h"
#include "menu/widgets/button.h"

CMenuBase* fnMakeMenuModeButton(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuModeButton(canvas, node);
}

bool CMenuModeButton::Input(MenuMouseState* mouse, int32_t x, int32_t y) {
  if (mouse == nullptr || Hidden()) return false;
  // The hover rule runs first: a pressed tab is set ACTIVE_STATE or NORMAL_STATE by it (with
  // events 9 and 10 as the mouse comes and goes) and then set back to ACTION_STATE below.
  const bool taken = CMenuActiveLabel::Input(mouse, x, y);
  // An event from the hover step may have hidden the tab.
  if (Hidden()) return taken;
  button_keys::Prepare(node);
  const bool inside = MouseInside(mouse, x, y);
  const bool down = mouse->left == 0;
  if (widget_keys::TextIs(node, "BUTTON_STATE", "NORMAL_STATE") && inside && !down) {
    // READY_STATE needs an input with the button up inside, so a press that slides onto the tab
    // does not latch it.
    widget_keys::PutText(node, "BUTTON_STATE", "READY_STATE");
  } else if (widget_keys::TextIs(node, "BUTTON_STATE", "READY_STATE")) {
    if (!inside) {
      widget_keys::PutText(node, "BUTTON_STATE", "NORMAL_STATE");
    } else if (down) {
      widget_keys::PutText(node, "BUTTON_STATE", "DOWN_STATE");
      RaiseEvent(menu_event::kPressed);
    }
  }
  // Tested again because a handler of the press event may have hidden or released the tab.
  if (!Hidden() && widget_keys::TextIs(node, "BUTTON_STATE", "DOWN_STATE")) {
    widget_keys::SetText(node, "MENU_STATE", "ACTION_STATE");
  }
  return taken;
}

bool CMenuModeButton::Command(const char* path, int32_t cmd, char* arg) {
  if (path == nullptr || arg == nullptr) return false;
  const bool handled = CMenuLabel::Command(path, cmd, arg);
  if (path[0] != 0) return handled;
  if (cmd == menu_cmd::kPress || cmd == menu_cmd::kRelease) {
    const bool press = cmd == menu_cmd::kPress;
    button_keys::Prepare(node);
    widget_keys::PutText(node, "BUTTON_STATE", press ? "DOWN_STATE" : "NORMAL_STATE");
    widget_keys::SetText(node, "MENU_STATE", press ? "ACTION_STATE" : "NORMAL_STATE");
    RaiseEvent(press ? menu_event::kPressed : menu_event::kReleased);
    return true;
  }
  return handled;
}

bool CMenuModeButton::Draw(int32_t x, int32_t y) {
  if (!CMenuActiveLabel::Draw(x, y)) return false;
  int32_t ax = 0, ay = 0;
  if (debug && AbsolutePosition(x, y, &ax, &ay)) button_keys::DrawBevel(canvas, node, ax, ay);
  return true;
}

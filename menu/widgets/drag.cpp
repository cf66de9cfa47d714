/*
 * Lets the mouse pick up, move and drop a widget, with the whole drag kept as keys on the node.
 * Input runs the hover step first, then goes from NORMAL_STATE over READY_STATE to ACTION_STATE
 * and turns mouse positions into X and Y. Events go out between these steps, so the states are
 * read from the node again after them. Command can later put back the position saved when the drag
 * started.
 */
#include "menu/widgets/drag.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "menu/menu_codes.h"

namespace {

std::string Position(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

// v kept to lo .. lo + span - 1 (lo when the span is empty).
int32_t Limit(int32_t v, int32_t lo, int32_t span) {
  const int32_t hi = widget_keys::AddClamped(lo, static_cast<int64_t>(span) - 1);
  return std::max(lo, std::min(v, hi));
}

}  // namespace

CMenuBase* fnMakeMenuDrag(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuDrag(canvas, node);
}

CMenuDrag::CMenuDrag(CMenuCanvas* canvasIn, CPropertyNode* nodeIn) : CMenuActiveLabel(canvasIn, nodeIn) {
  // The state lives on the node, so another widget object made for the same node must not reset a
  // drag in progress.
  if (node->HasChild("ALREADY_INIT")) return;
  widget_keys::PutText(node, "ALREADY_INIT", "YES");
  widget_keys::PutText(node, "DRAG_STATE", "NORMAL_STATE");
  widget_keys::PutInt(node, "MOUSE_OFFSET_X", 0);
  widget_keys::PutInt(node, "MOUSE_OFFSET_Y", 0);
}

bool CMenuDrag::Input(MenuMouseState* mouse, int32_t x, int32_t y) {
  if (mouse == nullptr || Hidden()) return false;
  // While dragged, the knob follows the mouse and neither hover nor children see it.
  bool taken = false;
  if (!widget_keys::TextIs(node, "MENU_STATE", "ACTION_STATE")) taken = CMenuActiveLabel::Input(mouse, x, y);
  const bool down = mouse->left == 0;
  if (widget_keys::TextIs(node, "MENU_STATE", "NORMAL_STATE")) widget_keys::PutText(node, "DRAG_STATE", "NORMAL_STATE");
  // Getting ready takes an input with the button up, so a press begun elsewhere and moved onto the
  // knob does not pick it up.
  if (widget_keys::TextIs(node, "MENU_STATE", "ACTIVE_STATE") && !down) {
    widget_keys::PutText(node, "DRAG_STATE", "READY_STATE");
  }
  if (widget_keys::TextIs(node, "DRAG_STATE", "READY_STATE") && down) {
    // Read before the event: a handler that moves the widget does not change the start position
    // saved below.
    const int32_t ox = widget_keys::IntOr(node, "X", 0), oy = widget_keys::IntOr(node, "Y", 0);
    widget_keys::SetText(node, "MENU_STATE", "ACTION_STATE");
    widget_keys::PutText(node, "DRAG_STATE", "ACTION_STATE");
    RaiseEvent(menu_event::kDragStart, Position(ox, oy).c_str());
    widget_keys::PutInt(node, "MENU_X_OLD", ox);
    widget_keys::PutInt(node, "MENU_Y_OLD", oy);
    // Where in the knob it was taken, so that it keeps that point under the mouse.
    widget_keys::PutInt(node, "MOUSE_OFFSET_X",
                        widget_keys::AddClamped(static_cast<int64_t>(mouse->x) - ox, -int64_t{x}));
    widget_keys::PutInt(node, "MOUSE_OFFSET_Y",
                        widget_keys::AddClamped(static_cast<int64_t>(mouse->y) - oy, -int64_t{y}));
  }
  if (widget_keys::TextIs(node, "MENU_STATE", "ACTION_STATE") && !down) {
    RaiseEvent(menu_event::kDrop, Position(widget_keys::IntOr(node, "X", 0), widget_keys::IntOr(node, "Y", 0)).c_str());
    widget_keys::PutText(node, "DRAG_STATE", "NORMAL_STATE");
    // Hidden by the game on the drop, it stays hidden.
    if (!Hidden()) widget_keys::SetText(node, "MENU_STATE", "NORMAL_STATE");
  }
  // Input ends here after a drop, and also when a handler of the start event took the widget out
  // of ACTION_STATE.
  if (!widget_keys::TextIs(node, "MENU_STATE", "ACTION_STATE")) return taken;
  // With x 100, X 20 and the mouse at 130 the offset is 10; the mouse at 150 then gives X 40,
  // moved by the same 20.
  int32_t nx = widget_keys::AddClamped(static_cast<int64_t>(mouse->x) - widget_keys::IntOr(node, "MOUSE_OFFSET_X", 0),
                                       -int64_t{x});
  int32_t ny = widget_keys::AddClamped(static_cast<int64_t>(mouse->y) - widget_keys::IntOr(node, "MOUSE_OFFSET_Y", 0),
                                       -int64_t{y});
  widget_keys::MenuBox limit;
  // LIMIT_AREA is read from origin 0,0, so it is in the same units as X and Y. It bounds the
  // widget's position, not its far edge.
  if (widget_keys::ReadBox(node, "LIMIT_AREA", 0, 0, &limit)) {
    nx = Limit(nx, limit.left, limit.width);
    ny = Limit(ny, limit.top, limit.height);
  }
  widget_keys::PutInt(node, "X", nx);
  widget_keys::PutInt(node, "Y", ny);
  RaiseEvent(menu_event::kDragMove, Position(nx, ny).c_str());
  return true;
}

bool CMenuDrag::Command(const char* path, int32_t cmd, char* arg) {
  if (path == nullptr || arg == nullptr) return false;
  const bool handled = CMenuLabel::Command(path, cmd, arg);
  if (path[0] != 0 || cmd != menu_cmd::kDragBack) return handled;
  int32_t ox = 0, oy = 0;
  if (!widget_keys::ReadInt(node, "MENU_X_OLD", &ox) || !widget_keys::ReadInt(node, "MENU_Y_OLD", &oy)) return false;
  char text[kMenuNumberTextSize];
  std::snprintf(text, sizeof text, "%d", ox);
  // Both coordinates are set before the answers are joined, so a refused X does not keep Y from
  // moving.
  const bool movedX = Command("", menu_cmd::kSetX, text);
  std::snprintf(text, sizeof text, "%d", oy);
  const bool movedY = Command("", menu_cmd::kSetY, text);
  return movedX && movedY;
}

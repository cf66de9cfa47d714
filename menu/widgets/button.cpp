#include "menu/widgets/button.h"

#include <cstring>
#include <new>

#include "menu/menu_codes.h"

namespace button_keys {

void Prepare(CPropertyNode* node) {
  if (node->HasChild("ALREADY_INIT")) return;
  widget_keys::PutText(node, "ALREADY_INIT", "YES");
  widget_keys::PutText(node, "BUTTON_STATE", "NORMAL_STATE");
}

void DrawBevel(CMenuCanvas* canvas, CPropertyNode* node, int32_t ax, int32_t ay) {
  widget_keys::MenuBox area;
  if (!widget_keys::ReadBox(node, "AREA", ax, ay, &area)) return;
  const bool sunken = widget_keys::TextIs(node, "MENU_STATE", "ACTION_STATE");
  const int32_t light = sunken ? canvas_colour::kGrey : canvas_colour::kWhite;
  const int32_t dark = sunken ? canvas_colour::kWhite : canvas_colour::kGrey;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t left = widget_keys::AddClamped(area.left, i), top = widget_keys::AddClamped(area.top, i);
    const int32_t right = widget_keys::AddClamped(area.Right(), -i);
    const int32_t bottom = widget_keys::AddClamped(area.Bottom(), -i);
    canvas->DrawLine(left, top, right, top, light);
    canvas->DrawLine(left, top, left, bottom, light);
    canvas->DrawLine(left, bottom, right, bottom, dark);
    canvas->DrawLine(right, top, right, bottom, dark);
  }
}

}  // namespace button_keys

namespace {

struct Step {
  const char* next;  // the new BUTTON_STATE
  int32_t event;     // raised, or -1
};

// The left button's effect on BUTTON_STATE.
Step Transition(const char* state, bool inside, bool down) {
  const auto is = [state](const char* s) { return std::strcmp(state, s) == 0; };
  if (is("CLICK_STATE")) return {"NORMAL_STATE", -1};
  if (is("READY_STATE")) {
    if (!inside) return {down ? "READY_STATE" : "NORMAL_STATE", -1};
    return down ? Step{"DOWN_STATE", menu_event::kPressed} : Step{"READY_STATE", -1};
  }
  if (is("DOWN_STATE")) {
    // Dragged out with the button held, the press waits to come back in; let go, it is over.
    if (!inside) return {down ? "READY_STATE" : "NORMAL_STATE", -1};
    return down ? Step{"DOWN_STATE", -1} : Step{"CLICK_STATE", menu_event::kClick};
  }
  // NORMAL_STATE (or anything else): a press that began outside does not count.
  return {inside && !down ? "READY_STATE" : state, -1};
}

}  // namespace

CMenuBase* fnMakeMenuButton(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuButton(canvas, node);
}

bool CMenuButton::Input(MenuMouseState* mouse, int32_t x, int32_t y) {
  if (mouse == nullptr || Hidden()) return false;
  const bool taken = CMenuActiveLabel::Input(mouse, x, y);
  // A child's event may have hidden the button (a question row hiding its talk box): the button
  // still follows this input, so the press it shared with the child is spent here and not
  // completed by the first input after the game shows the button again.
  button_keys::Prepare(node);
  const bool inside = MouseInside(mouse, x, y);
  char state[kPropertyTextSize];
  widget_keys::ReadText(node, "BUTTON_STATE", state);
  const Step step = Transition(state, inside, mouse->left == 0);
  widget_keys::PutText(node, "BUTTON_STATE", step.next);
  if (step.event >= 0) RaiseEvent(step.event);
  if (Hidden()) {
    // Hidden (by a child or on its own press or click), it stays hidden. A hidden button sees no
    // release, so it keeps no press either.
    if (widget_keys::TextIs(node, "BUTTON_STATE", "DOWN_STATE"))
      widget_keys::PutText(node, "BUTTON_STATE", "NORMAL_STATE");
    return taken;
  }
  if (!inside) {
    widget_keys::SetText(node, "MENU_STATE", "NORMAL_STATE");
  } else if (widget_keys::TextIs(node, "BUTTON_STATE", "READY_STATE")) {
    widget_keys::SetText(node, "MENU_STATE", "ACTIVE_STATE");
  } else if (widget_keys::TextIs(node, "BUTTON_STATE", "DOWN_STATE")) {
    widget_keys::SetText(node, "MENU_STATE", "ACTION_STATE");
  }
  return taken;
}

bool CMenuButton::Draw(int32_t x, int32_t y) {
  if (!CMenuActiveLabel::Draw(x, y)) return false;
  int32_t ax = 0, ay = 0;
  if (debug && AbsolutePosition(x, y, &ax, &ay)) button_keys::DrawBevel(canvas, node, ax, ay);
  return true;
}

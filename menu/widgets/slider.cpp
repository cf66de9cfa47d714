/*
 * Turns the position of a dragged knob into a percentage of AREA and raises it as the slider's own
 * event. The knob's events reach Notify with its X and Y as text; Percentage parses them and
 * scales one of them, chosen by SLIDER_FORMAT. The knob's original event is passed on afterwards.
 */
#include "menu/widgets/slider.h"

#include <new>
#include <string>
#include <string_view>

#include "menu/menu_codes.h"
#include "menu/number_text.h"
#include "menu/widget_keys.h"

namespace {

// "x,y" as two decimal numbers joined by a comma (blanks before each allowed), each held at the
// 32-bit range.
bool ParsePair(const char* text, int64_t* x, int64_t* y) {
  const std::string_view all(text);
  const number_text::Reading first = number_text::Read(all, number_text::Base::kDecimal);
  if (!first.digits || first.end >= all.size() || all[first.end] != ',') return false;
  const number_text::Reading second = number_text::Read(all.substr(first.end + 1), number_text::Base::kDecimal);
  if (!second.digits) return false;
  *x = first.value;
  *y = second.value;
  return true;
}

}  // namespace

CMenuBase* fnMakeMenuSlider(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuSlider(canvas, node);
}

bool CMenuSlider::Input(MenuMouseState* mouse, int32_t x, int32_t y) {
  widget_keys::MenuBox area;
  // Without a complete AREA the knob gets no input either, as the children are reached through the
  // group.
  if (mouse == nullptr || Hidden() || !widget_keys::ReadBox(node, "AREA", 0, 0, &area)) return false;
  return CMenuGroup::Input(mouse, x, y);
}

bool CMenuSlider::Percentage(const char* position, int32_t* percent) const {
  widget_keys::MenuBox area;
  int64_t kx = 0, ky = 0;
  if (!widget_keys::ReadBox(node, "AREA", 0, 0, &area) || !ParsePair(position, &kx, &ky)) return false;
  const bool vertical = widget_keys::TextIs(node, "SLIDER_FORMAT", "V_FORMAT");
  // AREA is read from origin 0,0 to match the knob's X and Y. With LEFT 10 and WIDTH 200, X 60
  // gives 50 * 100 / 200 = 25.
  const int64_t at = vertical ? ky - area.top : kx - area.left;
  const int64_t range = vertical ? area.height : area.width;
  // A slider without length has no percentage to give.
  if (range == 0) return false;
  *percent = widget_keys::AddClamped(at * 100 / range, 0);
  return true;
}

bool CMenuSlider::Notify(const char* childPath, int32_t event, const char* param) {
  if (childPath == nullptr || param == nullptr) return false;
  if (childPath[0] != 0) {
    if (event == menu_event::kDragStart) {
      RaiseEvent(menu_event::kDragStart);
    } else if (event == menu_event::kDrop || event == menu_event::kDragMove) {
      int32_t percent = 0;
      // A position that gives no percentage raises no slider event, but the knob's own still goes
      // up.
      if (Percentage(param, &percent)) RaiseEvent(event, std::to_string(percent).c_str());
    }
  }
  return CMenuBase::Notify(childPath, event, param);
}

/*
 * Turns mouse positions into a widget state, and that state into what is drawn. Input runs the
 * base class first, then compares the mouse with the active box, updates MENU_STATE and raises the
 * enter or leave event. Draw reads MENU_STATE back, copies the matching image and movie into the
 * NOW_ groups and lets the label draw. MENU_STATE is the link between the two, so a state that a
 * derived class writes there is what the next Draw picks from.
 */
#include "menu/widgets/active_label.h"

#include <algorithm>
#include <new>

#include "menu/menu_codes.h"

using widget_keys::MenuBox;

namespace {

constexpr uint32_t kHatchLit = 0x0000FF;  // active and action
constexpr uint32_t kHatchDim = 0x000080;  // normal

bool ActiveOrAction(const CPropertyNode* node) {
  return widget_keys::TextIs(node, "MENU_STATE", "ACTIVE_STATE") ||
         widget_keys::TextIs(node, "MENU_STATE", "ACTION_STATE");
}

}  // namespace

namespace widget_debug {

// Right and Bottom are the last pixels inside the box, so the outline stays within it: left 10 and
// width 5 put the right edge at x 14.
void Outline(CMenuCanvas* canvas, const MenuBox& box, int32_t colour) {
  const int32_t right = box.Right(), bottom = box.Bottom();
  canvas->DrawLine(box.left, box.top, right, box.top, colour);
  canvas->DrawLine(right, box.top, right, bottom, colour);
  canvas->DrawLine(right, bottom, box.left, bottom, colour);
  canvas->DrawLine(box.left, bottom, box.left, box.top, colour);
}

}  // namespace widget_debug

CMenuBase* fnMakeMenuActiveLabel(CMenuCanvas* canvas, CPropertyNode* node) {
  return new (std::nothrow) CMenuActiveLabel(canvas, node);
}

bool CMenuActiveLabel::ActiveBox(int32_t x, int32_t y, MenuBox* box) const {
  int32_t ax = 0, ay = 0;
  return AbsolutePosition(x, y, &ax, &ay) && widget_keys::ReadBox(node, "ACTIVE_AREA", ax, ay, box);
}

bool CMenuActiveLabel::MouseInside(const MenuMouseState* mouse, int32_t x, int32_t y) const {
  MenuBox box;
  return ActiveBox(x, y, &box) && box.Contains(mouse->x, mouse->y);
}

bool CMenuActiveLabel::Input(MenuMouseState* mouse, int32_t x, int32_t y) {
  if (mouse == nullptr || Hidden()) return false;
  bool taken = CMenuBase::Input(mouse, x, y);
  // The game may have hidden the widget from a child's event: a hidden widget stays hidden.
  MenuBox box;
  if (Hidden() || !ActiveBox(x, y, &box)) return taken;
  if (box.Contains(mouse->x, mouse->y)) {
    taken = true;
    if (!widget_keys::TextIs(node, "MENU_STATE", "ACTIVE_STATE")) {
      // Stored before the event is raised, so a handler that reads an existing MENU_STATE finds
      // the new value.
      widget_keys::SetText(node, "MENU_STATE", "ACTIVE_STATE");
      RaiseEvent(menu_event::kMouseEnter);
    }
  } else if (node->HasChild("MENU_STATE") && !widget_keys::TextIs(node, "MENU_STATE", "NORMAL_STATE")) {
    // A widget without MENU_STATE was never entered, so it has nothing to leave.
    widget_keys::SetText(node, "MENU_STATE", "NORMAL_STATE");
    // `taken` stays as the base class set it: leaving does not claim the mouse.
    RaiseEvent(menu_event::kMouseLeave);
  }
  return taken;
}

void CMenuActiveLabel::ShowStateImage() {
  // Any other state text, or no MENU_STATE at all, falls to the normal pair.
  const char* image = "NORMAL_IMAGE";
  const char* movie = "NORMAL_MOVIE";
  if (widget_keys::TextIs(node, "MENU_STATE", "ACTIVE_STATE")) {
    image = "ACTIVE_IMAGE";
    movie = "ACTIVE_MOVIE";
  } else if (widget_keys::TextIs(node, "MENU_STATE", "ACTION_STATE")) {
    image = "ACTION_IMAGE";
    movie = "ACTION_MOVIE";
  }

  char name[kPropertyTextSize];
  CPropertyNode* chosen = widget_keys::Group(node, movie);
  if (chosen != nullptr) {
    if (chosen->HasChild("MOVIE_NAME")) {
      // A MOVIE_ID kept in the state's own group stops the movie from being started again at each
      // draw.
      if (!chosen->HasChild("MOVIE_ID")) StartMovie(chosen);
      int32_t id = 0;
      if (widget_keys::ReadInt(chosen, "MOVIE_ID", &id)) {
        widget_keys::ReadText(chosen, "MOVIE_NAME", name);
        const int32_t mx = widget_keys::IntOr(chosen, "X", 0), my = widget_keys::IntOr(chosen, "Y", 0);
        // The result needs no null check, since the Put functions refuse a null node.
        CPropertyNode* now = widget_keys::MakeGroup(node, "NOW_MOVIE");
        widget_keys::PutText(now, "MOVIE_NAME", name);
        widget_keys::PutInt(now, "X", mx);
        widget_keys::PutInt(now, "Y", my);
        widget_keys::PutInt(now, "MOVIE_ID", id);
      }
    }
  } else if (CPropertyNode* now = widget_keys::Group(node, "NOW_MOVIE")) {
    // Only an existing NOW_MOVIE is blanked. Its id goes too, so nothing of the previous state's
    // movie is left in the group.
    widget_keys::PutText(now, "MOVIE_NAME", "");
    RemoveKey(now, "MOVIE_ID");
  }

  chosen = widget_keys::Group(node, image);
  if (chosen != nullptr) {
    // A group without IMAGE_NAME leaves NOW_IMAGE as it was.
    if (widget_keys::ReadText(chosen, "IMAGE_NAME", name)) {
      const int32_t ix = widget_keys::IntOr(chosen, "X", 0), iy = widget_keys::IntOr(chosen, "Y", 0);
      CPropertyNode* now = widget_keys::MakeGroup(node, "NOW_IMAGE");
      widget_keys::PutText(now, "IMAGE_NAME", name);
      widget_keys::PutInt(now, "X", ix);
      widget_keys::PutInt(now, "Y", iy);
    }
  } else {
    // No image for this state: none is shown (not the normal one in its place).
    widget_keys::PutText(widget_keys::MakeGroup(node, "NOW_IMAGE"), "IMAGE_NAME", "");
  }
}

void CMenuActiveLabel::DrawDebugHatching(int32_t x, int32_t y) {
  MenuBox box;
  int32_t ax = 0, ay = 0;
  if (!AbsolutePosition(x, y, &ax, &ay) || !widget_keys::ReadBox(node, "ACTIVE_AREA", ax, ay, &box)) return;
  const bool lit = ActiveOrAction(node);
  // Every second row from the box's top, only the rows on the canvas.
  int64_t first = box.top;
  // Moves a start above the canvas down by an even amount, so the hatching stays on the same rows
  // of the box: top -5 adds 6 and starts at 1, top -4 adds 4 and starts at 0.
  if (first < 0) first += ((-first + 1) / 2) * 2;
  const int64_t last = std::min<int64_t>(box.Bottom(), canvas->Height() - 1);
  for (int64_t row = first; row <= last; row += 2) {
    canvas->DrawLineRgb(box.left, static_cast<int32_t>(row), box.Right(), static_cast<int32_t>(row),
                        lit ? kHatchLit : kHatchDim);
  }
  MenuBox area;
  if (lit && widget_keys::ReadBox(node, "AREA", ax, ay, &area))
    widget_debug::Outline(canvas, area, canvas_colour::kWhite);
}

bool CMenuActiveLabel::Draw(int32_t x, int32_t y) {
  if (Hidden()) return false;
  MenuBox box;
  const bool active = ActiveBox(x, y, &box);
  // Must run before the label draws, so that the NOW_ groups already match the state. Without a
  // complete active box they stay as they are.
  if (active) ShowStateImage();
  if (!CMenuLabel::Draw(x, y)) return false;
  if (debug) DrawDebugHatching(x, y);
  return true;
}

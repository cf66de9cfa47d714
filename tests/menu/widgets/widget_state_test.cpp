// MENU_STATE as the hover and press rules leave it: a widget without the key goes on without it
// (so show and hide keep leaving it alone), and the event stream of a button held and a tab
// pressed over several mouse readings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_codes.h"
#include "widget_test.h"

namespace menu_test {
namespace {

using E = GameEvent;

class WidgetStateTest : public WidgetTest {};

// A widget of `type` at (100, 100), 60 x 20, noticing the mouse there, with no MENU_STATE.
MenuSource Stateless(const char* type) {
  MenuSource s;
  s.Group("W").Text("MENU_TYPE", type).Value("X", 100).Value("Y", 100);
  s.Box("AREA", 0, 0, 60, 20).Box("ACTIVE_AREA", 0, 0, 60, 20);
  return s.Close();
}

TEST_F(WidgetStateTest, AWidgetWithoutMenuStateNeverGetsOne) {
  for (const char* type : {"ACTIVE_LABEL_TYPE", "BUTTON_TYPE", "MODE_BUTTON_TYPE", "DRAG_TYPE", "MENU_GROUP_TYPE"}) {
    SCOPED_TRACE(type);
    Build(Stateless(type));
    // Hover, press, hold, let go, leave.
    Run({{110, 110}, {110, 110, kDown}, {120, 112, kDown}, {120, 112}, {300, 300}});
    EXPECT_FALSE(Has("W", "MENU_STATE"));
    // Neither the mode button's own press nor the hide command makes one.
    Send("W", menu_cmd::kPress);
    EXPECT_FALSE(Has("W", "MENU_STATE"));
    EXPECT_FALSE(Send("W", menu_cmd::kHide));
    EXPECT_FALSE(Has("W", "MENU_STATE"));
    // Still there for the mouse: hovering it is seen again.
    ClearEvents();
    Mouse(110, 110);
    EXPECT_EQ(EventsOf({menu_event::kMouseEnter}), (std::vector<E>{{"W", 9, ""}}));
  }
}

// The hover rule sees a held button's or a pressed tab's ACTION_STATE as "not hovered": every
// mouse reading while it is so raises event 9 again (inside) or 10 (outside, the tab only).
TEST_F(WidgetStateTest, AHeldButtonAndAPressedTabRaiseHoverEventsOnEveryReading) {
  auto menu = [](const char* type) {
    MenuSource s;
    s.Widget("B", type, 100, 100, 60, 20).Close();
    return s;
  };
  Build(menu("BUTTON_TYPE"));
  Run({{110, 110}, {110, 110, kDown}, {110, 110, kDown}, {110, 110, kDown}, {110, 110}, {300, 300}});
  EXPECT_EQ(gGameEvents,
            (std::vector<E>{
                {"B", 9, ""}, {"B", 11, ""}, {"B", 9, ""}, {"B", 9, ""}, {"B", 9, ""}, {"B", 8, ""}, {"B", 10, ""}}));
  // Held and dragged out: one 10, then the press waits outside quietly.
  Build(menu("BUTTON_TYPE"));
  Run({{110, 110}, {110, 110, kDown}, {300, 300, kDown}, {300, 300, kDown}});
  EXPECT_EQ(gGameEvents, (std::vector<E>{{"B", 9, ""}, {"B", 11, ""}, {"B", 10, ""}}));

  Build(menu("MODE_BUTTON_TYPE"));
  Run({{110, 110}, {110, 110, kDown}, {110, 110}, {110, 110}, {300, 300}, {300, 300}});
  EXPECT_EQ(gGameEvents,
            (std::vector<E>{{"B", 9, ""}, {"B", 11, ""}, {"B", 9, ""}, {"B", 9, ""}, {"B", 10, ""}, {"B", 10, ""}}));
  EXPECT_EQ(Key("B", "MENU_STATE"), "ACTION_STATE");
}

// Command 11 on a hidden tab presses it and so shows it, without event 0.
TEST_F(WidgetStateTest, PressingAHiddenTabShowsItWithoutEventZero) {
  MenuSource s;
  s.Widget("B", "MODE_BUTTON_TYPE", 100, 100, 60, 20).Close();
  Build(s);
  ASSERT_TRUE(Send("B", menu_cmd::kHide));
  ClearEvents();
  EXPECT_TRUE(Send("B", menu_cmd::kPress));
  EXPECT_EQ(Key("B", "MENU_STATE"), "ACTION_STATE");
  EXPECT_EQ(gGameEvents, (std::vector<E>{{"B", 11, ""}}));
}

}  // namespace
}  // namespace menu_test

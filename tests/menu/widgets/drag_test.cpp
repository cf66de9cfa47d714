// Drags, menu groups, groups and sliders: taking, moving within LIMIT_AREA and dropping with
// their events, moving back by command, what each takes of the mouse, and the slider's
// percentages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_codes.h"
#include "widget_test.h"

namespace menu_test {
namespace {

using E = GameEvent;

// KNOB: 20 x 20 at (100 + 10, 100 + 20), moved within X 0..99 and Y 0..49.
MenuSource DragMenu(const char* type = "DRAG_TYPE") {
  // PANEL gets a place but no AREA, so the taken answers in these tests come from KNOB. The last
  // Close ends PANEL, so a caller may go on to add widgets beside it.
  MenuSource s;
  s.Widget("PANEL", "BASE_TYPE").Value("X", 100).Value("Y", 100);
  s.Widget("KNOB", type, 10, 20, 20, 20).Box("LIMIT_AREA", 0, 0, 100, 50).Close();
  return s.Close();
}

class DragTest : public WidgetTest {
 protected:
  // DragMenu gives the widget this path whatever type it is asked for, so the menu group test can
  // use it too.
  const std::string knob = "PANEL:=:KNOB";
};

TEST_F(DragTest, TheKnobIsTakenMovedWithTheMouseAndDropped) {
  Build(DragMenu());
  EXPECT_EQ(Key(knob, "DRAG_STATE"), "<none>") << "no view made yet";
  struct Step {
    MouseStep mouse;
    bool taken;
    int32_t x, y;
    const char* dragState;
  } steps[] = {
      {{115, 125, kUp}, true, 10, 20, "READY_STATE"},     // over the knob: ready
      {{115, 125, kDown}, true, 10, 20, "ACTION_STATE"},  // taken 5, 5 inside it
      {{165, 135, kDown}, true, 60, 30, "ACTION_STATE"},  // 165 - 5 - 100, 135 - 5 - 100
      {{400, 400, kDown}, true, 99, 49, "ACTION_STATE"},  // held at the limits
      {{0, 0, kDown}, true, 0, 0, "ACTION_STATE"},       {{130, 130, kDown}, true, 25, 25, "ACTION_STATE"},
      {{130, 130, kUp}, false, 25, 25, "NORMAL_STATE"},  // dropped
  };
  // One drag in order: each step starts from the state the step before it left. The offset of 5, 5
  // taken at the press lasts through the clamped steps: after 0,0, which would give -105, the
  // mouse at 130,130 puts the knob at 130 - 5 - 100 = 25. The release is not taken, although the
  // mouse is still over the knob.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "mouse " << s.mouse.x << "," << s.mouse.y << " left " << s.mouse.left);
    EXPECT_EQ(Mouse(s.mouse.x, s.mouse.y, s.mouse.left), s.taken);
    EXPECT_EQ(Number(knob, "X"), s.x);
    EXPECT_EQ(Number(knob, "Y"), s.y);
    EXPECT_EQ(Key(knob, "DRAG_STATE"), s.dragState);
  }
  // There is one 31 for each of the five readings with the button down, the press included, so the
  // first carries the place the knob has not left yet.
  EXPECT_EQ(EventsOf({29, 30, 31}), (std::vector<E>{{knob, 29, "10,20"},
                                                    {knob, 31, "10,20"},
                                                    {knob, 31, "60,30"},
                                                    {knob, 31, "99,49"},
                                                    {knob, 31, "0,0"},
                                                    {knob, 31, "25,25"},
                                                    {knob, 30, "25,25"}}));
  // The start of the drag, not the last place, is kept after the drop; the command below needs it.
  // The offset is 115 - (100 + 10).
  EXPECT_EQ(Number(knob, "MENU_X_OLD"), 10);
  EXPECT_EQ(Number(knob, "MENU_Y_OLD"), 20);
  EXPECT_EQ(Number(knob, "MOUSE_OFFSET_X"), 5);
  EXPECT_EQ(Key(knob, "MENU_STATE"), "NORMAL_STATE");

  // Command 32 puts it back where the drag started.
  EXPECT_TRUE(Send(knob, menu_cmd::kDragBack));
  EXPECT_EQ(Number(knob, "X"), 10);
  EXPECT_EQ(Number(knob, "Y"), 20);
  EXPECT_EQ(Get(knob, menu_cmd::kGetX), "10");
}

TEST_F(DragTest, NoMousePathTakesTheKnobOutOfItsLimits) {
  Build(DragMenu());
  Mouse(115, 125);
  Mouse(115, 125, kDown);
  // A fixed scatter of points, the same in each run: X from -200 to 999 and Y from -150 to 749, so
  // the mouse jumps far past every limit. At i = 1 it is at 197,61, which gives 197 - 105 = 92 and
  // 61 - 105 = -44, held at 0.
  for (int32_t i = 0; i < 200; ++i) {
    const int32_t mx = (i * 397) % 1200 - 200, my = (i * 211) % 900 - 150;
    ASSERT_TRUE(Mouse(mx, my, kDown));
    const int32_t x = Number(knob, "X"), y = Number(knob, "Y");
    ASSERT_TRUE(x >= 0 && x <= 99 && y >= 0 && y <= 49) << x << "," << y << " at mouse " << mx << "," << my;
  }
}

TEST_F(DragTest, AKnobPressedOutsideOrNeverDraggedStaysAndCannotGoBack) {
  Build(DragMenu());
  // The button is already down when the mouse reaches the knob, so the knob never gets ready and
  // the move to 200,200 leaves it alone.
  Run({{300, 300, kUp}, {300, 300, kDown}, {115, 125, kDown}, {200, 200, kDown}});
  EXPECT_EQ(Number(knob, "X"), 10) << "a press that began outside takes nothing";
  EXPECT_TRUE(EventsOf({29, 30, 31}).empty());
  EXPECT_FALSE(Send(knob, menu_cmd::kDragBack)) << "no drag started yet";
  // The mouse readings have initialised the widget and its offset is a plain 0, so the refusal
  // above comes from the lack of a drag to undo.
  EXPECT_EQ(Key(knob, "ALREADY_INIT"), "YES");
  EXPECT_EQ(Number(knob, "MOUSE_OFFSET_Y"), 0);
}

TEST_F(DragTest, AMenuGroupTakesTheMouseWhenShownAndIsDraggedLikeAKnob) {
  MenuSource s = DragMenu("MENU_GROUP_TYPE");
  // DragMenu has closed PANEL, so BESIDE stands at the top level, as its bare path in the event
  // shows.
  s.Widget("BESIDE", "BASE_TYPE", 600, 500, 50, 50).Close();
  Build(s);
  EXPECT_TRUE(Mouse(700, 10)) << "anywhere at all";
  // Its siblings still see the mouse: a right click beside it counts.
  EXPECT_TRUE(Mouse(610, 510, kUp, kDown));
  EXPECT_TRUE(Mouse(610, 510, kUp, kUp));
  EXPECT_EQ(EventsOf({28}), (std::vector<E>{{"BESIDE", 28, ""}}));
  // The grip is again 5 inside, so 125 - 5 - 100 = 20. The mouse is taken everywhere, but a drag
  // still begins with a press on the widget itself.
  Run({{115, 125}, {115, 125, kDown}, {125, 125, kDown}, {125, 125}});
  EXPECT_EQ(Number(knob, "X"), 20);
  EXPECT_EQ(EventsOf({29, 30}), (std::vector<E>{{knob, 29, "10,20"}, {knob, 30, "20,20"}}));
  // Hiding ends the hold on the mouse both far away and over the widget's own place.
  ASSERT_TRUE(Send(knob, menu_cmd::kHide));
  EXPECT_FALSE(Mouse(700, 10));
  EXPECT_FALSE(Mouse(115, 125));
}

TEST_F(DragTest, AGroupTakesTheMouseOverItsArea) {
  MenuSource s;
  s.Widget("BOX", "GROUP_TYPE", 100, 100, 200, 100);
  s.Widget("OK", "BUTTON_TYPE", 10, 10, 50, 20).Close();
  Build(s.Close());
  // The far edges are outside: from 100 with a width of 200 the last column is 299, and with a
  // height of 100 the last row is 199. No point here lies on the button, so the answers are the
  // group's own.
  struct Case {
    int32_t x, y;
    bool taken;
  } cases[] = {{100, 100, true}, {299, 199, true}, {300, 150, false}, {150, 200, false}, {99, 150, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(Mouse(c.x, c.y), c.taken);
  }
  // The children get the mouse first.
  Run({{120, 120}, {120, 120, kDown}, {120, 120}});
  EXPECT_EQ(EventsOf({8, 11}), (std::vector<E>{{"BOX:=:OK", 11, ""}, {"BOX:=:OK", 8, ""}}));
  ASSERT_TRUE(Send("BOX", menu_cmd::kHide));
  EXPECT_FALSE(Mouse(150, 150));
}

// ---------------------------------------------------------------------------------------------
// Sliders

// VOLUME at (200, 300): AREA 110 x 10; its knob moves along X 0..100.
MenuSource SliderMenu(const char* format, int32_t width = 110, int32_t height = 10) {
  MenuSource s;
  s.Widget("VOLUME", "SLIDER_TYPE", 200, 300, width, height);
  // This must come before the DRAG_OCX widget is opened, or the key would land in the knob. With a
  // null format the key is absent, and the slider is then horizontal.
  if (format) s.Text("SLIDER_FORMAT", format);
  // A limit of 101 both ways lets one builder serve horizontal and vertical sliders.
  s.Widget("DRAG_OCX", "DRAG_TYPE", 0, 0, 10, 10).Box("LIMIT_AREA", 0, 0, 101, 101).Close();
  return s.Close();
}

TEST_F(DragTest, ASliderTellsTheKnobsPlaceAsAPercentage) {
  const std::string k = "VOLUME:=:DRAG_OCX";
  Build(SliderMenu(nullptr));
  EXPECT_FALSE(Mouse(400, 400));
  Run({{205, 305}, {205, 305, kDown}, {260, 305, kDown}, {260, 305}});
  // 55 x 100 / 110 = 50; the knob's own events follow the slider's.
  EXPECT_EQ(EventsOf({29, 30, 31}), (std::vector<E>{{"VOLUME", 29, ""},
                                                    {k, 29, "0,0"},
                                                    {"VOLUME", 31, "0"},
                                                    {k, 31, "0,0"},
                                                    {"VOLUME", 31, "50"},
                                                    {k, 31, "55,0"},
                                                    {"VOLUME", 30, "50"},
                                                    {k, 30, "55,0"}}));
  // The knob now covers X 255 to 264, so this point is over the bare AREA; the next one is just
  // below its last row, 309.
  EXPECT_TRUE(Mouse(300, 305)) << "the group takes the mouse over its AREA";
  EXPECT_FALSE(Mouse(300, 310));

  // Vertical: (y - TOP) x 100 / HEIGHT; truncated.
  Build(SliderMenu("V_FORMAT", 10, 30));
  // The knob goes to 312 - 5 - 300 = 7, and 7 x 100 / 30 = 23.3 gives 23. Build has left no events
  // of the first slider, or its 30s would show here too.
  Run({{205, 305}, {205, 305, kDown}, {205, 312, kDown}, {205, 312}});
  EXPECT_EQ(EventsOf({30}), (std::vector<E>{{"VOLUME", 30, "23"}, {k, 30, "0,7"}}));
}

TEST_F(DragTest, ASliderWithoutLengthOrAreaGivesNoPercentage) {
  const std::string k = "VOLUME:=:DRAG_OCX";
  // A width of 0 has no percentage: only the knob's events reach the game.
  Build(SliderMenu("H_FORMAT", 0, 10));
  // The knob can be taken although the slider's own area is empty: it is found by its own 10 x 10
  // box.
  Run({{205, 305}, {205, 305, kDown}, {215, 305, kDown}, {215, 305}});
  // VOLUME still sends its 29, which carries no percentage; its 31 and 30 would need one and are
  // left out.
  EXPECT_EQ(EventsOf({29, 30, 31}),
            (std::vector<E>{{"VOLUME", 29, ""}, {k, 29, "0,0"}, {k, 31, "0,0"}, {k, 31, "10,0"}, {k, 30, "10,0"}}));
  ClearEvents();
  // The same with HEIGHT 0 when vertical.
  Build(SliderMenu("V_FORMAT", 10, 0));
  Run({{205, 305}, {205, 305, kDown}, {205, 308, kDown}, {205, 308}});
  EXPECT_EQ(EventsOf({30}), (std::vector<E>{{k, 30, "0,3"}}));

  // Without a complete AREA the slider takes nothing, and its knob is out of reach.
  MenuSource s;
  // Unlike a width of 0, a missing AREA shuts the knob off too: 205,305 would be on it.
  s.Widget("VOLUME", "SLIDER_TYPE").Value("X", 200).Value("Y", 300);
  s.Widget("DRAG_OCX", "DRAG_TYPE", 0, 0, 10, 10).Close();
  Build(s.Close());
  ClearEvents();
  EXPECT_FALSE(Mouse(205, 305));
  EXPECT_FALSE(Mouse(205, 305, kDown));
  // The whole list is checked, so not even a hover event may come from the knob.
  EXPECT_TRUE(gGameEvents.empty());
}

}  // namespace
}  // namespace menu_test

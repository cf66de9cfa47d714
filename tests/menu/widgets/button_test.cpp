// Active labels, buttons and mode buttons under mouse scripts: hover, press and click states,
// the events the game gets, the images of each state, and the mode button's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_codes.h"
#include "widget_test.h"

namespace menu_test {
namespace {

using E = GameEvent;

constexpr uint16_t kNormalColour = 0x1111;
constexpr uint16_t kActiveColour = 0x2222;
constexpr uint16_t kActionColour = 0x3333;

// OK: a button of 60 x 20 at (100 + 10, 100 + 20) inside PANEL.
MenuSource ButtonMenu(const char* type) {
  MenuSource s;
  s.Widget("PANEL", "BASE_TYPE").Value("X", 100).Value("Y", 100);
  s.Widget("OK", type, 10, 20, 60, 20)
      .Image("NORMAL_IMAGE", "normal.agf")
      .Image("ACTIVE_IMAGE", "active.agf")
      .Image("ACTION_IMAGE", "action.agf")
      .Close();
  return s.Close();
}

class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    WriteFile("normal.agf", image_writers::WriteAgf({SolidFrame(60, 20, kNormalColour)}).bytes);
    WriteFile("active.agf", image_writers::WriteAgf({SolidFrame(60, 20, kActiveColour)}).bytes);
    WriteFile("action.agf", image_writers::WriteAgf({SolidFrame(60, 20, kActionColour)}).bytes);
  }
  // The colour the button shows now.
  uint16_t Shown() {
    Redraw();
    return Pixel(140, 130);
  }
  const std::string ok = "PANEL:=:OK";
};

constexpr MouseStep kInUp{115, 125, kUp};
constexpr MouseStep kInDown{115, 125, kDown};
constexpr MouseStep kOutUp{300, 300, kUp};
constexpr MouseStep kOutDown{300, 300, kDown};

TEST_F(ButtonTest, AClickIsAPressAndAReleaseInside) {
  struct Case {
    const char* what;
    std::vector<MouseStep> steps;
    std::vector<int32_t> events;  // codes 8 and 11, in order
    const char* buttonState;
  } cases[] = {
      {"pressed and released inside", {kInUp, kInDown, kInUp}, {11, 8}, "CLICK_STATE"},
      {"pressed outside, dragged in", {kOutUp, kOutDown, kInDown}, {}, "NORMAL_STATE"},
      {"pressed outside, released inside", {kOutUp, kOutDown, kInDown, kInUp}, {}, "READY_STATE"},
      {"pressed inside, released outside", {kInUp, kInDown, kOutDown, kOutUp}, {11}, "NORMAL_STATE"},
      {"pressed inside, out and back", {kInUp, kInDown, kOutDown, kInDown, kInUp}, {11, 11, 8}, "CLICK_STATE"},
      {"pressed with no hover first", {kInDown, kInUp}, {}, "READY_STATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(ButtonMenu("BUTTON_TYPE"));
    ClearEvents();
    Run(c.steps);
    std::vector<E> want;
    for (int32_t code : c.events) want.push_back({ok, code, ""});
    EXPECT_EQ(EventsOf({menu_event::kClick, menu_event::kPressed}), want);
    EXPECT_EQ(Key(ok, "BUTTON_STATE"), c.buttonState);
    EXPECT_EQ(Key(ok, "ALREADY_INIT"), "YES");
  }
}

TEST_F(ButtonTest, ButtonStatesShowInMenuStateAndImagesWithEveryEvent) {
  Build(ButtonMenu("BUTTON_TYPE"));
  EXPECT_EQ(Shown(), kNormalColour);
  struct Step {
    MouseStep mouse;
    bool taken;
    const char* buttonState;
    const char* menuState;
    uint16_t colour;
  } steps[] = {
      {kOutUp, false, "NORMAL_STATE", "NORMAL_STATE", kNormalColour},
      {kInUp, true, "READY_STATE", "ACTIVE_STATE", kActiveColour},
      {kInDown, true, "DOWN_STATE", "ACTION_STATE", kActionColour},
      {kInUp, true, "CLICK_STATE", "ACTIVE_STATE", kActiveColour},
      {kInUp, true, "NORMAL_STATE", "ACTIVE_STATE", kActiveColour},
      {kInUp, true, "READY_STATE", "ACTIVE_STATE", kActiveColour},
      {kOutUp, false, "NORMAL_STATE", "NORMAL_STATE", kNormalColour},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.buttonState << " after " << s.mouse.x << "," << s.mouse.left);
    EXPECT_EQ(Mouse(s.mouse.x, s.mouse.y, s.mouse.left), s.taken);
    EXPECT_EQ(Key(ok, "BUTTON_STATE"), s.buttonState);
    EXPECT_EQ(Key(ok, "MENU_STATE"), s.menuState);
    EXPECT_EQ(Shown(), s.colour);
  }
  // The hover rule sees the pressed button's ACTION_STATE as "not hovered" and raises 9 again
  // on every reading while the button is down (here one: the reading that lets it go).
  EXPECT_EQ(gGameEvents, (std::vector<E>{{ok, 9, ""}, {ok, 11, ""}, {ok, 9, ""}, {ok, 8, ""}, {ok, 10, ""}}));
}

TEST_F(ButtonTest, TheGameMayHideAButtonFromItsClick) {
  Build(ButtonMenu("BUTTON_TYPE"));
  gGameReaction = [&](const GameEvent& e) {
    if (e.event == menu_event::kClick) Send("PANEL", menu_cmd::kHide);
    if (e.event == menu_event::kPressed) Send(ok, menu_cmd::kSetCaption, "pressed");
  };
  Run({kInUp, kInDown, kInUp});
  EXPECT_EQ(Key("PANEL", "MENU_STATE"), "UNDISPLAY_STATE");
  EXPECT_EQ(Key(ok, "CAPTION"), "pressed");
  ClearEvents();
  EXPECT_FALSE(Mouse(kInDown.x, kInDown.y, kDown)) << "a hidden panel takes nothing";
  EXPECT_TRUE(gGameEvents.empty());
}

// A talk box: a button BOX of 200 x 100 at (100, 100) with a button ROW inside it; a click on the
// row hides the box (the answer), and the game shows the box again before the next input (the
// reply). The box's press was spent with the row's: shown again under a still mouse it completes
// no click; only a new press and release on it does.
TEST_F(ButtonTest, AButtonHiddenByItsChildsClickKeepsNoPressForWhenItShowsAgain) {
  MenuSource s;
  s.Widget("BOX", "BUTTON_TYPE", 100, 100, 200, 100);
  s.Widget("ROW", "BUTTON_TYPE", 10, 10, 100, 20).Close();
  s.Close();
  Build(s);
  gGameReaction = [&](const GameEvent& e) {
    if (e.path == "BOX:=:ROW" && e.event == menu_event::kClick) Send("BOX", menu_cmd::kHide);
  };
  const MouseStep onRowUp{120, 115, kUp}, onRowDown{120, 115, kDown};
  Run({onRowUp, onRowDown, onRowUp});
  EXPECT_EQ(Key("BOX", "MENU_STATE"), "UNDISPLAY_STATE");
  EXPECT_NE(Key("BOX", "BUTTON_STATE"), "DOWN_STATE") << "the press is spent in the input that hid the box";
  gGameReaction = nullptr;
  Send("BOX", menu_cmd::kShow);
  ClearEvents();
  Run({onRowUp, onRowUp, {150, 180, kUp}, {150, 180, kUp}});
  EXPECT_TRUE(EventsOf({menu_event::kClick}).empty()) << "the box, shown again, is not clicked by a still mouse";
  EXPECT_EQ(Key("BOX", "MENU_STATE"), "ACTIVE_STATE");
  Run({{150, 180, kDown}, {150, 180, kUp}});
  EXPECT_EQ(EventsOf({menu_event::kClick}), (std::vector<E>{{"BOX", menu_event::kClick, ""}}));
}

// A game may hide a button on its press (event 11): the press, which a hidden button can no
// longer finish, is dropped, so the button shown again waits for a press of its own.
TEST_F(ButtonTest, AButtonHiddenOnItsPressKeepsNoPress) {
  Build(ButtonMenu("BUTTON_TYPE"));
  gGameReaction = [&](const GameEvent& e) {
    if (e.event == menu_event::kPressed) Send(ok, menu_cmd::kHide);
  };
  Run({kInUp, kInDown});
  EXPECT_EQ(Key(ok, "MENU_STATE"), "UNDISPLAY_STATE");
  Run({kInUp});  // released while hidden: nobody sees it
  gGameReaction = nullptr;
  Send(ok, menu_cmd::kShow);
  ClearEvents();
  Run({kInUp, kInUp});
  EXPECT_TRUE(EventsOf({menu_event::kClick}).empty());
  Run({kInDown, kInUp});
  EXPECT_EQ(EventsOf({menu_event::kClick}), (std::vector<E>{{ok, menu_event::kClick, ""}}));
}

TEST_F(ButtonTest, AnActiveLabelTellsTheMouseComingAndGoing) {
  MenuSource s;
  s.Widget("HINT", "ACTIVE_LABEL_TYPE", 200, 200, 50, 50).Close();
  s.Widget("BARE", "ACTIVE_LABEL_TYPE").Value("X", 0).Value("Y", 0).Close();  // no ACTIVE_AREA
  Build(s);
  const std::vector<bool> taken = Run({{10, 10}, {210, 210}, {249, 249}, {250, 249}, {250, 250, kDown}, {200, 200}});
  EXPECT_EQ(taken, (std::vector<bool>{false, true, true, false, false, true}));
  EXPECT_EQ(gGameEvents, (std::vector<E>{{"HINT", 9, ""}, {"HINT", 10, ""}, {"HINT", 9, ""}}));
  EXPECT_EQ(Key("HINT", "MENU_STATE"), "ACTIVE_STATE");
  EXPECT_EQ(Key("BARE", "MENU_STATE"), "NORMAL_STATE") << "no ACTIVE_AREA: no hover";
}

TEST_F(ButtonTest, EachStateShowsItsImageAndMovie) {
  WriteAnimation("hover.mov", 3, 4, 4);
  MenuSource s;
  s.Widget("HINT", "ACTIVE_LABEL_TYPE", 200, 200, 60, 20)
      .Image("NORMAL_IMAGE", "normal.agf")
      .Image("ACTIVE_IMAGE", "active.agf", 0, 0)
      .Movie("ACTIVE_MOVIE", "hover.mov", 10)
      .Close();
  Build(s);
  Redraw();
  EXPECT_EQ(Pixel(230, 210), kNormalColour);
  EXPECT_EQ(Key("HINT:=:NOW_IMAGE", "IMAGE_NAME"), "normal.agf");
  EXPECT_FALSE(Has("HINT", "NOW_MOVIE")) << "no normal movie, no NOW_MOVIE made";

  Mouse(230, 210);
  Redraw();
  EXPECT_EQ(Pixel(230, 210), kActiveColour);
  EXPECT_EQ(Pixel(200, 200), FrameColour(0)) << "the movie over the image";
  const int32_t id = Number("HINT:=:ACTIVE_MOVIE", "MOVIE_ID");
  ASSERT_NE(id, INT32_MIN);
  EXPECT_EQ(Number("HINT:=:NOW_MOVIE", "MOVIE_ID"), id);
  EXPECT_EQ(Key("HINT:=:NOW_MOVIE", "MOVIE_NAME"), "hover.mov");
  Advance(101);  // just over one interval of a 10-frame movie
  Redraw();
  EXPECT_EQ(Pixel(200, 200), FrameColour(1));

  // Back to normal: no normal movie, so the movie goes; the normal image comes back.
  Mouse(10, 10);
  Redraw();
  EXPECT_EQ(Pixel(230, 210), kNormalColour);
  EXPECT_EQ(Pixel(200, 200), kNormalColour);
  EXPECT_EQ(Key("HINT:=:NOW_MOVIE", "MOVIE_NAME"), "");
  EXPECT_FALSE(Has("HINT:=:NOW_MOVIE", "MOVIE_ID"));

  // A state without an image of its own shows none (not the normal one).
  ASSERT_TRUE(NodeAt(*menus, "HINT")->SetChildString("MENU_STATE", "ACTION_STATE"));
  Redraw();
  EXPECT_EQ(CountNonZero(), 0);
  // Mouse in again: the active movie starts over from its first frame (the state changed).
  Mouse(230, 210);
  Redraw();
  EXPECT_EQ(Pixel(200, 200), FrameColour(0));
  EXPECT_EQ(Number("HINT:=:NOW_MOVIE", "MOVIE_ID"), id) << "the same slot";
}

// ---------------------------------------------------------------------------------------------
// Mode buttons

TEST_F(ButtonTest, AModeButtonPressedByTheMouseStaysPressed) {
  Build(ButtonMenu("MODE_BUTTON_TYPE"));
  Run({kInUp, kInDown, kInUp, kOutUp, kOutDown, kInDown, kInUp});
  EXPECT_EQ(EventsOf({menu_event::kPressed, menu_event::kReleased, menu_event::kClick}),
            (std::vector<E>{{ok, 11, ""}}));
  EXPECT_EQ(Key(ok, "BUTTON_STATE"), "DOWN_STATE");
  EXPECT_EQ(Key(ok, "MENU_STATE"), "ACTION_STATE");
  EXPECT_EQ(Shown(), kActionColour);
  Mouse(kOutUp.x, kOutUp.y);
  EXPECT_EQ(Shown(), kActionColour) << "still pressed with the mouse away";

  ClearEvents();
  EXPECT_TRUE(Send(ok, menu_cmd::kRelease));
  EXPECT_EQ(gGameEvents, (std::vector<E>{{ok, 14, ""}}));
  EXPECT_EQ(Key(ok, "BUTTON_STATE"), "NORMAL_STATE");
  EXPECT_EQ(Key(ok, "MENU_STATE"), "NORMAL_STATE");
  EXPECT_EQ(Shown(), kNormalColour);

  // Pressing outside, or hovering, does not press it.
  Run({kOutDown, kInDown, kInUp, kOutUp});
  EXPECT_EQ(Key(ok, "BUTTON_STATE"), "NORMAL_STATE");
  EXPECT_TRUE(EventsOf({menu_event::kPressed}).empty());
}

TEST_F(ButtonTest, ModeButtonCommandsPressAndReleaseIt) {
  Build(ButtonMenu("MODE_BUTTON_TYPE"));
  EXPECT_TRUE(Send(ok, menu_cmd::kPress));
  EXPECT_EQ(Key(ok, "ALREADY_INIT"), "YES") << "made by the command";
  EXPECT_EQ(Key(ok, "BUTTON_STATE"), "DOWN_STATE");
  EXPECT_EQ(Key(ok, "MENU_STATE"), "ACTION_STATE");
  EXPECT_TRUE(Send(ok, menu_cmd::kRelease));
  EXPECT_TRUE(Send(ok, menu_cmd::kSetCaption, "Tab"));
  EXPECT_EQ(Key(ok, "CAPTION"), "Tab");
  EXPECT_EQ(gGameEvents, (std::vector<E>{{ok, 11, ""}, {ok, 14, ""}}));
  // A plain button knows neither command.
  Build(ButtonMenu("BUTTON_TYPE"));
  EXPECT_FALSE(Send(ok, menu_cmd::kPress));
  EXPECT_FALSE(Send(ok, menu_cmd::kRelease));
}

TEST_F(ButtonTest, TheDebugViewShowsTheActiveBoxAndTheBevel) {
  MenuSource s;
  s.Raw("MENU_DEBUG = \"ON\"\n");
  s.Widget("OK", "BUTTON_TYPE", 100, 100, 60, 20).Close();
  Build(s);
  Redraw();
  const uint16_t white = canvas->ColorToPixel(0xFFFFFF), grey = canvas->ColorToPixel(0x7F7F7F);
  EXPECT_EQ(CountIn(102, 103, 158, 104, canvas->ColorToPixel(0x000080)), 0) << "row 103 is between the hatching";
  EXPECT_GT(CountIn(102, 104, 158, 105, canvas->ColorToPixel(0x000080)), 0) << "every second row";
  EXPECT_EQ(Pixel(101, 110), white) << "raised: light on the left";
  EXPECT_EQ(Pixel(158, 110), grey) << "dark on the right";
  Mouse(120, 110, kUp);
  Mouse(120, 110, kDown);
  Redraw();
  EXPECT_EQ(Pixel(101, 110), grey) << "sunken while pressed";
  EXPECT_EQ(Pixel(158, 110), white);
  EXPECT_GT(CountIn(102, 104, 158, 105, canvas->ColorToPixel(0x0000FF)), 0) << "bright hatching when pressed";
}

}  // namespace
}  // namespace menu_test

// The mouse in the base widget: the right click inside AREA, hidden widgets, the order widgets
// see the mouse in, and the tree staying valid while the game changes it from an event.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "menu/menu_base.h"
#include "menu/menu_codes.h"
#include "menu_test_support.h"

namespace menu_test {
namespace {

constexpr const char* kInputMenus = R"(
BACK {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "NORMAL_STATE"
  X = 0
  Y = 0
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 400
    HEIGHT = 300
  }
  FRONT {
    MENU_TYPE = "BASE_TYPE"
    MENU_STATE = "NORMAL_STATE"
    X = 100
    Y = 100
    AREA {
      TOP = 0
      LEFT = 0
      WIDTH = 50
      HEIGHT = 50
    }
  }
  SIDE {
    MENU_TYPE = "BASE_TYPE"
    MENU_STATE = "NORMAL_STATE"
    X = 120
    Y = 120
    AREA {
      TOP = 0
      LEFT = 0
      WIDTH = 50
      HEIGHT = 50
    }
  }
}
HIDDEN {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "UNDISPLAY_STATE"
  X = 500
  Y = 0
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 100
    HEIGHT = 100
  }
  CHILD {
    MENU_TYPE = "BASE_TYPE"
    MENU_STATE = "NORMAL_STATE"
    X = 0
    Y = 0
    AREA {
      TOP = 0
      LEFT = 0
      WIDTH = 50
      HEIGHT = 50
    }
  }
}
PARTIAL {
  MENU_TYPE = "BASE_TYPE"
  X = 600
  Y = 400
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 50
  }
}
OFFSET {
  MENU_TYPE = "BASE_TYPE"
  X = 700
  Y = 500
  AREA {
    TOP = 10
    LEFT = 20
    WIDTH = 30
    HEIGHT = 40
  }
}
)";

class MenuInputTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    menus = MakeMenus(kInputMenus);
  }
  // Moves the mouse to (x, y) with the buttons given and lets the menus see it.
  bool Mouse(int32_t x, int32_t y, int32_t right, int32_t left = 1) {
    mouse.x = x;
    mouse.y = y;
    mouse.right = right;
    mouse.left = left;
    return menus->Input(&mouse);
  }
  std::vector<GameEvent> RightClicks(std::initializer_list<const char*> paths) {
    std::vector<GameEvent> events;
    for (const char* p : paths) events.push_back({p, menu_event::kRightClick, ""});
    return events;
  }

  std::unique_ptr<CMenuSystem> menus;
  MenuMouseState mouse;
};

TEST_F(MenuInputTest, ARightClickCountsWhenPressedAndReleasedInside) {
  struct Case {
    int32_t downX, downY, upX, upY;
    std::vector<GameEvent> events;
  } cases[] = {
      // Children lie over their parent and see the mouse first; siblings in order.
      {105, 105, 105, 105, RightClicks({"BACK:=:FRONT", "BACK"})},
      {145, 145, 145, 145, RightClicks({"BACK:=:FRONT", "BACK:=:SIDE", "BACK"})},
      {105, 105, 450, 350, {}},                     // released outside
      {450, 350, 105, 105, {}},                     // pressed outside
      {105, 105, 300, 200, RightClicks({"BACK"})},  // left FRONT, still inside BACK
      {610, 410, 610, 410, {}},                     // AREA without HEIGHT
      // The box of OFFSET is 720..749 x 510..549.
      {720, 510, 720, 510, RightClicks({"OFFSET"})},
      {749, 549, 749, 549, RightClicks({"OFFSET"})},
      {750, 530, 750, 530, {}},
      {719, 530, 719, 530, {}},
      {730, 509, 730, 509, {}},
      {730, 550, 730, 550, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "down " << c.downX << "," << c.downY << " up " << c.upX << "," << c.upY);
    menus = MakeMenus(kInputMenus);
    gGameEvents.clear();
    EXPECT_FALSE(Mouse(c.downX, c.downY, 0)) << "a press alone is taken by no base widget";
    EXPECT_EQ(Mouse(c.upX, c.upY, 1), !c.events.empty());
    EXPECT_EQ(gGameEvents, c.events);
    // Moving on with the button up raises nothing more.
    EXPECT_FALSE(Mouse(c.upX, c.upY, 1));
    EXPECT_EQ(gGameEvents.size(), c.events.size());
  }
  EXPECT_EQ(Text(NodeAt(*menus, "OFFSET"), "MOUSE_RIGHT_BUTTON_STATE"), "<none>") << "never pressed inside";
  Mouse(730, 520, 0);
  EXPECT_EQ(Text(NodeAt(*menus, "OFFSET"), "MOUSE_RIGHT_BUTTON_STATE"), "READY_STATE");
  Mouse(0, 599, 1);
  EXPECT_EQ(Text(NodeAt(*menus, "OFFSET"), "MOUSE_RIGHT_BUTTON_STATE"), "NORMAL_STATE");
}

TEST_F(MenuInputTest, TheLeftButtonIsNotTheBaseWidgetsConcern) {
  EXPECT_FALSE(Mouse(105, 105, 1, 0));
  EXPECT_FALSE(Mouse(105, 105, 1, 1));
  EXPECT_TRUE(gGameEvents.empty());
}

TEST_F(MenuInputTest, AHiddenWidgetAndEverythingBelowItTakeNoInput) {
  EXPECT_FALSE(Mouse(510, 10, 0));
  EXPECT_FALSE(Mouse(510, 10, 1));
  EXPECT_TRUE(gGameEvents.empty());
  EXPECT_FALSE(NodeAt(*menus, "HIDDEN")->HasChild("MOUSE_RIGHT_BUTTON_STATE"));
  EXPECT_FALSE(NodeAt(*menus, "HIDDEN:=:CHILD")->HasChild("MOUSE_RIGHT_BUTTON_STATE"));
  // Shown again, the same click counts, child first.
  char none[1] = "";
  ASSERT_TRUE(menus->Command("HIDDEN", menu_cmd::kShow, none));
  gGameEvents.clear();
  EXPECT_FALSE(Mouse(510, 10, 0));
  EXPECT_TRUE(Mouse(510, 10, 1));
  EXPECT_EQ(gGameEvents, RightClicks({"HIDDEN:=:CHILD", "HIDDEN"}));
  EXPECT_FALSE(menus->Input(nullptr));
}

// A button that the game brings under a mouse at rest: the menus have seen that mouse before (and
// answered it again without a walk, nothing having changed), but the tree has changed since, so the
// next input walks it and the button is lit. Showing it raises the show event as well; moving it
// under the mouse (its X set) changes the tree alone.
TEST_F(MenuInputTest, AButtonBroughtUnderAMouseAtRestGetsItsHover) {
  struct Case {
    const char* name;
    const char* state;  // MENU_STATE at first
    int32_t x;          // X at first
    int32_t cmd;        // what the game sends
    const char* arg;
  } cases[] = {
      {"shown", "UNDISPLAY_STATE", 100, menu_cmd::kShow, ""},
      {"moved under the mouse", "NORMAL_STATE", 300, menu_cmd::kSetX, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menus = MakeMenus(std::string(R"(
LATER {
  MENU_TYPE = "BUTTON_TYPE"
  MENU_STATE = ")") + c.state +
                      R"("
  X = )" + std::to_string(c.x) +
                      R"(
  Y = 100
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 50
    HEIGHT = 50
  }
  ACTIVE_AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 50
    HEIGHT = 50
  }
}
)");
    EXPECT_FALSE(Mouse(120, 120, 1));
    EXPECT_FALSE(Mouse(120, 120, 1));
    EXPECT_EQ(Text(NodeAt(*menus, "LATER"), "MENU_STATE"), c.state);
    char arg[16];
    std::snprintf(arg, sizeof arg, "%s", c.arg);
    ASSERT_TRUE(menus->Command("LATER", c.cmd, arg));
    ASSERT_EQ(Text(NodeAt(*menus, "LATER"), "MENU_STATE"), "NORMAL_STATE");
    EXPECT_TRUE(Mouse(120, 120, 1));
    EXPECT_EQ(Text(NodeAt(*menus, "LATER"), "MENU_STATE"), "ACTIVE_STATE");
    EXPECT_EQ(Text(NodeAt(*menus, "LATER"), "BUTTON_STATE"), "READY_STATE");
  }
}

TEST_F(MenuInputTest, TheGameMayChangeTheTreeFromAnEventWithoutLeavingAViewOnAFreedNode) {
  CPropertyNode* back = NodeAt(*menus, "BACK");
  std::vector<bool> answers;
  gGameReaction = [&](const GameEvent& e) {
    if (e.path != "BACK:=:FRONT") return;
    CPropertyNode* front = NodeAt(*menus, "BACK:=:FRONT");
    // The raising widget and its parents have live views: they cannot be freed now.
    EXPECT_TRUE(CMenuBase::InUse(front));
    answers.push_back(CMenuBase::RemoveKey(menus->Root(), "BACK"));
    answers.push_back(CMenuBase::RemoveKey(back, "FRONT"));
    answers.push_back(CMenuBase::ClearGroup(back));
    // Anything no view stands on may go, even the sibling the walk comes to next.
    answers.push_back(CMenuBase::RemoveKey(back, "SIDE"));
    answers.push_back(CMenuBase::RemoveKey(front, "AREA"));
  };
  const uint32_t removals = CMenuBase::RemovalCount();
  Mouse(145, 145, 0);
  EXPECT_TRUE(Mouse(145, 145, 1));
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(CMenuBase::RemovalCount(), removals + 2);
  // SIDE was gone before its turn; BACK still saw the click.
  EXPECT_EQ(gGameEvents, RightClicks({"BACK:=:FRONT", "BACK"}));
  EXPECT_EQ(NodeAt(*menus, "BACK:=:SIDE"), nullptr);
  EXPECT_EQ(NodeAt(*menus, "BACK:=:FRONT:=:AREA"), nullptr);
  // Once the event is over nothing stands on BACK any more.
  EXPECT_FALSE(CMenuBase::InUse(back));
  EXPECT_TRUE(CMenuBase::RemoveKey(menus->Root(), "BACK"));
  EXPECT_EQ(NodeAt(*menus, "BACK"), nullptr);
}

}  // namespace
}  // namespace menu_test

// Widget paths, the base commands and the way of events to the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "menu/menu_base.h"
#include "menu/menu_codes.h"
#include "menu/menu_events.h"
#include "menu/menu_factory.h"
#include "menu_test_support.h"

namespace menu_test {
namespace {

// Drives the menu system by widget path and command code, then checks three results: the return
// value, the property tree and the events that reach the game. A command finds its widget by the
// names in the path, changes the tree and, for show, hide and toggle, raises an event that is
// collected in gGameEvents. That list is shared, so tests clear it before a step whose events they
// compare. Other tests raise events straight from a view, ask the factory for views, or start
// without a menu file.
constexpr const char* kCommandMenus = R"(
PANEL {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "NORMAL_STATE"
  X = 100
  Y = 50
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 200
    HEIGHT = 100
  }
  INNER {
    MENU_TYPE = "BASE_TYPE"
    MENU_STATE = "NORMAL_STATE"
    LEAF {
      MENU_TYPE = "BASE_TYPE"
      MENU_STATE = "UNDISPLAY_STATE"
      X = 5
    }
  }
  STRANGER {
    MENU_TYPE = "NO_SUCH_TYPE"
    MENU_STATE = "NORMAL_STATE"
  }
  STATELESS {
    MENU_TYPE = "BASE_TYPE"
  }
}
OTHER {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "NORMAL_STATE"
}
)";

// Each test starts with a newly parsed tree, so states changed by one test do not reach the next.
class MenuCommandTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    menus = MakeMenus(kCommandMenus);
  }
  // Command takes a writable text because the get commands put their answer in it. strncpy copies
  // at most 63 bytes and fills the rest with zeros, so the text stays terminated and nothing of an
  // earlier answer is left behind.
  bool Send(const char* path, int32_t cmd, const char* arg = "") {
    std::strncpy(buffer, arg, sizeof buffer - 1);
    return menus->Command(path, cmd, buffer);
  }
  std::string State(const std::string& path) { return Text(NodeAt(*menus, path), "MENU_STATE"); }

  std::unique_ptr<CMenuSystem> menus;
  char buffer[64] = {};
};

TEST_F(MenuCommandTest, PathsNameWidgetsBelowTheRoot) {
  struct Case {
    const char* path;
    bool handled;
  } cases[] = {
      {"PANEL", true},
      {"PANEL:=:INNER", true},
      {"OTHER", true},
      {"PANEL:=:INER", false},                 // misspelled
      {"PANEL:=:INNER:=:LEAF:=:NONE", false},  // below the last widget
      {"PANEL:=:AREA", false},                 // a property group is no widget
      {"PANEL:=:STRANGER", false},             // an unknown kind is no widget
      {"INNER", false},                        // not a direct child of the root
      {"PANEL:INNER", false},
      {":=:PANEL", false},
  };
  // Hiding succeeds once per shown widget, so the tree is built again for each path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    menus = MakeMenus(kCommandMenus);
    gGameEvents.clear();
    EXPECT_EQ(Send(c.path, menu_cmd::kHide), c.handled);
    EXPECT_EQ(gGameEvents.size(), c.handled ? 1u : 0u);
    if (c.handled) {
      EXPECT_EQ(State(c.path), "UNDISPLAY_STATE");
      // The event names the widget by the same full path that the command used, with an empty
      // text.
      EXPECT_EQ(gGameEvents[0], (GameEvent{c.path, menu_event::kHidden, ""}));
    }
  }
  EXPECT_EQ(State("PANEL:=:STRANGER"), "NORMAL_STATE");
}

TEST_F(MenuCommandTest, ShowHideAndToggleRaiseTheirEventsOnlyOnAChange) {
  struct Step {
    const char* path;
    int32_t cmd;
    bool handled;
    const char* stateAfter;
  } steps[] = {
      {"OTHER", menu_cmd::kShow, false, "NORMAL_STATE"},
      {"OTHER", menu_cmd::kHide, true, "UNDISPLAY_STATE"},
      {"OTHER", menu_cmd::kHide, false, "UNDISPLAY_STATE"},
      {"OTHER", menu_cmd::kShow, true, "NORMAL_STATE"},
      {"OTHER", menu_cmd::kToggle, true, "UNDISPLAY_STATE"},
      {"OTHER", menu_cmd::kToggle, true, "NORMAL_STATE"},
      {"PANEL:=:INNER:=:LEAF", menu_cmd::kShow, true, "NORMAL_STATE"},
      {"PANEL:=:STATELESS", menu_cmd::kShow, false, "<none>"},
      {"PANEL:=:STATELESS", menu_cmd::kHide, false, "<none>"},
      {"PANEL:=:STATELESS", menu_cmd::kToggle, false, "<none>"},
  };
  // The steps share one tree, so their order matters: OTHER starts shown, which is why the first
  // show is refused, and each later step begins in the state the previous one left.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.path << " " << s.cmd);
    gGameEvents.clear();
    EXPECT_EQ(Send(s.path, s.cmd), s.handled);
    EXPECT_EQ(State(s.path), s.stateAfter);
    const bool shown = std::string(s.stateAfter) == "NORMAL_STATE";
    std::vector<GameEvent> want;
    // The expected event follows from the state after the step. A refused step expects an empty
    // list, so a command without a change must stay silent.
    if (s.handled) want.push_back({s.path, shown ? menu_event::kShown : menu_event::kHidden, ""});
    EXPECT_EQ(gGameEvents, want);
  }
}

TEST_F(MenuCommandTest, ImageCommandsCreateTheirGroups) {
  const struct {
    int32_t cmd;
    const char* group;
  } cases[] = {{menu_cmd::kSetNowImage, "NOW_IMAGE"},
               {menu_cmd::kSetNormalImage, "NORMAL_IMAGE"},
               {menu_cmd::kSetActiveImage, "ACTIVE_IMAGE"},
               {menu_cmd::kSetActionImage, "ACTION_IMAGE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_TRUE(Send("PANEL:=:INNER", c.cmd, "image\\one.agf"));
    // NodeAt can reach property groups, while a command path stops at widgets.
    CPropertyNode* group = NodeAt(*menus, std::string("PANEL:=:INNER:=:") + c.group);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Text(group, "IMAGE_NAME"), "image\\one.agf");
    EXPECT_TRUE(Send("PANEL:=:INNER", c.cmd, "two.agf"));
    // The pointer taken after the first command shows the new name, so the second command changes
    // the existing group and does not add another.
    EXPECT_EQ(Text(group, "IMAGE_NAME"), "two.agf");
  }
  EXPECT_TRUE(gGameEvents.empty());
}

TEST_F(MenuCommandTest, PositionCommandsNeedTheirKey) {
  // LEAF has X but no Y.
  EXPECT_TRUE(Send("PANEL:=:INNER:=:LEAF", menu_cmd::kSetX, "-42"));
  // The argument of a get command is output: "junk" is overwritten with the stored number.
  EXPECT_TRUE(Send("PANEL:=:INNER:=:LEAF", menu_cmd::kGetX, "junk"));
  EXPECT_STREQ(buffer, "-42");
  EXPECT_FALSE(Send("PANEL:=:INNER:=:LEAF", menu_cmd::kSetY, "7"));
  EXPECT_FALSE(NodeAt(*menus, "PANEL:=:INNER:=:LEAF")->HasChild("Y")) << "set Y creates nothing";
  // A refused get leaves the caller's text as it was.
  EXPECT_FALSE(Send("PANEL:=:INNER:=:LEAF", menu_cmd::kGetY, "kept"));
  EXPECT_STREQ(buffer, "kept");

  // The argument is read as atoi reads it, held at the 32-bit range.
  const struct {
    const char* arg;
    const char* got;
  } numbers[] = {{"12abc", "12"},
                 {"  +8", "8"},
                 {"x1", "0"},
                 {"", "0"},
                 {"99999999999", "2147483647"},
                 {"-99999999999", "-2147483648"}};
  for (const auto& n : numbers) {
    // PANEL already has Y, so each set succeeds even when the text holds no number and counts as
    // 0. For example "12abc" stores 12, and reading stops at the first letter.
    EXPECT_TRUE(Send("PANEL", menu_cmd::kSetY, n.arg));
    // The default argument empties the buffer first, so the text compared next comes from the tree
    // and not from the set before it.
    EXPECT_TRUE(Send("PANEL", menu_cmd::kGetY));
    EXPECT_STREQ(buffer, n.got) << n.arg;
  }
}

TEST_F(MenuCommandTest, NullTextsAndUnknownCodesAreRefused) {
  char arg[kMenuNumberTextSize] = "";
  EXPECT_FALSE(menus->Command(nullptr, menu_cmd::kHide, arg));
  EXPECT_FALSE(menus->Command("PANEL", menu_cmd::kHide, nullptr));
  EXPECT_FALSE(menus->Command("PANEL", 99, arg));
  EXPECT_FALSE(menus->Command("PANEL", -1, arg));
  // An empty path is the root itself, so this is refused for the lack of a state and not for a
  // path that leads nowhere.
  EXPECT_FALSE(menus->Command("", menu_cmd::kHide, arg)) << "the root has no MENU_STATE";
  EXPECT_EQ(State("PANEL"), "NORMAL_STATE");
  EXPECT_TRUE(gGameEvents.empty());
}

TEST_F(MenuCommandTest, OverLongPathsAreCutNeverOverrun) {
  // Names of 1022 and 1023 bytes (the tree holds up to 1023): a path's first name is cut at 1022
  // bytes, so only the shorter can be addressed.
  const std::string name1022(1022, 'N'), name1023(1023, 'M');
  // Both widgets are complete and have a child, so the length of the name is what separates them.
  for (const std::string& name : {name1022, name1023}) {
    ASSERT_TRUE(menus->Root()->AddChild(PropertyNodeType::CONTAINER, name.c_str(), 0));
    CPropertyNode* w = NodeAt(*menus, name);
    ASSERT_NE(w, nullptr);
    w->AddChildString(PropertyNodeType::PROPERTY, "MENU_TYPE", "BASE_TYPE");
    w->AddChildString(PropertyNodeType::PROPERTY, "MENU_STATE", "NORMAL_STATE");
    ASSERT_TRUE(w->AddChild(PropertyNodeType::CONTAINER, "KID", 0));
    CPropertyNode* kid = NodeAt(*menus, name + ":=:KID");
    kid->AddChildString(PropertyNodeType::PROPERTY, "MENU_TYPE", "BASE_TYPE");
    kid->AddChildString(PropertyNodeType::PROPERTY, "MENU_STATE", "NORMAL_STATE");
  }
  // Cut to 1022 bytes, the name no longer equals the stored one of 1023, so no widget is found.
  EXPECT_FALSE(Send(name1023.c_str(), menu_cmd::kHide));
  gGameEvents.clear();
  EXPECT_TRUE(Send((name1022 + ":=:KID").c_str(), menu_cmd::kHide));
  // The path on the way to the game is held to 1023 bytes.
  ASSERT_EQ(gGameEvents.size(), 1u);
  // The full path has 1022 + 3 + 3 = 1028 bytes. Held to 1023, it keeps the name and the first
  // byte of the separator, although the command itself did reach KID.
  EXPECT_EQ(gGameEvents[0].path, name1022 + ":");

  // Far longer names, as first, second or both parts of a path, must end in a plain refusal.
  EXPECT_FALSE(Send(std::string(5000, 'A').c_str(), menu_cmd::kHide));
  EXPECT_FALSE(Send((std::string(3000, 'B') + ":=:" + std::string(3000, 'C')).c_str(), menu_cmd::kHide));
  EXPECT_FALSE(Send(("PANEL:=:" + std::string(3000, 'C')).c_str(), menu_cmd::kHide));
}

TEST_F(MenuCommandTest, EventsReachTheGameWithPathCodeAndText) {
  // LEAF starts hidden, so toggling shows it.
  EXPECT_TRUE(Send("PANEL:=:INNER:=:LEAF", menu_cmd::kToggle));
  EXPECT_EQ(gGameEvents, (std::vector<GameEvent>{{"PANEL:=:INNER:=:LEAF", menu_event::kShown, ""}}));

  // fnMenuEventToGame drops event 12 and null texts.
  gGameEvents.clear();
  EXPECT_TRUE(fnMenuEventToGame("A:=:B", menu_event::kListChosen, "LIST_7"));
  EXPECT_FALSE(fnMenuEventToGame("A", menu_event::kNeverRaised, ""));
  EXPECT_FALSE(fnMenuEventToGame(nullptr, 0, ""));
  EXPECT_FALSE(fnMenuEventToGame("A", 0, nullptr));
  EXPECT_EQ(gGameEvents, (std::vector<GameEvent>{{"A:=:B", menu_event::kListChosen, "LIST_7"}}));

  // A view raising an event with a text: the path is built on the way up.
  gGameEvents.clear();
  CMenuBase root(canvas.get(), menus->Root());
  CMenuBase* leaf = nullptr;
  // The view is made by the root view, yet its events carry the whole path through PANEL and
  // INNER.
  ASSERT_TRUE(root.CreateItem(&leaf, NodeAt(*menus, "PANEL:=:INNER:=:LEAF")));
  // An empty name sends the event under the view's own path, while a name such as ROW is added to
  // it behind a separator.
  EXPECT_TRUE(leaf->Notify("", menu_event::kDrop, "3,4"));
  EXPECT_TRUE(leaf->Notify("ROW", menu_event::kClick, ""));
  EXPECT_FALSE(leaf->Notify(nullptr, menu_event::kClick, ""));
  // The caller owns a view made by CreateItem and has to delete it.
  delete leaf;
  EXPECT_FALSE(root.Notify("", menu_event::kClick, "")) << "the root has no parent";
  EXPECT_EQ(gGameEvents, (std::vector<GameEvent>{{"PANEL:=:INNER:=:LEAF", menu_event::kDrop, "3,4"},
                                                 {"PANEL:=:INNER:=:LEAF:=:ROW", menu_event::kClick, ""}}));
}

TEST_F(MenuCommandTest, CommandsSentFromTheGamesHandlerRunNested) {
  // The game answers OTHER being hidden by hiding PANEL:=:INNER.
  gGameReaction = [this](const GameEvent& e) {
    // Hiding INNER raises an event that enters this handler again. The test on path and code makes
    // that second call do nothing, which ends the nesting.
    if (e.path == "OTHER" && e.event == menu_event::kHidden) {
      char none[1] = "";
      EXPECT_TRUE(menus->Command("PANEL:=:INNER", menu_cmd::kHide, none));
    }
  };
  EXPECT_TRUE(Send("OTHER", menu_cmd::kHide));
  // OTHER comes first because its event is recorded before the game's answer runs.
  EXPECT_EQ(gGameEvents,
            (std::vector<GameEvent>{{"OTHER", menu_event::kHidden, ""}, {"PANEL:=:INNER", menu_event::kHidden, ""}}));
  EXPECT_EQ(State("PANEL:=:INNER"), "UNDISPLAY_STATE");
}

TEST_F(MenuCommandTest, TheFactoryKnowsTheBaseKindAndNothingElseYet) {
  CMenuBase root(canvas.get(), menus->Root());
  CMenuBase* view = nullptr;
  EXPECT_TRUE(root.CreateItem(&view, NodeAt(*menus, "PANEL")));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Node(), NodeAt(*menus, "PANEL"));
  delete view;
  // AREA has no MENU_TYPE and STRANGER has one the factory does not know. A null node and a null
  // result pointer are refused as well.
  EXPECT_FALSE(root.CreateItem(&view, NodeAt(*menus, "PANEL:=:AREA")));
  EXPECT_FALSE(root.CreateItem(&view, NodeAt(*menus, "PANEL:=:STRANGER")));
  EXPECT_FALSE(root.CreateItem(&view, nullptr));
  EXPECT_FALSE(root.CreateItem(nullptr, NodeAt(*menus, "PANEL")));
}

TEST_F(MenuCommandTest, TheWidgetPredicateIsTheFactorysRule) {
  // Every kind the factory lists is a widget; another MENU_TYPE, a different case or none is not.
  for (const MenuKind& kind : kMenuKinds) {
    CPropertyNode node(PropertyNodeType::CONTAINER, "W", 0);
    ASSERT_TRUE(node.AddChildString(PropertyNodeType::PROPERTY, "MENU_TYPE", kind.type));
    // A listed kind counts as a widget when it has a make function. fnFindMenuKind returns its
    // entry either way, so finding a kind does not mean that it can be created.
    EXPECT_EQ(fnIsMenuWidget(&node), kind.make != nullptr) << kind.type;
    EXPECT_EQ(fnFindMenuKind(&node), &kind);
  }
  // The comparison is exact: lower case does not match, and neither does an empty type.
  for (const char* type : {"STRANGER_TYPE", "button_type", ""}) {
    CPropertyNode node(PropertyNodeType::CONTAINER, "W", 0);
    ASSERT_TRUE(node.AddChildString(PropertyNodeType::PROPERTY, "MENU_TYPE", type));
    EXPECT_FALSE(fnIsMenuWidget(&node)) << type;
  }
  EXPECT_TRUE(fnIsMenuWidget(NodeAt(*menus, "PANEL")));
  EXPECT_FALSE(fnIsMenuWidget(NodeAt(*menus, "PANEL:=:AREA")));
  EXPECT_FALSE(fnIsMenuWidget(nullptr));
}

TEST_F(MenuCommandTest, AMissingMenuFileLeavesAnEmptyRoot) {
  // CMenuSystem reads its menu file while it is constructed, so the file has to be gone before
  // that.
  RemoveFile("menu_gb.ini");
  CMenuSystem none(canvas.get());
  EXPECT_FALSE(none.Loaded());
  // The root exists even without a file, so callers need no null check on it. Commands and input
  // are then refused, while Draw succeeds with nothing to draw.
  EXPECT_EQ(none.Root()->GetInt(), 0);
  char arg[1] = "";
  EXPECT_FALSE(none.Command("PANEL", menu_cmd::kHide, arg));
  MenuMouseState mouse;
  EXPECT_FALSE(none.Input(&mouse));
  EXPECT_TRUE(none.Draw());
  EXPECT_FALSE(none.DebugView());
}

}  // namespace
}  // namespace menu_test

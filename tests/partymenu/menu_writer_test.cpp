// The menu writer's menu_gb.ini: every path of the party menus is a widget of the kind whose
// events the handler uses, the formation rows stand at seven places, and a written file merges
// into one that holds other menus.
#include "tools/party_data/menu_writer.h"

#include <gtest/gtest.h>

#include <set>

#include "menu/menu_system.h"
#include "party_test.h"

namespace party_test {
namespace {

using MenuWriterTest = PartyTest;

TEST_F(MenuWriterTest, EveryPathIsAWidgetOfItsKind) {
  const auto paths = party_data::MenuPaths();
  EXPECT_GT(paths.size(), 250u);
  for (const auto& [path, type] : paths) {
    ASSERT_NE(Node(path), nullptr) << path;
    EXPECT_EQ(Text(path, "MENU_TYPE"), type) << path;
    EXPECT_NE(State(path), "<none>") << path;
  }
  struct Case {
    const char* path;
    const char* type;
  } kinds[] = {
      {"RPG_MENU:=:TABLE:=:MM8", "MODE_BUTTON_TYPE"},
      {"RPG_MENU:=:MM6_TABLE:=:SORT_TABLE:=:MEDICINE", "MODE_BUTTON_TYPE"},
      {"RPG_MENU:=:MM5_TABLE:=:MAGIC", "MODE_BUTTON_TYPE"},
      {"SHOP_MENU:=:SALE", "MODE_BUTTON_TYPE"},
      {"RPG_MENU:=:MM6_TABLE:=:LEFT_LIST:=:ROW0", "MODE_BUTTON_TYPE"},
      {"RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST:=:ROW5", "BUTTON_TYPE"},
      {"SHOP_MENU:=:RIGHT_LIST", "LIST_TYPE"},
      {"RPG_MENU:=:MM4_TABLE:=:NO_6", "DRAG_TYPE"},
      {"RPG_MENU:=:MM8_TABLE:=:SOUND", "SLIDER_TYPE"},
      {"RPG_MENU:=:MM8_TABLE:=:MUSIC:=:DRAG_OCX", "DRAG_TYPE"},
      {"TALK_BOX1:=:BODY:=:QUESTION3", "BUTTON_TYPE"},
      {"MAIN_LOAD_MENU:=:LOAD_3:=:NPC6", "LABEL_TYPE"},
  };
  for (const Case& c : kinds) EXPECT_EQ(Text(c.path, "MENU_TYPE"), c.type) << c.path;
  for (const char* shownByCommand :
       {"RPG_MENU", "SHOP_MENU", "SAVING_MENU", "MAIN_LOAD_MENU", "MAIN_MENU", "RPG_MENU:=:NPC", "RPG_MENU:=:MM3_TABLE",
        "RPG_MENU:=:NPC:=:NPC4_EFFIGY", "SAVING_MENU:=:SAVE_2:=:NPC1", "RPG_MENU:=:MM4_TABLE:=:NO_0"})
    EXPECT_EQ(State(shownByCommand), "UNDISPLAY_STATE") << shownByCommand;
  std::set<int> places;
  for (int k = 0; k < 7; ++k) places.insert(Int("RPG_MENU:=:MM4_TABLE:=:NO_" + std::to_string(k), "Y"));
  EXPECT_EQ(places.size(), 7u);
}

TEST_F(MenuWriterTest, ItAddsWhatAnotherMenuFileLacks) {
  CPropertyNode root(PropertyNodeType::CONTAINER, "MENU_ROOT", 0);
  root.AddChild(PropertyNodeType::CONTAINER, "MAIN_MENU", 0);
  CPropertyNode* main = nullptr;
  ASSERT_TRUE(root.FindChild("MAIN_MENU", &main));
  main->AddChildString(PropertyNodeType::PROPERTY, "MENU_TYPE", "GROUP_TYPE");
  main->AddChild(PropertyNodeType::VALUE, "X", 7);
  std::string error;
  ASSERT_TRUE(party_data::BuildMenuTree(&root, {}, &error)) << error;
  EXPECT_TRUE(main->ChildStringEquals("MENU_TYPE", "GROUP_TYPE"));
  int32_t x = 0;
  EXPECT_TRUE(main->GetChildInt("X", &x));
  EXPECT_EQ(x, 7);
  EXPECT_NE(party_data::NodeAtPath(&root, "MAIN_MENU:=:NEW_GAME"), nullptr);
  EXPECT_NE(party_data::NodeAtPath(&root, "SHOP_MENU:=:OK"), nullptr);
}

}  // namespace
}  // namespace party_test

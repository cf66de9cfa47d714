// The menu writer's menu_gb.ini: every path of the party menus is a widget of the kind whose
// events the handler uses, the formation rows stand at seven places, the numbers of the status
// and item pages stand beside their names, the smithing page's pictures lie apart from its
// properties, the slot rows hold their texts and faces without overlap, and a written file merges
// into one that holds other menus.
#include "tools/party_data/menu_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "menu/menu_system.h"
#include "party_test.h"

namespace party_test {
namespace {

struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  bool Holds(const Box& o) const { return left <= o.left && o.right <= right && top <= o.top && o.bottom <= bottom; }
};

class MenuWriterTest : public PartyTest {
 protected:
  // The screen box of a widget: its AREA at the sum of the X and Y of it and every widget above it.
  static Box ScreenBox(const std::string& path, int xOverride = -1) {
    int x = 0, y = 0;
    for (size_t at = 0;;) {
      const size_t next = path.find(":=:", at);
      const std::string prefix = path.substr(0, next);
      x += next == std::string::npos && xOverride >= 0 ? xOverride : Int(prefix, "X");
      y += Int(prefix, "Y");
      if (next == std::string::npos) break;
      at = next + 3;
    }
    const int w = Int(path + ":=:AREA", "WIDTH"), h = Int(path + ":=:AREA", "HEIGHT");
    return {x, y, x + w, y + h};
  }
};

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

TEST_F(MenuWriterTest, NumbersStandBesideTheirNames) {
  struct Page {
    const char* values;  // the numbers' widgets, with %s for the field
    const char* names;   // their names' labels
    std::vector<const char*> fields;
    std::vector<const char*> captions;  // UTF-8
  } pages[] = {
      {"RPG_MENU:=:MM1_TABLE:=:NPC_PROPERTY:=:%s",
       "RPG_MENU:=:MM1_TABLE:=:PROPERTY_NAME:=:%s",
       {"LEVEL", "EXP", "HP", "MP", "AT", "DF", "MOVE_POINT", "LUCK"},
       {"等级", "经验", "生命", "法力", "攻击", "防御", "移动", "运气"}},
      {"RPG_MENU:=:MM2_TABLE:=:OBJECT_%s",
       "RPG_MENU:=:MM2_TABLE:=:OBJECT_NAME:=:%s",
       {"AT", "DF", "HP", "MP", "MOVE", "LUCK"},
       {"攻击", "防御", "生命", "法力", "移动", "运气"}},
      {"RPG_MENU:=:NPC:=:%s", "RPG_MENU:=:NPC:=:%s_NAME", {"MONEY"}, {"金钱"}},
      {"SHOP_MENU:=:%s", "SHOP_MENU:=:%s_NAME", {"MONEY"}, {"金钱"}},
  };
  const auto at = [](const char* pattern, const char* field) {
    char path[256];
    std::snprintf(path, sizeof path, pattern, field);
    return std::string(path);
  };
  for (const Page& page : pages) {
    std::vector<Box> boxes;
    for (size_t i = 0; i < page.fields.size(); ++i) {
      const std::string value = at(page.values, page.fields[i]), name = at(page.names, page.fields[i]);
      EXPECT_EQ(Caption(name), Gb(page.captions[i])) << name;
      EXPECT_EQ(Text(value, "ALIGN_MODE"), "ALIGN_LEFT") << value;
      const Box v = ScreenBox(value), n = ScreenBox(name);
      // The name on the left of its number, on the same line.
      EXPECT_LE(n.right, v.left) << name;
      EXPECT_EQ(n.top, v.top) << name;
      // Wide enough for the name at 8 pixels a byte.
      EXPECT_GE(n.right - n.left, static_cast<int>(Caption(name).size()) * 8) << name;
      boxes.push_back(v);
      boxes.push_back(n);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << page.values << i << j;
    }
  }
}

TEST_F(MenuWriterTest, SlotRowsHoldTheirTextsAndFacesApart) {
  const char* names[] = {"进度一", "进度二", "进度三", "进度四"};
  for (const char* row : {"SAVING_MENU:=:SAVE_", "MAIN_LOAD_MENU:=:LOAD_"}) {
    for (int n = 0; n < 4; ++n) {
      const std::string r = row + std::to_string(n);
      EXPECT_EQ(Image(r), "image\\menu\\slot.agf") << r;
      EXPECT_EQ(Image(r, "ACTIVE_IMAGE"), "image\\menu\\slot_hot.agf") << r;
      EXPECT_EQ(Image(r, "ACTION_IMAGE"), "image\\menu\\slot_hot.agf") << r;
      EXPECT_EQ(Caption(r + ":=:NAME"), Gb(names[n])) << r;
      const Box frame = ScreenBox(r);
      std::vector<Box> inside = {ScreenBox(r + ":=:DATE"), ScreenBox(r + ":=:TIME"), ScreenBox(r + ":=:NAME")};
      // A full party's faces at the places the handler gives them: from x 141 in steps of 38.
      for (int k = 0; k < 7; ++k) inside.push_back(ScreenBox(r + ":=:NPC" + std::to_string(k), 141 + 38 * k));
      for (size_t i = 0; i < inside.size(); ++i) {
        EXPECT_TRUE(frame.Holds(inside[i])) << r << " " << i;
        for (size_t j = i + 1; j < inside.size(); ++j) EXPECT_FALSE(inside[i].Overlaps(inside[j])) << r << i << j;
      }
    }
  }
  // The rows one under the other.
  for (int n = 0; n < 3; ++n) {
    const std::string r = "SAVING_MENU:=:SAVE_";
    EXPECT_FALSE(ScreenBox(r + std::to_string(n)).Overlaps(ScreenBox(r + std::to_string(n + 1)))) << n;
  }
}

// The smithing page: the three pictures (the two sources' and the result's) and the sources'
// property groups lie apart, each picture beside its own properties.
TEST_F(MenuWriterTest, TheSmithingPicturesLieApartFromTheProperties) {
  const std::string page = "RPG_MENU:=:MM6_TABLE:=:";
  const std::vector<Box> boxes = {ScreenBox(page + "LEFT_IMAGE"), ScreenBox(page + "MIDDLE_IMAGE"),
                                  ScreenBox(page + "RIGHT_IMAGE"), ScreenBox(page + "LEFT_PROPERTY"),
                                  ScreenBox(page + "RIGHT_PROPERTY")};
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << i << " " << j;
  }
  // Left source, its properties, the result, the right source, its properties: in that order across.
  EXPECT_LE(boxes[0].right, boxes[3].left);
  EXPECT_LE(boxes[3].right, boxes[1].left);
  EXPECT_LE(boxes[1].right, boxes[2].left);
  EXPECT_LE(boxes[2].right, boxes[4].left);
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

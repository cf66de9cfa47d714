/*
 * Builds a small battle world for panel tests and turns its widgets into text that can be
 * compared. The constructor hands over to Build, which writes table rows through writer_, loads
 * the name list, sets up fonts and, if asked, pictures, and then creates the map with one unit on
 * each side. BuildAll creates the panel groups on that map, and DumpGroups walks them, taking one
 * line per widget from Describe. Id looks keys up in writer_, so the writer has to outlive Build.
 */
#include "tests/brevant/battle/panels/panels_world.h"

#include <fstream>
#include <map>
#include <sstream>
#include <typeinfo>

#include "brevant/battle/mini_map.h"
#include "brevant/engine/name_list.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/button.h"
#include "brevant/ui/label.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/panel.h"
#include "brevant/ui/slider.h"
#include "brevant/ui/text_area.h"
#include "tools/battle_data/interface/interface_pictures.h"
#include "tools/image/agf_writer.h"

namespace panels_test {

namespace {

// A row of `count` cells from the cells given, 0 elsewhere.
std::string Row(int count, const std::map<int, std::string>& cells) {
  // Walks column numbers rather than map entries, so gaps are filled and a key at or beyond
  // `count` is dropped without notice. Row(3, {{1, "x"}}) gives "0, x, 0".
  std::string row;
  for (int c = 0; c < count; ++c) {
    auto found = cells.find(c);
    row += (c == 0 ? "" : ", ") + (found == cells.end() ? std::string("0") : found->second);
  }
  return row;
}

// An npc_base row: level 1 of 99, HP 100, MP 50, skill capacity 4, job and name given, no texts,
// skills or items.
std::string NpcRow(const std::string& key, const std::string& name) {
  // The key and job are braced references, so {job_knight} needs the jobs row that Build adds.
  // Columns left out here and below the -1 range, such as 5 and 8 to 15, come out as 0.
  std::map<int, std::string> cells = {
      {0, "{" + key + "}"}, {1, name}, {2, "{job_knight}"}, {3, "1"}, {4, "99"}, {6, "100"}, {7, "50"}, {16, "4"}};
  for (int c = 17; c <= 33; ++c) cells[c] = "-1";
  return Row(34, cells);
}

// A prop row: key, display name, its own key as picture, type, and the columns given (c10 AT, c11 DF,
// c12 MDF, c23 battle use, c27 who may wear it); the other texts none.
std::string PropRow(const std::string& key, const std::string& name, int type, std::map<int, std::string> more) {
  // The key is used twice, as the row's own name in column 0 and as its picture in column 2.
  std::map<int, std::string> cells = {{0, "{" + key + "}"}, {1, name}, {2, "{" + key + "}"}, {3, std::to_string(type)}};
  for (int c = 24; c <= 28; ++c) cells[c] = "-1";
  cells[31] = "-1";
  // Applied last so that a caller's column replaces a default: gloves pass {27, "\"all\""}, which
  // overwrites the -1 put in column 27 just above.
  for (const auto& [c, v] : more) cells[c] = v;
  return Row(32, cells);
}

// A file that can't be opened yields an empty vector, not an error, so a caller that needs the
// bytes has to check for that itself.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Copies the four demo fonts into the world's own font folder and loads them from there. The
// copies stay useful afterwards: Build reads two of them back for the picture captions.
void CopyDemoFonts() {
  for (const char* name : {"CHINE16.FON", "CHINE24.FON", "ASC15.FON", "ASCII24.FON"}) {
    const std::vector<uint8_t> bytes = ReadFile(std::string(GORSIN_DEMO_DATA) + "/font/gb/" + name);
    ASSERT_FALSE(bytes.empty()) << name;
    ASSERT_TRUE(plat::MakeFolder("font") && plat::MakeFolder("font\\gb"));
    ASSERT_TRUE(plat::WriteWholeFile(std::string("font\\gb\\") + name, bytes.data(), bytes.size()));
  }
  ASSERT_EQ(fnLoadFonts(), 0);
}

// Parses the interface list and writes the pictures it names. Both font arguments are empty when
// the world runs on the synthetic fonts.
void PutInterfacePictures(const std::vector<uint8_t>& font, const std::vector<uint8_t>& hanzi) {
  const std::vector<uint8_t> list = ReadFile(GORSIN_INTERFACE_LIST);
  std::vector<interface_pictures::Entry> entries;
  std::string error;
  ASSERT_TRUE(interface_pictures::ParseList(std::string(list.begin(), list.end()), &entries, &error)) << error;
  ASSERT_TRUE(interface_pictures::Write(interface_pictures::MakePictures(entries, font, false, hanzi), {}, &error))
      << error;
}

}  // namespace

// The work sits in Build because gtest's ASSERT macros return from the enclosing function without
// a value, which a constructor does not allow.
PanelWorld::PanelWorld(const WorldOptions& options) : TextWorld(options.is555) { Build(options); }

// The steps depend on each other: tables before the name list, fonts before pictures, and global
// data before units. A failed assertion here returns early and can leave map, member and enemy
// null.
void PanelWorld::Build(const WorldOptions& options) {
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  std::string error;
  // A list of pairs rather than a map, because tables such as kProp take many rows and the rows
  // are added in the order written. The wearer column varies on purpose between items: gloves have
  // "all", cape names two keys that are not npc000, and boots hold npc000 inside a longer word.
  const std::vector<std::pair<battle_data::Table, std::string>> rows = {
      {battle_data::Table::kGlobal, "0, 0, 0, 500"},
      // clang-format off
      {battle_data::Table::kJobs, Row(18, {{0, "{job_knight}"}, {1, "\"Knight\""}, {2, "-1"}, {14, "-1"}, {15, "-1"},
                                           {16, "-1"}, {17, "-1"}})},
      {battle_data::Table::kSkills, Row(20, {{0, "{slash}"}, {1, "\"Slash\""}, {2, "1"}, {14, "-1"}, {15, "-1"},
                                             {16, "-1"}, {17, "-1"}, {18, "-1"}, {19, "-1"}})},
      {battle_data::Table::kSkills, Row(20, {{0, "{fire}"}, {1, "\"火球\""}, {14, "-1"}, {15, "-1"}, {16, "-1"},
                                             {17, "-1"}, {18, "-1"}, {19, "-1"}})},
      // clang-format on
      {battle_data::Table::kProp, PropRow("herb", "\"草药\"", 9, {})},
      {battle_data::Table::kProp, PropRow("bomb", "\"Bomb\"", 2, {{23, "1"}})},
      {battle_data::Table::kProp, PropRow("gloves", "\"Gloves\"", 2, {{27, "\"all\""}})},
      {battle_data::Table::kProp, PropRow("cape", "\"Cape\"", 5, {{27, "\"npc001 npc002\""}})},
      {battle_data::Table::kProp, PropRow("boots", "\"Boots\"", 7, {{27, "\"xnpc000y\""}})},
      {battle_data::Table::kProp, PropRow("ore", "\"Ore\"", 0, {})},
      {battle_data::Table::kProp, PropRow("dagger", "\"Dagger\"", 1, {{10, "3"}})},
      {battle_data::Table::kProp, PropRow("ring", "\"Ring\"", 4, {{12, "-2"}})},
      {battle_data::Table::kProp, PropRow("fox", "\"灵狐\"", 10, {})},
      {battle_data::Table::kProp, PropRow("tonic", "\"Tonic\"", 3, {{23, "2"}})},
      {battle_data::Table::kNpcBase, NpcRow("npc000", "\"Ada\"")},
      {battle_data::Table::kNpcBase, NpcRow("npc001", "\"Lin\"")},
      {battle_data::Table::kNpcBase, NpcRow("e1", "\"山贼\"")},
  };
  for (const auto& [table, row] : rows) ASSERT_TRUE(writer_.AddRow(table, row, &error)) << error;
  ASSERT_TRUE(battle_data::Put(writer_.Files(), &error)) << error;
  ASSERT_TRUE(fnLoadNameList());
  if (options.demoFonts) {
    // A fatal assertion inside this helper ends the helper alone; Build carries on with the next
    // step.
    CopyDemoFonts();
  } else {
    LoadTestFonts();
  }
  if (options.pictures) {
    std::vector<uint8_t> font, hanzi;
    if (options.demoFonts) {
      // Reads the copies made by CopyDemoFonts, so this has to come after the font step.
      ASSERT_TRUE(plat::ReadWholeFile("font\\gb\\ASCII24.FON", &font, plat::kAnySize));
      ASSERT_TRUE(plat::ReadWholeFile("font\\gb\\CHINE24.FON", &hanzi, plat::kAnySize));
    }
    PutInterfacePictures(font, hanzi);
  }
  map = std::make_unique<LSlgMap>();
  ASSERT_TRUE(map->InitGlobalData());
  // The second argument is the side, 1 for the player and 0 for the enemy. Both units must be
  // added before the lookups below can find them.
  ASSERT_TRUE(map->MacAddNpc(Id("npc000"), 1));
  ASSERT_TRUE(map->MacAddNpc(Id("e1"), 0));
  member = map->allNpc.FindByAlias(Id("npc000"));
  enemy = map->allNpc.FindByAlias(Id("e1"));
  ASSERT_NE(member, nullptr);
  ASSERT_NE(enemy, nullptr);
}

PanelWorld::~PanelWorld() {
  // Members are destroyed after the destructor's body, so without this explicit reset the map
  // would still exist when the name list is freed.
  map.reset();
  fnFreeNameList();
}

// Every pixel gets the same colour and the same second value, 31. The folders are made first,
// parent before child, since the file is written straight into them.
void PanelWorld::PutItemPicture(const std::string& name, uint16_t w, uint16_t h, uint16_t colour) {
  ASSERT_TRUE(plat::MakeFolder("image") && plat::MakeFolder("image\\prop"));
  const auto file = image_writers::WriteAgf({image_writers::MakeFrame(
      w, h, [colour](int, int) { return colour; }, [](int, int) { return 31; })});
  ASSERT_TRUE(plat::WriteWholeFile("image\\prop\\" + name + ".agf", file.bytes.data(), file.bytes.size()));
}

void PanelWorld::BuildAll() {
  // Group 0 comes last, so a plain loop from 0 to 10 would change the order in which the groups
  // are built.
  for (int32_t group = 1; group <= 10; ++group) map->BuildPanelGroup(group);
  map->BuildPanelGroup(0);
}

// Gives lines such as "LButton 10 20 64 24 1 cmd 7". The widget must not be null, as its listener
// is asked for without a check.
std::string Describe(const LWidget* w) {
  const char* kind = "LWidget";
  // The first matching cast names the widget, so a class derived from another one in this chain
  // has to be tested before its base. A widget that matches none stays "LWidget".
  if (dynamic_cast<const LMiniMap*>(w)) {
    kind = "LMiniMap";
  } else if (dynamic_cast<const LPanel*>(w)) {
    kind = "LPanel";
  } else if (dynamic_cast<const LButton*>(w)) {
    kind = "LButton";
  } else if (dynamic_cast<const LAnimWidget*>(w)) {
    kind = "LAnimWidget";
  } else if (dynamic_cast<const LLabel*>(w)) {
    kind = "LLabel";
  } else if (dynamic_cast<const LListBox*>(w)) {
    kind = "LListBox";
  } else if (dynamic_cast<const LSlider*>(w)) {
    kind = "LSlider";
  } else if (dynamic_cast<const LTextArea*>(w)) {
    kind = "LTextArea";
  }
  std::string listener = "-";
  // A null listener fails each cast and the last test as well, which leaves "-". A listener of an
  // unlisted class becomes "other", so it can be told apart from having none.
  const LWidgetListener* l = w->GetListener();
  if (auto* c = dynamic_cast<const LCommandListener*>(l)) {
    listener = "cmd " + std::to_string(c->GetCommand());
  } else if (dynamic_cast<const LListScrollListener*>(l)) {
    listener = "scroll";
  } else if (dynamic_cast<const LMiniMapListener*>(l)) {
    listener = "minimap";
  } else if (l != nullptr) {
    listener = "other";
  }
  std::ostringstream out;
  out << kind << ' ' << w->GetX() << ' ' << w->GetY() << ' ' << w->GetW() << ' ' << w->GetH() << ' '
      << (w->IsVisible() ? 1 : 0) << ' ' << listener;
  return out.str();
}

namespace {

// Writes what lies below `w`, not `w` itself, whose line the caller has already written. Each
// child's line is followed at once by its own subtree, two spaces deeper.
void DumpTree(const LWidget* w, const std::string& indent, std::string* out) {
  // The thumb is fetched through GetThumb and gets a line without an index, unlike the children
  // listed below.
  if (auto* slider = dynamic_cast<const LSlider*>(w); slider && slider->GetThumb()) {
    *out += indent + "thumb " + Describe(slider->GetThumb()) + "\n";
  }
  auto* panel = dynamic_cast<const LPanel*>(w);
  // Ends the recursion, since children are read from panels alone.
  if (panel == nullptr) return;
  for (int32_t i = 0; i < panel->GetChildCount(); ++i) {
    const LWidget* child = panel->GetChild(i);
    *out += indent + std::to_string(i) + ' ' + Describe(child) + "\n";
    DumpTree(child, indent + "  ", out);
  }
}

}  // namespace

std::string DumpGroups(const LSlgMap& map) {
  // The leading number is the panel group, which is why three entries share 6. It is part of the
  // text, so changing a label or the order changes the dump.
  const std::pair<const char*, const LWidget*> members[] = {
      {"0 pSystemBar", map.pSystemBar},     {"1 pStatusBar", map.pStatusBar},     {"2 pItemList", map.pItemList},
      {"3 pSkillList", map.pSkillList},     {"4 pSmallMap", map.pSmallMap},       {"5 pOkCancelBar", map.pOkCancelBar},
      {"6 pAnimPlayer", map.pAnimPlayer},   {"6 pMouseCursor", map.pMouseCursor}, {"6 pPromptBar", map.pPromptBar},
      {"7 pPropertyBar", map.pPropertyBar}, {"8 pCommandMenu", map.pCommandMenu}, {"9 pSettingsBar", map.pSettingsBar},
      {"10 pWinLoseBar", map.pWinLoseBar},
  };
  std::string out;
  for (const auto& [name, w] : members) {
    // A group that was not built still gets its line, so its absence shows in a comparison.
    if (w == nullptr) {
      out += std::string(name) + " none\n";
      continue;
    }
    out += std::string(name) + ' ' + Describe(w) + "\n";
    DumpTree(w, "  ", &out);
  }
  return out;
}

}  // namespace panels_test

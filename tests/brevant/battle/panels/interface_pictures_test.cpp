// The interface picture maker: its list's mistakes by line, the pictures each kind gives (a button's
// three states, a frame's transparent inside), read back through the widgets' picture loader, and
// the demo list naming every picture the panels and the scripts' message boxes load.
#include "tools/battle_data/interface/interface_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "brevant/ui/widget.h"
#include "platform/files.h"
#include "tests/brevant/battle/panels/panels_world.h"

namespace panels_test {
namespace {

TEST(InterfaceList, MistakesByLine) {
  // The size limits are tried from just outside, with 0 and 2048. In the second frame case "-"
  // falls where the top border should stand, so the borders are refused before any caption is
  // looked at. In the last case only blanks and a CR follow the colour, and these do not count as
  // a caption.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"oval a.agf 10 10 #000000 -", "line 1: unknown kind \"oval\""},
      {"# a comment\n\nbox", "line 3: no name"},
      {"box a.agf 0 10 #000000 -", "line 1: a size of 1 to 2047 expected"},
      {"box a.agf 10 2048 #000000 -", "line 1: a size of 1 to 2047 expected"},
      {"box a.agf 10 x #000000 -", "line 1: a size of 1 to 2047 expected"},
      {"box a.agf 10 10 000000 -", "line 1: a colour #RRGGBB expected"},
      {"box a.agf 10 10 #00000G -", "line 1: a colour #RRGGBB expected"},
      {"frame a.agf 50 50 #000000 47 10 -", "line 1: the frame's left and top borders within its size expected"},
      {"frame a.agf 50 50 #000000 10 -", "line 1: the frame's left and top borders within its size expected"},
      {"box a.agf 10 10 #000000", "line 1: no caption (\"-\" for none)"},
      {"box a.agf 10 10 #000000   \r", "line 1: no caption (\"-\" for none)"},
  };
  for (const auto& [source, message] : cases) {
    std::vector<interface_pictures::Entry> entries;
    std::string error;
    EXPECT_FALSE(interface_pictures::ParseList(source, &entries, &error)) << source;
    EXPECT_EQ(error, message) << source;
  }
}

TEST(InterfaceList, EntriesRead) {
  std::vector<interface_pictures::Entry> entries;
  std::string error;
  // Blanks before the first entry and the blanks and CR after it must be dropped, while the blank
  // inside TWO WORDS belongs to the caption. A lone "-" is stored as an empty caption.
  ASSERT_TRUE(
      interface_pictures::ParseList("  box image\\interface\\a.agf 30 20 #102030 TWO WORDS  \r\nbutton b 8 9 #FFFFFF "
                                    "-\nframe c 60 50 #00FF00 46 40 MAP\n",
                                    &entries, &error))
      << error;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "image\\interface\\a.agf");
  EXPECT_EQ(entries[0].width, 30);
  EXPECT_EQ(entries[0].height, 20);
  EXPECT_EQ(entries[0].rgb, 0x102030u);
  EXPECT_EQ(entries[0].caption, "TWO WORDS");
  EXPECT_EQ(entries[1].kind, interface_pictures::Kind::kButton);
  EXPECT_EQ(entries[1].caption, "");
  EXPECT_EQ(entries[2].kind, interface_pictures::Kind::kFrame);
  EXPECT_EQ(entries[2].left, 46);
  EXPECT_EQ(entries[2].top, 40);
}

// Loads a written picture into a widget at (100, 100) and draws it over a buffer of 0x1234.
std::vector<uint16_t> DrawPicture(const std::string& name) {
  // The widget is built 0 x 0, so the area drawn comes from the loaded picture. A failed load is
  // only noted by EXPECT, since ASSERT cannot be used in a function that returns a value.
  LWidget widget(100, 100, 0, 0);
  EXPECT_TRUE(widget.LoadImage(name.c_str())) << name;
  std::vector<uint16_t> screen(800 * 600, 0x1234);
  widget.Draw(screen.data());
  return screen;
}

// The buffer is stored row by row, 800 pixels to a row. The place must lie within 800 x 600, as
// nothing checks it here.
uint16_t At(const std::vector<uint16_t>& screen, int x, int y) { return screen[static_cast<size_t>(y) * 800 + x]; }

TEST(InterfacePictures, ButtonStatesAndAFrame) {
  PanelWorld world;
  std::vector<interface_pictures::Entry> entries;
  std::string error;
  ASSERT_TRUE(
      interface_pictures::ParseList("button image\\interface\\b 40 20 #306090 -\n"
                                    "frame image\\interface\\f 60 50 #FF0000 10 20 -\n",
                                    &entries, &error));
  // A button's name is only a stem, which becomes three pictures by adding _normal.agf,
  // _action.agf and _active.agf. A frame keeps its name as given, so these two entries make four
  // pictures.
  const auto pictures = interface_pictures::MakePictures(entries, {});
  std::set<std::string> names;
  for (const auto& p : pictures) names.insert(p.name);
  EXPECT_EQ(names, (std::set<std::string>{"image\\interface\\b_normal.agf", "image\\interface\\b_action.agf",
                                          "image\\interface\\b_active.agf", "image\\interface\\f"}));
  // The second argument names pictures to leave out, which is why b_active.agf must be absent from
  // the disk further down.
  ASSERT_TRUE(interface_pictures::Write(pictures, {"image\\interface\\b_active.agf"}, &error)) << error;
  // The normal state in its colour (RGB565 of #306090), the pressed one darker (#204060).
  const auto normal = DrawPicture("image\\interface\\b_normal.agf");
  // This is pixel (20, 10) of the 40 x 20 button. #306090 packs to 6, 24 and 18 in 5, 6 and 5
  // bits: 0x3000 + 0x300 + 0x12 = 0x3312.
  EXPECT_EQ(At(normal, 120, 110), 0x3312);
  EXPECT_EQ(At(normal, 100, 100), 0x7F9F);  // the light border: #78F0FF
  EXPECT_EQ(At(normal, 140, 110), 0x1234);  // past the picture
  EXPECT_EQ(At(DrawPicture("image\\interface\\b_action.agf"), 120, 110), 0x220C);
  EXPECT_FALSE(plat::FileExists("image\\interface\\b_active.agf"));
  // The frame: its border drawn, its inside (10..55 across, 20..45 down) left transparent.
  const auto frame = DrawPicture("image\\interface\\f");
  // Pixel (5, 10) lies in the left border of 10 columns. The next two points are the first and
  // last pixels of the inside, and (58, 48) lies in the strip of 4 pixels that remains at the
  // right and bottom, from column 56 and row 46.
  EXPECT_EQ(At(frame, 105, 110), 0xF800);
  EXPECT_EQ(At(frame, 110, 120), 0x1234);
  EXPECT_EQ(At(frame, 155, 145), 0x1234);
  EXPECT_EQ(At(frame, 158, 148), 0xF800);
}

// Every picture the panels load, and the scripts' message boxes, is in the demo's list.
TEST(InterfacePictures, TheDemoListNamesEveryPanelPicture) {
  // The names below are kept by hand, so a picture newly loaded by a panel is checked only once it
  // is added here. 18 buttons in three states and 15 single pictures make 69 files.
  PanelWorld world({.pictures = true});
  const char* const buttons[] = {"slg_endturn", "slg_winlost",   "slg_smallmap", "slg_status", "slg_system",
                                 "slg_quit",    "left_button",   "right_button", "up_button",  "down_button",
                                 "ok_button",   "cancel_button", "slg_hit",      "slg_skill",  "slg_prop",
                                 "slg_search",  "slg_reset",     "slg_dblhit"};
  for (const char* b : buttons) {
    for (const char* state : {"_normal.agf", "_action.agf", "_active.agf"}) {
      const std::string name = std::string("image\\interface\\") + b + state;
      EXPECT_TRUE(plat::FileExists(name)) << name;
    }
  }
  // These are full file names with no state added, so drag_button is looked for in its normal
  // state only.
  const char* const pictures[] = {"slg_sys_systembar.agf",    "slg_sys_statusbar.agf",  "slg_attack_listbox.agf",
                                  "slg_attack_explain.agf",   "slg_attack_image.agf",   "slg_sys_smallmapbar.agf",
                                  "ok_cancel_background.agf", "slg_sys_promptbar.agf",  "slg_sys_propertybar.agf",
                                  "slg_sys_varsetbar.agf",    "slg_sys_winlostbar.agf", "drag_button_normal.agf",
                                  "message_box0.agf",         "message_box0_mask.agf",  "message_box1.agf"};
  for (const char* p : pictures) EXPECT_TRUE(plat::FileExists(std::string("image\\interface\\") + p)) << p;
}

}  // namespace
}  // namespace panels_test

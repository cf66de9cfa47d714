// A menu of every widget kind in one frame: its drawing pinned by a frame hash and saved as a BMP
// for a person to look at, and the widgets driven the way the program drives them, through the
// headless back end's input script, the message pump and the window procedure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/bmp.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/text/text.h"
#include "gorsin/program_hooks.h"
#include "menu/menu_codes.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/support/frame_pin.h"
#include "tools/font/font_builder.h"
#include "tools/tagged_text_writer/tree_source.h"
#include "widget_test.h"

namespace menu_test {
namespace {

using E = GameEvent;

constexpr uint16_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

struct Picture {
  const char* file;
  uint16_t w, h;
  uint16_t colour;
};
// Every image of the scene: a plain box with a lighter rim, so that boxes can be told apart.
constexpr Picture kPictures[] = {
    {"screen.agf", 800, 600, Rgb(24, 32, 48)},   {"bar_dim.agf", 240, 28, Rgb(60, 60, 90)},
    {"bar_lit.agf", 240, 28, Rgb(90, 90, 160)},  {"btn_up.agf", 110, 32, Rgb(70, 110, 70)},
    {"btn_hot.agf", 110, 32, Rgb(90, 160, 90)},  {"btn_down.agf", 110, 32, Rgb(40, 70, 40)},
    {"tab_off.agf", 100, 28, Rgb(90, 70, 50)},   {"tab_hot.agf", 100, 28, Rgb(150, 110, 70)},
    {"tab_on.agf", 100, 28, Rgb(200, 150, 60)},  {"knob.agf", 32, 32, Rgb(200, 60, 60)},
    {"window.agf", 220, 160, Rgb(50, 50, 70)},   {"box.agf", 240, 150, Rgb(40, 60, 60)},
    {"track.agf", 110, 12, Rgb(20, 20, 20)},     {"slide.agf", 10, 20, Rgb(220, 220, 80)},
    {"list.agf", 260, 150, Rgb(45, 40, 60)},     {"row_up.agf", 240, 24, Rgb(70, 60, 100)},
    {"row_hot.agf", 240, 24, Rgb(110, 90, 160)}, {"paper.agf", 220, 150, Rgb(80, 70, 50)},
    {"tip.agf", 120, 20, Rgb(230, 230, 180)},
};

uint16_t Lighter(uint16_t c) { return static_cast<uint16_t>(c | 0x8410); }

MenuSource EveryKind() {
  MenuSource s;
  s.Widget("SCREEN", "BASE_TYPE", 0, 0, 800, 600).Image("NORMAL_IMAGE", "screen.agf").Close();
  s.Widget("TITLE", "LABEL_TYPE", 20, 15, 760, 30)
      .Text("CAPTION", "Widget kinds 控件一览")
      .Value("FONT_SIZE", 24)
      .Value("FRONT_COLOR", 0xFFFF00)
      .Close();
  s.Widget("HOVER", "ACTIVE_LABEL_TYPE", 20, 60, 240, 28)
      .Image("NORMAL_IMAGE", "bar_dim.agf")
      .Image("ACTIVE_IMAGE", "bar_lit.agf")
      .Text("CAPTION", "Active label, hovered")
      .Close();
  for (const char* tab : {"TAB0", "TAB1", "TAB2"}) {
    const int32_t i = tab[3] - '0';
    s.Widget(tab, "MODE_BUTTON_TYPE", 280 + 105 * i, 60, 100, 28)
        .Image("NORMAL_IMAGE", "tab_off.agf")
        .Image("ACTIVE_IMAGE", "tab_hot.agf")
        .Image("ACTION_IMAGE", "tab_on.agf")
        .Text("CAPTION", std::string("Tab ") + tab[3])
        .Close();
  }
  for (const char* button : {"OK", "CANCEL"}) {
    const bool ok = button[0] == 'O';
    s.Widget(button, "BUTTON_TYPE", ok ? 20 : 150, 100, 110, 32)
        .Image("NORMAL_IMAGE", "btn_up.agf")
        .Image("ACTIVE_IMAGE", "btn_hot.agf")
        .Image("ACTION_IMAGE", "btn_down.agf")
        .Text("CAPTION", ok ? "OK 确定" : "Cancel")
        .Close();
  }
  s.Widget("KNOB", "DRAG_TYPE", 280, 100, 32, 32)
      .Image("NORMAL_IMAGE", "knob.agf")
      .Image("ACTIVE_IMAGE", "knob.agf")
      .Image("ACTION_IMAGE", "knob.agf")
      .Box("LIMIT_AREA", 100, 280, 240, 1)
      .Close();
  s.Widget("WINDOW", "MENU_GROUP_TYPE", 560, 100, 220, 160).Image("NORMAL_IMAGE", "window.agf");
  s.Widget("HEAD", "LABEL_TYPE", 0, 0, 220, 24).Text("CAPTION", "Menu group 菜单").Close();
  s.Widget("BODY", "LABEL_TYPE", 10, 40, 200, 20).Text("CAPTION", "drag me").Text("ALIGN_MODE", "ALIGN_LEFT").Close();
  s.Close();
  s.Widget("BOX", "GROUP_TYPE", 20, 160, 240, 150).Image("NORMAL_IMAGE", "box.agf");
  s.Widget("NAME", "LABEL_TYPE", 10, 10, 220, 20).Text("CAPTION", "Group: a slider").Text("ALIGN_MODE", "ALIGN_LEFT");
  s.Close();
  s.Widget("VOLUME", "SLIDER_TYPE", 10, 60, 110, 12).Image("NORMAL_IMAGE", "track.agf");
  s.Widget("DRAG_OCX", "DRAG_TYPE", 0, -4, 10, 20)
      .Image("NORMAL_IMAGE", "slide.agf")
      .Box("LIMIT_AREA", -4, 0, 101, 1)
      .Close();
  s.Close();
  s.Widget("LEVEL", "LABEL_TYPE", 130, 56, 100, 20).Text("CAPTION", "50%").Text("ALIGN_MODE", "ALIGN_RIGHT").Close();
  s.Close();
  s.Widget("ITEMS", "LIST_TYPE", 280, 160, 260, 150).Image("NORMAL_IMAGE", "list.agf");
  for (int i = 0; i < 5; ++i) {
    s.Widget("ROW" + std::to_string(i), "BUTTON_TYPE", 10, 10 + 27 * i, 240, 24)
        .Image("NORMAL_IMAGE", "row_up.agf")
        .Image("ACTIVE_IMAGE", "row_hot.agf")
        .Image("ACTION_IMAGE", "row_hot.agf")
        .Close();
  }
  s.Close();
  s.Widget("STORY", "TEXT_BOX_TYPE", 560, 280, 220, 150)
      .Image("NORMAL_IMAGE", "paper.agf")
      .Text("CAPTION",
            "A text box wraps its caption to the width of its box: twenty-six bytes a line here. "
            "中文字符占两列，一行十三个字。")
      .Close();
  s.Widget("STATUS", "LABEL_TYPE", 20, 560, 760, 24)
      .Text("CAPTION", "TEXT_PUT label: opaque cells")
      .Text("TEXT_MODE", "TEXT_PUT")
      .Value("FRONT_COLOR", 0x00FFFF)
      .Text("ALIGN_MODE", "ALIGN_LEFT")
      .Close();
  s.Widget("TIP", "MOUSE_LABEL_TYPE").Value("X", 0).Value("Y", 0).Box("AREA", 0, 0, 120, 20);
  s.Image("NORMAL_IMAGE", "tip.agf").Value("FRONT_COLOR", 0x000000).Text("CAPTION", "Tooltip").Close();
  return s;
}

class AllKindsTest : public WidgetTest {
 protected:
  void WritePictures() {
    for (const Picture& p : kPictures) {
      const uint16_t rim = Lighter(p.colour);
      WriteFile(p.file,
                image_writers::WriteAgf(
                    {image_writers::MakeFrame(
                        p.w, p.h,
                        [&](int x, int y) { return x == 0 || y == 0 || x == p.w - 1 || y == p.h - 1 ? rim : p.colour; },
                        [](int, int) { return 31; })})
                    .bytes);
    }
  }
  // Every kind in a state of its own: the active label hovered, a tab pressed, the knob and the
  // slider dragged, the list filled and scrolled, and the mouse last pressing OK, with the
  // tooltip on it.
  void BuildScene() {
    WritePictures();
    Build(EveryKind());
    ASSERT_TRUE(Send("TAB1", menu_cmd::kPress));
    for (const char* item :
         {"Sword 剑", "Shield 盾", "Potion 药", "Scroll 卷轴", "Ring 戒指", "Boots 靴", "Map 地图"}) {
      std::string gb;
      ASSERT_TRUE(tagged_text_writer::Utf8ToGb2312(item, &gb));
      ASSERT_TRUE(Send("ITEMS", menu_cmd::kListAdd, gb));
    }
    ASSERT_TRUE(Send("ITEMS", menu_cmd::kListScrollDown));
    Run({{290, 110}, {290, 110, kDown}, {330, 110, kDown}, {330, 110}});
    Run({{35, 220}, {35, 220, kDown}, {90, 220, kDown}, {90, 220}});
    Run({{120, 125}, {120, 125, kDown}});
    // The mouse is on OK: the active label is put in its hovered state by hand.
    ASSERT_TRUE(NodeAt(*menus, "HOVER")->SetChildString("MENU_STATE", "ACTIVE_STATE"));
    Redraw();
  }
  uint16_t ColourOf(const char* file) const {
    for (const Picture& p : kPictures) {
      if (std::string(p.file) == file) return p.colour;
    }
    return 0;
  }
  // Writes the frame as a BMP into the build folder.
  void SaveFrame(const char* name) {
    const std::string data = folder;
    plat::SetDataFolder(MENU_WIDGETS_OUTPUT_DIR);
    const int32_t saved = fnSaveBmp24(name, 0, 0, kScreenWidth, kScreenHeight, gFrameBuffer);
    plat::SetDataFolder(data);
    ASSERT_EQ(saved, 0);
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(MENU_WIDGETS_OUTPUT_DIR) / name),
              54u + 800u * 600u * 3u);
  }
  void ExpectEveryKindInPlace();
  // Fonts for the frame: the synthetic ones, or those rasterised from the system's GB2312 font.
  void UseFonts(const font_builder::FontSet& fonts) {
    std::string error;
    ASSERT_TRUE(font_builder::WriteFonts(fonts, &error)) << error;
    PixelFormatData = PixelFormatRecord{0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5, 1, 0, 1};
    fnInitSysColors();
    fnLoadFonts();
  }
};

// The frame's hash, pinned after the BMP of this frame was looked at (synthetic fonts). A change
// of the drawing of any kind shows here; refresh it only after looking at the new picture.
constexpr uint64_t kEveryKindFrameHash = 0x7d9ce351c87905f8;

// Each kind in the state it was put in, at the place its keys give (the same whatever the fonts).
void AllKindsTest::ExpectEveryKindInPlace() {
  EXPECT_EQ(Pixel(22, 62), ColourOf("bar_lit.agf")) << "active label, hovered";
  EXPECT_EQ(Pixel(282, 62), ColourOf("tab_off.agf"));
  EXPECT_EQ(Pixel(387, 62), ColourOf("tab_on.agf")) << "mode button pressed by command";
  EXPECT_EQ(Pixel(492, 62), ColourOf("tab_off.agf"));
  EXPECT_EQ(Pixel(22, 102), ColourOf("btn_down.agf")) << "button held down";
  EXPECT_EQ(Pixel(152, 102), ColourOf("btn_up.agf"));
  EXPECT_EQ(Number("KNOB", "X"), 320);
  EXPECT_EQ(Pixel(322, 102), ColourOf("knob.agf")) << "the knob where it was dropped";
  EXPECT_EQ(Pixel(282, 102), ColourOf("screen.agf"));
  EXPECT_EQ(Pixel(562, 102), ColourOf("window.agf")) << "menu group";
  EXPECT_EQ(Pixel(22, 162), ColourOf("box.agf")) << "group";
  EXPECT_EQ(Pixel(30 + 55 + 2, 216 + 2), ColourOf("slide.agf")) << "slider knob at 50 per cent";
  EXPECT_EQ(gGameEvents.back(), (E{"OK", menu_event::kPressed, ""}));
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Pixel(292, 172 + 27 * r), ColourOf("row_up.agf")) << "row " << r;
  std::string shield;
  ASSERT_TRUE(tagged_text_writer::Utf8ToGb2312("Shield 盾", &shield));
  EXPECT_EQ(Key("ITEMS:=:ROW0", "CAPTION"), shield) << "scrolled by one item";
  EXPECT_EQ(Pixel(777, 427), ColourOf("paper.agf")) << "text box";
  EXPECT_EQ(Pixel(237, 142), ColourOf("tip.agf")) << "the tooltip at the mouse";
  EXPECT_EQ(Number("TIP", "X"), 120);
  EXPECT_EQ(Key("STORY", "TEXT_BOX_CAPTION").substr(0, 27), "A text box wraps its capti\n");
}

TEST_F(AllKindsTest, EveryKindDrawsInOneFrame) {
  UseFonts(font_builder::SyntheticFonts());
  BuildScene();
  ExpectEveryKindInPlace();
  // The frame the hash is of, for the review of a change.
  SaveFrame("menu_widgets_all_kinds_hashed.bmp");
  frame_pin::ExpectPinned(plat::headless::HashFrame(gFrameBuffer, kScreenPixels), kEveryKindFrameHash,
                          std::string(MENU_WIDGETS_OUTPUT_DIR) + "/menu_widgets_all_kinds_hashed.bmp");
}

TEST_F(AllKindsTest, AFrameOfEveryKindIsSavedForAPersonToLookAt) {
  // Readable text when the system has the GB2312 font of the demo data.
  const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
  font_builder::FontSet fonts;
  std::string error;
  if (!std::filesystem::exists(kSystemFont) || !font_builder::RasteriseFonts(kSystemFont, &fonts, &error)) {
    fonts = font_builder::SyntheticFonts();
  }
  UseFonts(fonts);
  BuildScene();
  SaveFrame("menu_widgets_all_kinds.bmp");
  // The picture to look at shows what the hashed one does, its text aside.
  ExpectEveryKindInPlace();
}

// ---------------------------------------------------------------------------------------------
// The program's own way: the input script moves and clicks the mouse, the pump and the window
// procedure give it to the program's menu system.

class ProgramMenusTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    nMouseButtons = 0;
    sMouseState = MenuMouseState{};
    ASSERT_TRUE(fnRegisterWndClass(0));
    ASSERT_TRUE(fnCreateMainWnd(0));
    // The program's wiring, with the recorder in place of the game's handler.
    fnInstallProgramHooks();
    RecordGameEvents();
  }
  void TearDown() override {
    RemoveFile("menu_gb.ini");
    ReloadProgramMenus();
    RestoreDefaultHooks();
    WidgetTest::TearDown();
  }
  void UseMenus(const MenuSource& source) {
    WriteMenuFile(source.Str());
    ASSERT_TRUE(ReloadProgramMenus());
    gGameEvents.clear();
  }
  void Script(const std::string& events) {
    std::string error;
    ASSERT_TRUE(plat::headless::LoadInputScript("gorsin-input 1\n" + events, &error)) << error;
  }
  // Frames of 10 ms, each a frame step (pumping the messages and updating the mouse), up to `ms`.
  void RunFrames(uint32_t ms) {
    while (plat::headless::ElapsedVirtualTime() < ms) {
      plat::headless::AdvanceClock(10);
      fnFrameTick();
    }
  }
  void Send(uint32_t msg) { fnMainWndProc(g_hWnd, msg, 0, 0); }
};

TEST_F(ProgramMenusTest, ScriptedClicksReachButtonsAndListRows) {
  MenuSource s;
  s.Widget("OK", "BUTTON_TYPE", 100, 100, 60, 20).Close();
  s.Widget("ITEMS", "LIST_TYPE", 400, 100, 100, 60);
  for (int i = 0; i < 3; ++i) s.Widget("ROW" + std::to_string(i), "BUTTON_TYPE", 0, 20 * i, 100, 20).Close();
  UseMenus(s.Close());
  char caption[] = "item";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(gMenuSystem.Command("ITEMS", menu_cmd::kListAdd, caption));
  Script(
      "at 10 mouse move 120 110\n"
      "at 30 mouse left down 120 110\n"
      "at 50 mouse left up 120 110\n"
      "at 70 mouse move 450 130\n"
      "at 90 mouse left click 450 130\n"
      "at 120 mouse move 10 10\n"
      "at 130 mouse left click 10 10\n");
  RunFrames(200);
  EXPECT_EQ(EventsOf({8, 11, 27}), (std::vector<E>{{"OK", 11, ""},
                                                   {"OK", 8, ""},
                                                   {"ITEMS", 11, "1"},
                                                   {"ITEMS:=:ROW1", 11, ""},
                                                   {"ITEMS", 27, "1"},
                                                   {"ITEMS:=:ROW1", 8, ""}}));
  EXPECT_EQ(nMouseButtons, 0u) << "the game saw the click beside the widgets, down and up";
  EXPECT_EQ(Text(NodeAt(gMenuSystem, "OK"), "MENU_STATE"), "NORMAL_STATE");
}

TEST_F(ProgramMenusTest, AClickOnAGroupNeverReachesTheGamesMouseButtons) {
  MenuSource s;
  s.Widget("BOX", "GROUP_TYPE", 100, 100, 200, 100).Close();
  UseMenus(s);
  sMouseState.x = 150;
  sMouseState.y = 150;
  Send(plat::kMsgLButtonDown);
  EXPECT_EQ(nMouseButtons & kMouseLeft, 0u) << "taken by the group";
  Send(plat::kMsgLButtonUp);
  EXPECT_EQ(nMouseButtons & kMouseLeft, 0u);
  sMouseState.x = 50;
  sMouseState.y = 50;
  Send(plat::kMsgLButtonDown);
  EXPECT_EQ(nMouseButtons & kMouseLeft, kMouseLeft) << "beside the group the game gets it";
  fnHandMouseButtonsToGame();  // a frame step gave the press to the game
  sMouseState.x = 350;
  Send(plat::kMsgLButtonUp);
  EXPECT_EQ(nMouseButtons & kMouseLeft, 0u) << "released outside";
  EXPECT_TRUE(gGameEvents.empty());
}

}  // namespace
}  // namespace menu_test

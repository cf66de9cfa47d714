// Where the widget kinds put their text: each widget's drawing, pixel for pixel, against the text
// drawn by the renderer itself at the point the rules give (a button's caption at (x + 5, y + 5)
// while the mouse is inside; a list's entry i at (x + 5, y + (i - top) x row height + (row height
// - 16) / 2) in RGB (128, 77, 22) at the list's font size).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brevant/engine/pixels.h"
#include "brevant/engine/text.h"
#include "brevant/ui/button.h"
#include "brevant/ui/list_box.h"
#include "kinds_world.h"

namespace {

using ui_kinds_test::KindsWorld;

// The list's text attributes, then its first lines from `top`, one a row.
void ListReference(uint16_t* screen, int32_t x, int32_t y, int32_t rowHeight, int32_t fontSize,
                   const std::vector<std::string>& lines) {
  fnSetTextAttr(kTextAttrTransparent, 1);
  fnSetTextAttr(kTextAttrFontSize, fontSize);
  fnSetTextAttr(kTextAttrColour, fnMakePixelRGB(128, 77, 22));
  for (size_t k = 0; k < lines.size(); ++k) {
    fnDrawString(x + 5, y + static_cast<int32_t>(k) * rowHeight + (rowHeight - 16) / 2, lines[k].c_str(), screen);
  }
  fnSetTextAttr(kTextAttrColour, 0xFFFF);
}

TEST(TextPlaces, EachWidgetsTextStandsWhereItsRuleSays) {
  struct Case {
    const char* what;
    std::function<void(uint16_t*)> widget;
    std::function<void(uint16_t*)> reference;
  };
  const Case cases[] = {
      {"a button's caption with the mouse inside",
       [](uint16_t* screen) {
         LButton button(100, 200, 80, 30, "Ab");
         button.HandleMouse(MouseRecord{140, 215, 0});  // enters: state 102
         ASSERT_EQ(button.GetState(), kWidgetInside);
         button.Draw(screen);
       },
       [](uint16_t* screen) {
         fnSetTextAttr(kTextAttrTransparent, 1);
         fnDrawString(105, 205, "Ab", screen);
       }},
      {"a list of rows 20 high",
       [](uint16_t* screen) {
         LListBox list(100, 100, 200, 9, 20, 16);
         list.SetText("e0\n0\ne1\n10\ne2\n20\n");
         list.Draw(screen);
       },
       [](uint16_t* screen) {
         ListReference(screen, 100, 100, 20, 16, {"e0", "e1", "e2"});
       }},
      {"a list of rows 31 high",
       [](uint16_t* screen) {
         LListBox list(60, 40, 300, 4, 31, 16);
         list.SetText("ab\n1\ncd\n2\n");
         list.Draw(screen);
       },
       [](uint16_t* screen) {
         ListReference(screen, 60, 40, 31, 16, {"ab", "cd"});
       }},
      {"a list scrolled by one, font 24",
       [](uint16_t* screen) {
         LListBox list(200, 300, 200, 2, 30, 24);
         list.SetText("e0\n0\ne1\n10\ne2\n20\n");
         list.Scroll(1);
         ASSERT_EQ(list.GetTopIndex(), 1);
         list.Draw(screen);
       },
       [](uint16_t* screen) {
         ListReference(screen, 200, 300, 30, 24, {"e1", "e2"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KindsWorld world;
    c.widget(world.screen.data());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    slg_text_test::Picture expected(600, KindsWorld::kPaper);
    c.reference(expected.data());
    EXPECT_FALSE(slg_text_test::SamePicture(expected, slg_text_test::Picture(600, KindsWorld::kPaper)));  // ink
    EXPECT_TRUE(slg_text_test::SamePicture(world.screen, expected));
  }
}

}  // namespace

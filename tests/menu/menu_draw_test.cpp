// Drawing the base widget: images in AREA, movies from NORMAL_MOVIE, hidden subtrees, and the
// debug view with names, crosses and boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/shell/display.h"
#include "engine/text/text.h"
#include "menu/menu_codes.h"
#include "menu_test_support.h"
#include "platform/backend.h"

namespace menu_test {
namespace {

// PANEL's box: (100 + 10, 50 + 20), 40 x 30. Its children sit at (100, 50) + their X, Y.
constexpr const char* kDrawnMenus = R"(
PANEL {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "NORMAL_STATE"
  X = 100
  Y = 50
  AREA {
    TOP = 20
    LEFT = 10
    WIDTH = 40
    HEIGHT = 30
  }
  NORMAL_IMAGE {
    IMAGE_NAME = "pic.agf"
    X = 3
    Y = 4
  }
  SPOT {
    MENU_TYPE = "BASE_TYPE"
    X = 200
    Y = 100
    AREA {
      TOP = 0
      LEFT = 0
      WIDTH = 10
      HEIGHT = 10
    }
    NORMAL_IMAGE {
      IMAGE_NAME = "pic.agf"
    }
  }
  LOOSE {
    MENU_TYPE = "BASE_TYPE"
    INSIDE {
      MENU_TYPE = "BASE_TYPE"
      X = 300
      Y = 0
      AREA {
        TOP = 0
        LEFT = 0
        WIDTH = 4
        HEIGHT = 4
      }
      NORMAL_IMAGE {
        IMAGE_NAME = "pic.agf"
      }
    }
  }
  NOBOX {
    MENU_TYPE = "BASE_TYPE"
    X = 0
    Y = 200
    AREA {
      TOP = 0
      LEFT = 0
      WIDTH = 4
    }
    NORMAL_IMAGE {
      IMAGE_NAME = "pic.agf"
    }
    UNDER {
      MENU_TYPE = "BASE_TYPE"
      X = 0
      Y = 100
      AREA {
        TOP = 0
        LEFT = 0
        WIDTH = 4
        HEIGHT = 4
      }
      NORMAL_IMAGE {
        IMAGE_NAME = "pic.agf"
      }
    }
  }
}
)";

// Each test finds pic.agf ready, a single 2 x 2 frame, so one fully visible picture counts as four
// pixels of FrameColour(0).
class MenuDrawTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    WriteAnimation("pic.agf", 1, 2, 2);
  }
  // Pixels of colour c in columns x0..x1-1, rows y0..y1-1.
  int CountIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t c) const {
    int n = 0;
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) n += Pixel(x, y) == c;
    }
    return n;
  }
  // Clears the canvas before drawing, so that pixels of the previous draw cannot be mistaken for
  // those of this one.
  void Redraw(CMenuSystem& menus) {
    canvas->Clear();
    Settle();
    EXPECT_TRUE(menus.Draw());
  }
};

TEST_F(MenuDrawTest, ImagesAreDrawnInTheBoxOfTheirWidget) {
  auto menus = MakeMenus(kDrawnMenus);
  ASSERT_TRUE(menus->Draw());
  const uint16_t c = FrameColour(0);
  // PANEL: (100 + 10 + 3, 50 + 20 + 4).
  EXPECT_EQ(CountIn(113, 74, 115, 76, c), 4);
  // SPOT: below PANEL, at (100 + 200, 50 + 100).
  EXPECT_EQ(CountIn(300, 150, 302, 152, c), 4);
  // LOOSE has no position: INSIDE sits at PANEL's position plus its own.
  EXPECT_EQ(CountIn(400, 50, 402, 52, c), 4);
  // NOBOX's box lacks HEIGHT: no image of its own, but its child is drawn.
  EXPECT_EQ(CountIn(100, 250, 102, 252, c), 0);
  // UNDER adds up the positions of its parents: 50 + 200 + 100 gives row 350. A widget with an
  // incomplete box still passes its position on.
  EXPECT_EQ(CountIn(100, 350, 102, 352, c), 4);
  // Four pictures of four pixels, so nothing was drawn anywhere else.
  EXPECT_EQ(CountNonZero(), 16);
  // Drawing leaves a copy of the state in MENU_LAST_STATE, which the next draw compares to notice
  // a change.
  EXPECT_EQ(Text(NodeAt(*menus, "PANEL"), "MENU_LAST_STATE"), "NORMAL_STATE");
  EXPECT_EQ(Text(NodeAt(*menus, "PANEL:=:SPOT"), "MENU_LAST_STATE"), "") << "created empty, no MENU_STATE to copy";
}

TEST_F(MenuDrawTest, NowImageComesBeforeNormalImageAndCentringUsesTheBox) {
  auto menus = MakeMenus(kDrawnMenus);
  char name[] = "other.agf";
  ASSERT_TRUE(menus->Command("PANEL", menu_cmd::kSetNowImage, name));
  // The command only stored the name, so the file may be written after it, as long as it is there
  // for the draw.
  WriteFile("other.agf", image_writers::WriteAgf({SolidFrame(2, 2, 0x4321)}).bytes);
  Redraw(*menus);
  EXPECT_EQ(CountIn(110, 70, 112, 72, 0x4321), 4) << "NOW_IMAGE has no X, Y of its own";
  EXPECT_EQ(CountIn(113, 74, 115, 76, FrameColour(0)), 0);

  // Centred in the 40 x 30 box at (110, 70): (40 - 2) / 2, (30 - 2) / 2.
  ASSERT_TRUE(NodeAt(*menus, "PANEL")->AddChildString(PropertyNodeType::PROPERTY, "ALIGN_IMAGE_MODE", "ALIGN_CENTER"));
  Redraw(*menus);
  // The offsets are 19 and 14, which puts the picture at (129, 84).
  EXPECT_EQ(CountIn(110 + 19, 70 + 14, 110 + 21, 70 + 16, 0x4321), 4);

  // An emptied NOW_IMAGE draws nothing (NORMAL_IMAGE is not taken instead).
  char empty[1] = "";
  ASSERT_TRUE(menus->Command("PANEL", menu_cmd::kSetNowImage, empty));
  Redraw(*menus);
  // The counted square, columns 100 to 159 and rows 50 to 109, holds PANEL's whole box but none of
  // its children's pictures, which are still drawn.
  EXPECT_EQ(CountIn(100, 50, 160, 110, 0x4321) + CountIn(100, 50, 160, 110, FrameColour(0)), 0);
}

TEST_F(MenuDrawTest, AHiddenWidgetDrawsNothingOfItsSubtree) {
  auto menus = MakeMenus(kDrawnMenus);
  char none[1] = "";
  ASSERT_TRUE(menus->Command("PANEL", menu_cmd::kHide, none));
  Redraw(*menus);
  EXPECT_EQ(CountNonZero(), 0);
  // A draw creates this key in each widget it visits, so its absence shows that the walk stopped
  // at PANEL.
  EXPECT_FALSE(NodeAt(*menus, "PANEL:=:SPOT")->HasChild("MENU_LAST_STATE")) << "the children were not visited";
}

// ANIM sets its speed and loop mode, while TWIN leaves both out to show the defaults. Both name
// the same file, so different slots prove that a slot belongs to a widget's movie and not to the
// file.
constexpr const char* kMovieMenu = R"(
ANIM {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "NORMAL_STATE"
  X = 10
  Y = 20
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 8
    HEIGHT = 8
  }
  NORMAL_MOVIE {
    MOVIE_NAME = "walk.agf"
    X = 2
    Y = 1
    FPS = 10
    MOVIE_CONTROL = "MOVIE_LOOP"
  }
}
TWIN {
  MENU_TYPE = "BASE_TYPE"
  X = 50
  Y = 20
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 8
    HEIGHT = 8
  }
  NORMAL_MOVIE {
    MOVIE_NAME = "walk.agf"
  }
}
)";

TEST_F(MenuDrawTest, ANormalMovieGetsASlotAtItsFirstDrawAndRewindsOnAStateChange) {
  WriteAnimation("walk.agf", 5, 2, 2);
  auto menus = MakeMenus(kMovieMenu);
  Redraw(*menus);
  CPropertyNode* movie = NodeAt(*menus, "ANIM:=:NORMAL_MOVIE");
  int32_t id = -1, twin = -1;
  // The draw writes the slot number into the tree as MOVIE_ID. Later draws find the running movie
  // by it.
  ASSERT_TRUE(movie->GetChildInt("MOVIE_ID", &id));
  ASSERT_TRUE(NodeAt(*menus, "TWIN:=:NORMAL_MOVIE")->GetChildInt("MOVIE_ID", &twin));
  EXPECT_NE(id, twin);
  // The interval is in milliseconds: 1000 / 10 is 100.
  EXPECT_EQ(canvas->Cache().Movie(id)->interval, 100);
  EXPECT_EQ(canvas->Cache().Movie(id)->loopMode, movie_loop::kLoop);
  EXPECT_EQ(canvas->Cache().Movie(twin)->interval, 50) << "20 frames a second without FPS";
  EXPECT_EQ(canvas->Cache().Movie(twin)->loopMode, movie_loop::kHoldLast) << "MOVIE_UNLOOP without MOVIE_CONTROL";
  // Widget position plus movie offset: (10 + 2, 20 + 1).
  EXPECT_EQ(Pixel(12, 21), FrameColour(0));

  Advance(250);
  Redraw(*menus);
  // After 250 ms two intervals of 100 ms have passed, so the third frame shows.
  EXPECT_EQ(Pixel(12, 21), FrameColour(2));
  int32_t again = -1;
  ASSERT_TRUE(movie->GetChildInt("MOVIE_ID", &again));
  EXPECT_EQ(again, id) << "started once";

  // A new MENU_STATE is seen at the next draw: the movie starts again at its first frame.
  ASSERT_TRUE(NodeAt(*menus, "ANIM")->SetChildString("MENU_STATE", "ACTIVE_STATE"));
  Advance(100);
  Redraw(*menus);
  // Without the rewind the movie would have gone on to a later frame, as 350 ms have passed since
  // its start.
  EXPECT_EQ(Pixel(12, 21), FrameColour(0));
  // The draw that rewinds also stores the new state. Otherwise each following draw would see a
  // change and hold the movie at its first frame.
  EXPECT_EQ(Text(NodeAt(*menus, "ANIM"), "MENU_LAST_STATE"), "ACTIVE_STATE");
  Advance(100);
  Redraw(*menus);
  EXPECT_EQ(Pixel(12, 21), FrameColour(0)) << "no second rewind: 100 ms is one interval, not more";
  // A frame gives way once more than its interval has passed, so 101 ms after the rewind the
  // second frame appears.
  Advance(1);
  Redraw(*menus);
  EXPECT_EQ(Pixel(12, 21), FrameColour(1));
}

TEST_F(MenuDrawTest, AMovieThatCannotStartIsTriedAgainAndNeverHangs) {
  WriteAnimation("walk.agf", 2, 2, 2);
  // FPS = 0 gives no usable interval, so the movie cannot start.
  auto menus = MakeMenus(R"(
STILL {
  MENU_TYPE = "BASE_TYPE"
  X = 0
  Y = 0
  AREA {
    TOP = 0
    LEFT = 0
    WIDTH = 8
    HEIGHT = 8
  }
  NORMAL_MOVIE {
    MOVIE_NAME = "walk.agf"
    FPS = 0
  }
}
)");
  Redraw(*menus);
  // The second draw shows that a failed start is harmless to repeat: there is still no MOVIE_ID
  // and no picture.
  Redraw(*menus);
  EXPECT_FALSE(NodeAt(*menus, "STILL:=:NORMAL_MOVIE")->HasChild("MOVIE_ID"));
  EXPECT_EQ(CountNonZero(), 0);
  // With a valid speed the next draw starts the movie, so the earlier failure was not remembered.
  // At 5000 frames a second a frame lasts less than a millisecond, which also tests very short
  // intervals.
  ASSERT_TRUE(NodeAt(*menus, "STILL:=:NORMAL_MOVIE")->SetChildInt("FPS", 5000));
  Redraw(*menus);
  EXPECT_TRUE(NodeAt(*menus, "STILL:=:NORMAL_MOVIE")->HasChild("MOVIE_ID"));
  // Thousands of frames are due at once, and the catching up has to end. Without MOVIE_CONTROL the
  // movie stays on the second of its two frames.
  Advance(9999);
  Redraw(*menus);
  EXPECT_EQ(Pixel(0, 0), FrameColour(1)) << "held on the last frame";
}

// Adds the fonts that the labels need and compares the debug view with text drawn by the renderer
// directly.
class MenuDebugViewTest : public MenuDrawTest {
 protected:
  void SetUp() override {
    MenuDrawTest::SetUp();
    LoadFonts();
  }
  // The frame that fnTextOut16 alone makes of `text` at (x, y).
  std::vector<uint16_t> TextAlone(const char* text, int32_t x, int32_t y) {
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0});
    fnTextOut16(x, y, text, gFrameBuffer);
    std::vector<uint16_t> frame(gFrameBuffer, gFrameBuffer + kScreenPixels);
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, uint16_t{0});
    return frame;
  }
  // Compares columns x0 to x1 - 1 of rows y0 to y1 - 1, so a test can leave out rows where
  // something else is drawn over the text.
  bool SameRows(const std::vector<uint16_t>& want, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) {
        if (Pixel(x, y) != want[y * kScreenWidth + x]) return false;
      }
    }
    return true;
  }
};

// The widgets have no images, so all that is drawn comes from the debug view. KID has no AREA and
// therefore gets a label and a cross but no box.
constexpr const char* kDebugMenus = R"(
MENU_DEBUG = "ON"
PANEL {
  MENU_TYPE = "BASE_TYPE"
  MENU_STATE = "NORMAL_STATE"
  X = 100
  Y = 50
  AREA {
    TOP = 20
    LEFT = 10
    WIDTH = 40
    HEIGHT = 30
  }
  KID {
    MENU_TYPE = "BASE_TYPE"
    X = 300
    Y = 200
  }
}
)";

TEST_F(MenuDebugViewTest, TheDebugViewShowsNamesCrossesAndBoxes) {
  const std::vector<uint16_t> label = TextAlone("$RED$[100,50]PANEL:BASE_TYPE$NOR$", 100, 34);
  // The label prints KID's own X and Y, 300 and 200, but stands at its place on the screen: column
  // 100 + 300, and row 50 + 200 - 16 = 234.
  const std::vector<uint16_t> kidLabel = TextAlone("$RED$[300,200]KID:BASE_TYPE$NOR$", 400, 234);
  ASSERT_EQ(gSysColors[kSysRed], 0xF800);
  // Makes sure that the reference itself holds red text. Two empty pictures would match as well.
  ASSERT_GT(std::count(label.begin() + 34 * kScreenWidth, label.begin() + 46 * kScreenWidth, gSysColors[kSysRed]), 0)
      << "the label is drawn in red";
  auto menus = MakeMenus(kDebugMenus);
  ASSERT_TRUE(menus->DebugView());
  ASSERT_TRUE(menus->Draw());

  const uint16_t red = canvas->ColorToPixel(0xFF0000);
  const uint16_t grey = canvas->ColorToPixel(0x7F7F7F);
  for (const auto& at : {std::pair{100, 50}, std::pair{400, 250}}) {
    SCOPED_TRACE(testing::Message() << "cross at " << at.first << "," << at.second);
    // The cross is two diagonals of nine pixels, reaching four pixels from the widget's position
    // each way.
    for (int d = -4; d <= 4; ++d) {
      EXPECT_EQ(Pixel(at.first + d, at.second + d), red);
      EXPECT_EQ(Pixel(at.first + d, at.second - d), red);
    }
  }
  // The label 16 pixels above the widget, in the rows the cross does not reach.
  EXPECT_TRUE(SameRows(label, 100, 34, 800, 46));
  // The label starts at row 234 and the cross at row 246, so rows 234 to 245 hold text alone.
  EXPECT_TRUE(SameRows(kidLabel, 400, 234, 800, 246));
  // PANEL's box outline: 110..149 x 70..99.
  EXPECT_EQ(CountIn(110, 70, 150, 71, grey), 40);
  // The last row is 70 + 30 - 1 = 99 and the last column 110 + 40 - 1 = 149, so the outline lies
  // inside the box.
  EXPECT_EQ(CountIn(110, 99, 150, 100, grey), 40);
  EXPECT_EQ(CountIn(110, 70, 111, 100, grey), 30);
  EXPECT_EQ(CountIn(149, 70, 150, 100, grey), 30);
  // The inside stays free of grey: the box is an outline, not a filled area.
  EXPECT_EQ(CountIn(111, 71, 149, 99, grey), 0);
}

TEST_F(MenuDebugViewTest, NamesAndKindsOfAnyLengthMakeASafeLabel) {
  auto menus = MakeMenus(kDebugMenus);
  // A name of 1023 bytes: the label holds it whole (the renderer draws what fits).
  const std::string name(1023, 'N');
  ASSERT_TRUE(menus->Root()->AddChild(PropertyNodeType::CONTAINER, name.c_str(), 0));
  CPropertyNode* w = NodeAt(*menus, name);
  ASSERT_NE(w, nullptr);
  w->AddChildString(PropertyNodeType::PROPERTY, "MENU_TYPE", "BASE_TYPE");
  w->AddChild(PropertyNodeType::VALUE, "X", 20);
  w->AddChild(PropertyNodeType::VALUE, "Y", 500);
  ASSERT_TRUE(menus->Draw());
  EXPECT_EQ(Pixel(20, 500), canvas->ColorToPixel(0xFF0000)) << "its cross";
  // The label starts 16 rows above the widget, at 484, and the cross begins at 496, so red in
  // these rows comes from the text.
  EXPECT_GT(CountIn(20, 484, 800, 496, gSysColors[kSysRed]), 0) << "its label";
}

TEST_F(MenuDebugViewTest, WithoutMenuDebugNothingButTheWidgetsIsDrawn) {
  std::string source = kDebugMenus;
  // The search includes the quotes, so it finds the value of MENU_DEBUG and no other text. The
  // four characters are the word with both quotes.
  source.replace(source.find("\"ON\""), 4, "\"OFF\"");
  auto menus = MakeMenus(source);
  EXPECT_FALSE(menus->DebugView());
  ASSERT_TRUE(menus->Draw());
  // The same widgets drew labels, crosses and a box with the switch on. With it off an empty
  // screen is expected, as they have no pictures.
  EXPECT_EQ(CountNonZero(), 0);
}

}  // namespace
}  // namespace menu_test

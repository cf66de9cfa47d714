// Lists: entries, the clamped top index, hover and selection following the mouse, and the down
// button's automatic scrolling by the platform clock.
#include "brevant/ui/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/engine/pixels.h"
#include "brevant/ui/button.h"
#include "brevant/ui/panel.h"
#include "kinds_world.h"

namespace {

using ui_kinds_test::Feed;
using ui_kinds_test::KindsWorld;

// n entries "e<i>" with the values i x 10.
std::string Entries(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "e" + std::to_string(i) + "\n" + std::to_string(i * 10) + "\n";
  return s;
}

TEST(ListBox, TopIndexIsClamped) {
  KindsWorld world;
  LListBox list(100, 100, 200, 9, 20, 16);
  EXPECT_EQ(list.GetH(), 180);
  ASSERT_TRUE(list.SetText(Entries(10)));
  EXPECT_EQ(list.GetEntryCount(), 10);
  const std::vector<std::pair<int32_t, int32_t>> steps = {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1}};
  for (auto [mode, top] : steps) {
    list.Scroll(mode);
    EXPECT_EQ(list.GetTopIndex(), top);
  }
  ASSERT_TRUE(list.SetText(Entries(5)));  // the top index comes back to 0..0
  EXPECT_EQ(list.GetTopIndex(), 0);
  list.Scroll(1);
  EXPECT_EQ(list.GetTopIndex(), 0);
}

// Rows of 20 pixels from y 100: y 145 is row 2; with the top at 1 that is entry 3, value 30.
TEST(ListBox, HoverSelectsTheEntryUnderThePointer) {
  KindsWorld world;
  LListBox list(100, 100, 200, 9, 20, 16);
  ASSERT_TRUE(list.SetText(Entries(10)));
  list.Scroll(1);
  struct Case {
    MouseRecord record;
    bool inside;
    int32_t hovered;
    int32_t selected;
    int32_t value;
  };
  const std::vector<Case> cases = {
      {{150, 145, 0}, true, 2, 3, 30},   {{100, 100, 0}, true, 0, 1, 10},
      {{300, 279, 0}, true, 8, 9, 90},   {{150, 280, 0}, true, -1, -1, -1},  // dy = h: inside, row 9 is past the rows
      {{99, 145, 0}, false, -1, -1, -1}, {{301, 145, 0}, false, -1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.HandleMouse(c.record), c.inside) << c.record.x << "," << c.record.y;
    EXPECT_EQ(list.GetHoveredRow(), c.hovered) << c.record.x << "," << c.record.y;
    EXPECT_EQ(list.GetSelectedIndex(), c.selected) << c.record.x << "," << c.record.y;
    EXPECT_EQ(list.GetSelectedValue(), c.value) << c.record.x << "," << c.record.y;
  }
  list.HandleMouse(MouseRecord{150, 145, 0});
  list.ClearSelection();
  EXPECT_EQ(list.GetSelectedValue(), -1);
  // A new text forgets hover and selection.
  list.HandleMouse(MouseRecord{150, 145, 0});
  list.SetText(Entries(3));
  EXPECT_EQ(list.GetHoveredRow(), -1);
  EXPECT_EQ(list.GetSelectedIndex(), -1);
}

TEST(ListBox, RowHeightZeroHasNoRows) {
  KindsWorld world;
  LListBox list(100, 100, 200, 9, 0, 16);
  EXPECT_EQ(list.GetRows(), 0);
  EXPECT_EQ(list.GetH(), 0);
  ASSERT_TRUE(list.SetText(Entries(3)));
  EXPECT_TRUE(list.HandleMouse(MouseRecord{101, 100, 0}));
  EXPECT_EQ(list.GetHoveredRow(), -1);
  EXPECT_EQ(list.GetSelectedIndex(), -1);
  EXPECT_TRUE(list.Draw(world.screen.data()));
  LListBox negative(100, 100, 200, -3, 20, 5);
  EXPECT_EQ(negative.GetRows(), 0);
  EXPECT_EQ(negative.GetFontSize(), 16);
  EXPECT_TRUE(negative.SetFontSize(8));
  EXPECT_FALSE(negative.SetFontSize(12));
}

// The hovered row's band is blended with 0x0F50; the entry's text is in RGB (128, 77, 22).
TEST(ListBox, DrawsTheHoveredBandAndTheText) {
  KindsWorld world;
  LListBox list(100, 100, 200, 9, 20, 16);
  ASSERT_TRUE(list.SetText(Entries(2)));
  list.HandleMouse(MouseRecord{150, 125, 0});  // row 1
  world.ClearScreen();
  ASSERT_TRUE(list.Draw(world.screen.data()));
  slg_text_test::Picture band(600, KindsWorld::kPaper);
  fnBlendRectHalf(100, 120, 300, 140, 0x0F50, band.data());
  EXPECT_EQ(world.screen.At(299, 139), band.At(299, 139));
  EXPECT_NE(world.screen.At(299, 139), KindsWorld::kPaper);
  EXPECT_EQ(world.screen.At(300, 139), KindsWorld::kPaper);
  EXPECT_EQ(world.screen.At(299, 119), KindsWorld::kPaper);
  // Row 0's text "e0" at (105, 100 + (20 - 16) / 2 = 102): some ink in the band, all of the colour.
  int ink = 0;
  for (int y = 102; y < 118; ++y)
    for (int x = 105; x < 121; ++x) {
      const uint16_t p = world.screen.At(x, y);
      if (p == KindsWorld::kPaper) continue;
      ++ink;
      EXPECT_EQ(p, 0x8262) << x << "," << y;
    }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(gTextAttributes.nColour, 0xFFFF);
}

// A list of 30 entries (top index up to 21) and its down button at (310, 100), 20 x 20.
struct ScrollRig {
  ScrollRig() : list(100, 100, 200, 9, 20, 16), button(310, 100, 20, 20, "") {
    list.SetText(Entries(30));
    button.SetListener(new LListScrollListener(&list, 1));
  }
  // Draws once a millisecond for `ms` milliseconds; the times (from the start) when the top moved.
  std::vector<uint32_t> Run(KindsWorld& world, uint32_t ms) {
    std::vector<uint32_t> moves;
    for (uint32_t t = 1; t <= ms; ++t) {
      KindsWorld::Advance(1);
      const int32_t before = list.GetTopIndex();
      list.Draw(world.screen.data());
      if (list.GetTopIndex() != before) moves.push_back(t);
    }
    return moves;
  }
  LListBox list;
  LButton button;
};

// Held: a step whenever more than 100 ms have passed since the last, at 101, 202, ...; released
// inside: one step more and no more.
TEST(ListScroll, HoldingTheDownButtonScrollsEvery100Ms) {
  KindsWorld world;
  ScrollRig rig;
  Feed(rig.button, "move 320 110\ndown");
  EXPECT_EQ(rig.list.GetScrollMode(), 1);
  EXPECT_EQ(rig.Run(world, 1000), (std::vector<uint32_t>{101, 202, 303, 404, 505, 606, 707, 808, 909}));
  EXPECT_EQ(rig.list.GetTopIndex(), 9);
  Feed(rig.button, "up");
  EXPECT_EQ(rig.list.GetTopIndex(), 10);
  EXPECT_EQ(rig.list.GetScrollMode(), -1);
  EXPECT_TRUE(rig.Run(world, 500).empty());
}

// Scrolling under way stops when the pointer enters or leaves the button.
TEST(ListScroll, EnterAndLeaveStop) {
  KindsWorld world;
  ScrollRig rig;
  rig.list.SetScrollMode(1);
  Feed(rig.button, "move 320 110");
  EXPECT_EQ(rig.button.GetEvent(), kWidgetEventEnter);
  EXPECT_EQ(rig.list.GetScrollMode(), -1);
  rig.list.SetScrollMode(1);
  Feed(rig.button, "move 400 300");
  EXPECT_EQ(rig.button.GetEvent(), kWidgetEventLeave);
  EXPECT_EQ(rig.list.GetScrollMode(), -1);
  EXPECT_TRUE(rig.Run(world, 500).empty());
}

// A release that arrives at a new place outside right after the press comes as a second down,
// with the button released: the scrolling stops instead of running on.
TEST(ListScroll, NoneLeftAfterAReleaseOutside) {
  KindsWorld world;
  ScrollRig rig;
  Feed(rig.button, "move 320 110\ndown");
  EXPECT_EQ(rig.list.GetScrollMode(), 1);
  Feed(rig.button, "up 400 300");
  EXPECT_EQ(rig.button.GetEvent(), kWidgetEventDown);
  EXPECT_EQ(rig.list.GetScrollMode(), -1);
  EXPECT_TRUE(rig.Run(world, 1000).empty());
  EXPECT_EQ(rig.list.GetTopIndex(), 0);
  LListScrollListener none(nullptr, 1);
  EXPECT_FALSE(none.OnDown(MouseRecord{0, 0, 1}));
  EXPECT_FALSE(none.OnClick(MouseRecord{}));
}

// A press on the down button that turns into a drag off it and is released there brings the
// button no event; the list, which gets every record of its panel, stops scrolling at the first
// record with no button held.
TEST(ListScroll, NoneLeftAfterADragReleasedOutside) {
  KindsWorld world;
  LPanel panel(0, 0, 800, 600);
  auto* list = new LListBox(100, 100, 200, 9, 20, 16);
  auto* button = new LButton(310, 100, 20, 20, "");
  list->SetText(Entries(30));
  button->SetListener(new LListScrollListener(list, 1));
  ASSERT_TRUE(panel.AddChild(list));
  ASSERT_TRUE(panel.AddChild(button));
  Feed(panel, "move 320 110\ndown\nmove 330 130\nmove 400 300");
  EXPECT_EQ(list->GetScrollMode(), 1);  // held: still scrolling while the drag goes on
  Feed(panel, "up 400 300");
  EXPECT_EQ(list->GetScrollMode(), -1);
  const int32_t top = list->GetTopIndex();
  for (uint32_t t = 0; t < 1000; ++t) {
    KindsWorld::Advance(1);
    list->Draw(world.screen.data());
  }
  EXPECT_EQ(list->GetTopIndex(), top);
}

}  // namespace

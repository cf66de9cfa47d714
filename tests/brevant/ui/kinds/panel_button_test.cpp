// Buttons showing their pictures by mouse state, and panels holding, inserting, removing and moving
// their children.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "brevant/ui/button.h"
#include "brevant/ui/panel.h"
#include "kinds_world.h"

namespace {

using ui_kinds_test::Feed;
using ui_kinds_test::KindsWorld;

// The colours differ, so the one pixel read back at the middle of a widget tells which picture was
// drawn there.
constexpr uint16_t kNormal = 0x1111;
constexpr uint16_t kPressed = 0x2222;
constexpr uint16_t kInside = 0x3333;

// The colour at the middle of the button after the record.
TEST(Button, DrawsThePictureOfItsState) {
  KindsWorld world;
  world.WritePicture("normal.agf", 40, 20, kNormal);
  world.WritePicture("pressed.agf", 40, 20, kPressed);
  world.WritePicture("inside.agf", 40, 20, kInside);
  LButton button(100, 100, 40, 20, "");
  ASSERT_TRUE(button.LoadStateImage(0, "normal.agf"));
  ASSERT_TRUE(button.LoadStateImage(1, "pressed.agf"));
  ASSERT_TRUE(button.LoadStateImage(2, "inside.agf"));
  // The same file loads into slot 2 just above, so the refusal here comes from the slot number and
  // not from the file.
  EXPECT_FALSE(button.LoadStateImage(3, "inside.agf"));
  struct Step {
    const char* script;
    int32_t state;
    uint16_t colour;
  };
  // The steps build on each other: Feed starts from the button's last record, so "down" and "up"
  // without coordinates happen at (120, 110), where the move before them left the pointer. Before
  // the pointer has ever entered, the state is kWidgetNormal; after it leaves, it is
  // kWidgetOutside, and both show picture 0.
  const std::vector<Step> steps = {
      {"move 50 50", kWidgetNormal, kNormal},    {"move 120 110", kWidgetInside, kInside},
      {"down", kWidgetPressed, kPressed},        {"up", kWidgetInside, kInside},
      {"move 300 300", kWidgetOutside, kNormal},
  };
  for (const Step& s : steps) {
    Feed(button, s.script);
    EXPECT_EQ(button.GetState(), s.state) << s.script;
    // Without clearing, the picture from the step before would still be on the screen and could
    // pass the colour check for a Draw that painted nothing.
    world.ClearScreen();
    ASSERT_TRUE(button.Draw(world.screen.data()));
    EXPECT_EQ(world.screen.At(120, 110), s.colour) << s.script;
    // x 99 is the column just left of the button, so the picture must start exactly at x 100.
    EXPECT_EQ(world.screen.At(99, 110), KindsWorld::kPaper) << s.script;
  }
  // The state pictures move with the button.
  button.SetPos(300, 300);
  EXPECT_EQ(button.GetPressedImage()->GetX(), 300);
  EXPECT_EQ(button.GetInsideImage()->GetY(), 300);
  button.SetVisible(false);
  EXPECT_FALSE(button.Draw(world.screen.data()));
}

TEST(Button, WithoutStatePicturesDrawsItsOwn) {
  KindsWorld world;
  world.WritePicture("normal.agf", 40, 20, kNormal);
  LButton button(100, 100, 40, 20, "OK");
  ASSERT_TRUE(button.LoadStateImage(0, "normal.agf"));
  EXPECT_TRUE(button.ShowTooltip());
  EXPECT_FALSE(LButton(0, 0, 1, 1, "").ShowTooltip());
  // The button is pressed here but has no picture in slot 1, so Draw falls back to the one in slot
  // 0.
  Feed(button, "move 120 110\ndown");
  ASSERT_TRUE(button.Draw(world.screen.data()));
  EXPECT_EQ(world.screen.At(120, 110), kNormal);
}

TEST(Panel, AddInsertRemove) {
  KindsWorld world;
  LPanel panel(100, 50, 300, 200);
  LWidget* a = new LWidget(10, 20, 5, 5);
  ASSERT_TRUE(panel.AddChild(a));
  // AddChild takes the child's position as relative to the panel and turns it into a screen
  // position: 100 + 10 = 110 and 50 + 20 = 70.
  EXPECT_EQ(a->GetX(), 110);
  EXPECT_EQ(a->GetY(), 70);
  EXPECT_FALSE(panel.AddChild(nullptr));
  LWidget* b = new LWidget(1, 2, 5, 5);
  // With one child, 0 is the only index accepted; adding at the end is left to AddChild. A refused
  // widget stays with the caller, so b can be offered again below.
  EXPECT_FALSE(panel.InsertChildAt(1, b));  // at the count
  EXPECT_FALSE(panel.InsertChildAt(-1, b));
  ASSERT_TRUE(panel.InsertChildAt(0, b));
  EXPECT_EQ(b->GetX(), 1);  // not moved
  EXPECT_EQ(b->GetY(), 2);
  EXPECT_EQ(panel.GetChild(0), b);
  EXPECT_EQ(panel.GetChild(1), a);
  EXPECT_EQ(panel.GetChild(2), nullptr);
  EXPECT_EQ(panel.GetChild(-1), nullptr);
  EXPECT_FALSE(panel.RemoveChildAt(2, true));
  ASSERT_TRUE(panel.RemoveChildAt(0, true));  // b deleted
  EXPECT_EQ(panel.GetChildCount(), 1);
  EXPECT_EQ(panel.GetChild(0), a);
  // With false the child is only detached, so a is still a live object for the second call, which
  // no longer finds it, and the test has to delete it itself.
  ASSERT_TRUE(panel.RemoveChild(a, false));
  EXPECT_FALSE(panel.RemoveChild(a, false));
  EXPECT_EQ(panel.GetChildCount(), 0);
  delete a;
}

TEST(Panel, HoldsAtMost1024Children) {
  KindsWorld world;
  LPanel panel(0, 0, 800, 600);
  // The panel stands at (0, 0), so adding leaves x as it was and each child's x equals its index,
  // which the check of child 1023 relies on.
  for (int i = 0; i < kPanelMaxChildren; ++i) ASSERT_TRUE(panel.AddChild(new LWidget(i, 0, 1, 1))) << i;
  // Both calls must refuse this widget: if the panel kept it, RemoveAll(true) and the unique_ptr
  // would each delete it.
  auto extra = std::make_unique<LWidget>(0, 0, 1, 1);
  EXPECT_FALSE(panel.AddChild(extra.get()));
  // Index 0 is in range, so only the full panel can be the reason for the refusal.
  EXPECT_FALSE(panel.InsertChildAt(0, extra.get()));
  EXPECT_EQ(panel.GetChildCount(), 1024);
  EXPECT_EQ(panel.GetChild(1023)->GetX(), 1023);
  EXPECT_TRUE(panel.RemoveAll(true));
  EXPECT_EQ(panel.GetChildCount(), 0);
}

// Panel (100, 50, 300, 200) centred on (400, 300): x 400 - 150 = 250, y 300 - 100 = 200, a move
// of (150, 150) for every child, a panel's children included.
TEST(Panel, SetCenterMovesEveryChild) {
  KindsWorld world;
  LPanel panel(100, 50, 300, 200);
  LWidget* a = new LWidget(10, 20, 5, 5);      // at (110, 70)
  LPanel* inner = new LPanel(30, 40, 50, 50);  // at (130, 90)
  LWidget* deep = new LWidget(1, 1, 5, 5);
  ASSERT_TRUE(inner->AddChild(deep));  // at (31, 41), then with the inner panel (131, 91)
  ASSERT_TRUE(panel.AddChild(a));
  ASSERT_TRUE(panel.AddChild(inner));
  // deep joined inner before inner joined panel, so adding a panel has to shift the children it
  // already holds: 31 + 100 = 131.
  EXPECT_EQ(deep->GetX(), 131);
  ASSERT_TRUE(panel.SetCenter(400, 300));
  EXPECT_EQ(panel.GetX(), 250);
  EXPECT_EQ(panel.GetY(), 200);
  EXPECT_EQ(a->GetX(), 260);
  EXPECT_EQ(a->GetY(), 220);
  EXPECT_EQ(inner->GetX(), 280);
  EXPECT_EQ(inner->GetY(), 240);
  EXPECT_EQ(deep->GetX(), 281);
  EXPECT_EQ(deep->GetY(), 241);
  // A move of (-250, -200) from the centred place: a's x is 260 - 250 = 10 and deep's y is 241 -
  // 200 = 41.
  ASSERT_TRUE(panel.SetPos(0, 0));
  EXPECT_EQ(a->GetX(), 10);
  EXPECT_EQ(deep->GetY(), 41);
}

// A panel hands every record to its children and draws them over its own picture; hidden, neither.
TEST(Panel, ChildrenGetRecordsAndDrawOnTop) {
  KindsWorld world;
  world.WritePicture("back.agf", 100, 100, kNormal);
  world.WritePicture("front.agf", 10, 10, kInside);
  LPanel panel(100, 100, 100, 100);
  ASSERT_TRUE(panel.LoadImage("back.agf"));
  LButton* child = new LButton(20, 20, 10, 10, "");
  ASSERT_TRUE(child->LoadImage("front.agf"));
  ASSERT_TRUE(panel.AddChild(child));
  // The child covers 120 to 130 both ways, so (125, 125) lies on it, while (110, 110) below is on
  // the panel's picture alone.
  Feed(panel, "move 125 125");
  EXPECT_EQ(child->GetState(), kWidgetInside);
  ASSERT_TRUE(panel.Draw(world.screen.data()));
  EXPECT_EQ(world.screen.At(125, 125), kInside);
  EXPECT_EQ(world.screen.At(110, 110), kNormal);
  panel.SetVisible(false);
  // (300, 300) is off the child, so a record passed on would have ended its inside state; the
  // unchanged state shows that the hidden panel kept the record back.
  EXPECT_FALSE(panel.HandleMouse(MouseRecord{300, 300, 0}));
  EXPECT_EQ(child->GetState(), kWidgetInside);
  EXPECT_FALSE(panel.Draw(world.screen.data()));
}

}  // namespace

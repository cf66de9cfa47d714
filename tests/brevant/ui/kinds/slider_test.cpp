// Sliders: positions set by presses, values, SetValue, the thumb's place, and the sliders with
// nothing to divide by.
#include "brevant/ui/slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kinds_world.h"

namespace {

using ui_kinds_test::Feed;
using ui_kinds_test::KindsWorld;

// A press at x + dx, halfway down, then the release.
void PressAt(LSlider& slider, int32_t dx) {
  const std::string x = std::to_string(slider.GetX() + dx);
  const std::string y = std::to_string(slider.GetY() + slider.GetH() / 2);
  Feed(slider, "move " + x + " " + y + "\ndown\nup");
}

// Minimum 0, maximum 120, range 10, 200 wide with a thumb 20 wide: the track is 180 pixels, a
// press at dx gives position 10 x min(180, dx) / 180, so dx = 18 p gives p and the value 12 p.
TEST(Slider, PressesGiveTheValues0To120) {
  KindsWorld world;
  LSlider slider(100, 300, 200, 20, 0, 120, 10);
  ASSERT_TRUE(slider.SetThumb(new LWidget(0, 0, 20, 20)));
  PressAt(slider, 1);
  EXPECT_EQ(slider.GetPosition(), 0);
  EXPECT_EQ(slider.GetValue(), 0);
  for (int32_t p = 1; p <= 10; ++p) {
    PressAt(slider, 18 * p);
    EXPECT_EQ(slider.GetPosition(), p);
    EXPECT_EQ(slider.GetValue(), 12 * p);
  }
  PressAt(slider, 100);  // 10 x 100 / 180 = 5
  EXPECT_EQ(slider.GetPosition(), 5);
  PressAt(slider, 199);  // 1 pixel from the right end: min(180, 199) = 180, the full range
  EXPECT_EQ(slider.GetPosition(), 10);
  EXPECT_EQ(slider.GetValue(), 120);
}

// A press sets the position; a move with the button held drags it along (held to the track's
// ends), a move without the button or after the release moves nothing.
TEST(Slider, APressSetsThePositionAndADragCarriesIt) {
  KindsWorld world;
  LSlider slider(100, 300, 200, 20, 0, 120, 10);
  Feed(slider, "move 190 310\ndown");  // no thumb: tw 10, 10 x 90 / 190 = 4
  EXPECT_EQ(slider.GetPosition(), 4);
  Feed(slider, "move 233 310");  // dragged to dx 133: 10 x 133 / 190 = 7
  EXPECT_EQ(slider.GetPosition(), 7);
  Feed(slider, "move 295 310");  // dx 195 is past the track's 190: held to 190, the full range
  EXPECT_EQ(slider.GetPosition(), 10);
  Feed(slider, "move 100 310");  // back to dx 0: position 0
  EXPECT_EQ(slider.GetPosition(), 0);
  Feed(slider, "move 157 310\nup");  // dx 57: 10 x 57 / 190 = 3, kept at the release
  EXPECT_EQ(slider.GetPosition(), 3);
  Feed(slider, "move 290 310");  // no button held: no drag
  EXPECT_EQ(slider.GetPosition(), 3);
  // With a thumb 20 wide: a press on the thumb at position 5 (x 100 + 100) and a drag of 36
  // pixels to the right moves it two steps (10 x 136 / 180 = 7).
  LSlider thumbed(100, 300, 200, 20, 0, 120, 10);
  ASSERT_TRUE(thumbed.SetThumb(new LWidget(0, 0, 20, 20)));
  ASSERT_TRUE(thumbed.SetValue(60));
  Feed(thumbed, "move 200 310\ndown\nmove 236 310\nup");
  EXPECT_EQ(thumbed.GetPosition(), 7);
  EXPECT_EQ(thumbed.GetValue(), 84);
  slider.SetVisible(false);
  EXPECT_FALSE(slider.HandleMouse(MouseRecord{200, 310, 1}));
  EXPECT_FALSE(slider.Draw(nullptr));
  EXPECT_TRUE(slider.SetMessage(7));
}

// The value the listener reads at each click, as the battle's settings apply it.
class ValueAtClick : public LWidgetListener {
 public:
  explicit ValueAtClick(const LSlider& slider, std::vector<int32_t>* values) : slider_(slider), values_(values) {}
  bool OnClick(const MouseRecord&) override {
    values_->push_back(slider_.GetValue());
    return true;
  }

 private:
  const LSlider& slider_;
  std::vector<int32_t>* values_;
};

// A drag applies where it ends, on the track or off it: the release is one click and the value it
// reads is the position at the release point. No thumb: tw 10, the track is 190 pixels, dx held to
// 0..190, position 10 x dx / 190, value 12 x position. The press is at dx 90 (position 4).
TEST(Slider, ADragAppliesWhereItEnds) {
  struct Case {
    const char* what;
    const char* drag;  // after "move 190 310\ndown"
    int32_t position;
  };
  const Case cases[] = {
      {"released on the track", "move 233 310\nup", 7},                    // dx 133: 1330 / 190 = 7
      {"released on the track elsewhere", "move 233 310\nup 157 310", 3},  // the release's dx 57
      {"released below the 20-px track", "move 233 310\nmove 233 345\nup", 7},
      {"released above it, moved on", "move 233 280\nup 176 280", 4},  // dx 76: 760 / 190 = 4
      {"released far to the left", "move 150 310\nup 50 400", 0},      // dx -50 held to 0
      {"released far to the right", "move 150 310\nup 700 310", 10},   // dx 600 held to 190
  };
  for (const Case& c : cases) {
    KindsWorld world;
    LSlider slider(100, 300, 200, 20, 0, 120, 10);
    std::vector<int32_t> values;
    slider.SetListener(new ValueAtClick(slider, &values));
    Feed(slider, "move 190 310\ndown");
    ASSERT_EQ(slider.GetPosition(), 4) << c.what;
    Feed(slider, c.drag);
    EXPECT_EQ(slider.GetPosition(), c.position) << c.what;
    EXPECT_EQ(values, std::vector<int32_t>{12 * c.position}) << c.what;
    Feed(slider, "move 120 310\nmove 500 500");  // after the release nothing moves or applies
    EXPECT_EQ(slider.GetPosition(), c.position) << c.what;
    EXPECT_EQ(values.size(), 1u) << c.what;
  }
  // A press and release off the slider is no drag: no position, no click.
  KindsWorld world;
  LSlider slider(100, 300, 200, 20, 0, 120, 10);
  std::vector<int32_t> values;
  slider.SetListener(new ValueAtClick(slider, &values));
  Feed(slider, "move 50 310\ndown\nmove 150 310\nup");
  EXPECT_EQ(slider.GetPosition(), 0);
  EXPECT_TRUE(values.empty());
}

// SetValue(60): 60 x 10 / 120 = 5; the thumb at x + 5 x 200 / 10 = 200; at position 10 the thumb
// would start at 300 and is held to 100 + 200 - 20 = 280.
TEST(Slider, SetValueAndTheThumbsPlace) {
  KindsWorld world;
  world.WritePicture("thumb.agf", 20, 20, 0x4444);
  LSlider slider(100, 300, 200, 20, 0, 120, 10);
  EXPECT_FALSE(slider.SetValue(121));
  EXPECT_FALSE(slider.SetValue(-1));
  ASSERT_TRUE(slider.SetValue(60));
  EXPECT_EQ(slider.GetPosition(), 5);
  // Without a thumb: a bar of 0x00FF, 10 wide, over the slider's height.
  ASSERT_TRUE(slider.Draw(world.screen.data()));
  EXPECT_EQ(world.screen.At(200, 300), 0x00FF);
  EXPECT_EQ(world.screen.At(209, 319), 0x00FF);
  EXPECT_EQ(world.screen.At(210, 310), KindsWorld::kPaper);
  EXPECT_EQ(world.screen.At(205, 320), KindsWorld::kPaper);
  LWidget* thumb = new LWidget(0, 0, 20, 20);
  ASSERT_TRUE(thumb->LoadImage("thumb.agf"));
  EXPECT_FALSE(slider.SetThumb(nullptr));
  ASSERT_TRUE(slider.SetThumb(thumb));
  world.ClearScreen();
  ASSERT_TRUE(slider.Draw(world.screen.data()));
  EXPECT_EQ(thumb->GetX(), 200);
  EXPECT_EQ(thumb->GetY(), 300);
  EXPECT_EQ(world.screen.At(210, 310), 0x4444);
  ASSERT_TRUE(slider.SetValue(120));
  slider.Draw(world.screen.data());
  EXPECT_EQ(thumb->GetX(), 280);
}

// Nothing to divide by: position 0, no crash.
TEST(Slider, NothingToDivideByGivesPosition0) {
  KindsWorld world;
  LSlider noRange(100, 300, 200, 20, 0, 120, 0);
  EXPECT_TRUE(noRange.SetValue(60));
  EXPECT_EQ(noRange.GetPosition(), 0);
  EXPECT_EQ(noRange.GetValue(), 0);
  PressAt(noRange, 150);
  EXPECT_EQ(noRange.GetPosition(), 0);
  EXPECT_TRUE(noRange.Draw(world.screen.data()));
  EXPECT_EQ(world.screen.At(100, 300), 0x00FF);

  LSlider flat(100, 300, 200, 20, 50, 50, 10);
  EXPECT_TRUE(flat.SetValue(50));
  EXPECT_EQ(flat.GetPosition(), 0);
  EXPECT_EQ(flat.GetValue(), 50);

  LSlider full(100, 300, 200, 20, 0, 120, 10);
  full.SetThumb(new LWidget(0, 0, 200, 20));
  PressAt(full, 150);
  EXPECT_EQ(full.GetPosition(), 0);
}

}  // namespace

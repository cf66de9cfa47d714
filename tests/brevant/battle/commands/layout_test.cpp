// The status bar's equipment hover areas, measured from the bar's corner, hold the equipment
// pictures' centres the status bar places for the same slots, and nothing at their borders.
#include <gtest/gtest.h>

#include "brevant/battle/command_layout.h"

namespace {

TEST(CommandLayout, EachEquipmentPictureCentreLiesInItsSlotsArea) {
  // The status bar's picture offsets of slots 0 to 5.
  const int32_t centres[6][2] = {{342, 98}, {405, 130}, {338, 188}, {273, 212}, {409, 215}, {338, 313}};
  for (int32_t slot = 0; slot < 6; ++slot) {
    EXPECT_EQ(slg_layout::EquipAreaAt(centres[slot][0], centres[slot][1]), slot) << slot;
  }
}

TEST(CommandLayout, TheAreasAreExclusiveOnAllSides) {
  struct Case {
    int32_t x, y, area;
  };
  const Case cases[] = {
      {314, 100, -1}, {315, 100, 0}, {367, 100, 0},  {368, 100, -1}, {340, 73, -1},
      {340, 74, 0},   {340, 123, 0}, {340, 124, -1}, {249, 200, -1}, {250, 200, 3},
      {432, 200, -1}, {431, 200, 4}, {314, 331, 5},  {313, 331, -1}, {0, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(slg_layout::EquipAreaAt(c.x, c.y), c.area) << c.x << "," << c.y;
}

}  // namespace

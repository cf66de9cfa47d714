// This frame's dirty rectangles (ignored, clamped, the list growing by 10) and the units' draw
// order by cell row.
#include <vector>

#include "composition_world.h"

namespace {

using Dirty = CompositionWorld;

TEST_F(Dirty, RectanglesOffTheScreenOrEmptyAreIgnored) {
  struct Case {
    int32_t x1, y1, x2, y2;
  };
  const Case ignored[] = {
      {800, 0, 900, 10},  // starts right of the screen
      {0, 600, 10, 700},  // starts below it
      {-10, 0, 0, 10},    // ends at its left edge
      {0, -5, 10, 0},     // ends at its top edge
      {10, 10, 10, 20},   // no width
      {10, 20, 20, 20},   // no height
      {20, 10, 10, 30},   // left beyond right
      {10, 30, 20, 10},   // top beyond bottom
  };
  for (const Case& c : ignored) map_->AddDirtyRect(c.x1, c.y1, c.x2, c.y2, kLayerAll);
  EXPECT_EQ(map_->nDirtyCount, 0);
  EXPECT_EQ(map_->dirtyList.size(), 10u);
}

TEST_F(Dirty, RectanglesReachingBeyondTheScreenAreClamped) {
  struct Case {
    int32_t x1, y1, x2, y2;
    SlgDirtyRect kept;
  };
  const Case cases[] = {
      {-5, -6, 810, 620, {0, 0, 800, 600, 3}},
      {799, 599, 1000, 1000, {799, 599, 800, 600, 3}},
      {-100, 10, 1, 11, {0, 10, 1, 11, 3}},
      {10, 20, 30, 40, {10, 20, 30, 40, 3}},
  };
  for (const Case& c : cases) map_->AddDirtyRect(c.x1, c.y1, c.x2, c.y2, 3);
  ASSERT_EQ(map_->nDirtyCount, 4);
  for (size_t i = 0; i < 4; ++i) {
    const SlgDirtyRect& r = map_->dirtyList[i];
    EXPECT_EQ(r.x1, cases[i].kept.x1) << i;
    EXPECT_EQ(r.y1, cases[i].kept.y1) << i;
    EXPECT_EQ(r.x2, cases[i].kept.x2) << i;
    EXPECT_EQ(r.y2, cases[i].kept.y2) << i;
    EXPECT_EQ(r.nLayers, 3) << i;
  }
}

TEST_F(Dirty, ElevenRectanglesGrowTheListToTwentyAndKeepTheFirstTen) {
  for (int32_t i = 0; i < 10; ++i) map_->AddDirtyRect(i, i, i + 5, i + 5, 1);
  EXPECT_EQ(map_->dirtyList.size(), 10u);
  map_->AddDirtyRect(100, 100, 110, 110, 2);
  EXPECT_EQ(map_->dirtyList.size(), 20u);
  ASSERT_EQ(map_->nDirtyCount, 11);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(map_->dirtyList[static_cast<size_t>(i)].x1, i);
  EXPECT_EQ(map_->dirtyList[10].x1, 100);
  for (int32_t i = 0; i < 10; ++i) map_->AddDirtyRect(0, 0, 1, 1, 1);
  EXPECT_EQ(map_->dirtyList.size(), 30u);
  // The frame takes them all and the list is reused from empty, its room kept.
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(map_->nDirtyCount, 0);
  EXPECT_EQ(map_->dirtyList.size(), 30u);
}

TEST_F(Dirty, UnitsAreDrawnByRowTheLowerOnesLater) {
  SetScene();
  // Four units in list order; each case gives their rows and the list positions in draw order,
  // worked by the pairwise swaps (position i against every later j, swapped when row i > row j).
  const char* keys[] = {"npc000", "npc001", "ally000", "foe000"};
  struct Case {
    std::vector<int32_t> rows;
    std::vector<size_t> order;
  };
  const Case cases[] = {
      {{1, 1, 0}, {2, 1, 0}},  // third, second, first
      {{0, 1, 2}, {0, 1, 2}},       {{2, 0, 1}, {1, 2, 0}},       {{3, 3, 3}, {0, 1, 2}},
      {{1, 0, 1, 0}, {1, 3, 2, 0}}, {{3, 2, 1, 0}, {3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    // One by one, so their cells are free again.
    while (map_->allNpc.First() != nullptr) map_->MacDelNpc(map_->allNpc.First()->npcAliasNo);
    std::vector<int32_t> roster;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      SlgUnit* u = Place(keys[i], 1, static_cast<int32_t>(2 * i), c.rows[i], 0);
      ASSERT_NE(u, nullptr);
      roster.push_back(u->nRosterIndex);
    }
    map_->SortUnitsByRow();
    EXPECT_EQ(map_->bDrawOrderDirty, 0);
    ASSERT_EQ(map_->drawOrder.size(), c.rows.size());
    for (size_t k = 0; k < c.order.size(); ++k) EXPECT_EQ(map_->drawOrder[k], roster[c.order[k]]) << k;
    // Whatever the case, the rows never go up along the draw order.
    for (size_t k = 1; k < c.order.size(); ++k) EXPECT_LE(c.rows[c.order[k - 1]], c.rows[c.order[k]]);
  }
}

TEST_F(Dirty, TheLayerSortsAnUnsortedOrderBeforeDrawing) {
  SetScene();
  SlgUnit* low = Place("npc000", 1, 3, 9, 0);
  SlgUnit* high = Place("npc001", 1, 3, 4, 0);
  ASSERT_NE(low, nullptr);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(map_->bDrawOrderDirty, 1);
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(map_->bDrawOrderDirty, 0);
  ASSERT_EQ(map_->drawOrder.size(), 2u);
  EXPECT_EQ(map_->drawOrder[0], high->nRosterIndex);
  EXPECT_EQ(map_->drawOrder[1], low->nRosterIndex);
}

}  // namespace

// The demo's first battle map as the build writes it (tools/battle_data/demo/slg_map.txt): loaded
// by the battle map with the demo's tables, its size, terrain and start cells, its pictures'
// colours, and its two party units and two enemies placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/name_list.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/brevant/units/demo_data_copy.h"

namespace {

struct Rgb {
  int r, g, b;
};
Rgb Channels(uint16_t p) { return {(p >> 11) << 3, ((p >> 5) & 0x3F) << 2, (p & 0x1F) << 3}; }

class DemoMap : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetDataFolder(copy_.Folder());
    plat::headless::Reset();
    ASSERT_TRUE(fnLoadNameList());
    map_ = std::make_unique<LSlgMap>();
    ASSERT_TRUE(map_->LoadMap("map\\slg\\m1.map"));
  }
  void TearDown() override {
    map_.reset();
    fnFreeNameList();
  }

  DemoDataCopy copy_{GORSIN_DEMO_DATA, {"inf", "map/slg", "npc/slg"}};
  std::unique_ptr<LSlgMap> map_;
};

// The terrain of slg_map.txt, counted from its grid: the ridge of row 19 (columns 2-5 and 8-11,
// the pass at 6 and 7) and row 20 (3-5 and 9-10), the pond's banks and single rocks.
const std::vector<std::pair<int32_t, int32_t>> kTerrain = {
    {2, 19}, {3, 19}, {4, 19}, {5, 19},  {8, 19}, {9, 19},  {10, 19}, {11, 19}, {3, 20},
    {4, 20}, {5, 20}, {9, 20}, {10, 20}, {9, 28}, {10, 28}, {9, 29},  {10, 29}, {10, 30},
    {2, 8},  {3, 8},  {2, 9},  {11, 11}, {4, 33}, {12, 24}, {1, 14}};

TEST_F(DemoMap, SizeAndCells) {
  EXPECT_EQ(map_->imageName, "m1.bmp");
  EXPECT_EQ(map_->grid.nColumns, 14);
  EXPECT_EQ(map_->grid.nRows, 40);
  EXPECT_EQ(map_->grid.nCellWidth, 64);
  EXPECT_EQ(map_->grid.nCellHeight, 32);
  // The background covers every cell centre: 14 x 64 wide, 40 x 32 / 2 high, more than a screen
  // each way, so the map scrolls.
  EXPECT_EQ(map_->mapWidth, 896);
  EXPECT_EQ(map_->mapHeight, 640);
  EXPECT_EQ(map_->nCloseUpWidth, 800);
  EXPECT_EQ(map_->nCloseUpHeight, 600);
  int32_t terrain = 0;
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 14; ++x) terrain += (map_->CellFlags(x, y) & kCellTerrain) != 0 ? 1 : 0;
  }
  EXPECT_EQ(terrain, static_cast<int32_t>(kTerrain.size()));
  for (const auto& [x, y] : kTerrain) EXPECT_EQ(map_->CellFlags(x, y), 1u) << x << "," << y;
  EXPECT_EQ(map_->CellFlags(6, 19), 0u);  // the pass
  EXPECT_EQ(map_->CellFlags(7, 19), 0u);
}

TEST_F(DemoMap, PicturesShowGroundAndRocks) {
  // A cell's centre is x * 64 (+ 32 on even rows), y * 16: rock (2, 19) at (128, 304), the pass
  // (6, 19) at (384, 304) with the road through it, and the grass of (3, 32) at (224, 512).
  const auto at = [&](int32_t x, int32_t y) { return Channels(map_->mapImage[y * map_->mapWidth + x]); };
  const Rgb rock = at(128, 304);
  EXPECT_LT(std::abs(rock.r - rock.g), 24);
  EXPECT_LT(std::abs(rock.g - rock.b), 24);
  EXPECT_GT(rock.r, 96);
  const Rgb road = at(384, 304);
  EXPECT_GT(road.r, road.g);
  EXPECT_GT(road.g, road.b + 20);
  const Rgb ground = at(224, 512);
  EXPECT_GT(ground.g, ground.r + 40);
  EXPECT_GT(ground.g, ground.b + 40);
  // The close-up view: sky above, field below.
  const Rgb sky = Channels(map_->lpCloseUpImage[100 * 800 + 400]);
  const Rgb field = Channels(map_->lpCloseUpImage[500 * 800 + 400]);
  EXPECT_GT(sky.b, sky.g);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(field.g, field.r + 40);
  EXPECT_GT(field.g, field.b + 40);
}

TEST_F(DemoMap, TwoPartyUnitsAndTwoEnemiesStand) {
  // The source's start cells: A (3, 32) and B (5, 33) the party, X (9, 8) and Y (10, 7) the enemies.
  const struct {
    const char* key;
    int32_t side;
    int32_t x, y;
  } units[] = {{"npc000", 1, 3, 32}, {"npc001", 1, 5, 33}, {"foe000", 0, 9, 8}, {"foe001", 0, 10, 7}};
  for (const auto& u : units) {
    const int32_t id = fnGetStringId(u.key);
    ASSERT_GE(id, 0) << u.key;
    ASSERT_TRUE(map_->MacAddNpc(id, u.side)) << u.key;
    ASSERT_TRUE(map_->MacNpcSetPos(id, u.x, u.y, 0)) << u.key;
  }
  // Placed with its sprite set: the frame rectangle read and the sprite's rectangle marked dirty
  // (for Y at (10, 7), centre (640, 112), inside the screen).
  const SlgUnit* y = map_->allNpc.FindByAlias(fnGetStringId("foe001"));
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->nScreenX, 640);
  EXPECT_EQ(y->nScreenY, 112);
  EXPECT_GT(y->nFrameWidth, 0);
  EXPECT_GT(y->nFrameHeight, 0);
  ASSERT_GE(map_->nDirtyCount, 1);
  const SlgDirtyRect& d = map_->dirtyList[static_cast<size_t>(map_->nDirtyCount - 1)];
  EXPECT_LE(d.x1, 640 - y->nAnchorX);
  EXPECT_LE(d.y1, 112 - y->nAnchorY);
  EXPECT_EQ(d.x2, std::min(800, 640 - y->nAnchorX + y->nFrameWidth));
  EXPECT_EQ(d.y2, 112 - y->nAnchorY + y->nFrameHeight);
  EXPECT_EQ(map_->sideNpc[1].GetCount(), 2);
  EXPECT_EQ(map_->sideNpc[0].GetCount(), 2);
  // Round the ridge the party reaches the enemies' ground: cells near both enemies are in
  // range of a long walk from A.
  map_->ShowMoveRange(3, 32, 60, 1);
  EXPECT_NE(map_->CellFlags(8, 8) & kCellMarked, 0u);
  EXPECT_NE(map_->CellFlags(10, 6) & kCellMarked, 0u);
  EXPECT_EQ(map_->CellFlags(9, 8) & kCellMarked, 0u);  // an enemy stands there
}

}  // namespace

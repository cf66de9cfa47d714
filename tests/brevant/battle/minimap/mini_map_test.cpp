// The small map on battle maps from the battle-map writer: the steps of its scaled picture, the
// picture of a map smaller than the widget, a widget of size 0, the markers and view frame drawn,
// and the view its listener sets for clicks made through scripted mouse records.
#include "brevant/battle/mini_map.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "brevant/battle/slg_map.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"
#include "tools/image/sna_writer.h"

namespace {

class MiniMap : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/brevant-minimap-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    plat::SetDataFolder(folder_);
    plat::headless::Reset();
    map_ = std::make_unique<LSlgMap>();
  }
  void TearDown() override {
    map_.reset();
    std::filesystem::remove_all(folder_);
  }

  // A 4 x 4 open map whose background is width x height pixels of one colour.
  void LoadMap(uint32_t width, uint32_t height) {
    slg_map_writer::SlgMapSource source;
    source.imageName = "t1.bmp";
    source.columns = 4;
    source.rows = 4;
    source.flags.assign(16, 0);
    std::string error;
    ASSERT_TRUE(slg_map_writer::PutSlgMap("map\\slg\\t1.map", source, width, height, &error)) << error;
    ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
    ASSERT_EQ(map_->mapWidth, static_cast<int32_t>(width));
    ASSERT_EQ(map_->mapHeight, static_cast<int32_t>(height));
  }

  // The same, then the background replaced by one whose pixels all differ (1 + column + 64 x row)
  // and the map loaded again.
  void LoadPatternedMap(uint32_t width, uint32_t height) {
    LoadMap(width, height);
    image_writers::SnaPicture picture{width, height, {}, 1};
    for (uint32_t r = 0; r < height; ++r) {
      for (uint32_t c = 0; c < width; ++c) picture.pixels.push_back(static_cast<uint16_t>(1 + c + 64 * r));
    }
    const std::vector<uint8_t> bytes = image_writers::WriteSna(picture).bytes;
    ASSERT_TRUE(plat::WriteWholeFile("map\\slg\\t1.sna", bytes.data(), bytes.size()));
    ASSERT_TRUE(map_->LoadMap("map\\slg\\t1.map"));
    ASSERT_EQ(map_->mapWidth, static_cast<int32_t>(width));
  }

  // Pixel of the loaded background.
  uint16_t MapPixel(int32_t c, int32_t r) const { return map_->mapImage[r * map_->mapWidth + c]; }

  // Moves to (x, y), presses and releases there: a click when (x, y) is inside the widget.
  static void Click(LWidget& widget, int32_t x, int32_t y) {
    widget.HandleMouse(MouseRecord{x, y, 0});
    widget.HandleMouse(MouseRecord{x, y, 1});
    widget.HandleMouse(MouseRecord{x, y, 0});
  }

  std::string folder_;
  std::unique_ptr<LSlgMap> map_;
};

TEST_F(MiniMap, StepsDivideTheMapByTheWidget) {
  const struct {
    uint32_t mapW, mapH;
    int32_t w, h;
    int32_t stepX, stepY;
  } rows[] = {
      {1600, 1200, 100, 100, 16, 12}, {800, 600, 100, 100, 8, 6},
      {1000, 700, 300, 200, 3, 3},                                    // 1000 / 300 and 700 / 200, truncated
      {1600, 1200, 1600, 1200, 1, 1}, {1600, 1200, 1601, 100, 1, 1},  // wider than the map: both steps 1
      {1600, 1200, 100, 1201, 1, 1},                                  // taller than the map: both steps 1
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.mapW << "x" << row.mapH << " widget " << row.w << "x" << row.h);
    LoadMap(row.mapW, row.mapH);
    LMiniMap mini(700, 500, row.w, row.h, map_.get());
    ASSERT_TRUE(mini.BuildImage());
    EXPECT_EQ(mini.GetStepX(), row.stepX);
    EXPECT_EQ(mini.GetStepY(), row.stepY);
  }
}

TEST_F(MiniMap, ScaledPictureSamplesEveryStep) {
  LoadPatternedMap(40, 30);
  LMiniMap mini(0, 0, 10, 10, map_.get());
  ASSERT_TRUE(mini.BuildImage());
  ASSERT_EQ(mini.GetStepX(), 4);
  ASSERT_EQ(mini.GetStepY(), 3);
  const uint16_t* scaled = mini.GetScaledImage();
  ASSERT_NE(scaled, nullptr);
  for (int32_t r = 0; r < 10; ++r) {
    for (int32_t c = 0; c < 10; ++c) ASSERT_EQ(scaled[r * 10 + c], MapPixel(4 * c, 3 * r)) << c << "," << r;
  }
  EXPECT_NE(scaled[1], scaled[0]);
}

TEST_F(MiniMap, MapSmallerThanTheWidgetFillsOnlyItsPart) {
  LoadPatternedMap(40, 30);
  const struct { int32_t w, h; } sizes[] = {{60, 50}, {20, 50}, {60, 20}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << "widget " << size.w << "x" << size.h);
    LMiniMap mini(0, 0, size.w, size.h, map_.get());
    ASSERT_TRUE(mini.BuildImage());
    EXPECT_EQ(mini.GetStepX(), 1);
    EXPECT_EQ(mini.GetStepY(), 1);
    const uint16_t* scaled = mini.GetScaledImage();
    ASSERT_NE(scaled, nullptr);
    for (int32_t r = 0; r < size.h; ++r) {
      for (int32_t c = 0; c < size.w; ++c) {
        const uint16_t expected = c < 40 && r < 30 ? MapPixel(c, r) : 0;
        ASSERT_EQ(scaled[r * size.w + c], expected) << c << "," << r;
      }
    }
  }
}

TEST_F(MiniMap, SizeZeroBuildsNothingAndDrawsOnlyThePanel) {
  LoadMap(1600, 1200);
  for (const auto& size : {std::pair{0, 0}, std::pair{0, 100}, std::pair{100, 0}}) {
    LMiniMap mini(700, 500, size.first, size.second, map_.get());
    EXPECT_FALSE(mini.BuildImage());
    EXPECT_EQ(mini.GetScaledImage(), nullptr);
    std::vector<uint16_t> screen(800 * 600, 0x1234);
    EXPECT_TRUE(mini.Draw(screen.data()));
    EXPECT_EQ(mini.GetScaledImage(), nullptr);
    EXPECT_EQ(screen, std::vector<uint16_t>(800 * 600, 0x1234));
  }
}

TEST_F(MiniMap, DrawsThePictureAMarkerAndTheViewFrame) {
  LoadMap(1600, 1200);
  map_->grid.scrollX = 400;
  map_->grid.scrollY = 300;
  SlgUnit unit;
  unit.nScreenX = 100;
  unit.nScreenY = 200;
  unit.nSide = 1;
  map_->sideNpc[1].Add(&unit);
  LMiniMap mini(700, 500, 100, 100, map_.get());
  std::vector<uint16_t> screen(800 * 600, 0);
  EXPECT_TRUE(mini.Draw(screen.data()));
  map_->sideNpc[1].Remove(&unit);
  auto at = [&screen](int32_t x, int32_t y) { return screen[y * 800 + x]; };
  const uint16_t ground = MapPixel(0, 0);
  ASSERT_NE(ground, 0);
  EXPECT_EQ(at(699, 550), 0);  // left of the small map
  EXPECT_EQ(at(700, 500), ground);
  EXPECT_EQ(at(799, 599), ground);
  // The player's unit at world (500, 500): (500 / 16 + 700, 500 / 12 + 500) = (731, 541), a box
  // from (728, 538) to (734, 544) framed in white.
  EXPECT_EQ(at(731, 541), kMiniMapPlayerColour);
  EXPECT_EQ(at(729, 539), kMiniMapPlayerColour);
  EXPECT_EQ(at(728, 538), 0xFFFF);
  EXPECT_EQ(at(734, 544), 0xFFFF);
  EXPECT_EQ(at(735, 541), ground);
  // The view: left 400 / 16 + 700 = 725, top 300 / 12 + 500 = 525, 800 / 16 = 50 wide and
  // 600 / 12 = 50 high.
  EXPECT_EQ(at(725, 525), 0xFFFF);
  EXPECT_EQ(at(750, 525), 0xFFFF);
  EXPECT_EQ(at(775, 550), 0xFFFF);
  EXPECT_EQ(at(750, 575), 0xFFFF);
  EXPECT_EQ(at(725, 550), 0xFFFF);
  EXPECT_EQ(at(750, 550), ground);
  EXPECT_EQ(at(724, 550), ground);
  EXPECT_EQ(at(776, 550), ground);
}

TEST_F(MiniMap, ClickCentresTheView) {
  // The small map at (700, 500), 100 x 100; its border is outside the widget, so the last pixel
  // inside is (799, 599).
  const struct {
    uint32_t mapW, mapH;
    int32_t x, y;
    int32_t viewX, viewY;
  } rows[] = {
      // 50 x 16 - 400 = 400, 50 x 12 - 300 = 300.
      {1600, 1200, 750, 550, 400, 300},
      // 99 x 16 - 400 = 1184 is not below 800: W - 801; 99 x 12 - 300 = 888: H - 601.
      {1600, 1200, 799, 599, 1600 - 801, 1200 - 601},
      // 1 x 16 - 400 and 1 x 12 - 300 are negative: 0.
      {1600, 1200, 701, 501, 0, 0},
      // An 800 x 600 map: 0 is not below W - 800 = 0, and W - 801 is -1: the view stays at 0.
      {800, 600, 750, 550, 0, 0},
      {800, 600, 799, 599, 0, 0},
      // Narrower and lower than the screen.
      {640, 480, 750, 550, 0, 0},
      // 50 x 10 - 400 = 100 is below 200; 50 x 6 - 300 = 0.
      {1000, 600, 750, 550, 100, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.mapW << "x" << row.mapH << " click " << row.x << "," << row.y);
    LoadMap(row.mapW, row.mapH);
    map_->grid.scrollX = 123;
    map_->grid.scrollY = 45;
    map_->nDirtyCount = 0;
    LMiniMap mini(700, 500, 100, 100, map_.get());
    mini.SetListener(new LMiniMapListener(map_.get(), &mini));
    Click(mini, row.x, row.y);
    EXPECT_EQ(mini.GetEvent(), kWidgetEventClick);
    EXPECT_EQ(map_->grid.scrollX, row.viewX);
    EXPECT_EQ(map_->grid.scrollY, row.viewY);
    ASSERT_EQ(map_->nDirtyCount, 1);
    const SlgDirtyRect& r = map_->dirtyList[0];
    EXPECT_EQ(std::vector<int32_t>({r.x1, r.y1, r.x2, r.y2, r.nLayers}), std::vector<int32_t>({0, 0, 800, 600, 0xFF}));
  }
}

TEST_F(MiniMap, DragMovesTheViewWithThePointer) {
  LoadMap(1600, 1200);
  LMiniMap mini(700, 500, 100, 100, map_.get());
  mini.SetListener(new LMiniMapListener(map_.get(), &mini));
  mini.HandleMouse(MouseRecord{720, 520, 0});
  mini.HandleMouse(MouseRecord{720, 520, 1});
  mini.HandleMouse(MouseRecord{740, 530, 1});  // drag begins
  mini.HandleMouse(MouseRecord{760, 540, 1});  // drag: 60 x 16 - 400 = 560, 40 x 12 - 300 = 180
  EXPECT_EQ(mini.GetState(), kWidgetDragging);
  EXPECT_EQ(map_->grid.scrollX, 560);
  EXPECT_EQ(map_->grid.scrollY, 180);
}

TEST_F(MiniMap, ZeroSizeSmallMapMovesNothing) {
  LoadMap(1600, 1200);
  map_->grid.scrollX = 123;
  map_->grid.scrollY = 45;
  map_->nDirtyCount = 0;
  for (const auto& size : {std::pair{0, 0}, std::pair{0, 100}, std::pair{100, 0}}) {
    LMiniMap mini(700, 500, size.first, size.second, map_.get());
    LMiniMapListener listener(map_.get(), &mini);
    EXPECT_FALSE(listener.OnClick(MouseRecord{750, 550, 0}));
    EXPECT_FALSE(listener.OnDrag(MouseRecord{750, 550, 1}));
    EXPECT_EQ(map_->grid.scrollX, 123);
    EXPECT_EQ(map_->grid.scrollY, 45);
    EXPECT_EQ(map_->nDirtyCount, 0);
  }
}

}  // namespace

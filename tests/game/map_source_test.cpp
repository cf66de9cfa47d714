// The map writer's source: textured tiles (painted in map pixels, a tile for each cell, equal ones
// shared), marked cells and object kinds beside the plain forms, read back through the map loader.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_test_support.h"
#include "tools/image/paint.h"
#include "tools/maps/map_objects.h"

namespace {

using game_tests::MapTest;
using map_writers::ObjectKind;
using map_writers::Texture;

// 12 x 8 cells: grass with a marked cell, a road down the middle, a stone wall across row 2, a
// pond, and a plain checker tile ('p') in the corner.
const char kSource[] =
    "cell 8 4\n"
    "tile p 0x1234 0x4321\n"
    "tile . grass 0x5466\n"
    "tile , road 0xA40A\n"
    "tile # stone 0x8C2E\n"
    "tile ~ water 0x2B55\n"
    "tile s grass 0x5466 mark 0xF800\n"
    "blocked #\n"
    "object house 30 8 0 48 30 0xAA46 0xDE75\n"
    "object tree 40 60 4 20 40 0x3C06\n"
    "object 20 1 2 6 4 0xF800\n"
    "grid\n"
    "p....,,.....\n"
    "...s.,,.....\n"
    "############\n"
    ".....,,.....\n"
    "..~~~,,.....\n"
    "..~~~,,.....\n"
    ".....,,.....\n"
    ".....,,.....\n"
    "end\n";

map_writers::MapSource Parse(const std::string& text) {
  map_writers::MapSource s;
  std::string error;
  EXPECT_TRUE(map_writers::ParseMapSource(text, &s, &error)) << error;
  return s;
}

int Light(uint16_t c) {
  const paint::Rgb rgb = paint::FromRgb565(c);
  return rgb.r + rgb.g + rgb.b;
}

TEST(MapSource, ReadsTexturesMarksAndObjectKindsBesideThePlainForms) {
  const map_writers::MapSource s = Parse(kSource);
  EXPECT_EQ(s.tiles.at('p').texture, Texture::kPlain);
  EXPECT_TRUE(s.tiles.at('p').checker);
  EXPECT_EQ(s.tiles.at('.').texture, Texture::kGrass);
  EXPECT_EQ(s.tiles.at('.').colour, 0x5466);
  EXPECT_EQ(s.tiles.at(',').texture, Texture::kRoad);
  EXPECT_EQ(s.tiles.at('#').texture, Texture::kStone);
  EXPECT_EQ(s.tiles.at('~').texture, Texture::kWater);
  EXPECT_FALSE(s.tiles.at('.').marked);
  EXPECT_TRUE(s.tiles.at('s').marked);
  EXPECT_EQ(s.tiles.at('s').mark, 0xF800);
  ASSERT_EQ(s.objects.size(), 3u);
  EXPECT_EQ(s.objects[0].kind, ObjectKind::kHouse);
  EXPECT_EQ(s.objects[0].border, 0xDE75);
  EXPECT_EQ(s.objects[1].kind, ObjectKind::kTree);
  EXPECT_NE(s.objects[1].border, s.objects[1].colour);  // a darker trunk when none is given
  EXPECT_EQ(s.objects[2].kind, ObjectKind::kBox);
  EXPECT_EQ(s.objects[2].border, 0xF800);  // a box's border is its colour when none is given
  // Only the plain tile has an index of its own.
  EXPECT_EQ(map_writers::TileIndices(s), (std::map<char, int32_t>{{'p', 0}}));
}

TEST(MapSource, RefusesTexturedTilesAndKindsWithoutTheirNumbers) {
  for (const char* bad :
       {"tile . grass\n", "tile . grass 0x5466 mark\n", "tile . grass 0x5466 0x1234\n", "tile . sand 0x5466\n",
        "object house 1 2 3 4 5\n", "object house 1 2 3 4 5 6 7 8\n", "object hut 1 2 3 4 5 6\n"}) {
    map_writers::MapSource s;
    std::string error;
    EXPECT_FALSE(map_writers::ParseMapSource(std::string("cell 8 4\n") + bad, &s, &error)) << bad;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

TEST_F(MapTest, TexturedCellsGetTilesOfTheirOwnAfterThePlainOnes) {
  const map_writers::MapSource s = Parse(kSource);
  WriteMap("painted", s);
  ASSERT_EQ(fnLoadRpgMap("painted"), 1);
  const auto tile = [](int32_t cx, int32_t cy) {
    return gRpgMap.layer1[static_cast<size_t>(cy * gRpgMap.nWidth + cx)];
  };
  const auto pixel = [&](int32_t cx, int32_t cy, int32_t x, int32_t y) {
    return gRpgMap.tiles[static_cast<size_t>(tile(cx, cy)) * 32 + static_cast<size_t>(y * 8 + x)];
  };
  // The plain tile keeps index 0 and its checker.
  EXPECT_EQ(tile(0, 0), 0);
  EXPECT_EQ(pixel(0, 0, 0, 0), 0x1234);
  EXPECT_EQ(pixel(0, 0, 1, 0), 0x4321);
  // Every other cell has a painted tile after it; no two painted tiles are equal, and grass cells
  // are not all one tile.
  std::set<int32_t> grass;
  for (int32_t cy = 0; cy < 8; ++cy) {
    for (int32_t cx = 0; cx < 12; ++cx) {
      if (cx == 0 && cy == 0) continue;
      EXPECT_GE(tile(cx, cy), 1) << cx << "," << cy;
      EXPECT_LT(tile(cx, cy), gRpgMap.nTileCount);
      if (cy == 7 && cx < 5) grass.insert(tile(cx, cy));
    }
  }
  EXPECT_GT(grass.size(), 1u);
  std::set<std::vector<uint16_t>> distinct;
  for (int32_t t = 1; t < gRpgMap.nTileCount; ++t) {
    distinct.insert(std::vector<uint16_t>(gRpgMap.tiles.begin() + t * 32, gRpgMap.tiles.begin() + (t + 1) * 32));
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(gRpgMap.nTileCount - 1));
  // The wall keeps its blocked cells; its top row is lit, its foot dark, and the grass below it
  // lies in its shadow.
  EXPECT_EQ(fnCellAttribute(3, 2), kCellBlocked);
  int top = 0, foot = 0, shadow = 0, open = 0;
  for (int32_t cx = 8; cx < 12; ++cx) {
    for (int32_t x = 0; x < 8; ++x) {
      top += Light(pixel(cx, 2, x, 0));
      foot += Light(pixel(cx, 2, x, 3));
      shadow += Light(pixel(cx, 3, x, 0));
      open += Light(pixel(cx, 6, x, 0));
    }
  }
  EXPECT_GT(top, foot);
  EXPECT_LT(shadow, open);
  // Water is blue; the marked cell is redder than the grass beside it.
  const paint::Rgb water = paint::FromRgb565(pixel(3, 4, 4, 3));
  EXPECT_GT(water.b, water.g);
  EXPECT_GT(water.b, water.r);
  int marked = 0, plain = 0;
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      marked += paint::FromRgb565(pixel(3, 1, x, y)).r;
      plain += paint::FromRgb565(pixel(9, 1, x, y)).r;
    }
  }
  EXPECT_GT(marked, plain + 200);
}

TEST(MapObjects, KindsDrawShapesWithTransparentSurroundsAndABoxStaysPlain) {
  const map_writers::MapSource s = Parse(kSource);
  const std::vector<uint16_t> house = map_writers::ObjectPicture(s.objects[0]);
  ASSERT_EQ(house.size(), 48u * 30u);
  for (uint16_t c : house) EXPECT_NE(c, 0);  // a house covers its whole rectangle
  const std::vector<uint16_t> tree = map_writers::ObjectPicture(s.objects[1]);
  ASSERT_EQ(tree.size(), 20u * 40u);
  EXPECT_EQ(tree[0], 0);             // the corner beside the crown
  EXPECT_EQ(tree[39 * 20 + 0], 0);   // beside the foot of the trunk
  EXPECT_NE(tree[12 * 20 + 10], 0);  // the crown
  EXPECT_NE(tree[35 * 20 + 10], 0);  // the trunk
  const paint::Rgb crown = paint::FromRgb565(tree[12 * 20 + 10]);
  EXPECT_GT(crown.g, crown.r);
  const std::vector<uint16_t> box = map_writers::ObjectPicture(s.objects[2]);
  EXPECT_EQ(box, std::vector<uint16_t>(24, 0xF800));
}

}  // namespace

// The RPG tile map: loading with its error table and damaged files, drawing, the queries and the
// camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/startup/messages.h"
#include "game/clamp_kinds.h"
#include "game/map_defaults.h"
#include "game_test_support.h"
#include "menu/config_trees.h"

namespace {

using game_tests::MapTest;
using game_tests::ReportBoxes;

// 20 x 12 cells: grass ('.', a checker of two greens), wall ('#', blocked), no tile ('_'), an
// event cell ('e', PROC 5) and a blocked event cell ('b'); three objects.
map_writers::MapSource TownSource() {
  map_writers::MapSource s = game_tests::GridSource({
      "....................",
      "..######............",
      "..#....#....e.......",
      "..#....#....b.......",
      "..##.###............",
      "...._...............",
      "....................",
      "....................",
      "....................",
      "....................",
      "....................",
      "....................",
  });
  s.tiles['.'] = map_writers::TileSpec{false, 0x07E0, 0x07C0, true};
  s.tiles['_'] = map_writers::TileSpec{true, 0, 0, false};
  s.tileOrder.push_back('_');
  s.tiles['e'] = map_writers::TileSpec{false, 0x001F, 0x001F, false};
  s.tileOrder.push_back('e');
  s.tiles['b'] = map_writers::TileSpec{false, 0x001F, 0x001F, false};
  s.tileOrder.push_back('b');
  s.attributes['e'] = 0x105;
  s.attributes['b'] = 0x80000105;
  // Half off the left edge with a transparent border; wholly off screen; a plain one.
  s.objects.push_back(map_writers::ObjectSpec{30, -4, 8, 8, 8, 0xF800, 0});
  s.objects.push_back(map_writers::ObjectSpec{30, 900, 8, 8, 8, 0xF800, 0xF800});
  s.objects.push_back(map_writers::ObjectSpec{40, 40, 20, 6, 4, 0xFFE0, 0xFFE0});
  return s;
}

uint16_t At(int32_t x, int32_t y) { return gFrameBuffer[y * 800 + x]; }
uint16_t Grass(int32_t x, int32_t y) { return ((x + y) % 2 == 0) ? 0x07E0 : 0x07C0; }

TEST_F(MapTest, LoadsTheMapAndSortsTheTableByTheLoadKey) {
  WriteMap("t1", TownSource());
  ASSERT_EQ(fnLoadRpgMap("t1"), 1);
  EXPECT_STREQ(sGameConfig.szMapFile, "map\\rpg\\t1.map");
  EXPECT_STREQ(sGameConfig.szMgfFile, "map\\rpg\\t1.mgf");
  EXPECT_EQ(gMapViewColumns, 100);
  EXPECT_EQ(gMapViewRows, 150);
  EXPECT_EQ(gRpgMap.nWidth, 20);
  EXPECT_EQ(gRpgMap.nHeight, 12);
  EXPECT_EQ(gRpgMap.nTileCount, 4);  // '.', '#', 'e', 'b'
  ASSERT_EQ(gRpgMap.sortTable.size(), 3u + 255u);
  // Characters at row 0 have key 2; the objects 16, 16 and 24 (y + height), equal keys in order.
  EXPECT_EQ(gRpgMap.sortTable[0], 0x4000u);
  EXPECT_EQ(gRpgMap.sortTable[254], 0x4000u | 254u);
  EXPECT_EQ(gRpgMap.sortTable[255], 0u);
  EXPECT_EQ(gRpgMap.sortTable[256], 1u);
  EXPECT_EQ(gRpgMap.sortTable[257], 2u);
  ASSERT_EQ(gRpgMap.images.size(), 3u);
  EXPECT_EQ(gRpgMap.images[0].aTrailing[0], 0x1234);
  EXPECT_EQ(gRpgMap.images[0].aTrailing[1], 0x5678);
  EXPECT_EQ(gRpgMap.workGrid1.size(), 2u * 20 * 12);
}

// An object's depth key, width, height, x and y are held to the pixel range when the map is read,
// so its load key (y + height) is a sum of held values: objects at the range's ends sort after and
// before every character, and one far off the screen is not drawn.
TEST_F(MapTest, ObjectWordsAreHeldToThePixelRange) {
  auto map = map_writers::WriteMap(TownSource());
  map.Set("object[0].word[5]", 0x7FFFFFFF);  // y
  map.Set("object[0].word[3]", 0x7FFFFFFF);  // height
  map.Set("object[0].word[4]", 0x7FFFFFFF);  // x
  map.Set("object[1].word[5]", 0x80000000u);
  map.Set("object[1].word[3]", 0x80000000u);
  map.Set("object[1].word[1]", 0x80000000u);  // the frame's depth key
  map.Set("object[1].word[2]", 0x7FFFFFFF);   // width
  map.Set("object[2].word[7]", 0x7FFFFFFF);   // an image index: not a place, kept (and not drawn)
  Write("map\\rpg\\t.map", map.bytes);
  Write("map\\rpg\\t.mgf", map_writers::WriteMgf(TownSource()).bytes);
  ASSERT_EQ(fnLoadRpgMap("t"), 1);
  const auto& o = gRpgMap.objects;
  EXPECT_EQ(o[0].aWords[5], kPixelLimit);
  EXPECT_EQ(o[0].aWords[3], kPixelLimit);
  EXPECT_EQ(o[0].aWords[4], kPixelLimit);
  EXPECT_EQ(o[1].aWords[5], -kPixelLimit);
  EXPECT_EQ(o[1].aWords[3], -kPixelLimit);
  EXPECT_EQ(o[1].aWords[1], -kPixelLimit);
  EXPECT_EQ(o[1].aWords[2], kPixelLimit);
  EXPECT_EQ(o[2].aWords[7], 0x7FFFFFFF);
  // Load keys: object 1 -2^25, the characters 2, object 2 24, object 0 2^25.
  ASSERT_EQ(gRpgMap.sortTable.size(), 3u + 255u);
  EXPECT_EQ(gRpgMap.sortTable.front(), 1u);
  EXPECT_EQ(gRpgMap.sortTable[1], 0x4000u);
  EXPECT_EQ(gRpgMap.sortTable[256], 2u);
  EXPECT_EQ(gRpgMap.sortTable.back(), 0u);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1234);
  fnDrawObject(0, gFrameBuffer);
  EXPECT_EQ(std::count(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1234), kScreenPixels);
}

TEST_F(MapTest, AMapWithoutObjectsNeedsNoGraphicsAndKeepsAllCharacters) {
  WriteMap("plain", game_tests::GridSource({"....", "...."}));
  ASSERT_EQ(fnLoadRpgMap("plain"), 1);
  EXPECT_EQ(gRpgMap.sortTable.size(), 255u);
}

TEST_F(MapTest, CellEvents) {
  auto source = TownSource();
  WriteMap("t1", source);
  auto map = map_writers::WriteMap(source);
  map.Set("cell[0,0]", 0x005);
  Write("map\\rpg\\t2.map", map.bytes);
  Write("map\\rpg\\t2.mgf", map_writers::WriteMgf(source).bytes);
  ASSERT_EQ(fnLoadRpgMap("t2"), 1);
  struct Case {
    int32_t x, y, want;
  } cases[] = {{12, 2, 5}, {12, 3, 5}, {0, 0, -1}, {1, 1, -1}, {-1, 0, -1}, {20, 2, -1}, {12, 12, -1}};
  for (const Case& c : cases) EXPECT_EQ(fnGetCellEvent(c.x, c.y), c.want) << c.x << "," << c.y;
  EXPECT_EQ(fnCellAttribute(12, 3), 0x80000105u);
  EXPECT_EQ(fnCellAttribute(100, 3), 0u);
}

// The waiting message box shows exactly `text` over the frame as it was.
struct LoadErrorCase {
  const char* name;
  const char* map;  // the name loaded
  std::function<void(image_writers::WrittenFile&)> damage;
  const char* text;
  bool write = true;
  uint64_t growTo = 0;  // the written file made this long (sparse)
};
void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.name; }

class MapLoadErrors : public MapTest, public ::testing::WithParamInterface<LoadErrorCase> {};

TEST_P(MapLoadErrors, ShowTheirTextAndReturn0) {
  const LoadErrorCase& c = GetParam();
  gDebugOutput.SetOutput(false, false);  // no overlay over the presented frames
  LoadFonts();
  auto source = TownSource();
  auto map = map_writers::WriteMap(source);
  if (c.damage) c.damage(map);
  if (c.write) Write(std::string("map\\rpg\\") + c.map + ".map", map.bytes);
  if (c.growTo) std::filesystem::resize_file(folder_ + "/map/rpg/" + c.map + ".map", c.growTo);
  Write(std::string("map\\rpg\\") + c.map + ".mgf", map_writers::WriteMgf(source).bytes);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1234);
  fnShowMessageBox(c.text, 0);
  const uint64_t want = plat::headless::HashFrame(gFrameBuffer, kScreenPixels);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1234);
  plat::headless::RecordFrameHashes(true);
  const size_t before = plat::headless::FrameHashes().size();
  AnswerBoxes();
  EXPECT_EQ(fnLoadRpgMap(c.map), 0);
  const auto& hashes = plat::headless::FrameHashes();
  ASSERT_GT(hashes.size(), before);
  EXPECT_EQ(hashes[before], want) << c.text;
  EXPECT_FALSE(gRpgMap.bLoaded);
}

const std::string kLongName(60, 'n');
const std::string kLongText = "Map Open Error(map\\rpg\\" + kLongName + ".map)";

INSTANTIATE_TEST_SUITE_P(
    Table, MapLoadErrors,
    ::testing::Values(
        LoadErrorCase{"missing", "none", nullptr, "Map Open Error(map\\rpg\\none.map)", false},
        LoadErrorCase{"short_header", "t", [](auto& f) { f.Truncate(59); }, "Map Head Error(map\\rpg\\t.map)"},
        LoadErrorCase{"cell_width_0", "t", [](auto& f) { f.Set("cell_width", 0); }, "Map Head Error(map\\rpg\\t.map)"},
        LoadErrorCase{"cell_height_0", "t", [](auto& f) { f.Set("cell_height", 0); },
                      "Map Head Error(map\\rpg\\t.map)"},
        LoadErrorCase{"width_beyond_the_file", "t", [](auto& f) { f.Set("width", 1000); },
                      "Map Head Error(map\\rpg\\t.map)"},
        LoadErrorCase{"negative_height", "t", [](auto& f) { f.Set("height", 0xFFFFFFFF); },
                      "Map Head Error(map\\rpg\\t.map)"},
        LoadErrorCase{"tiles_beyond_the_file", "t", [](auto& f) { f.Set("tile_count", 1000); },
                      "Map Head Error(map\\rpg\\t.map)"},
        LoadErrorCase{"objects_beyond_the_file", "t", [](auto& f) { f.Set("object_count", 0x7FFFFFFF); },
                      "Map Head Error(map\\rpg\\t.map)"},
        LoadErrorCase{"last_tile_cut", "t", [](auto& f) { f.Truncate(f.bytes.size() - 1); },
                      "Map Head Error(map\\rpg\\t.map)"},
        LoadErrorCase{"name_too_long", kLongName.c_str(), nullptr, kLongText.c_str()},
        LoadErrorCase{"larger_than_any_map", "t", nullptr, "Map Head Error(map\\rpg\\t.map)", true, kMapFileLimit + 1}),
    [](const ::testing::TestParamInfo<LoadErrorCase>& info) { return std::string(info.param.name); });

// Damaged object graphics end the program with their message.
TEST_F(MapTest, DamagedObjectGraphicsAreFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const auto source = TownSource();
  Write("map\\rpg\\t.map", map_writers::WriteMap(source).bytes);
  EXPECT_EXIT(
      {
        fnAddExitCallback(ReportBoxes);
        fnLoadRpgMap("t");
      },
      ::testing::ExitedWithCode(1), "\\[Mgf File Read Error !!!\\]");
  auto mgf = map_writers::WriteMgf(source);
  mgf.Set("blank", 'X');
  Write("map\\rpg\\t.mgf", mgf.bytes);
  EXPECT_EXIT(
      {
        fnAddExitCallback(ReportBoxes);
        fnLoadRpgMap("t");
      },
      ::testing::ExitedWithCode(1), "\\[MgF File Read Error !!!\\]");
  mgf = map_writers::WriteMgf(source);
  mgf.Truncate(30);
  Write("map\\rpg\\t.mgf", mgf.bytes);
  EXPECT_EXIT(
      {
        fnAddExitCallback(ReportBoxes);
        fnLoadRpgMap("t");
      },
      ::testing::ExitedWithCode(1), "\\[Mgf File Read Error !!!\\]");
}

TEST_F(MapTest, ObjectsWithBadPicturesOrIndicesAreNotDrawn) {
  auto source = TownSource();
  auto map = map_writers::WriteMap(source);
  map.Set("object[2].word[7]", 7);  // no such image
  auto mgf = map_writers::WriteMgf(source);
  mgf.Set("picture[0].width", 60000);  // more pixels than its size holds
  mgf.Set("offset[1]", 0xFFFFFF00u);   // beyond the file
  Write("map\\rpg\\t.map", map.bytes);
  Write("map\\rpg\\t.mgf", mgf.bytes);
  ASSERT_EQ(fnLoadRpgMap("t"), 1);
  for (const MapObject& o : gRpgMap.objects) EXPECT_FALSE(o.bDrawable);
  fnDrawRpgMapFrame(gFrameBuffer);
  EXPECT_EQ(At(40, 20), Grass(40, 20));
  EXPECT_EQ(At(0, 9), Grass(0, 9));
}

TEST_F(MapTest, DrawsTilesBlackCellsAndObjects) {
  auto source = TownSource();
  auto map = map_writers::WriteMap(source);
  // Cell (6, 6) names a tile past the last one.
  const size_t cell = map.At("layer1").offset + 4 * (6 * 20 + 6);
  map.bytes[cell] = 99;
  Write("map\\rpg\\t.map", map.bytes);
  Write("map\\rpg\\t.mgf", map_writers::WriteMgf(source).bytes);
  ASSERT_EQ(fnLoadRpgMap("t"), 1);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1111);
  fnDrawRpgMapFrame(gFrameBuffer);
  // Cell (c, r) at (8c, 4r).
  EXPECT_EQ(At(0, 0), Grass(0, 0));
  EXPECT_EQ(At(9, 1), Grass(1, 1));
  EXPECT_EQ(At(16, 4), 0x8410);              // wall (2, 1)
  EXPECT_EQ(At(12 * 8 + 3, 8 + 2), 0x001F);  // event cell
  EXPECT_EQ(At(4 * 8 + 1, 5 * 4 + 1), 0);    // no tile
  EXPECT_EQ(At(6 * 8 + 1, 6 * 4 + 1), 0);    // tile index past the last tile
  EXPECT_EQ(At(25 * 8, 4), 0);               // beyond the map's width
  EXPECT_EQ(At(8, 12 * 4 + 1), 0);           // beyond its height
  // The half-off object: its inner pixels from x = -3, its transparent border keeps the tile.
  EXPECT_EQ(At(0, 9), 0xF800);
  EXPECT_EQ(At(2, 14), 0xF800);
  EXPECT_EQ(At(3, 9), Grass(3, 9));
  EXPECT_EQ(At(1, 8), Grass(1, 8));
  EXPECT_EQ(At(40, 20), 0xFFE0);
  EXPECT_EQ(At(45, 23), 0xFFE0);
  EXPECT_EQ(At(46, 23), Grass(46, 23));

  fnDrawRpgMapFrameNoTiles(gFrameBuffer);
  EXPECT_EQ(At(9, 1), 0);
  EXPECT_EQ(At(16, 4), 0);
  EXPECT_EQ(At(40, 20), 0xFFE0);
}

// The cells follow the view and the map from frame to frame: every frame draws them whole, where
// the view's start puts them, and a map loaded in place of another shows its own cells.
TEST_F(MapTest, TheCellsFollowTheViewAndTheMapFromFrameToFrame) {
  WriteMap("t", TownSource());
  ASSERT_EQ(fnLoadRpgMap("t"), 1);
  // Cell 12 of row 2 is the event cell (blue) between grass; the map ends after column 19.
  for (int32_t start : {0, 0, 1, 0, 3, 3, 0}) {
    sGameConfig.nMapStartX = start;
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1111);
    fnDrawRpgMapFrame(gFrameBuffer);
    const int32_t x = (12 - start) * 8;
    EXPECT_EQ(At(x, 8), 0x001F) << start;
    EXPECT_EQ(At(x + 7, 11), 0x001F) << start;
    EXPECT_EQ(At(x - 1, 8), Grass(7, 0)) << start;
    EXPECT_EQ(At(x + 8, 8), Grass(0, 0)) << start;
    EXPECT_EQ(At((20 - start) * 8 - 1, 8), Grass(7, 0)) << start;
    EXPECT_EQ(At((20 - start) * 8, 8), 0) << start;
    EXPECT_EQ(At(799, 599), 0) << start;
  }
  // The same size, the event cell moved to column 5.
  map_writers::MapSource moved = TownSource();
  moved.grid[2] = "..#..e.#............";
  WriteMap("t2", moved);
  ASSERT_EQ(fnLoadRpgMap("t2"), 1);
  sGameConfig.nMapStartX = 0;
  fnDrawRpgMapFrame(gFrameBuffer);
  EXPECT_EQ(At(40, 8), 0x001F);
  EXPECT_EQ(At(96, 8), Grass(0, 0));
  // The same cells, the event cell's tile red.
  map_writers::MapSource red = TownSource();
  red.tiles['e'] = map_writers::TileSpec{false, 0xF800, 0xF800, false};
  WriteMap("t3", red);
  ASSERT_EQ(fnLoadRpgMap("t3"), 1);
  fnDrawRpgMapFrame(gFrameBuffer);
  EXPECT_EQ(At(96, 8), 0xF800);
  EXPECT_EQ(At(104, 8), Grass(0, 0));
}

TEST_F(MapTest, TheTestObjectSwitchDrawsTheFrameWithoutTiles) {
  WriteMap("t", TownSource());
  ASSERT_EQ(fnLoadRpgMap("t"), 1);
  EXPECT_TRUE(fnDrawRpgFrame());
  EXPECT_EQ(At(9, 1), Grass(1, 1));
  ASSERT_TRUE(gSystemIni.AddChildString(PropertyNodeType::PROPERTY, "TEST_OBJECT", "ON"));
  EXPECT_TRUE(fnDrawRpgFrame());
  EXPECT_EQ(At(9, 1), 0);
  EXPECT_EQ(At(40, 20), 0xFFE0);
  gSystemIni.Clear();
}

TEST_F(MapTest, An555ScreenConvertsTilesAndPictures) {
  test_pixels::UseLayout(true);
  WriteMap("t", TownSource());
  ASSERT_EQ(fnLoadRpgMap("t"), 1);
  fnDrawRpgMapFrame(gFrameBuffer);
  EXPECT_EQ(At(0, 0), 0x03E0);
  EXPECT_EQ(At(16, 4), ((0x8410 >> 1) & 0x7FE0) | (0x8410 & 0x1F));
  EXPECT_EQ(At(0, 9), 0x7C00);
}

TEST_F(MapTest, WithNoMapTheFrameIsBlack) {
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1111);
  fnDrawRpgMapFrame(gFrameBuffer);
  EXPECT_EQ(*std::max_element(gFrameBuffer, gFrameBuffer + kScreenPixels), 0);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1111);
  fnDrawRpgMapFrameNoTiles(gFrameBuffer);
  EXPECT_EQ(*std::max_element(gFrameBuffer, gFrameBuffer + kScreenPixels), 0);
}

TEST_F(MapTest, AFreedMapKeepsItsTilesAndResetsTheView) {
  WriteMap("t", TownSource());
  ASSERT_EQ(fnLoadRpgMap("t"), 1);
  sGameConfig.nMapStartX = 5;
  fnFreeRpgMap();
  EXPECT_EQ(sGameConfig.nMapStartX, 0);
  EXPECT_TRUE(gRpgMap.layer3.empty());
  EXPECT_TRUE(gRpgMap.sortTable.empty());
  EXPECT_FALSE(gRpgMap.tiles.empty());
}

// A 200 x 250 open map for the camera (flags A and B as given).
void LoadOpenMap(MapTest* test, int32_t a, int32_t b) {
  auto s = game_tests::GridSource(std::vector<std::string>(250, std::string(200, '.')));
  s.flagA = a;
  s.flagB = b;
  test->WriteMap("open", s);
  ASSERT_EQ(fnLoadRpgMap("open"), 1);
}

TEST_F(MapTest, TheCameraStepsOneCellAFrameAndClamps) {
  LoadOpenMap(this, 0, 0);
  RpgNpc& leader = gRpgNpcTable[0];
  leader.bSlotUsed = 1;
  leader.nCellX = 150;
  leader.nCellY = 160;
  fnCameraFollowNpc(0);
  EXPECT_EQ(sGameConfig.nMapStartX, 1);
  EXPECT_EQ(sGameConfig.nMapStartY, 1);
  for (int i = 0; i < 300; ++i) fnCameraFollowNpc(0);
  // Centred: (150 - 50, 160 - 75 - 10).
  EXPECT_EQ(sGameConfig.nMapStartX, 100);
  EXPECT_EQ(sGameConfig.nMapStartY, 75);
  leader.nCellX = 199;
  leader.nCellY = 249;
  for (int i = 0; i < 300; ++i) fnCameraFollowNpc(0);
  EXPECT_EQ(sGameConfig.nMapStartX, 100);  // W - 100
  EXPECT_EQ(sGameConfig.nMapStartY, 100);  // H - 150
  // Off when the camera is off, or for a slot outside the table.
  sGameConfig.nMapStartX = 50;
  sGameConfig.bCameraOn = 0;
  fnCameraFollowNpc(0);
  EXPECT_EQ(sGameConfig.nMapStartX, 50);
  sGameConfig.bCameraOn = 1;
  fnCameraFollowNpc(255);
  EXPECT_EQ(sGameConfig.nMapStartX, 50);
}

TEST_F(MapTest, FlagsAAndBKeepFortyRowsOffTheBottom) {
  struct Case {
    int32_t a, b, rowLimit;
  } cases[] = {{1, 1, 60}, {1, 0, 100}, {0, 1, 100}, {2, 2, 100}};
  for (const Case& c : cases) {
    LoadOpenMap(this, c.a, c.b);
    gRpgNpcTable[0].bSlotUsed = 1;
    gRpgNpcTable[0].nCellY = 249;
    for (int i = 0; i < 300; ++i) fnCameraFollowNpc(0);
    EXPECT_EQ(sGameConfig.nMapStartY, c.rowLimit) << c.a << " " << c.b;
  }
}

TEST_F(MapTest, APanThatNeedsNoMoveEndsAfterOneStep) {
  LoadOpenMap(this, 0, 0);
  gMapCamera.bPanActive = 1;
  gMapCamera.nPanSpeed = 5;
  gMapCamera.nPanTargetX = 50;  // the view start (0, 0) is already centred on it
  gMapCamera.nPanTargetY = 85;
  fnCameraPanStep();
  EXPECT_EQ(gMapCamera.bPanActive, 0);
  // Toward column 30 by 5: 5, 10, ..., 25 (25 + 5 is not below 30), then one more step ends it.
  gMapCamera.bPanActive = 1;
  gMapCamera.nPanTargetX = 80;
  int steps = 0;
  while (gMapCamera.bPanActive && steps < 100) {
    fnCameraPanStep();
    ++steps;
  }
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(sGameConfig.nMapStartX, 25);
  EXPECT_EQ(sGameConfig.nMapStartY, 0);
}

}  // namespace

// The scene map: the position file's checks, loading with its fatal errors, drawing at any
// offset and the scene camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/raster/pixel_ops.h"
#include "game/clamp_kinds.h"
#include "game/rpg_map.h"
#include "game/scene_map.h"
#include "game_test_support.h"
#include "tools/image/agf_writer.h"
#include "tools/maps/scene_writer.h"

namespace {

using game_tests::MapTest;
using game_tests::ReportBoxes;
using map_writers::SceneSource;

class SceneTest : public MapTest {
 public:
  SceneSource Scene(int32_t w, int32_t h) {
    SceneSource s;
    s.width = w;
    s.height = h;
    s.points.push_back({0, 0, 0, 0, 0, 0, 0, 0});
    s.points.push_back({0, 111, 222, 0, 0, 0, 666, 0});
    // Screen x = word 4 + 8 at offset 0: x + width = 0 (skipped) and x + width = 1 (clipped).
    s.objects.push_back(map_writers::ObjectSpec{0, -12, 100, 4, 4, 0xF81F, 0xF81F});
    s.objects.push_back(map_writers::ObjectSpec{0, -11, 200, 4, 4, 0xF81F, 0xF81F});
    s.objects.push_back(map_writers::ObjectSpec{0, 300, 300, 10, 10, 0x07FF, 0x07FF});
    return s;
  }
  void WriteScene(const std::string& name, const SceneSource& s, bool background = true) {
    Write("map\\" + name + ".pos", map_writers::WriteScenePos(s).bytes);
    if (background) {
      Write("map\\" + name + ".map",
            image_writers::WritePcx(map_writers::MakeSceneBackground(s.width, s.height)).bytes);
    }
    Write("map\\" + name + ".obj", map_writers::WriteSceneObj(s).bytes);
    Write("map\\" + name + ".mgf", map_writers::WriteMgfObjects(s.objects).bytes);
  }
  uint16_t Bg(int32_t x, int32_t y) { return gScene.background[static_cast<size_t>(y * gScene.nWidth + x)]; }
};

TEST_F(SceneTest, TheSignatureCheck) {
  struct Case {
    const char* name;
    std::function<void(image_writers::WrittenFile&)> damage;
    uint32_t want;
  } cases[] = {
      {"good", nullptr, 1},
      {"eighth_letter", [](auto& f) { f.bytes[7] = 'y'; }, 0},
      {"other_word", [](auto& f) { f.bytes[0] = 'Q'; }, 0},
      {"version_2", [](auto& f) { f.Set("version", 2); }, 0},
      {"27_bytes", [](auto& f) { f.Truncate(27); }, 0},
  };
  for (const auto& c : cases) {
    auto f = map_writers::WriteScenePos(Scene(800, 600));
    if (c.damage) c.damage(f);
    Write("map\\s.pos", f.bytes);
    EXPECT_EQ(fnCheckSceneSignature("map\\s.pos"), c.want) << c.name;
  }
  EXPECT_EQ(fnCheckSceneSignature("map\\none.pos"), 0u);
}

TEST_F(SceneTest, PositionFilesAreReadWholeOrRefused) {
  SceneSource s = Scene(1000, 700);
  WriteScene("s", s);
  sGameConfig.nSceneX = 5;
  sGameConfig.bSceneReady = 0;
  ASSERT_EQ(fnLoadScenePositions("s"), 1);
  EXPECT_STREQ(sGameConfig.szScenePosFile, "map\\s.pos");
  EXPECT_EQ(sGameConfig.bSceneReady, 1);
  EXPECT_EQ(sGameConfig.nSceneX, 0);
  EXPECT_EQ(gScenePoints[1][1], 111);
  EXPECT_EQ(gScenePoints[1][2], 222);
  EXPECT_EQ(gScenePoints[1][6], 666);
  EXPECT_EQ(gSceneHeader.nWidth, 1000);
  struct Case {
    const char* name;
    std::function<void(SceneSource&, image_writers::WrittenFile&)> damage;
  } cases[] = {
      {"499_points", [](auto& src, auto&) { src.pointCount = 499; }},
      {"width_0", [](auto&, auto& f) { f.Set("width", 0); }},
      {"negative_height", [](auto&, auto& f) { f.Set("height", 0xFFFFFFF0u); }},
      {"too_wide", [](auto&, auto& f) { f.Set("width", 100000); }},
  };
  for (const auto& c : cases) {
    SceneSource bad = Scene(1000, 700);
    auto f = map_writers::WriteScenePos(bad);
    c.damage(bad, f);
    if (bad.pointCount != 500) f = map_writers::WriteScenePos(bad);
    Write("map\\b.pos", f.bytes);
    EXPECT_EQ(fnLoadScenePositions("b"), 0) << c.name;
  }
  EXPECT_EQ(fnLoadScenePositions(std::string(60, 'n').c_str()), 0);
}

// ITC\Load.agf's first frame is drawn at the frame's top left first, whether the position file
// then reads or not.
TEST_F(SceneTest, TheLoadingPictureShowsBeforeThePositionsAreRead) {
  const auto frame = image_writers::MakeFrame(
      6, 5, [](int, int) { return 0x07FF; }, [](int, int) { return 31; });
  const auto other = image_writers::MakeFrame(
      6, 5, [](int, int) { return 0xF800; }, [](int, int) { return 31; });
  Write("ITC\\Load.agf", image_writers::WriteAgf({frame, other}).bytes);
  WriteScene("s", Scene(1000, 700));
  for (const char* name : {"s", "none"}) {
    SCOPED_TRACE(name);
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1111);
    fnLoadScenePositions(name);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {5, 0}, {0, 4}, {5, 4}}) {
      EXPECT_EQ(gFrameBuffer[y * 800 + x], 0x07FF) << x << "," << y;
    }
    EXPECT_EQ(gFrameBuffer[6], 0x1111);
    EXPECT_EQ(gFrameBuffer[5 * 800], 0x1111);
  }
}

// The background's corners are read signed, as the PCX reader reads them: a picture whose
// origin is negative is the size its corners give, and loads.
TEST_F(SceneTest, ABackgroundWithANegativeOriginLoads) {
  SceneSource s = Scene(1000, 700);
  WriteScene("s", s);
  image_writers::PcxOptions o;
  o.xmin = -3;
  o.ymin = -2;
  Write("map\\s.map", image_writers::WritePcx(map_writers::MakeSceneBackground(1000, 700), o).bytes);
  ASSERT_EQ(fnLoadScenePositions("s"), 1);
  fnLoadScene("s");
  ASSERT_EQ(gScene.background.size(), 700000u);
  EXPECT_EQ(Bg(999, 699), fnMakePixel(999 % 256 / 4, 699 % 256 / 4, (999 + 699) % 256 / 2 / 4));
}

// The scene points' x and y are held to the pixel range when read; bytes past the 500 points are
// not read (a position file of 4 GiB reads as one of 16028 bytes). A leader placed at the range's
// ends moves the camera within the background's limits.
TEST_F(SceneTest, ScenePointsAreHeldToThePixelRange) {
  SceneSource s = Scene(2000, 700);
  s.points.push_back({7, INT32_MAX, INT32_MIN, 3, INT32_MIN, INT32_MAX, 5, 9});
  WriteScene("s", s);
  std::filesystem::resize_file(folder_ + "/map/s.pos", uint64_t{4} << 30);
  ASSERT_EQ(fnLoadScenePositions("s"), 1);
  const int32_t want[8] = {7, kPixelLimit, -kPixelLimit, 3, INT32_MIN, INT32_MAX, 5, 9};
  for (int j = 0; j < 8; ++j) EXPECT_EQ(gScenePoints[2][j], want[j]) << j;
  struct Case {
    int32_t x, y, sceneX, sceneY;
  } cases[] = {{kPixelLimit, kPixelLimit, 2000 - 784, 700 - 592}, {-kPixelLimit, -kPixelLimit, 0, 0}};
  for (const Case& c : cases) {
    gRpgNpcTable[0].nCellX = c.x;
    gRpgNpcTable[0].nCellY = c.y;
    sGameConfig.nSceneX = 100;
    sGameConfig.nSceneY = 100;
    for (int i = 0; i < 100; ++i) fnSceneCameraStep();
    EXPECT_EQ(sGameConfig.nSceneX, c.sceneX);
    EXPECT_EQ(sGameConfig.nSceneY, c.sceneY);
  }
}

TEST_F(SceneTest, DrawsTheWindowObjectsAndTheLeader) {
  WriteScene("s", Scene(1000, 700));
  ASSERT_EQ(fnLoadScenePositions("s"), 1);
  fnLoadScene("s");
  ASSERT_EQ(gScene.objects.size(), 3u);
  sGameConfig.nSceneX = 10;
  sGameConfig.nSceneY = 20;
  fnDrawSceneFrame(gFrameBuffer);
  for (auto [i, j] : std::vector<std::pair<int, int>>{{0, 0}, {783, 0}, {0, 591}, {783, 591}, {400, 300}}) {
    EXPECT_EQ(gFrameBuffer[(4 + j) * 800 + 8 + i], Bg(10 + i, 20 + j)) << i << "," << j;
  }
  // x + width = 0 is not drawn; x + width = 1 shows its last column at x 0.
  sGameConfig.nSceneX = 0;
  sGameConfig.nSceneY = 0;
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0);
  fnDrawSceneFrame(gFrameBuffer);
  EXPECT_EQ(gFrameBuffer[(104 + 1) * 800 + 0], 0);
  EXPECT_EQ(gFrameBuffer[(204 + 1) * 800 + 0], 0xF81F);
  EXPECT_EQ(gFrameBuffer[(304 + 5) * 800 + 308 + 5], 0x07FF);
  // The leader at x = cell x - hot x - scene x + 8, y = cell y - hot y - scene y + 10.
  WriteNpcSets(1);
  ASSERT_TRUE(fnLoadNpcSprites(0, 1));
  gRpgNpcTable[0].nCellX = 500;
  gRpgNpcTable[0].nCellY = 400;
  sGameConfig.nMapStartX = 90;  // its RPG position, for the faded pass, off screen
  fnDrawSceneFrame(gFrameBuffer);
  EXPECT_EQ(gFrameBuffer[(400 - 22 + 10 + 12) * 800 + 500 - 8 + 8 + 5], 0xF800);
}

TEST_F(SceneTest, ANarrowBackgroundGivesANegativeOffsetAndDrawsClipped) {
  WriteScene("n", Scene(700, 500));
  ASSERT_EQ(fnLoadScenePositions("n"), 1);
  fnLoadScene("n");
  gRpgNpcTable[0].bSlotUsed = 1;
  // A leader right of and below the centre: the step gives 32 and 16, lowered to the limits.
  gRpgNpcTable[0].nCellX = 600;
  gRpgNpcTable[0].nCellY = 400;
  fnSceneCameraStep();
  EXPECT_EQ(sGameConfig.nSceneX, 700 - 784);
  EXPECT_EQ(sGameConfig.nSceneY, 500 - 592);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1111);
  fnDrawSceneFrame(gFrameBuffer);
  EXPECT_EQ(gFrameBuffer[(4 + 92) * 800 + 8 + 84], Bg(0, 0));
  EXPECT_EQ(gFrameBuffer[(4 + 92 + 499) * 800 + 8 + 84 + 699], Bg(699, 499));
  EXPECT_EQ(gFrameBuffer[4 * 800 + 8], 0) << "no earlier frame shows beside the background";
}

// Around the scene's 784 x 592 window at (8, 4) the frame is black: nothing of the frame drawn
// before (the last RPG map) shows in the border.
TEST_F(SceneTest, TheBorderAroundTheWindowIsBlack) {
  WriteScene("s", Scene(1000, 700));
  ASSERT_EQ(fnLoadScenePositions("s"), 1);
  fnLoadScene("s");
  sGameConfig.nSceneX = 30;
  sGameConfig.nSceneY = 40;
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1111);
  fnDrawSceneFrame(gFrameBuffer);
  struct Point {
    int32_t x, y;
  } border[] = {{0, 0}, {7, 300}, {792, 300}, {799, 599}, {400, 3}, {400, 596}, {0, 599}, {799, 0}};
  for (const Point& p : border) EXPECT_EQ(gFrameBuffer[p.y * 800 + p.x], 0) << p.x << "," << p.y;
  EXPECT_EQ(gFrameBuffer[4 * 800 + 8], Bg(30, 40));
  EXPECT_EQ(gFrameBuffer[595 * 800 + 791], Bg(30 + 783, 40 + 591));
}

// An object whose x + width (its word 2) is 0 is skipped, even when its picture is wider; at
// x + width = 1 its picture is drawn clipped.
TEST_F(SceneTest, AnObjectEndingAtTheLeftEdgeIsSkipped) {
  SceneSource s = Scene(1000, 700);
  s.objects = {map_writers::ObjectSpec{0, -18, 100, 20, 4, 0xF81F, 0xF81F},
               map_writers::ObjectSpec{0, -17, 200, 20, 4, 0xF81F, 0xF81F}};
  WriteScene("s", s);
  auto obj = map_writers::WriteSceneObj(s);
  obj.Set("object[0].word[2]", 10);  // x = -10, x + width = 0
  obj.Set("object[1].word[2]", 10);  // x = -9, x + width = 1
  Write("map\\s.obj", obj.bytes);
  ASSERT_EQ(fnLoadScenePositions("s"), 1);
  fnLoadScene("s");
  ASSERT_EQ(gScene.objects.size(), 2u);
  fnDrawSceneFrame(gFrameBuffer);
  // The pictures would reach columns 0..9 and 0..10; columns from 8 on show the background.
  EXPECT_EQ(gFrameBuffer[(104 + 1) * 800 + 9], Bg(1, 101)) << "skipped";
  EXPECT_EQ(gFrameBuffer[(204 + 1) * 800 + 10], 0xF81F) << "drawn clipped";
}

TEST_F(SceneTest, TheCameraReachesALeader100PixelsRightInFourSteps) {
  WriteScene("s", Scene(2000, 700));
  ASSERT_EQ(fnLoadScenePositions("s"), 1);
  gRpgNpcTable[0].nCellX = 500;
  gRpgNpcTable[0].nCellY = 300;
  std::vector<int32_t> xs;
  for (int i = 0; i < 5; ++i) {
    fnSceneCameraStep();
    xs.push_back(sGameConfig.nSceneX);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{32, 64, 96, 100, 100}));
  EXPECT_EQ(sGameConfig.nSceneY, 0);
  sGameConfig.bSceneReady = 0;
  gRpgNpcTable[0].nCellX = 900;
  fnSceneCameraStep();
  EXPECT_EQ(sGameConfig.nSceneX, 100);
}

TEST_F(SceneTest, DamagedSceneFilesAreFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    const char* name;
    std::function<void(SceneTest*)> damage;
    const char* text;
  } cases[] = {
      {"no_background", [](SceneTest* t) { std::filesystem::remove(t->folder_ + "/map/s.map"); }, "File Read Error!!!"},
      {"background_of_another_size",
       [](SceneTest* t) {
         t->Write("map\\s.map", image_writers::WritePcx(map_writers::MakeSceneBackground(999, 700)).bytes);
       },
       "File Read Error!!!"},
      {"no_objects", [](SceneTest* t) { std::filesystem::remove(t->folder_ + "/map/s.obj"); }, "File Read Error!!!"},
      {"object_count_beyond_the_file",
       [](SceneTest* t) {
         auto f = map_writers::WriteSceneObj(t->Scene(1000, 700));
         f.Set("count", 1000);
         t->Write("map\\s.obj", f.bytes);
       },
       "File Read Error!!!"},
      {"no_graphics", [](SceneTest* t) { std::filesystem::remove(t->folder_ + "/map/s.mgf"); },
       "Mgf File Read Error!!!"},
      {"graphics_without_the_blank",
       [](SceneTest* t) {
         auto f = map_writers::WriteMgfObjects(t->Scene(1000, 700).objects);
         f.Set("blank", 0);
         t->Write("map\\s.mgf", f.bytes);
       },
       "MgF File Read Error !!!"},
      {"objects_larger_than_an_object_file",
       [](SceneTest* t) { std::filesystem::resize_file(t->folder_ + "/map/s.obj", kSceneObjectFileLimit + 1); },
       "File Read Error!!!"},
      {"graphics_larger_than_a_graphics_file",
       [](SceneTest* t) { std::filesystem::resize_file(t->folder_ + "/map/s.mgf", kMgfFileLimit + 1); },
       "Mgf File Read Error!!!"},
      {"graphics_index_cut",
       [](SceneTest* t) {
         auto f = map_writers::WriteMgfObjects(t->Scene(1000, 700).objects);
         f.Truncate(30);
         t->Write("map\\s.mgf", f.bytes);
       },
       "Mgf File Read Error!!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteScene("s", Scene(1000, 700));
    ASSERT_EQ(fnLoadScenePositions("s"), 1);
    c.damage(this);
    EXPECT_EXIT(
        {
          fnAddExitCallback(ReportBoxes);
          fnLoadScene("s");
        },
        ::testing::ExitedWithCode(1), std::string("\\[") + c.text + "\\]");
  }
}

TEST_F(SceneTest, BadPicturesAreNotDrawn) {
  SceneSource s = Scene(1000, 700);
  WriteScene("s", s);
  auto mgf = map_writers::WriteMgfObjects(s.objects);
  mgf.Set("picture[2].height", 60000);
  mgf.Set("offset[1]", 0xFFFFFFF0u);
  Write("map\\s.mgf", mgf.bytes);
  ASSERT_EQ(fnLoadScenePositions("s"), 1);
  fnLoadScene("s");
  EXPECT_TRUE(gScene.objects[1].picture.empty());
  EXPECT_TRUE(gScene.objects[2].picture.empty());
  fnDrawSceneFrame(gFrameBuffer);
  EXPECT_EQ(gFrameBuffer[(304 + 5) * 800 + 308 + 5], Bg(305, 305));
}

}  // namespace

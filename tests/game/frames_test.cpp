// Whole frames pinned by their hashes, in RGB565 and RGB555: an RPG frame with objects and
// characters with their shadows, the same without tiles, a scene at a negative offset and a
// shadow at the top-left corner. Each frame is also written as a BMP shot for review (into
// GAME_SHOT_DIR); a change that alters a hash must be looked at there before it is pinned again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/image/bmp.h"
#include "game_test_support.h"
#include "tests/support/frame_pin.h"
#include "tools/maps/scene_writer.h"

namespace {

using game_tests::MapTest;

struct FrameCase {
  const char* name;
  bool is555;
  uint64_t hash;
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name << (c.is555 ? "_555" : "_565"); }

class PinnedFrames : public MapTest, public ::testing::WithParamInterface<FrameCase> {
 protected:
  void BuildTown() {
    // 120 x 160 cells: a wall row and column, a block, patches of a second ground, a hole.
    auto s = game_tests::GridSource({});
    for (int y = 0; y < 160; ++y) {
      std::string row(120, '.');
      for (int x = 0; x < 120; ++x) {
        if (y == 10 || (x == 30 && y > 10 && y < 60) || (y > 40 && y < 44 && x > 50 && x < 80)) row[x] = '#';
        if ((x / 6 + y / 12) % 5 == 0 && row[x] == '.') row[x] = ',';
        if (y > 100 && x > 60 && x < 70) row[x] = '_';
      }
      s.grid.push_back(row);
    }
    s.tiles['.'] = map_writers::TileSpec{false, 0x3666, 0x3686, true};
    s.tiles[','] = map_writers::TileSpec{false, 0x5ACB, 0x4A69, true};
    s.tileOrder.push_back(',');
    s.tiles['_'] = map_writers::TileSpec{true, 0, 0, false};
    s.tileOrder.push_back('_');
    s.objects.push_back(map_writers::ObjectSpec{120, 300, 60, 60, 50, 0xA145, 0x6000});
    s.objects.push_back(map_writers::ObjectSpec{260, 500, 200, 40, 70, 0x2C4A, 0x1A08});
    s.objects.push_back(map_writers::ObjectSpec{40, -20, 20, 50, 30, 0xFFE0, 0});
    WriteMap("town", s);
    ASSERT_EQ(fnLoadRpgMap("town"), 1);
    WriteNpcSets(1, map_writers::NpcSetSpec{16, 24, 8, 22, 0xF800, 0xFFE0, 0x001F, 8, 8});
    WriteNpcSets(2, map_writers::NpcSetSpec{12, 20, 6, 18, 0x07E0, 0xFFFF, 0xF81F, 8, 8});
    ASSERT_TRUE(fnLoadNpcSprites(0, 1));
    gRpgNpcTable[0].nCellX = 45;
    gRpgNpcTable[0].nCellY = 70;
    gRpgNpcTable[0].nFacing = 1;
    for (int32_t i = 0; i < 5; ++i) {
      ASSERT_TRUE(fnLoadNpcSprites(7 + i, 2));
      gRpgNpcTable[7 + i].nCellX = 20 + 15 * i;
      gRpgNpcTable[7 + i].nCellY = 20 + 17 * i;
      gRpgNpcTable[7 + i].nFacing = i % 8;
    }
    // One character at the foot of the object at (300, 60): its key 30 x 4 + 10 is past the
    // object's 120, so it is drawn over it.
    gRpgNpcTable[9].nCellX = 40;
    gRpgNpcTable[9].nCellY = 30;
  }
  // The shot of gFrameBuffer in GAME_SHOT_DIR: its path.
  std::string Shot(const std::string& name) {
    const std::string file = name + ".bmp", shot = std::string(GAME_SHOT_DIR) + "/" + file;
    std::filesystem::remove(shot);
    EXPECT_EQ(fnSaveBmp24(file.c_str(), 0, 0, 800, 600, gFrameBuffer), 0);
    std::filesystem::create_directories(GAME_SHOT_DIR);
    std::error_code ignored;
    std::filesystem::copy_file(folder_ + "/" + file, shot, std::filesystem::copy_options::overwrite_existing, ignored);
    return shot;
  }
};

TEST_P(PinnedFrames, MatchTheirHash) {
  const FrameCase& c = GetParam();
  test_pixels::UseLayout(c.is555);
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x0841);
  const std::string name = std::string(c.name);
  if (name == "rpg" || name == "no_tiles") {
    BuildTown();
    if (name == "rpg") {
      fnDrawRpgMapFrame(gFrameBuffer);
    } else {
      fnDrawRpgMapFrameNoTiles(gFrameBuffer);
    }
  } else if (name == "scene_negative") {
    map_writers::SceneSource s;
    s.width = 700;
    s.height = 500;
    s.objects.push_back(map_writers::ObjectSpec{0, 100, 120, 80, 40, 0x07FF, 0x0000});
    s.objects.push_back(map_writers::ObjectSpec{0, 650, 450, 80, 80, 0xF81F, 0xFFFF});
    Write("map\\n.pos", map_writers::WriteScenePos(s).bytes);
    Write("map\\n.map", image_writers::WritePcx(map_writers::MakeSceneBackground(700, 500)).bytes);
    Write("map\\n.obj", map_writers::WriteSceneObj(s).bytes);
    Write("map\\n.mgf", map_writers::WriteMgfObjects(s.objects).bytes);
    ASSERT_EQ(fnLoadScenePositions("n"), 1);
    fnLoadScene("n");
    WriteNpcSets(1);
    ASSERT_TRUE(fnLoadNpcSprites(0, 1));
    gRpgNpcTable[0].nCellX = 600;
    gRpgNpcTable[0].nCellY = 400;
    fnSceneCameraStep();
    ASSERT_LT(sGameConfig.nSceneX, 0);
    fnDrawSceneFrame(gFrameBuffer);
  } else {
    // A character at the top-left corner over a light ground: its shadow is cut at both edges.
    auto s = game_tests::GridSource(std::vector<std::string>(150, std::string(100, '.')));
    s.tiles['.'] = map_writers::TileSpec{false, 0xEF7D, 0xDEFB, true};
    WriteMap("corner", s);
    ASSERT_EQ(fnLoadRpgMap("corner"), 1);
    WriteNpcSets(1, map_writers::NpcSetSpec{16, 24, 12, 8, 0xF800, 0xFFE0, 0x001F, 8, 8});
    ASSERT_TRUE(fnLoadNpcSprites(7, 1));
    gRpgNpcTable[7].nCellX = 0;
    gRpgNpcTable[7].nCellY = 0;
    fnDrawRpgMapFrame(gFrameBuffer);
  }
  const std::string shot = Shot(name + (c.is555 ? "_555" : "_565"));
  frame_pin::ExpectPinned(plat::headless::HashFrame(gFrameBuffer, kScreenPixels), c.hash, shot);
}

INSTANTIATE_TEST_SUITE_P(Frames, PinnedFrames,
                         ::testing::Values(FrameCase{"rpg", false, 0xcc52a5219b2058dd},
                                           FrameCase{"rpg", true, 0xecdd9403cb1ea717},
                                           FrameCase{"no_tiles", false, 0xb06a38237235a475},
                                           FrameCase{"no_tiles", true, 0x450b3d31f202c74f},
                                           FrameCase{"scene_negative", false, 0x07d1fe10f15fe1d2},
                                           FrameCase{"scene_negative", true, 0x58f4d728b7467756},
                                           FrameCase{"shadow_corner", false, 0x6c45f8933b727af1},
                                           FrameCase{"shadow_corner", true, 0xb0ff6f4eba8ae276}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                           return std::string(info.param.name) + (info.param.is555 ? "_555" : "_565");
                         });

}  // namespace

// The view's tile cells kept from one frame to the next: every change of what the cells show (the
// view start, another map loaded in place of one of the same size) draws the cells afresh. The
// tile layer is written only by a load, so a load stands for every change of the tile indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/map_defaults.h"
#include "game_test_support.h"

namespace {

using game_tests::MapTest;

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 170;
constexpr char kLegend[] = "abcdefgh";

// 120 x 170 cells of eight one-colour tiles in a pattern that differs from cell to cell; `shade`
// gives the same map with other tile colours.
map_writers::MapSource PatternSource(uint16_t shade) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < kHeight; ++y) {
    std::string row;
    for (int32_t x = 0; x < kWidth; ++x) row.push_back(kLegend[(x * 7 + y * 3) % 8]);
    rows.push_back(row);
  }
  map_writers::MapSource s;
  s.grid = rows;
  for (int i = 0; i < 8; ++i) {
    const uint16_t colour = static_cast<uint16_t>((0x0841 * (i + 1)) ^ shade);
    s.tiles[kLegend[i]] = map_writers::TileSpec{false, colour, colour, false};
    s.tileOrder.push_back(kLegend[i]);
  }
  return s;
}

// The top left pixel of every cell of the view, as the map now says it is.
std::vector<uint16_t> Expected() {
  std::vector<uint16_t> want;
  for (int32_t r = 0; r < gMapViewRows; ++r) {
    for (int32_t c = 0; c < gMapViewColumns; ++c) {
      const int32_t col = sGameConfig.nMapStartX + c;
      const int32_t row = sGameConfig.nMapStartY + r;
      const bool inside = col >= 0 && row >= 0 && col < gRpgMap.nWidth && row < gRpgMap.nHeight;
      const int32_t index = inside ? gRpgMap.layer1[static_cast<size_t>(row * gRpgMap.nWidth + col)] : -1;
      want.push_back(index < 0 ? 0 : gRpgMap.tiles[static_cast<size_t>(index) * 32]);
    }
  }
  return want;
}

std::vector<uint16_t> Drawn() {
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0x1234);
  fnDrawRpgMapFrame(gFrameBuffer);
  std::vector<uint16_t> got;
  for (int32_t r = 0; r < gMapViewRows; ++r) {
    for (int32_t c = 0; c < gMapViewColumns; ++c) got.push_back(gFrameBuffer[(4 * r) * 800 + 8 * c]);
  }
  return got;
}

class KeptCellsTest : public MapTest {};

TEST_F(KeptCellsTest, EveryChangeOfTheViewsCellsDrawsThemAfresh) {
  WriteMap("a", PatternSource(0));
  WriteMap("b", PatternSource(0xF800));
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the same view", [] {}},
      {"the view start's column", [] { ++sGameConfig.nMapStartX; }},
      {"the view start's row", [] { ++sGameConfig.nMapStartY; }},
      {"another map of the same size loaded",
       [] {
         ASSERT_EQ(fnLoadRpgMap("b"), 1);
         sGameConfig.nMapStartX = 5;  // the load set the view start to (0, 0)
         sGameConfig.nMapStartY = 7;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(fnLoadRpgMap("a"), 1);
    sGameConfig.nMapStartX = 5;
    sGameConfig.nMapStartY = 7;
    ASSERT_EQ(Drawn(), Expected());
    c.change();
    EXPECT_EQ(Drawn(), Expected());
  }
}

}  // namespace

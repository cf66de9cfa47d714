// The cell highlight: a diamond W x H blended half and half with a colour (masks 0x7BEF on RGB565
// and 0x3DEF on RGB555), every pixel of its spans at a screen point (mode 1), every other pixel
// from an even x at a cell (mode 0), only inside the merged box.
#include <cstdlib>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/pixels.h"
#include "composition_world.h"

namespace {

class Highlight : public CompositionWorld {
 protected:
  void SetUp() override {
    CompositionWorld::SetUp();
    SetScene();  // cells of 64 x 32
  }
  // A background every pixel of which differs from its neighbours.
  static uint16_t Background(int32_t x, int32_t y) { return static_cast<uint16_t>((x * 31) ^ (y * 7) ^ (x * y)); }
  void Fill() {
    for (int32_t y = 0; y < 600; ++y) {
      for (int32_t x = 0; x < 800; ++x) buffer_[static_cast<size_t>(y * 800 + x)] = Background(x, y);
    }
  }
  uint16_t At(int32_t x, int32_t y) const { return buffer_[static_cast<size_t>(y * 800 + x)]; }
};

// The blend of one pixel, with the layout's mask written out.
uint16_t Half(uint16_t old, uint16_t colour, bool is555) {
  const uint16_t m = is555 ? 0x3DEF : 0x7BEF;
  return static_cast<uint16_t>(((old >> 1) & m) + ((colour >> 1) & m));
}

TEST_F(Highlight, TheColoursAndOnePixelWorkedByHand) {
  Use555(false);
  EXPECT_EQ(fnMakePixelRGB(74, 214, 247), 0x4EBE);
  EXPECT_EQ(fnMakePixelRGB(0, 255, 0), 0x07E0);
  Use555(true);
  EXPECT_EQ(fnMakePixelRGB(74, 214, 247), 0x275E);
  EXPECT_EQ(fnMakePixelRGB(0, 255, 0), 0x03E0);
  // White under the range colour: 0x7BEF + 0x234F on RGB565, 0x3DEF + 0x11AF on RGB555.
  for (const bool is555 : {false, true}) {
    Use555(is555);
    std::fill(buffer_.begin(), buffer_.end(), is555 ? 0x7FFF : 0xFFFF);
    map_->aMergedBox[0] = 0;
    map_->aMergedBox[1] = 0;
    map_->aMergedBox[2] = 799;
    map_->aMergedBox[3] = 600;
    map_->DrawCellHighlight(100, 100, fnMakePixelRGB(74, 214, 247), 1);
    EXPECT_EQ(At(100, 100), is555 ? 0x4F9E : 0x9F3E);
  }
}

TEST_F(Highlight, ThePointsSpansRowByRow) {
  // At (100, 100) the box is 69..132 x 85..116; row r is inset by 2|100 - r| + 2 on each side.
  struct Row {
    int32_t y, first, last;  // the blended columns, first > last for none
  };
  const Row rows[] = {{85, 1, 0},     {86, 99, 102},  {99, 73, 128}, {100, 71, 130},
                      {101, 73, 128}, {114, 99, 102}, {115, 1, 0},   {116, 1, 0}};
  Fill();
  map_->aMergedBox[0] = 0;
  map_->aMergedBox[1] = 0;
  map_->aMergedBox[2] = 799;
  map_->aMergedBox[3] = 600;
  const uint16_t colour = 0x0841;
  map_->DrawCellHighlight(100, 100, colour, 1);
  for (const Row& row : rows) {
    for (int32_t x = 60; x < 140; ++x) {
      const bool in = x >= row.first && x <= row.last;
      EXPECT_EQ(At(x, row.y), in ? Half(Background(x, row.y), colour, false) : Background(x, row.y))
          << x << "," << row.y;
    }
  }
}

// Every pixel of the buffer against the rule, for both layouts, both modes and merged boxes that
// hold the whole diamond, cut it, or miss it.
TEST_F(Highlight, EveryPixelInsideTheMergedBoxOnly) {
  struct Case {
    int32_t mode, x, y;  // mode 0: a cell; mode 1: a screen point
    int32_t box[4];      // columns box[0]..box[2], rows box[1]..box[3] - 1
  };
  const Case cases[] = {
      {1, 100, 100, {0, 0, 799, 600}},   {1, 100, 100, {90, 95, 110, 105}}, {1, 100, 100, {0, 0, 68, 600}},
      {1, 100, 100, {0, 117, 799, 600}}, {0, 3, 4, {0, 0, 799, 600}},       {0, 3, 4, {200, 60, 230, 70}},
      {0, 2, 5, {101, 0, 799, 600}},     {1, 5, 3, {0, 0, 799, 600}},       {1, 790, 595, {0, 0, 799, 600}},
  };
  for (const bool is555 : {false, true}) {
    Use555(is555);
    const uint16_t colour = fnMakePixelRGB(74, 214, 247);
    for (const Case& c : cases) {
      Fill();
      for (int32_t k = 0; k < 4; ++k) map_->aMergedBox[k] = c.box[k];
      map_->DrawCellHighlight(c.x, c.y, colour, c.mode);
      // The centre: a cell's centre (x * 64, plus 32 on an even row; y * 16) or the point.
      const int32_t sx = c.mode == 0 ? c.x * 64 + (c.y % 2 == 0 ? 32 : 0) : c.x;
      const int32_t sy = c.mode == 0 ? c.y * 16 : c.y;
      int32_t blended = 0;
      for (int32_t y = 0; y < 600; ++y) {
        for (int32_t x = 0; x < 800; ++x) {
          const int32_t d = std::abs(sy - y);
          const int32_t inset = d * 64 / 32 + 2;
          const int32_t left = sx - 31;
          bool in = y >= sy - 15 && y < sy + 17 && x >= left + inset && x < left + 64 - inset;
          in = in && x >= c.box[0] && x <= c.box[2] && y >= c.box[1] && y < c.box[3];
          if (c.mode == 0) in = in && x % 2 == 0;
          const uint16_t want = in ? Half(Background(x, y), colour, is555) : Background(x, y);
          if (At(x, y) != want) {
            ADD_FAILURE() << "mode " << c.mode << " at " << c.x << "," << c.y << ": pixel " << x << "," << y;
            return;
          }
          blended += in ? 1 : 0;
        }
      }
      // The whole diamonds: 29 rows of spans 4, 8, ..., 60, ..., 4 (mode 1) and their even
      // columns (mode 0).
      if (c.box[0] == 0 && c.box[2] == 799 && c.box[1] == 0 && c.box[3] == 600 &&
          (c.mode == 1 ? c.x == 100 : c.x == 3)) {
        EXPECT_EQ(blended, c.mode == 1 ? 2 * (4 + 56) * 14 / 2 + 60 : (2 * (4 + 56) * 14 / 2 + 60) / 2);
      }
    }
  }
}

// The range layer in its states: the marked cells of the dirty cell range (every other column from
// an even x, in the range colour), none in other states or in the close-up view; the path's cells
// in the path colour while walking.
TEST_F(Highlight, MarkedCellsInTheRangeStatesAndThePathWhileWalking) {
  map_->CellFlags(3, 4) |= kCellMarked;
  const uint16_t range = fnMakePixelRGB(74, 214, 247);
  const uint16_t path = fnMakePixelRGB(0, 255, 0);
  // The frame's background at cell (3, 4) (224, 64) and (4, 4) (288, 64): the map's picture.
  map_->nActionState = kActionReady;
  map_->DrawDirty(buffer_.data(), 0, 0);
  const std::vector<uint16_t> plain = buffer_;
  auto at = [&](const std::vector<uint16_t>& b, int32_t x, int32_t y) { return b[static_cast<size_t>(y * 800 + x)]; };
  struct Case {
    int32_t state;
    uint8_t closeUp;
    bool marked;
  };
  const Case cases[] = {
      {kActionUnitSelected, 0, true},    {kActionSkillTarget, 0, true},  {kActionSkillCast, 0, true},
      {kActionItemTarget, 0, true},      {kActionAttackTarget, 0, true}, {kActionCombinedPartner, 0, true},
      {kActionCombinedTarget, 0, true},  {kActionIdle, 0, false},        {kActionCommandMenu, 0, false},
      {kActionSkillAnimation, 0, false}, {kActionUnitSelected, 1, false}};
  for (const Case& c : cases) {
    map_->nActionState = c.state;
    map_->bCloseUp = c.closeUp;
    map_->DrawDirty(buffer_.data(), 0, 0);
    map_->bCloseUp = 0;
    if (c.closeUp != 0) continue;  // the close-up picture is drawn instead
    EXPECT_EQ(at(buffer_, 224, 64), c.marked ? Half(at(plain, 224, 64), range, false) : at(plain, 224, 64)) << c.state;
    EXPECT_EQ(at(buffer_, 225, 64), at(plain, 225, 64)) << c.state;
    EXPECT_EQ(at(buffer_, 288, 64), at(plain, 288, 64)) << c.state;
  }
  // Walking: the path's entries (the marks not shown).
  map_->aPath[0] = SlgPathNode{4, 4, 0};
  map_->aPath[1] = SlgPathNode{4, 5, 0};
  map_->nPathCount = 2;
  map_->nActionState = kActionWalking;
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(at(buffer_, 288, 64), Half(at(plain, 288, 64), path, false));
  EXPECT_EQ(at(buffer_, 256, 80), Half(at(plain, 256, 80), path, false));  // (4, 5): odd row, (256, 80)
  EXPECT_EQ(at(buffer_, 224, 64), at(plain, 224, 64));
}

TEST_F(Highlight, NothingWithoutAGrid) {
  map_->FreeMap();
  Fill();
  map_->aMergedBox[2] = 799;
  map_->aMergedBox[3] = 600;
  map_->DrawCellHighlight(100, 100, 0xFFFF, 1);
  for (int32_t x = 60; x < 140; ++x) EXPECT_EQ(At(x, 100), Background(x, 100));
}

}  // namespace

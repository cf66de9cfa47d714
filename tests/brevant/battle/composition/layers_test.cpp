// The layers and the merged box: the map picture copied at the scroll position (what lies outside
// it black, white in the close-up view), the selected unit's spot, the box growing frame by frame,
// units animated once per more than 40 ms of the game clock, the units shifted by the scroll.
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/ui/anim_widget.h"
#include "composition_world.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"

namespace {

uint16_t Picture(uint32_t x, uint32_t y) { return static_cast<uint16_t>(x + y * 896 + 1); }
uint16_t CloseUp(uint32_t x, uint32_t y) { return static_cast<uint16_t>((x * 7) ^ (y * 13) ^ 0x5555); }

class Layers : public CompositionWorld {
 protected:
  // The map p1 (14 x 40 cells of 64 x 32) with pictures of the given size whose every pixel tells
  // where it came from.
  void LoadPictureMap(uint32_t width, uint32_t height) {
    slg_map_writer::SlgMapSource source;
    source.imageName = "p1.bmp";
    source.columns = 14;
    source.rows = 40;
    source.flags.assign(14 * 40, 0);
    std::string error;
    ASSERT_TRUE(slg_map_writer::PutSlgMap("map\\slg\\p1.map", source, 16, 16, &error)) << error;
    PutPicture("p1", width, height, Picture);
    PutPicture("p1a", 800, 600, CloseUp);
    ASSERT_TRUE(map_->LoadMap("map\\slg\\p1.map"));
  }
  uint16_t At(int32_t x, int32_t y) const { return buffer_[static_cast<size_t>(y * 800 + x)]; }
  void Scroll(int32_t x, int32_t y) {
    map_->grid.scrollX = x;
    map_->grid.scrollY = y;
  }
};

TEST_F(Layers, TheMapPictureAtTheScrollPosition) {
  LoadPictureMap(896, 640);
  Scroll(50, 30);
  map_->DrawDirty(buffer_.data(), 0, 0);
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      ASSERT_EQ(At(x, y), Picture(x + 50, y + 30)) << x << "," << y;
    }
  }
}

TEST_F(Layers, WhatLiesOutsideASmallPictureIsBlack) {
  struct Case {
    int32_t scrollX, scrollY;
  };
  const Case cases[] = {{0, 0}, {100, 50}, {-10, -5}, {400, 300}};
  LoadPictureMap(300, 200);
  for (const Case& c : cases) {
    Scroll(c.scrollX, c.scrollY);
    std::fill(buffer_.begin(), buffer_.end(), 0x1234);
    map_->DrawDirty(buffer_.data(), 0, 0);
    for (int32_t y = 0; y < 600; ++y) {
      for (int32_t x = 0; x < 800; ++x) {
        const int32_t px = x + c.scrollX, py = y + c.scrollY;
        const bool inside = px >= 0 && py >= 0 && px < 300 && py < 200;
        const uint16_t want = inside ? static_cast<uint16_t>(px + py * 896 + 1) : 0;
        ASSERT_EQ(At(x, y), want) << "scroll " << c.scrollX << "," << c.scrollY << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(Layers, TheMergedBoxGrowsFrameByFrameFromTheTopLeftCorner) {
  // No map: the background is black wherever the box reaches. The box starts at (0, 0), covers
  // the columns up to its right edge inclusive, and the rows above its bottom edge.
  std::fill(buffer_.begin(), buffer_.end(), 0x1234);
  map_->AddDirtyRect(40, 20, 100, 50, kLayerMap);
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(map_->aMergedBox[0], 0);
  EXPECT_EQ(map_->aMergedBox[1], 0);
  EXPECT_EQ(map_->aMergedBox[2], 100);
  EXPECT_EQ(map_->aMergedBox[3], 50);
  EXPECT_EQ(map_->nMergedLayers, kLayerMap);
  EXPECT_EQ(At(0, 0), 0);
  EXPECT_EQ(At(100, 49), 0);
  EXPECT_EQ(At(101, 49), 0x1234);
  EXPECT_EQ(At(100, 50), 0x1234);

  // A frame with nothing new redraws the same box.
  std::fill(buffer_.begin(), buffer_.end(), 0x1234);
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(At(100, 49), 0);
  EXPECT_EQ(At(101, 49), 0x1234);

  // A rectangle at the far corner makes it the whole screen, its layers added.
  map_->AddDirtyRect(700, 500, 800, 600, kLayerUnits);
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(map_->aMergedBox[2], 799);
  EXPECT_EQ(map_->aMergedBox[3], 600);
  EXPECT_EQ(map_->nMergedLayers, kLayerMap | kLayerUnits);
  EXPECT_EQ(At(799, 599), 0);
  // ResetMap alone clears it.
  map_->ResetMap();
  EXPECT_EQ(map_->aMergedBox[2], 0);
  EXPECT_EQ(map_->nMergedLayers, 0);
}

TEST_F(Layers, WithoutTheMapLayerBitTheBackgroundStays) {
  std::fill(buffer_.begin(), buffer_.end(), 0x1234);
  map_->AddDirtyRect(0, 0, 800, 600, kLayerUnits | 4);
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(At(0, 0), 0x1234);
  EXPECT_EQ(At(799, 599), 0x1234);
}

TEST_F(Layers, TheCloseUpViewWithoutItsPictureIsWhite) {
  std::fill(buffer_.begin(), buffer_.end(), 0x1234);
  map_->bCloseUp = 1;
  map_->AddDirtyRect(10, 10, 50, 40, kLayerMap);
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(At(0, 0), 0xFFFF);
  EXPECT_EQ(At(50, 39), 0xFFFF);
  EXPECT_EQ(At(51, 39), 0x1234);
  EXPECT_EQ(At(50, 40), 0x1234);
}

TEST_F(Layers, TheCloseUpViewShowsItsPictureAndNoSpot) {
  LoadPictureMap(896, 640);
  SlgUnit* unit = Place("npc000", 1, 3, 4, 1);
  ASSERT_NE(unit, nullptr);
  map_->pCurUnit = unit;
  map_->bCloseUp = 1;
  map_->DrawMapLayer();
  map_->DrawDirty(buffer_.data(), 0, 0);
  // The close-up view draws only the close-up list's units: none here, so the picture is whole.
  for (int32_t y = 0; y < 600; ++y) {
    for (int32_t x = 0; x < 800; ++x) ASSERT_EQ(At(x, y), CloseUp(x, y)) << x << "," << y;
  }
}

TEST_F(Layers, TheSelectedUnitStandsOnItsSpot) {
  LoadPictureMap(896, 640);
  SlgUnit* unit = Place("npc000", 1, 3, 4, 1);
  ASSERT_NE(unit, nullptr);
  map_->pCurUnit = unit;
  map_->DrawDirty(buffer_.data(), 0, 0);
  map_->DrawMapLayer();  // the background with the spot only, the unit not drawn over it
  // Cell (3, 4): the screen point (224, 64); the spot is 0x40A0 half and half on every pixel of
  // the diamond's spans (row 64: columns 195..254).
  auto half = [](uint16_t old) { return static_cast<uint16_t>(((old >> 1) & 0x7BEF) + ((0x40A0 >> 1) & 0x7BEF)); };
  EXPECT_EQ(At(195, 64), half(Picture(195, 64)));
  EXPECT_EQ(At(254, 64), half(Picture(254, 64)));
  EXPECT_EQ(At(196, 64), half(Picture(196, 64)));
  EXPECT_EQ(At(194, 64), Picture(194, 64));
  EXPECT_EQ(At(255, 64), Picture(255, 64));
  // Its top row 49 holds nothing, row 50 the columns 223..226.
  EXPECT_EQ(At(224, 49), Picture(224, 49));
  EXPECT_EQ(At(224, 50), half(Picture(224, 50)));
  EXPECT_EQ(At(222, 50), Picture(222, 50));
}

TEST_F(Layers, PresentDrawsTheCursorThatTheNextFrameErases) {
  LoadPictureMap(896, 640);
  // The map owns its panels and deletes them; a 40 x 40 picture stands for the cursor.
  map_->pMouseCursor = new LAnimWidget(0, 0, 0, 0);
  ASSERT_TRUE(map_->pMouseCursor->Load("image\\prop\\herb.agf", 0, 0));
  map_->DrawDirty(buffer_.data(), 0, 0);
  ASSERT_EQ(At(110, 130), Picture(110, 130));
  map_->Present(100, 120);
  EXPECT_EQ(map_->pMouseCursor->GetX(), 100);
  EXPECT_EQ(map_->pMouseCursor->GetY(), 120);
  EXPECT_EQ(lpCurrentFrame, buffer_.data());
  EXPECT_NE(At(110, 130), Picture(110, 130));
  EXPECT_EQ(At(99, 130), Picture(99, 130));
  // The merged box is the whole screen since the map loaded: the next frame draws over it.
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(At(110, 130), Picture(110, 130));
}

TEST_F(Layers, TheChestsOutsideTheCloseUpViewAndMovedByTheScroll) {
  LoadPictureMap(896, 640);
  // One holder with a 40 x 40 picture for its sprite (the map deletes the holders).
  map_->pBX = new SceneBoxSprite[1];
  map_->nBX = 1;
  map_->pBX[0].bx_img = new LAnimWidget(300, 300, 0, 0);
  ASSERT_TRUE(map_->pBX[0].bx_img->Load("image\\prop\\herb.agf", 0, 0));
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_NE(At(310, 310), Picture(310, 310));
  EXPECT_EQ(At(299, 310), Picture(299, 310));
  map_->bCloseUp = 1;
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_EQ(At(310, 310), CloseUp(310, 310));
  map_->bCloseUp = 0;
  Scroll(100, 0);
  map_->ApplyScroll();
  EXPECT_EQ(map_->pBX[0].bx_img->GetX(), 200);
  EXPECT_EQ(map_->pBX[0].bx_img->GetY(), 300);
  map_->DrawDirty(buffer_.data(), 0, 0);
  EXPECT_NE(At(210, 310), Picture(310, 310));
  EXPECT_EQ(At(310 - 100 + 40, 310), Picture(310 + 40, 310));
}

TEST_F(Layers, AUnitAnimatesOncePerMoreThanFortyMilliseconds) {
  SetScene();
  SlgUnit* unit = Place("npc000", 1, 3, 4, 1);
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->pNpc, nullptr);
  unit->pNpc->SetActionIdle(1);  // action 1 loops through its frames
  map_->DrawDirty(buffer_.data(), 0, 0);
  struct Step {
    uint32_t time;
    int32_t frame;  // the frame after AnimateUnits at that time
  };
  // From frame 0 at time 0: 40 ms is not enough, 41 steps once; another step needs 41 ms more.
  const Step steps[] = {{0, 0}, {40, 0}, {41, 1}, {41, 1}, {60, 1}, {81, 1}, {82, 2}, {82, 2}, {200, 3}, {240, 3}};
  int32_t previous = 0;
  for (const Step& s : steps) {
    nGameTime = s.time;
    map_->nDirtyCount = 0;
    map_->AnimateUnits();
    map_->AnimateUnits();
    EXPECT_EQ(unit->pNpc->nFrame, s.frame) << s.time;
    // A step marks the sprite's rectangle dirty, with the map and unit layers.
    if (s.frame != previous) {
      ASSERT_EQ(map_->nDirtyCount, 1) << s.time;
      EXPECT_EQ(map_->dirtyList[0].nLayers, kLayerMap | kLayerUnits);
      EXPECT_EQ(unit->nLastAnimTime, s.time);
    } else {
      EXPECT_EQ(map_->nDirtyCount, 0) << s.time;
    }
    previous = s.frame;
  }
}

TEST_F(Layers, AScrollShiftsTheUnitsAndThePlayerOnce) {
  SetScene();
  SlgUnit* unit = Place("npc000", 1, 3, 4, 1);
  ASSERT_NE(unit, nullptr);
  // The map owns its panels and deletes them.
  map_->pAnimPlayer = new LAnimWidget(300, 200, 10, 10);
  const LAnimWidget& player = *map_->pAnimPlayer;
  map_->nDirtyCount = 0;
  map_->grid.scrollX = 64;
  map_->grid.scrollY = 32;
  map_->ApplyScroll();
  EXPECT_EQ(map_->nScrollDeltaX, 64);
  EXPECT_EQ(map_->nScrollDeltaY, 32);
  EXPECT_EQ(map_->nAppliedScrollX, 64);
  EXPECT_EQ(map_->nAppliedScrollY, 32);
  // Cell (3, 4) at world (224, 64) now shows at (160, 32).
  EXPECT_EQ(unit->nScreenX, 160);
  EXPECT_EQ(unit->nScreenY, 32);
  EXPECT_EQ(unit->pNpc->nScreenX, 160);
  EXPECT_EQ(unit->pNpc->nScreenY, 32);
  EXPECT_EQ(player.GetX(), 236);
  EXPECT_EQ(player.GetY(), 168);
  ASSERT_EQ(map_->nDirtyCount, 1);
  EXPECT_EQ(map_->dirtyList[0].x2, 800);
  EXPECT_EQ(map_->dirtyList[0].nLayers, kLayerAll);
  // Applied already: nothing more.
  map_->ApplyScroll();
  EXPECT_EQ(unit->nScreenX, 160);
  EXPECT_EQ(map_->nDirtyCount, 1);
  // The close-up view keeps its scroll to itself.
  map_->bCloseUp = 1;
  map_->grid.scrollX = 0;
  map_->ApplyScroll();
  EXPECT_EQ(unit->nScreenX, 160);
  EXPECT_EQ(map_->nAppliedScrollX, 64);
}

}  // namespace

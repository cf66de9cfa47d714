// Whole frames of the skirmish as a player sees them, in both layouts: the swordsman's move range
// (action state 7), the walking path to a cell of it (state 8) and the combined attack's close-up
// view. Each frame is written as a BMP into the working folder and pinned by its hash once a
// person had looked at it.
#include <cstdio>
#include <string>

#include "brevant/engine/engine_state.h"
#include "composition_world.h"
#include "tests/brevant/units/sprites/frame_hash.h"

namespace {

class Frames : public CompositionWorld, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    CompositionWorld::SetUp();
    Use555(GetParam());
    nGameTime = 1000;
    SetScene();
    struct Start {
      const char* key;
      int32_t side, x, y, facing;
    };
    // The skirmish's start cells.
    const Start starts[] = {{"npc000", 1, 5, 20, 1}, {"npc001", 1, 7, 20, 1}, {"ally000", 2, 6, 21, 1},
                            {"foe000", 0, 5, 12, 3}, {"foe001", 0, 7, 12, 3}, {"foe002", 0, 6, 13, 3}};
    for (const Start& s : starts) {
      SlgUnit* u = Place(s.key, s.side, s.x, s.y, s.facing);
      ASSERT_NE(u, nullptr);
      units_.push_back(u);
    }
    // The view scrolled down by one row of cells (the map is 640 pixels high).
    map_->grid.scrollY = 32;
    map_->ApplyScroll();
  }
  // The swordsman selected in the player phase, his five steps marked.
  void ShowSwordsmansRange() {
    SlgUnit* swordsman = units_[0];
    map_->pCurUnit = swordsman;
    map_->nActSide = 1;
    map_->nPhase = 3;
    map_->ShowMoveRange(swordsman->nCellX, swordsman->nCellY, 5, 1);
  }
  // Draws the frame, writes composition_WHAT_565.bmp (or _555) and compares its hash.
  void Check(const char* what, uint64_t want555, uint64_t want565) {
    const std::string name = std::string("composition_") + what + (GetParam() ? "_555" : "_565") + ".bmp";
    map_->DrawDirty(buffer_.data(), 0, 0);
    SaveBmp(name);
    EXPECT_EQ(Hash(buffer_), GetParam() ? want555 : want565) << name << std::hex << " 0x" << Hash(buffer_);
  }

  std::vector<SlgUnit*> units_;
};

TEST_P(Frames, TheSwordsmansMoveRange) {
  ShowSwordsmansRange();
  map_->nActionState = 7;
  Check("range", 0x895d1b44b46daa30ull, 0xfe9d3fbb39ca3910ull);
}

TEST_P(Frames, TheWalkingPathToACellInRange) {
  ShowSwordsmansRange();
  // Four steps up, past the rock on (4, 17).
  ASSERT_TRUE(map_->TracePath(5, 16));
  EXPECT_EQ(map_->nPathCount, 5);
  map_->nActionState = 8;
  Check("path", 0x62938933b867d98aull, 0x8a8639787415826cull);
}

TEST_P(Frames, TheCloseUpViewOfACombinedAttack) {
  // The first attacker, its partner and the target on the scene's close-up cells (4, 26), (3, 28)
  // and (6, 25), at scroll (0, 0), on the close-up picture's field.
  map_->grid.scrollY = 0;
  struct Coor {
    SlgUnit* unit;
    int32_t x, y, facing;
  };
  const Coor coors[] = {{units_[0], 4, 26, 1}, {units_[1], 3, 28, 1}, {units_[3], 6, 25, 3}};
  for (const Coor& c : coors) {
    ASSERT_TRUE(map_->MacNpcSetPos(c.unit->npcAliasNo, c.x, c.y, c.facing));
    map_->closeUpNpc.Add(c.unit);
  }
  map_->bCloseUp = 1;
  map_->nActionState = 29;
  Check("closeup", 0x452739233920ef1eull, 0x35cc1b23859f2a8eull);
  map_->closeUpNpc.Clear();
}

INSTANTIATE_TEST_SUITE_P(Layouts, Frames, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Rgb555" : "Rgb565"; });

}  // namespace

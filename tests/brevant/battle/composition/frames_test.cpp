// Whole frames of the skirmish as a player sees them, in both layouts: the swordsman's move range
// (action state 7), the walking path to a cell of it (state 8), the combined attack's close-up
// view and the floating numbers of two neighbours struck by one skill. Each frame is written as a BMP into the working
// folder and pinned by its hash once a person had looked at it.
#include <cstdio>
#include <filesystem>
#include <string>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/name_list.h"
#include "brevant/ui/anim_widget.h"
#include "composition_world.h"
#include "tests/brevant/units/sprites/frame_hash.h"
#include "tests/support/frame_pin.h"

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
    map_->nPhase = kPhasePlayer;
    map_->ShowMoveRange(swordsman->nCellX, swordsman->nCellY, 5, 1);
  }
  // Draws the frame, writes composition_WHAT_565.bmp (or _555) and compares its hash.
  void Check(const char* what, uint64_t want555, uint64_t want565) {
    const std::string name = std::string("composition_") + what + (GetParam() ? "_555" : "_565") + ".bmp";
    map_->DrawDirty(buffer_.data(), 0, 0);
    const std::string shot = std::filesystem::current_path().string() + "/" + name;
    std::filesystem::remove(shot);
    SaveBmp(name);
    frame_pin::ExpectPinned(Hash(buffer_), GetParam() ? want555 : want565, shot);
  }

  std::vector<SlgUnit*> units_;
};

TEST_P(Frames, TheSwordsmansMoveRange) {
  ShowSwordsmansRange();
  map_->nActionState = kActionUnitSelected;
  Check("range", 0x895d1b44b46daa30ull, 0xfe9d3fbb39ca3910ull);
}

TEST_P(Frames, TheWalkingPathToACellInRange) {
  ShowSwordsmansRange();
  // Four steps up, past the rock on (4, 17).
  ASSERT_TRUE(map_->TracePath(5, 16));
  EXPECT_EQ(map_->nPathCount, 5);
  map_->nActionState = kActionWalking;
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
  map_->nActionState = kActionCombinedRunIn;
  Check("closeup", 0x452739233920ef1eull, 0x35cc1b23859f2a8eull);
  map_->closeUpNpc.Clear();
}

TEST_P(Frames, TwoNeighboursStruckByOneSkill) {
  // The mage's fire on the bandit on (5, 12): its area also covers the fox on the bandit's
  // down-right neighbour (6, 13); the wolf stands aside.
  ASSERT_TRUE(map_->MacNpcSetPos(units_[5]->npcAliasNo, 10, 30, 3));
  ASSERT_TRUE(map_->MacNpcSetPos(units_[4]->npcAliasNo, 6, 13, 3));
  ASSERT_TRUE(map_->MacNpcSetPos(units_[1]->npcAliasNo, 5, 14, 1));
  SlgUnit* mage = units_[1];
  // Fire, one of the mage's skills.
  int32_t slot = -1;
  for (int32_t k = 0; k < mage->pNpc->nSkillCount; ++k) {
    if (mage->pNpc->pSkills[k].nSkillId == fnGetStringId("fire")) slot = k;
  }
  ASSERT_GE(slot, 0);
  map_->nActSide = 1;
  map_->nPhase = kPhasePlayer;
  map_->pCurUnit = mage;
  map_->nTargetX = 5;
  map_->nTargetY = 12;
  NpcUnit* struck[2] = {units_[3]->pNpc, units_[4]->pNpc};
  const int32_t hpBefore[2] = {struck[0]->nHp, struck[1]->nHp};
  ASSERT_TRUE(map_->CastSkill(mage, &mage->pNpc->pSkills[slot]));
  // Frames as the battle runs them (every unit's step, the executor's, the animation's) until both
  // show their numbers.
  for (int32_t i = 0; i < 400 && !(struck[0]->nEffectState == 9 && struck[1]->nEffectState == 9); ++i) {
    for (SlgUnit* u = map_->allNpc.First(); u != nullptr; u = map_->allNpc.Next(u)) u->pNpc->NextFrame();
    map_->RunAction();
    if (map_->pAnimPlayer != nullptr && map_->pAnimPlayer->IsVisible()) map_->pAnimPlayer->DrawEx(buffer_.data(), 1);
  }
  // Each shows one line of its own: its HP lost, kind HP, with its sign.
  for (int32_t k = 0; k < 2; ++k) {
    ASSERT_EQ(struck[k]->nEffectState, 9) << k;
    ASSERT_LT(struck[k]->nHp, hpBefore[k]) << k;
    ASSERT_EQ(struck[k]->numbers.nLineCount, 1) << k;
    EXPECT_EQ(struck[k]->numbers.aKinds[0], 0) << k;
    EXPECT_EQ(struck[k]->numbers.aValues[0], struck[k]->nHp - hpBefore[k]) << k;
  }
  // Looked at: the bandit and the fox struck, "HP-52" over the bandit and "HP-44" over the fox,
  // each centred on its unit and ending at the top of its picture; the fox's line, one cell
  // down-right (32 pixels right, 16 down, less than a line's 26), is drawn after the bandit's
  // (its row is the lower) and lies over the end of it.
  Check("neighbours", 0x2d33db91bb222e53ull, 0x86cc2398a5ba4de4ull);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Frames, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Rgb555" : "Rgb565"; });

}  // namespace

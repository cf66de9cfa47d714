// The unit and panel layers: the animation player standing in for a hidden caster (a physical
// skill) or drawn over every struck unit (an item, a magic skill) with one frame step a frame,
// the panels of each action state, the small map, and the hover information's conditions.
#include <vector>

#include "brevant/ui/anim_widget.h"
#include "brevant/ui/panel.h"
#include "composition_world.h"
#include "platform/backend.h"

namespace {

class UnitLayer : public CompositionWorld {
 protected:
  void SetUp() override {
    CompositionWorld::SetUp();
    SetScene();
    caster_ = Place("npc001", 1, 5, 20, 1);
    struck1_ = Place("foe000", 0, 5, 16, 3);
    struck2_ = Place("foe001", 0, 8, 16, 3);
    ASSERT_TRUE(caster_ != nullptr && struck1_ != nullptr && struck2_ != nullptr);
    map_->pCurUnit = caster_;
    // The map owns its panels and deletes them.
    map_->pAnimPlayer = new LAnimWidget(0, 0, 0, 0);
    ASSERT_TRUE(map_->pAnimPlayer->Load("movie\\slg_movie\\fire_anim.agf", 0, 0));
    map_->pAnimPlayer->FitToImage();
    map_->pAnimPlayer->SetLoop(true);
    map_->pAnimPlayer->Play();
    // Both enemies struck.
    map_->aPath[0] = SlgPathNode{5, 16, struck1_->nRosterIndex};
    map_->aPath[1] = SlgPathNode{8, 16, struck2_->nRosterIndex};
    map_->nPathCount = 2;
  }
  // The frame in a state, and the same frame with the player hidden.
  std::vector<uint16_t> Frame(int32_t state, bool withPlayer) {
    map_->nActionState = state;
    map_->pAnimPlayer->SetVisible(withPlayer);
    map_->DrawDirty(buffer_.data(), 0, 0);
    return buffer_;
  }
  // Pixels that differ between two frames within 40 pixels of a unit's position.
  static int32_t Changed(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, const SlgUnit* u) {
    int32_t n = 0;
    for (int32_t y = std::max(0, u->nScreenY - 40); y < std::min(600, u->nScreenY + 40); ++y) {
      for (int32_t x = std::max(0, u->nScreenX - 40); x < std::min(800, u->nScreenX + 40); ++x) {
        n += a[static_cast<size_t>(y * 800 + x)] != b[static_cast<size_t>(y * 800 + x)] ? 1 : 0;
      }
    }
    return n;
  }

  SlgUnit* caster_ = nullptr;
  SlgUnit* struck1_ = nullptr;
  SlgUnit* struck2_ = nullptr;
};

TEST_F(UnitLayer, AnItemsAnimationOverEveryStruckUnitOneStepAFrame) {
  plat::headless::AdvanceClock(100);
  const int32_t before = map_->pAnimPlayer->GetFrameCounter();
  const std::vector<uint16_t> with = Frame(kActionItemAnimation, true);
  // Two struck units, one frame step.
  EXPECT_EQ(map_->pAnimPlayer->GetFrameCounter(), before + 1);
  const std::vector<uint16_t> without = Frame(kActionItemAnimation, false);
  EXPECT_GT(Changed(with, without, struck1_), 0);
  EXPECT_GT(Changed(with, without, struck2_), 0);
  EXPECT_EQ(Changed(with, without, caster_), 0);
  // Left centred on the last struck unit drawn.
  EXPECT_EQ(map_->pAnimPlayer->GetX(), struck2_->nScreenX - map_->pAnimPlayer->GetW() / 2);
  EXPECT_EQ(map_->pAnimPlayer->GetY(), struck2_->nScreenY - map_->pAnimPlayer->GetH() / 2);
}

TEST_F(UnitLayer, AMagicSkillOverTheStruckAPhysicalOneInPlaceOfItsCaster) {
  map_->sActionSkill.nPhysical = 0;
  std::vector<uint16_t> with = Frame(kActionSkillAnimation, true);
  std::vector<uint16_t> without = Frame(kActionSkillAnimation, false);
  EXPECT_GT(Changed(with, without, struck1_), 0);
  EXPECT_GT(Changed(with, without, struck2_), 0);
  EXPECT_EQ(Changed(with, without, caster_), 0);

  // The physical skill's caster is hidden: the player stands where it stood, nobody else gets it.
  map_->sActionSkill.nPhysical = 1;
  caster_->bSpriteVisible = 0;
  with = Frame(kActionSkillAnimation, true);
  without = Frame(kActionSkillAnimation, false);
  EXPECT_GT(Changed(with, without, caster_), 0);
  EXPECT_EQ(Changed(with, without, struck1_), 0);
  EXPECT_EQ(Changed(with, without, struck2_), 0);
  // A hidden unit is not drawn in another state either.
  const std::vector<uint16_t> hidden = Frame(kActionReady, true);
  caster_->bSpriteVisible = 1;
  const std::vector<uint16_t> shown = Frame(kActionReady, true);
  EXPECT_GT(Changed(hidden, shown, caster_), 0);
}

TEST_F(UnitLayer, NoPlayerOutsideItsStates) {
  for (const int32_t state : {0, 6, 12, 21, 30}) {
    const std::vector<uint16_t> with = Frame(state, true);
    const std::vector<uint16_t> without = Frame(state, false);
    EXPECT_EQ(Changed(with, without, struck1_), 0) << state;
    EXPECT_EQ(Changed(with, without, caster_), 0) << state;
  }
}

class PanelLayer : public CompositionWorld {
 protected:
  void SetUp() override {
    CompositionWorld::SetUp();
    // Ten panels of one 40 x 40 picture side by side along the bottom (the map owns them).
    LPanel** slots[] = {&map_->pSystemBar,   &map_->pStatusBar,   &map_->pOkCancelBar, &map_->pWinLoseBar,
                        &map_->pSettingsBar, &map_->pCommandMenu, &map_->pSkillList,   &map_->pItemList,
                        &map_->pSmallMap,    &map_->pPropertyBar};
    for (size_t k = 0; k < std::size(slots); ++k) {
      *slots[k] = new LPanel(10 + 50 * static_cast<int32_t>(k), 540, 40, 40);
      ASSERT_TRUE((*slots[k])->LoadImage("image\\prop\\herb.agf"));
    }
    // The picture's pixel (5, 5), as the system bar draws it alone.
    std::fill(buffer_.begin(), buffer_.end(), 0);
    map_->pSystemBar->Draw(buffer_.data());
    picture_ = buffer_[545 * 800 + 15];
    ASSERT_NE(picture_, 0);
  }
  // Which of the ten panels the frame shows (the picture's pixel (5, 5) where it stands).
  std::vector<int32_t> Shown() {
    std::fill(buffer_.begin(), buffer_.end(), 0);
    map_->AddDirtyRect(0, 0, 800, 600, kLayerAll);
    map_->DrawDirty(buffer_.data(), 0, 0);
    std::vector<int32_t> shown;
    for (int32_t k = 0; k < 10; ++k) {
      if (buffer_[static_cast<size_t>(545 * 800 + 15 + 50 * k)] == picture_) shown.push_back(k);
    }
    return shown;
  }

  uint16_t picture_ = 0;
};

TEST_F(PanelLayer, EachStateItsPanelOverTheSmallMap) {
  struct Case {
    int32_t state, phase;
    std::vector<int32_t> shown;  // 0 system bar .. 7 item list, 8 the small map, 9 hover information
  };
  const std::vector<Case> cases = {
      {0, 3, {kActionWalking}},
      {1, 3, {kActionReady, kPhaseAlliedStart}},
      {2, 3, {kActionSystemBar, kPhaseAlliedStart}},
      {3, 3, {kActionStatusBar, kPhaseAlliedStart}},
      {4, 3, {kActionQuitConfirmation, kPhaseAlliedStart}},
      {5, 3, {kActionWinLoseConditions, kPhaseAlliedStart}},
      {9, 3, {kActionSettings, kPhaseAlliedStart}},
      {9, 6, {kActionWalking}},
      {10, 3, {kActionIdle, kPhaseAlliedStart}},
      {19, 3, {kActionUnitSelected, kPhaseAlliedStart}},
      {6, 3, {kActionWalking}},
      {46, 3, {kActionWalking}},
  };
  for (const Case& c : cases) {
    map_->nActionState = c.state;
    map_->nPhase = c.phase;
    EXPECT_EQ(Shown(), c.shown) << "state " << c.state << " phase " << c.phase;
  }
  // The close-up view hides the small map (the background is white there).
  map_->bCloseUp = 1;
  map_->nActionState = kActionSystemBar;
  std::vector<int32_t> shown = Shown();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 8), 0);
  EXPECT_EQ(shown, std::vector<int32_t>{0});
  EXPECT_EQ(buffer_[static_cast<size_t>(545 * 800 + 15 + 50 * 8)], 0xFFFF);
}

TEST_F(PanelLayer, TheHoverInformationForThePlayersSideInItsStates) {
  struct Case {
    int32_t state, side, shownFlag, closeUp;
    bool drawn;
  };
  const Case cases[] = {
      {kActionIdle, 1, 1, 0, true},           {kActionUnitSelected, 1, 1, 0, true},
      {kActionSkillTarget, 1, 1, 0, true},    {kActionItemTarget, 1, 1, 0, true},
      {kActionAttackTarget, 1, 1, 0, true},   {kActionCombinedPartner, 1, 1, 0, true},
      {kActionCombinedTarget, 1, 1, 0, true}, {kActionWalking, 1, 1, 0, false},
      {kActionCommandMenu, 1, 1, 0, false},   {kActionIdle, 0, 1, 0, false},
      {kActionIdle, 2, 1, 0, false},          {kActionIdle, 1, 0, 0, false},
      {kActionIdle, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    map_->nActionState = c.state;
    map_->nActSide = c.side;
    map_->bPropertyBarShown = static_cast<uint8_t>(c.shownFlag);
    map_->bCloseUp = static_cast<uint8_t>(c.closeUp);
    const std::vector<int32_t> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 9) == 1, c.drawn)
        << "state " << c.state << " side " << c.side << " shown " << c.shownFlag << " close-up " << c.closeUp;
  }
}

}  // namespace

// The attack targets: an attack on the own camp refused, a combined attack's partner and target,
// and no combined attack in a scene without three close-up places.
#include <string>

#include "commands_world.h"

namespace commands_test {
namespace {

TEST_F(Commands, TheRightButtonBacksOutOfTheTargets) {
  ExpectBackOuts({
      {kActionAttackTarget, kActionCommandMenu, nullptr, nullptr, true},
      {kActionCombinedPartner, kActionCommandMenu, nullptr, nullptr, true},
      {kActionCombinedTarget, kActionCombinedPartner, nullptr, nullptr, true}  // marked again: no partners here,
  });
}

TEST_F(Commands, AnAttackOnTheOwnCampIsRefused) {
  struct Case {
    char target;
    bool refused;
  };
  const Case cases[] = {{'1', true}, {'x', true}, {'a', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TearDown();
    SetUp();
    Start();
    SelectMover();
    ClickUnit('@');
    ASSERT_EQ(map_->nActionState, kActionCommandMenu);
    map_->nActionState = kActionAttackTarget;
    SlgUnit* target = Unit(c.target);
    map_->CellFlags(target->nCellX, target->nCellY) |= kCellMarked;
    ClickCell(target->nCellX, target->nCellY);
    EXPECT_EQ(Prompt(), c.refused ? kOwnSide : "");
    if (c.refused) {
      EXPECT_EQ(map_->nActionState, kActionAttackTarget);
    } else {
      EXPECT_EQ(map_->nActionState, kActionAttackBlow);  // the attack runs
    }
  }
  // An unmarked cell with an enemy does nothing.
  TearDown();
  SetUp();
  Start();
  SelectMover();
  map_->nActionState = kActionAttackTarget;
  ClickUnit('a');
  EXPECT_EQ(map_->nActionState, kActionAttackTarget);
  EXPECT_EQ(Prompt(), "");
}

TEST_F(Commands, ACombinedAttackPicksItsPartnerThenItsTarget) {
  StartDblhit("coor 1,1,1\ncoor 2,1,1\ncoor 3,1,3\n");
  SlgUnit* hero = Unit('@');
  SlgUnit* partner = Unit('1');
  ClickUnit('@');
  ASSERT_EQ(map_->nActionState, kActionUnitSelected);
  Key("0x22");  // G
  ASSERT_EQ(map_->nActionState, kActionCombinedPartner);
  EXPECT_EQ(Prompt(), "");
  EXPECT_NE(map_->CellFlags(partner->nCellX, partner->nCellY) & kCellMarked, 0u);
  ClickUnit('a');  // not marked: nothing
  EXPECT_EQ(map_->nActionState, kActionCombinedPartner);
  ClickUnit('1');
  EXPECT_EQ(map_->nActionState, kActionCombinedTarget);
  EXPECT_EQ(map_->aCombinedSaves[0].nRosterIndex, hero->nRosterIndex);
  EXPECT_EQ(map_->aCombinedSaves[1].nRosterIndex, partner->nRosterIndex);
  // The hero's attack pattern is marked now: the partner's cell too, refused as the own camp.
  ClickUnit('1');
  EXPECT_EQ(Prompt(), kOwnSide);
  EXPECT_EQ(map_->nActionState, kActionCombinedTarget);
  // Backing out marks the partners again.
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, kActionCombinedPartner);
  ClickUnit('1');
  ClickUnit('a');
  EXPECT_EQ(map_->nActionState, kActionCombinedRunIn);
  EXPECT_EQ(map_->bCloseUp, 1);
}

TEST_F(Commands, ASceneWithoutThreeCloseUpPlacesOffersNoCombinedAttack) {
  StartDblhit("coor 1,1,1\ncoor 2,1,1\n");
  ClickUnit('@');
  ASSERT_EQ(map_->nActionState, kActionUnitSelected);
  Key("0x22");  // G
  EXPECT_EQ(Prompt(), kNoPartner);
  EXPECT_EQ(map_->nActionState, kActionCommandMenu);
}

}  // namespace
}  // namespace commands_test

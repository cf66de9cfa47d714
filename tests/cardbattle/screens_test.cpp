// The choosing screens headless: the attribute lists and the bare-hands button, the card picker's
// rows, pages and sort buttons, the party panel's hit, the moment's end on virtual time.
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/card_tables.h"
#include "engine/shell/app_shell.h"
#include "platform/clock.h"
#include "tests/cardbattle/battle_world.h"

namespace battle_test {
namespace {

class Screens : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    Assets();
    for (int i = 0; i < 30; ++i) sCardParty.cards[4][i] = CardRecord{4, 1 + i % 5, 1 + i % 3};
    sCardParty.cards[11][0] = CardRecord{11, 2, 2};
    SetUpBattle();
  }
};

TEST_F(Screens, AttributeListsAndBareHands) {
  const card_assets::Place c = card_assets::CardPlace(4);
  sCardBattle.nBattleState = kStateChooseCards;
  Mouse(c.x + 3, c.y + 3, kMouseLeft);
  fnCardBattleStep();
  EXPECT_EQ(sCardBattle.nBattleState, kStateChooseCard);
  EXPECT_EQ(sCardBattle.nCardList, 4);
  EXPECT_EQ(sCardBattle.nCardCount, 30);
  EXPECT_EQ(sCardBattle.pCardList, sCardParty.cards[4]);
  EXPECT_TRUE(Played("wav\\WAV001.wav", 2));
  const card_assets::Place h = card_assets::FreehandPlace();
  sCardBattle.nBattleState = kStateChooseCards;
  Mouse(h.x + 3, h.y + 3, kMouseLeft);
  fnCardBattleStep();
  EXPECT_EQ(sCardBattle.nBattleState, kStateResolve);
  EXPECT_EQ(sCardBattle.nCardList, -1);
  EXPECT_EQ(sCardBattle.nCardIndex, -1);
}

TEST_F(Screens, CardPickerRowsAndPages) {
  sCardBattle.nBattleState = kStateChooseCard;
  sCardBattle.nCardList = 4;
  sCardBattle.pCardList = sCardParty.cards[4];
  sCardBattle.nCardCount = 30;
  Mouse(400, 310, kMouseLeft);  // one page on: 24 < 30
  fnCardBattleStep();
  EXPECT_EQ(sCardBattle.nCardPage, 1);
  Mouse(400, 310, kMouseLeft);  // no third page
  fnCardBattleStep();
  EXPECT_EQ(sCardBattle.nCardPage, 1);
  Mouse(250, 60 + 23 * 3 + 5, kMouseLeft);  // column 1, row 3 of page 1: card 27
  fnCardBattleStep();
  EXPECT_EQ(sCardBattle.nCardIndex, 27);
  EXPECT_EQ(sCardBattle.nBattleState, kStateResolve);
  // A sort button.
  sCardBattle.nBattleState = kStateChooseCard;
  Mouse(185, 250, kMouseLeft);
  fnCardBattleStep();
  EXPECT_EQ(sCardBattle.sortAttackDesc, 1);
}

TEST_F(Screens, PartyPanelHitNeedsAPresentConsciousMember) {
  sCardBattle.bSlideIn = 0;
  const card_assets::Place p0 = card_assets::PanelPlace(0);
  const card_assets::Place p2 = card_assets::PanelPlace(2);
  Mouse(p2.x + 5, p2.y + 5, kMouseLeft);  // member 2 is not in the party
  EXPECT_EQ(fnHitPartyPanel(), -1);
  Mouse(p0.x + 5, p0.y + 5, kMouseLeft);
  EXPECT_EQ(fnHitPartyPanel(), 0);
  sCardParty.bKnockedOut[0] = 1;
  Mouse(p0.x + 5, p0.y + 5, kMouseLeft);
  EXPECT_EQ(fnHitPartyPanel(), -1);
}

TEST_F(Screens, TheMomentEndsAfter1500Ms) {
  sCardBattle.nBattleState = kStateMoment;
  sCardBattle.forceMoment = 1;
  const uint32_t start = plat::TickCount();
  fnCardBattleStep();
  const uint32_t took = plat::TickCount() - start;
  EXPECT_GE(took, 1500u);
  EXPECT_LT(took, 1600u);
  EXPECT_EQ(sCardBattle.nBattleState, kStateSettle);
  EXPECT_EQ(sCardBattle.forceMoment, 0);
  EXPECT_EQ(std::string(sCardBattle.log[3]), "$GREEN$瞬间的场合$WHITE$出现了！");
}

}  // namespace
}  // namespace battle_test

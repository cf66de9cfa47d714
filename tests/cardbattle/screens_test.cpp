// The choosing screens headless: the attribute lists and the bare-hands button, the card picker's
// rows, pages and sort buttons, the party panel's hit, the moment's end on virtual time; frames
// that draw no overlay, the description line and the text colour of the log and the status corner.
#include <vector>

#include "cardbattle/battle_draw.h"
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/battle_view.h"
#include "cardbattle/card_tables.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/text/sys_colors.h"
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

constexpr uint16_t kMarker = 0x1234;
void FillMarker() { std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, kMarker); }
// Pixels outside the 640 x 360 battle area still holding the marker.
int MarkerLeftOutside() {
  int left = 0;
  for (int i = 0; i < kScreenPixels; ++i) left += (i % 800 >= 640 || i / 800 >= 360) && gFrameBuffer[i] == kMarker;
  return left;
}

// The card slides, and the support and take-over states with their sliding panels, draw no overlay:
// what lies outside the battle area is drawn afresh all the same, so the log is not printed over
// the last frame's lines and no panel or icon leaves a trail.
TEST_F(Screens, FramesWithoutTheOverlayCoverWhatTheFrameBeforeLeft) {
  fnBattleLogAdd("a line");
  sCardBattle.enemyCard = CardRecord{3, 1, 1};
  sCardBattle.playerCard = CardRecord{4, 2, 2};
  FillMarker();
  fnBattleView().CardSlide(true, true);
  EXPECT_EQ(MarkerLeftOutside(), 0);
  for (int32_t state : {kStateSupport, kStateTakeOver}) {
    SCOPED_TRACE(state);
    sCardBattle.nBattleState = state;
    sCardBattle.bSlideIn = 1;
    sCardBattle.slideFrames = 0;
    Mouse(700, 10, 0);
    FillMarker();
    fnCardBattleStep();
    EXPECT_EQ(MarkerLeftOutside(), 0);
  }
}

// The description line keeps clear of the status corner, and a line drawn over another leaves
// nothing of it: it equals the same line drawn on a cleared screen.
TEST_F(Screens, TheDescriptionLineStandsAloneBesideTheStatusCorner) {
  std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0);
  fnDrawMemberStatus(0);
  const std::vector<uint16_t> corner(gFrameBuffer, gFrameBuffer + kScreenPixels);
  sCardParty.medicineStore[0] = gMedicineTable[21];  // the longest description of the medicine
  sCardParty.medicineStore[1] = gMedicineTable[0];
  FillMarker();
  fnDescribeEntry(kDescriptionX, 380, 4, 1);
  int shared = 0, cornerPixels = 0;
  for (int i = 0; i < kScreenPixels; ++i) {
    if (corner[i] == 0) continue;
    ++cornerPixels;
    shared += gFrameBuffer[i] != kMarker;
  }
  EXPECT_GT(cornerPixels, 0);
  EXPECT_EQ(shared, 0);
  const std::vector<uint16_t> alone(gFrameBuffer, gFrameBuffer + kScreenPixels);
  FillMarker();
  fnDescribeEntry(kDescriptionX, 380, 4, 0);
  fnDescribeEntry(kDescriptionX, 380, 4, 1);
  int differ = 0;
  for (int i = 0; i < kScreenPixels; ++i) differ += gFrameBuffer[i] != alone[i];
  EXPECT_EQ(differ, 0);
}

// A list's "$BLACK$" header leaves the text colour black: the log and the status corner's
// numbers are white all the same.
TEST_F(Screens, TheLogAndTheStatusCornerAreWhite) {
  fnBattleLogAdd("HP");
  const auto whiteIn = [](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += gFrameBuffer[y * 800 + x] == gSysColors[kSysWhite];
    return n;
  };
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    std::fill(gFrameBuffer, gFrameBuffer + kScreenPixels, 0);
    battle_draw::Text16(300, 344, "$BLACK$【药品】( 0/ 2)");
    if (pass == 0)
      fnDrawBattleLog();
    else
      fnDrawMemberStatus(0);
    const int white =
        pass == 0 ? whiteIn(120, 390 + 18 * (kLogLines - 1), 140, 390 + 18 * kLogLines) : whiteIn(35, 450, 107, 466);
    EXPECT_GT(white, 10);
  }
}

}  // namespace
}  // namespace battle_test

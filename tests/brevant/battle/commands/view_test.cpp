// What every action state shares: the keyboard scroll and the view's corners, Space centring the
// view, the property bar of a hovered unit, and the small map taking the clicks in its inner area.
#include <string>
#include <vector>

#include "commands_world.h"

namespace commands_test {
namespace {

TEST_F(Commands, HeldArrowKeysScrollFurtherEachTimeAndTheCornerKeysJump) {
  Start(kField, 1000, 900);  // limits 200 and 300
  map_->nActionState = kActionUnitSelected;
  // Right held: repeats of its press.
  Script(
      "at 10 key down 0x4D ext\nat 50 key down 0x4D ext\nat 90 key down 0x4D ext\nat 130 key down 0x4D ext\n"
      "at 155 key up 0x4D ext\n");
  std::vector<int32_t> xs;
  for (int i = 0; i < 4; ++i) {
    Run(40);
    xs.push_back(map_->grid.scrollX);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{5, 13, 24, 38}));
  EXPECT_EQ(map_->nAppliedScrollX, 38);
  Run(40);
  Key("0x4B ext");  // left: another key starts at 5 again
  EXPECT_EQ(map_->grid.scrollX, 33);
  Key("0x50 ext");  // down
  EXPECT_EQ(map_->grid.scrollY, 5);
  Key("0x48 ext");
  Key("0x48 ext");  // up twice: 5 then 8, held at 0
  EXPECT_EQ(map_->grid.scrollY, 0);

  struct Corner {
    const char* scan;
    int32_t x, y;
  };
  const Corner corners[] = {{"0x49 ext", 200, 0}, {"0x51 ext", 200, 300}, {"0x4F ext", 0, 300}, {"0x47 ext", 0, 0}};
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.scan);
    Key(c.scan);
    EXPECT_EQ(map_->grid.scrollX, c.x);
    EXPECT_EQ(map_->grid.scrollY, c.y);
    EXPECT_EQ(map_->nAppliedScrollX, c.x);
    EXPECT_EQ(map_->nAppliedScrollY, c.y);
  }
  // Keys count only in the player's turn and outside the close-up view.
  map_->nActSide = 0;
  Key("0x51 ext");
  EXPECT_EQ(map_->grid.scrollX, 0);
  map_->nActSide = 1;
  map_->bCloseUp = 1;
  Key("0x51 ext");
  EXPECT_EQ(map_->grid.scrollX, 0);
}

TEST_F(Commands, ASmallPictureNeverScrolls) {
  Start(kField, 600, 400);
  for (const char* scan : {"0x51 ext", "0x4D ext", "0x50 ext", "0x49 ext"}) {
    Key(scan);
    EXPECT_EQ(map_->grid.scrollX, 0) << scan;
    EXPECT_EQ(map_->grid.scrollY, 0) << scan;
  }
}

TEST_F(Commands, SpaceCentresTheViewOnTheSelectedUnit) {
  // 30 x 30 cells on a 2000 x 1200 picture; npc000 at (20, 25), world (1280, 400).
  std::string grid;
  for (int y = 0; y < 30; ++y) {
    std::string row = y % 2 == 0 ? " " : "";
    for (int x = 0; x < 30; ++x) row += std::string(x == 0 ? "" : " ") + (x == 20 && y == 25 ? "@" : ".");
    grid += row + "\n";
  }
  Start(grid, 2000, 1200);
  map_->pCurUnit = Unit('@');
  map_->nActionState = kActionIdle;
  Key("0x39");  // not selected in state 7: nothing
  EXPECT_EQ(map_->grid.scrollX, 0);
  map_->nActionState = kActionUnitSelected;
  Key("0x39");
  EXPECT_EQ(map_->grid.scrollX, 880);
  EXPECT_EQ(map_->grid.scrollY, 100);
  EXPECT_EQ(map_->nAppliedScrollX, 880);
  EXPECT_EQ(map_->nAppliedScrollY, 100);
  // The unit's sprite moved with the view.
  EXPECT_EQ(Unit('@')->nScreenX, 400);
  EXPECT_EQ(Unit('@')->nScreenY, 300);
}

TEST_F(Commands, HoveringAUnitShowsThePropertyBarAwayFromTheMouse) {
  // A tall map: npc000 high up, npc001 in the lower left where the bar would stand.
  std::string grid;
  for (int y = 0; y < 40; ++y) {
    std::string row = y % 2 == 0 ? " " : "";
    for (int x = 0; x < 8; ++x)
      row += std::string(x == 0 ? "" : " ") + (x == 2 && y == 4 ? "@" : x == 2 && y == 32 ? "1" : ".");
    grid += row + "\n";
  }
  Start(grid);
  const LPanel* bar = map_->pPropertyBar;
  int32_t x = 0;
  int32_t y = 0;
  Point(Unit('@'), &x, &y);
  MoveTo(x, y);
  EXPECT_EQ(map_->nHoveredUnit, Unit('@')->nRosterIndex);
  EXPECT_EQ(map_->bPropertyBarShown, 1);
  EXPECT_EQ(bar->GetX(), 10);
  EXPECT_EQ(bar->GetY(), 590 - bar->GetH());
  Point(Unit('1'), &x, &y);
  ASSERT_LT(x, bar->GetW() + 10);
  ASSERT_GT(y, 590 - bar->GetH());
  MoveTo(x, y);
  EXPECT_EQ(map_->nHoveredUnit, Unit('1')->nRosterIndex);
  EXPECT_EQ(bar->GetX(), 790 - bar->GetW());
  EXPECT_EQ(bar->GetY(), 10);
  MoveTo(x + 64, y);  // an empty cell
  EXPECT_EQ(map_->nHoveredUnit, -1);
  EXPECT_EQ(map_->bPropertyBarShown, 0);
  MoveTo(700, 20);  // off the grid
  EXPECT_EQ(map_->nHoveredUnit, -1);
  // Not outside the player's turn.
  map_->nActSide = 0;
  Point(Unit('@'), &x, &y);
  MoveTo(x, y);
  EXPECT_EQ(map_->nHoveredUnit, -1);
}

TEST_F(Commands, TheHoverInformationFollowsItsUnitAfterAnActionWithoutAMouseMove) {
  Start();
  SlgUnit* enemy = Unit('x');
  const LTextArea* text = ChildOf<LTextArea>(map_->pPropertyBar, 0);
  const std::string full = "HP: " + std::to_string(enemy->pNpc->nMaxHp) + "/" + std::to_string(enemy->pNpc->nMaxHp);
  int32_t x = 0;
  int32_t y = 0;
  Point(enemy, &x, &y);
  MoveTo(x, y);
  ASSERT_EQ(map_->nHoveredUnit, enemy->nRosterIndex);
  ASSERT_NE(text->GetText().find(full), std::string::npos) << text->GetText();
  // An action that wounds it ends: the bar shows the HP it has left.
  enemy->pNpc->nHp = 1;
  map_->pCurUnit = Unit('@');
  map_->nActionState = kActionEnded;
  map_->RunAction();
  EXPECT_EQ(map_->bPropertyBarShown, 1);
  const std::string wounded = "HP: 1/" + std::to_string(enemy->pNpc->nMaxHp);
  EXPECT_NE(text->GetText().find(wounded), std::string::npos) << text->GetText();
  // It falls and leaves the map: its information goes with it, the mouse still on its cell.
  ASSERT_TRUE(map_->MacDelNpc(enemy->npcAliasNo));
  EXPECT_EQ(map_->bPropertyBarShown, 0);
  EXPECT_EQ(map_->nHoveredUnit, -1);
}

TEST_F(Commands, TheSmallMapTakesClicksInItsInnerAreaExceptInTheCloseUpView) {
  Start();
  LPanel* small = map_->pSmallMap;
  small->SetVisible(true);
  // Unit npc000 moved under the small map's inner area would be clicked otherwise.
  map_->grid.scrollX = map_->nAppliedScrollX = 0;
  const int32_t x = small->GetX() + 60;
  const int32_t y = small->GetY() + 60;
  ClickAt(x, y);
  // The view moves to the point clicked in the small map; the click ends there.
  EXPECT_NE(map_->grid.scrollX + map_->grid.scrollY, 0);
  EXPECT_EQ(map_->nActionState, kActionIdle);
  // A move into the inner area ends there too, and forgets the hovered unit.
  map_->nHoveredUnit = 3;
  map_->bPropertyBarShown = 1;
  MoveTo(x + 5, y + 5);
  EXPECT_EQ(map_->nHoveredUnit, -1);
  EXPECT_EQ(map_->bPropertyBarShown, 0);
  map_->grid.scrollX = map_->nAppliedScrollX = 0;
  map_->grid.scrollY = map_->nAppliedScrollY = 0;
  map_->bCloseUp = 1;
  ClickAt(x, y);
  EXPECT_EQ(map_->grid.scrollX, 0);
  EXPECT_EQ(map_->grid.scrollY, 0);
}

}  // namespace
}  // namespace commands_test

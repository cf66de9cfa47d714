// The party menus under the mouse: the menus of the menu writer take clicks and drags at their
// widgets' places, and the events reach the handler. The RPG menu opens as Esc opens it.
#include <gtest/gtest.h>

#include "engine/shell/mouse_state.h"
#include "game/game_state.h"
#include "menu/config_trees.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"
#include "party_test.h"
#include "party_world.h"
#include "partymenu/menu_commands.h"
#include "partymenu/party_roster.h"
#include "partymenu/rpg_menu_pages.h"
#include "partymenu/shop.h"
#include "partymenu/slg_bridge.h"
#include "partymenu/smithing.h"
#include "tools/party_data/recipe_writer.h"
#include "tools/party_data/shop_writer.h"

namespace party_test {
namespace {

namespace pw = party_world;

class MenuFlowTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    sGameFlow = GameFlowFlags{};
    gPartyRoster = CPartyRoster{};
    gRpgMenuPages = CRpgMenuPages{};
    for (int id : {0, 1, 2, 3}) ASSERT_TRUE(gPartyRoster.Add(id));
    pw::DefineItem(pw::MakeItem("ORE", "Ore", 0, 3));
    pw::DefineItem(pw::MakeItem("COAL", "Coal", 0, 1));
    pw::DefineItem(pw::MakeItem("BLADE", "Blade", 4, 50));
    pw::PutStack("ORE", 1);
    pw::PutStack("COAL", 1);
    ASSERT_NO_FATAL_FAILURE(pw::Start());
    gBrevant.SetMoney(500);
    std::string error;
    ASSERT_TRUE(
        party_data::WriteObjectIni("object.ini", {party_data::MakeRecipe("R", "ORE", "COAL", "BLADE")}, &error));
    ASSERT_TRUE(gObjectIni.LoadFile("object.ini"));
    party_data::ShopFile shop;
    shop.shops.push_back({"TOWN", "Town", true, {{"ORE", "5"}}});
    ASSERT_TRUE(party_data::WriteShopIni("shop.ini", shop, &error));
    ASSERT_TRUE(gShop.LoadShops("shop.ini"));
  }
  // The mouse at (x, y), with the left button as given (the menus see every change).
  static void Mouse(int x, int y, bool down) {
    MenuMouseState mouse;
    mouse.x = x;
    mouse.y = y;
    mouse.left = down ? 0 : 1;
    gMenuSystem.Input(&mouse);
  }
  static void Click(int x, int y) {
    Mouse(x, y, false);
    Mouse(x, y, true);
    Mouse(x, y, false);
  }
};

// Places of the menu writer's widgets on the screen: RPG_MENU at 0,0; its tabs at 20 + 95 (n - 1),
// 20; the pages at 240, 70.
int TabX(int n) { return 20 + 95 * (n - 1) + 10; }
constexpr int kTabY = 30;
constexpr int kPageX = 240, kPageY = 70;

TEST_F(MenuFlowTest, ForgingByClicks) {
  char none[1] = "";
  gMenuSystem.Command("RPG_MENU", menu_cmd::kToggle, none);
  ASSERT_TRUE(Shown("RPG_MENU"));
  Click(TabX(6), kTabY);
  ASSERT_TRUE(Shown("RPG_MENU:=:MM6_TABLE"));
  EXPECT_EQ(gRpgMenuPages.GetTab(), 5);
  // The left list at 10, 40 of the page, six rows of 30; the right one 310 further.
  Click(kPageX + 10 + 5, kPageY + 40 + 5);        // left row 0: ORE
  Click(kPageX + 320 + 5, kPageY + 40 + 30 + 5);  // right row 1: COAL
  EXPECT_STREQ(gSmithing.Result(), "BLADE");
  Click(kPageX + 200 + 5, kPageY + 420 + 5);  // SMITHING_OK
  EXPECT_EQ(pw::Count("BLADE"), 1);
  EXPECT_EQ(pw::Count("ORE"), 0);
  EXPECT_EQ(Rows("RPG_MENU:=:MM6_TABLE:=:LEFT_LIST"), std::vector<std::string>{"BladeX1|BLADE"});
}

TEST_F(MenuFlowTest, DraggingAFormationRow) {
  char none[1] = "";
  gMenuSystem.Command("RPG_MENU", menu_cmd::kToggle, none);
  Click(TabX(4), kTabY);
  ASSERT_TRUE(Shown("RPG_MENU:=:MM4_TABLE"));
  // Rows at 40, 20 + 60 k of the page, 300 x 50: take NO_1 (slot 1) and drop it on NO_2 (slot 2).
  const int x = kPageX + 40 + 20;
  Mouse(x, kPageY + 80 + 10, false);
  Mouse(x, kPageY + 80 + 10, true);
  Mouse(x, kPageY + 140 + 10, true);
  Mouse(x, kPageY + 140 + 12, true);
  Mouse(x, kPageY + 140 + 12, false);
  EXPECT_EQ(gPartyRoster.GetMember(2), 2);
  EXPECT_EQ(gPartyRoster.GetMember(3), 1);
  EXPECT_EQ(Int("RPG_MENU:=:MM4_TABLE:=:NO_1", "Y"), 140);
  EXPECT_EQ(Int("RPG_MENU:=:MM4_TABLE:=:NO_2", "Y"), 80);
}

TEST_F(MenuFlowTest, BuyingAndLeavingTheShop) {
  ASSERT_TRUE(gShop.Open("TOWN"));
  EXPECT_EQ(sGameFlow.bMenuOnly, 1);
  // The left list at 40, 130, rows of 33; OK at 420, 350; EXIT at 620, 350.
  Click(40 + 5, 130 + 5);
  EXPECT_EQ(Rows("SHOP_MENU:=:RIGHT_LIST"), std::vector<std::string>{"Ore X 1|ORE"});
  Click(420 + 5, 350 + 5);
  EXPECT_EQ(pw::Money(), 494);
  Click(620 + 5, 350 + 5);
  EXPECT_FALSE(Shown("SHOP_MENU"));
  EXPECT_EQ(sGameFlow.bMenuOnly, 0);
  EXPECT_EQ(pw::Count("ORE"), 2);
}

}  // namespace
}  // namespace party_test

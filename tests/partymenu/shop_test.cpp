// The shop: stock, baskets, working money, confirm, cancel, close, persistence, and the mends
// (a second Open, zero stock, the 99 cap, the money after a clamp, goods the bag refuses).
#include "partymenu/shop.h"

#include <gtest/gtest.h>

#include "brevant_standin.h"
#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "menu/menu_codes.h"
#include "party_test.h"
#include "partymenu/slg_bridge.h"
#include "tools/party_data/shop_writer.h"

namespace party_test {
namespace {

namespace bs = brevant_standin;

constexpr const char* kLeft = "SHOP_MENU:=:LEFT_LIST";
constexpr const char* kRight = "SHOP_MENU:=:RIGHT_LIST";

class ShopTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    bs::DefineItem(bs::MakeItem("SWORD", "Sword", 4, 30));
    bs::DefineItem(bs::MakeItem("HERB", "Herb", 9, 5));
    bs::DefineItem(bs::MakeItem("CAT", "Cat", 10, 100));
    bs::DefineItem(bs::MakeItem("ROPE", "Rope", 0, 2));
    bs::PutStack("CAT", 1);
    bs::PutStack("HERB", 3);
    bs::PutStack("ROPE", 1);
    gBrevantMoney(100);
    party_data::ShopFile file;
    file.shops.push_back({"SMITH1", "铁匠铺", true, {{"SWORD", "2"}, {"HERB", "0"}, {"GHOST", "3"}}});
    file.shops.push_back({"SMITH2", "杂货", true, {{"ROPE", "4"}}});
    Write(file);
  }
  static void gBrevantMoney(int money) { gBrevant.SetMoney(money); }
  void Write(const party_data::ShopFile& file) {
    std::string error;
    ASSERT_TRUE(party_data::WriteShopIni("shop.ini", file, &error)) << error;
    ASSERT_TRUE(gShop.LoadShops("shop.ini"));
  }
  static int Units(const char* tree, const char* key) {
    int32_t n = 0;
    return gShop.Tree(tree)->GetChildInt(key, &n) ? n : 0;
  }
};

TEST_F(ShopTest, OpenParksTheBagAndShowsTheBuyPage) {
  ASSERT_TRUE(gShop.Open("SMITH1"));
  EXPECT_TRUE(Shown("SHOP_MENU"));
  EXPECT_EQ(State("SHOP_MENU:=:BUY"), "ACTION_STATE");
  EXPECT_EQ(gShop.Mode(), 0);
  EXPECT_EQ(sGameFlow.bMenuOnly, 1);
  EXPECT_EQ(Caption("SHOP_MENU:=:TITLE"), Gb("铁匠铺"));
  EXPECT_EQ(Caption("SHOP_MENU:=:LEFT_TITLE"), Gb("商店货物"));
  EXPECT_EQ(Caption("SHOP_MENU:=:RIGHT_TITLE"), Gb("购买清单"));
  EXPECT_EQ(Caption("SHOP_MENU:=:MONEY"), "100");
  // Two blanks and the buy price; the key the library does not know is left out.
  EXPECT_EQ(Rows(kLeft), (std::vector<std::string>{"Sword  60|SWORD", "Herb  10|HERB"}));
  EXPECT_TRUE(Rows(kRight).empty());
  // Only the pet stays in the library.
  EXPECT_EQ(bs::Stacks(), std::vector<std::string>{"CAT x1"});
  EXPECT_EQ(Units("PLAYER_DATA", "HERB"), 3);
  EXPECT_EQ(Units("PLAYER_DATA", "ROPE"), 1);

  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  EXPECT_EQ(gShop.Mode(), 1);
  EXPECT_EQ(Caption("SHOP_MENU:=:LEFT_TITLE"), Gb("我的物品"));
  EXPECT_EQ(Rows(kLeft), (std::vector<std::string>{"Herb X 3|HERB", "Rope X 1|ROPE"}));
}

TEST_F(ShopTest, HoveringARowShowsTheItem) {
  ASSERT_TRUE(gShop.Open("SMITH1"));
  Event(kLeft, menu_event::kMouseEnter, "SWORD");
  EXPECT_EQ(Image("SHOP_MENU:=:OBJECT_IMAGE"), "image\\prop\\SWORD.agf");
  EXPECT_EQ(Caption("SHOP_MENU:=:README"), "");
  gShop.PutInBasket("SWORD");
  Event(kRight, menu_event::kMouseEnter, "HERB");
  EXPECT_EQ(Image("SHOP_MENU:=:OBJECT_IMAGE"), "image\\prop\\HERB.agf");
  Event(kRight, menu_event::kMouseEnter, "GHOST");  // unknown: the widgets stay
  EXPECT_EQ(Image("SHOP_MENU:=:OBJECT_IMAGE"), "image\\prop\\HERB.agf");
  Event(kRight, menu_event::kListChosen, "SWORD");
  EXPECT_TRUE(Rows(kRight).empty());
  EXPECT_EQ(gShop.BuyMoney(), 100);
}

TEST_F(ShopTest, ShortMoneyShowsTheMessageAndKeepsTheFigure) {
  ASSERT_TRUE(gShop.Open("SMITH1"));
  Event(kLeft, menu_event::kListChosen, "SWORD");
  EXPECT_EQ(Caption("SHOP_MENU:=:MONEY"), "40");
  EXPECT_EQ(Rows(kLeft)[0], "Sword   60|SWORD");  // three blanks after a click
  EXPECT_EQ(Rows(kRight), std::vector<std::string>{"Sword X 1|SWORD"});
  Event(kLeft, menu_event::kListChosen, "SWORD");
  EXPECT_EQ(Caption("SHOP_MENU:=:README"), Gb("金钱不足！"));
  EXPECT_EQ(Caption("SHOP_MENU:=:MONEY"), "40");
  EXPECT_EQ(gShop.BuyMoney(), 40);
  EXPECT_EQ(Units("BUY_LIST", "SWORD"), 1);
}

TEST_F(ShopTest, TheLastUnitLeavesTheListAndComesBack) {
  gBrevantMoney(1000);
  ASSERT_TRUE(gShop.Open("SMITH1"));
  EXPECT_TRUE(gShop.PutInBasket("SWORD"));
  EXPECT_TRUE(gShop.PutInBasket("SWORD"));
  EXPECT_EQ(Rows(kLeft), std::vector<std::string>{"Herb  10|HERB"});
  EXPECT_EQ(Rows(kRight), std::vector<std::string>{"Sword X 2|SWORD"});
  EXPECT_FALSE(gShop.PutInBasket("SWORD"));
  EXPECT_EQ(gShop.BuyMoney(), 880);
  EXPECT_TRUE(gShop.TakeFromBasket("SWORD"));
  EXPECT_EQ(Rows(kLeft), (std::vector<std::string>{"Herb  10|HERB", "Sword   60|SWORD"}));
  EXPECT_EQ(gShop.BuyMoney(), 940);
  // Selling the last unit of an item and taking it back re-creates its row with count 1.
  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  EXPECT_TRUE(gShop.PutInBasket("ROPE"));
  EXPECT_EQ(Rows(kLeft), std::vector<std::string>{"Herb X 3|HERB"});
  EXPECT_EQ(gShop.SellMoney(), 1002);
  EXPECT_TRUE(gShop.TakeFromBasket("ROPE"));
  EXPECT_EQ(Rows(kLeft), (std::vector<std::string>{"Herb X 3|HERB", "Rope X 1|ROPE"}));
  EXPECT_TRUE(Rows(kRight).empty());
  EXPECT_FALSE(gShop.TakeFromBasket("ROPE"));  // an empty basket gives nothing back
  EXPECT_EQ(gShop.SellMoney(), 1000);
}

TEST_F(ShopTest, ZeroStockUnknownItemsAndClosedPagesMoveNothing) {
  EXPECT_FALSE(gShop.PutInBasket("SWORD"));  // no shop open
  ASSERT_TRUE(gShop.Open("SMITH1"));
  EXPECT_FALSE(gShop.PutInBasket("HERB"));   // stock 0
  EXPECT_FALSE(gShop.PutInBasket("GHOST"));  // unknown to the library
  EXPECT_EQ(gShop.BuyMoney(), 100);
  EXPECT_TRUE(Rows(kRight).empty());
}

TEST_F(ShopTest, ConfirmCancelAndCloseKeepExactlyTheCommittedGoods) {
  gBrevantMoney(500);
  ASSERT_TRUE(gShop.Open("SMITH1"));
  gShop.PutInBasket("SWORD");
  gShop.Confirm();
  EXPECT_EQ(bs::Money(), 440);
  EXPECT_EQ(Units("PLAYER_DATA", "SWORD"), 1);
  EXPECT_EQ(Units("PLAYER_TEMP_DATA", "SWORD"), 1);
  EXPECT_TRUE(Rows(kRight).empty());
  // Unconfirmed: one more sword, two herbs sold.
  gShop.PutInBasket("SWORD");
  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  gShop.PutInBasket("HERB");
  gShop.PutInBasket("HERB");
  EXPECT_EQ(gShop.SellMoney(), 450);
  gShop.Cancel();
  EXPECT_EQ(gShop.SellMoney(), 440);
  EXPECT_EQ(Rows(kLeft), (std::vector<std::string>{"Herb X 3|HERB", "Rope X 1|ROPE", "Sword X 1|SWORD"}));
  gShop.PutInBasket("HERB");
  Event("SHOP_MENU", menu_event::kRightClick);
  EXPECT_FALSE(Shown("SHOP_MENU"));
  EXPECT_EQ(sGameFlow.bMenuOnly, 0);
  EXPECT_EQ(bs::Money(), 440);
  EXPECT_EQ(bs::Count("SWORD"), 1);
  EXPECT_EQ(bs::Count("HERB"), 3);
  EXPECT_EQ(bs::Count("ROPE"), 1);
  EXPECT_EQ(bs::Count("CAT"), 1);
}

TEST_F(ShopTest, TheStockLastsUntilTheFileIsLoadedAgain) {
  ASSERT_TRUE(gShop.Open("SMITH1"));
  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  gShop.PutInBasket("ROPE");
  Event("SHOP_MENU:=:OK", menu_event::kClick);
  EXPECT_EQ(bs::Money(), 102);
  Event("SHOP_MENU:=:EXIT", menu_event::kClick);
  EXPECT_EQ(bs::Count("ROPE"), 0);
  ASSERT_TRUE(gShop.Open("SMITH1"));
  EXPECT_EQ(Rows(kLeft), (std::vector<std::string>{"Sword  60|SWORD", "Herb  10|HERB", "Rope  4|ROPE"}));
  gShop.Close();
  ASSERT_TRUE(gShop.LoadShops("shop.ini"));
  ASSERT_TRUE(gShop.Open("SMITH1"));
  EXPECT_EQ(Rows(kLeft).size(), 2u);
}

TEST_F(ShopTest, ASecondOpenAndAMissingShopChangeNothing) {
  EXPECT_FALSE(gShop.Open("NO_SUCH_SHOP"));
  EXPECT_FALSE(Shown("SHOP_MENU"));
  EXPECT_EQ(bs::Stacks(), (std::vector<std::string>{"CAT x1", "HERB x3", "ROPE x1"}));
  EXPECT_FALSE(gShop.Open(nullptr));
  ASSERT_TRUE(gShop.Open("SMITH1"));
  gShop.PutInBasket("SWORD");
  EXPECT_FALSE(gShop.Open("SMITH2"));
  EXPECT_EQ(Units("PLAYER_DATA", "HERB"), 3);
  EXPECT_EQ(Units("BUY_LIST", "SWORD"), 1);
  EXPECT_EQ(Caption("SHOP_MENU:=:TITLE"), Gb("铁匠铺"));
  gShop.Close();
  EXPECT_EQ(bs::Count("HERB"), 3);
}

TEST_F(ShopTest, AReloadWhileTheShopIsOpenKeepsTheParkedGoods) {
  ASSERT_TRUE(gShop.Open("SMITH1"));
  EXPECT_FALSE(gShop.LoadShops("shop.ini"));
  EXPECT_EQ(Units("PLAYER_DATA", "HERB"), 3);
  gShop.Close();
  EXPECT_EQ(bs::Count("HERB"), 3);
  EXPECT_TRUE(gShop.LoadShops("shop.ini"));
}

TEST_F(ShopTest, TheBuyPageStopsAtNinetyNineHeld) {
  gBrevantMoney(999999);
  bs::PutStack("SWORD", 98);
  party_data::ShopFile file;
  file.shops.push_back({"ARMS", "", false, {{"SWORD", "10"}, {"CAT", "5"}}});
  Write(file);
  bs::PutStack("CAT", 0);
  ASSERT_TRUE(gShop.Open("ARMS"));
  // A unit in the unconfirmed sale basket still counts as held.
  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  EXPECT_TRUE(gShop.PutInBasket("SWORD"));
  Event("SHOP_MENU:=:BUY", menu_event::kPressed);
  EXPECT_TRUE(gShop.PutInBasket("SWORD"));
  EXPECT_FALSE(gShop.PutInBasket("SWORD"));
  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  gShop.Cancel();
  Event("SHOP_MENU:=:BUY", menu_event::kPressed);
  EXPECT_EQ(Units("BUY_LIST", "SWORD"), 1);
  gShop.Confirm();
  EXPECT_FALSE(gShop.PutInBasket("SWORD"));  // 99 parked now
  gShop.Close();
  EXPECT_EQ(bs::Count("SWORD"), 99);
}

TEST_F(ShopTest, TheOtherPageFollowsTheClampedMoney) {
  gBrevantMoney(999990);
  bs::DefineItem(bs::MakeItem("GEM", "Gem", 2, 40));
  bs::PutStack("GEM", 1);
  ASSERT_TRUE(gShop.Open("SMITH1"));
  gShop.PutInBasket("SWORD");  // 60 pending on the buy page
  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  gShop.PutInBasket("GEM");
  EXPECT_EQ(gShop.SellMoney(), 1000030);
  gShop.Confirm();
  EXPECT_EQ(bs::Money(), 999999);
  EXPECT_EQ(gShop.SellMoney(), 999999);
  EXPECT_EQ(gShop.BuyMoney(), 999939);
  EXPECT_EQ(Caption("SHOP_MENU:=:MONEY"), "999999");
}

TEST_F(ShopTest, GoodsTheBagRefusesAtCloseAreLogged) {
  gDebugOutput.SetOutput(true, false);
  gBrevantMoney(1000);
  bs::SetBagCapacity(3);  // the pet and two stacks: no room for a third kind
  ASSERT_TRUE(gShop.Open("SMITH1"));
  gShop.PutInBasket("SWORD");
  gShop.Confirm();
  gShop.Close();
  EXPECT_EQ(bs::Count("SWORD"), 0);
  EXPECT_EQ(bs::Count("HERB"), 3);
  EXPECT_NE(std::string(gDebugOutput.RecentLine(0)).find("Bag refused : 1"), std::string::npos)
      << gDebugOutput.RecentLine(0);
  gDebugOutput = CDebugOutput{};
}

TEST_F(ShopTest, DamagedShopFilesOpenOrFailWithoutHarm) {
  struct Case {
    const char* what;
    party_data::ShopLine line;
    bool opens;
    std::vector<std::string> rows;
  } cases[] = {
      {"negative", {"SWORD", "-5"}, true, {"Sword  60|SWORD"}},
      {"huge", {"SWORD", "99999999999"}, true, {"Sword  60|SWORD"}},
      {"not a number", {"SWORD", "lots"}, true, {"Sword  60|SWORD"}},
      {"other tag", {"SWORD", "3", "<VALUE>"}, true, {}},
      {"unknown tag", {"SWORD", "3", "<NOPE>"}, true, {}},
      {"no tag", {"SWORD", "3", ""}, true, {}},
      {"a text", {"SWORD", "3", "<PROPERTY>"}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    party_data::ShopFile file;
    file.shopListTitle.clear();
    file.extraOuterLines.push_back({"STRANGE_KEY", "1", "<NOPE>"});
    file.shops.push_back({"S", "", false, {c.line}});
    Write(file);
    ASSERT_EQ(gShop.Open("S"), c.opens);
    EXPECT_EQ(Rows(kLeft), c.rows);
    EXPECT_EQ(Caption("SHOP_MENU:=:LEFT_TITLE"), "<none>");
    gBrevantMoney(10000);
    gShop.PutInBasket("SWORD");
    gShop.Close();
    EXPECT_EQ(bs::Count("HERB"), 3);
  }
  // A container line whose block never comes takes the rest of the file with it.
  party_data::ShopFile file;
  file.extraOuterLines.push_back({"LOST", "", "<CONTAINER>"});
  file.shops.push_back({"S", "", false, {{"SWORD", "2"}}});
  Write(file);
  EXPECT_FALSE(gShop.Open("S"));
  EXPECT_FALSE(Shown("SHOP_MENU"));
  WriteFile("shop.ini", "[SHOP]\nS<CONTAINER>\n[S]\nSWORD<OBJECT>2\n");  // cut short
  ASSERT_TRUE(gShop.LoadShops("shop.ini"));
  EXPECT_TRUE(gShop.Open("S"));
  gShop.Close();
  RemoveFile("shop.ini");
  EXPECT_FALSE(gShop.LoadShops("shop.ini"));
}

}  // namespace
}  // namespace party_test

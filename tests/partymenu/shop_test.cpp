// The shop: stock, baskets, working money, confirm, cancel, close, persistence, and the mends
// (a second Open, zero stock, the 99 cap and a full bag, the money after a clamp, goods the bag
// refuses going back to the stock, the last coin).
#include "partymenu/shop.h"

#include <gtest/gtest.h>

#include "engine/startup/debug_output.h"
#include "game/game_state.h"
#include "menu/menu_codes.h"
#include "party_test.h"
#include "party_world.h"
#include "partymenu/slg_bridge.h"
#include "tools/party_data/shop_writer.h"

namespace party_test {
namespace {

namespace pw = party_world;

constexpr const char* kLeft = "SHOP_MENU:=:LEFT_LIST";
constexpr const char* kRight = "SHOP_MENU:=:RIGHT_LIST";

class ShopTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Goods());
    party_data::ShopFile file;
    file.shops.push_back({"SMITH1", "铁匠铺", true, {{"SWORD", "2"}, {"HERB", "0"}, {"GHOST", "3"}}});
    file.shops.push_back({"SMITH2", "杂货", true, {{"ROPE", "4"}}});
    Write(file);
  }
  // The items (with a gem and the 496 kinds K0..K495 that fill a bag), the bag (a pet, three
  // herbs, a rope) and 100 money.
  static void Goods() {
    pw::DefineItem(pw::MakeItem("SWORD", "Sword", 4, 30));
    pw::DefineItem(pw::MakeItem("HERB", "Herb", 9, 5));
    pw::DefineItem(pw::MakeItem("CAT", "Cat", 10, 100));
    pw::DefineItem(pw::MakeItem("ROPE", "Rope", 0, 2));
    pw::DefineItem(pw::MakeItem("GEM", "Gem", 2, 40));
    for (int k = 0; k < 496; ++k) {
      const std::string key = "K" + std::to_string(k);
      pw::DefineItem(pw::MakeItem(key, key, 0, 1));
    }
    pw::PutStack("CAT", 1);
    pw::PutStack("HERB", 3);
    pw::PutStack("ROPE", 1);
    ASSERT_NO_FATAL_FAILURE(pw::Start());
    gBrevantMoney(100);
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
  EXPECT_EQ(pw::Stacks(), std::vector<std::string>{"CAT x1"});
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
  EXPECT_EQ(pw::Money(), 440);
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
  EXPECT_EQ(pw::Money(), 440);
  EXPECT_EQ(pw::Count("SWORD"), 1);
  EXPECT_EQ(pw::Count("HERB"), 3);
  EXPECT_EQ(pw::Count("ROPE"), 1);
  EXPECT_EQ(pw::Count("CAT"), 1);
}

// CANCEL puts the money caption back to the library's money on either page, whatever the
// unconfirmed basket made of it: the buy page's sword took 60 of 100, the sell page's herb gave 5.
TEST_F(ShopTest, CancelPutsTheMoneyCaptionBackToTheLibrarysMoney) {
  struct Case {
    const char* page;  // the mode button pressed first, or null for the buy page it opens on
    const char* item;
    const char* pending;  // the caption with the item in the basket
  } cases[] = {{nullptr, "SWORD", "40"}, {"SHOP_MENU:=:SALE", "HERB", "105"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(gShop.Open("SMITH1"));
    if (c.page) Event(c.page, menu_event::kPressed);
    ASSERT_TRUE(gShop.PutInBasket(c.item));
    ASSERT_EQ(Caption("SHOP_MENU:=:MONEY"), c.pending);
    Event("SHOP_MENU:=:CANCEL", menu_event::kClick);
    EXPECT_EQ(Caption("SHOP_MENU:=:MONEY"), "100");
    gShop.Close();
  }
}

TEST_F(ShopTest, TheStockLastsUntilTheFileIsLoadedAgain) {
  ASSERT_TRUE(gShop.Open("SMITH1"));
  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  gShop.PutInBasket("ROPE");
  Event("SHOP_MENU:=:OK", menu_event::kClick);
  EXPECT_EQ(pw::Money(), 102);
  Event("SHOP_MENU:=:EXIT", menu_event::kClick);
  EXPECT_EQ(pw::Count("ROPE"), 0);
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
  EXPECT_EQ(pw::Stacks(), (std::vector<std::string>{"CAT x1", "HERB x3", "ROPE x1"}));
  EXPECT_FALSE(gShop.Open(nullptr));
  ASSERT_TRUE(gShop.Open("SMITH1"));
  gShop.PutInBasket("SWORD");
  EXPECT_FALSE(gShop.Open("SMITH2"));
  EXPECT_EQ(Units("PLAYER_DATA", "HERB"), 3);
  EXPECT_EQ(Units("BUY_LIST", "SWORD"), 1);
  EXPECT_EQ(Caption("SHOP_MENU:=:TITLE"), Gb("铁匠铺"));
  gShop.Close();
  EXPECT_EQ(pw::Count("HERB"), 3);
}

TEST_F(ShopTest, AReloadWhileTheShopIsOpenKeepsTheParkedGoods) {
  ASSERT_TRUE(gShop.Open("SMITH1"));
  EXPECT_FALSE(gShop.LoadShops("shop.ini"));
  EXPECT_EQ(Units("PLAYER_DATA", "HERB"), 3);
  gShop.Close();
  EXPECT_EQ(pw::Count("HERB"), 3);
  EXPECT_TRUE(gShop.LoadShops("shop.ini"));
}

TEST_F(ShopTest, TheBuyPageStopsAtNinetyNineHeld) {
  gBrevantMoney(999999);
  pw::PutStack("SWORD", 98);
  party_data::ShopFile file;
  file.shops.push_back({"ARMS", "", false, {{"SWORD", "10"}, {"CAT", "5"}}});
  Write(file);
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
  EXPECT_EQ(pw::Count("SWORD"), 99);
}

TEST_F(ShopTest, TheOtherPageFollowsTheClampedMoney) {
  gBrevantMoney(999990);
  pw::PutStack("GEM", 1);
  ASSERT_TRUE(gShop.Open("SMITH1"));
  gShop.PutInBasket("SWORD");  // 60 pending on the buy page
  Event("SHOP_MENU:=:SALE", menu_event::kPressed);
  gShop.PutInBasket("GEM");
  EXPECT_EQ(gShop.SellMoney(), 1000030);
  gShop.Confirm();
  EXPECT_EQ(pw::Money(), 999999);
  EXPECT_EQ(gShop.SellMoney(), 999999);
  EXPECT_EQ(gShop.BuyMoney(), 999939);
  EXPECT_EQ(Caption("SHOP_MENU:=:MONEY"), "999999");
}

// Goods paid for are never lost at Close: what the bag refuses goes back to the stock with its
// price back into the money. The bag holds the pet, HERB and ROPE before the visit; a full bag
// takes no unit, also none for a stack it holds, so the stack that fills it holds one.
TEST_F(ShopTest, GoodsTheBagRefusesAtCloseGoBackToTheStock) {
  struct Case {
    const char* what;
    int capacity;
    int sellBack;  // swords sold again on the sell page after buying two
    int swordsHeld, stock, money;
  } cases[] = {
      {"room for the swords", 5, 0, 2, 0, 880},
      // the first sword's stack fills the bag: 880 + 60 for the second
      {"room for one sword", 4, 0, 1, 1, 940},
      {"no room for a fourth kind", 3, 0, 0, 2, 1000},
      // 880 + 30 for the sale + 60 for the refused one
      {"one sold back, the other refused", 3, 1, 0, 2, 970},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pw::Reset();
    pw::SetBagCapacity(c.capacity);
    ASSERT_NO_FATAL_FAILURE(Goods());
    gShop.LoadShops("shop.ini");
    gBrevantMoney(1000);
    ASSERT_TRUE(gShop.Open("SMITH1"));
    ASSERT_TRUE(gShop.PutInBasket("SWORD"));
    ASSERT_TRUE(gShop.PutInBasket("SWORD"));
    gShop.Confirm();
    EXPECT_EQ(pw::Money(), 880);
    if (c.sellBack > 0) {
      Event("SHOP_MENU:=:SALE", menu_event::kPressed);
      for (int k = 0; k < c.sellBack; ++k) ASSERT_TRUE(gShop.PutInBasket("SWORD"));
      gShop.Confirm();  // sold at the sell price, 30 a unit
    }
    gShop.Close();
    EXPECT_EQ(pw::Count("SWORD"), c.swordsHeld);
    EXPECT_EQ(pw::Count("HERB"), 3);
    EXPECT_EQ(pw::Money(), c.money);
    ASSERT_TRUE(gShop.Open("SMITH1"));
    EXPECT_EQ(Units("SHOP_DATA", "SWORD"), c.stock);
    gShop.Close();
  }
}

// The buy page takes no unit the bag could not hold at Close: a kind not held yet needs one of the
// bag's 500 stacks (the pet's and the parked goods' count).
TEST_F(ShopTest, TheBuyPageStopsAtAFullBag) {
  gBrevantMoney(999999);
  for (int k = 0; k < 496; ++k) pw::PutStack("K" + std::to_string(k), 1);
  party_data::ShopFile file;
  file.shops.push_back({"ARMS", "", false, {{"SWORD", "3"}, {"GEM", "1"}, {"HERB", "2"}}});
  Write(file);
  ASSERT_TRUE(gShop.Open("ARMS"));
  // 499 stacks: the sword takes the 500th, the gem finds none left; the herb goes on the player's
  // own stack. At Close the first sword's stack fills the bag, which takes the second no more: it
  // goes back to the stock.
  EXPECT_TRUE(gShop.PutInBasket("SWORD"));
  EXPECT_TRUE(gShop.PutInBasket("SWORD"));
  EXPECT_FALSE(gShop.PutInBasket("GEM"));
  EXPECT_TRUE(gShop.PutInBasket("HERB"));
  gShop.Confirm();
  EXPECT_FALSE(gShop.PutInBasket("GEM"));
  gShop.Close();
  EXPECT_EQ(pw::Count("SWORD"), 1);
  EXPECT_EQ(pw::Count("GEM"), 0);
  EXPECT_EQ(pw::Count("HERB"), 4);
  EXPECT_EQ(pw::Stacks().size(), 500u);
}

// Buying with just the money the price asks leaves 0 and shows no shortage.
TEST_F(ShopTest, ThePriceToTheLastCoinBuys) {
  struct Case {
    int money;
    bool bought;
    const char* shown;
  } cases[] = {{60, true, "0"}, {61, true, "1"}, {59, false, "59"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    gShop.Close();
    ASSERT_TRUE(gShop.LoadShops("shop.ini"));  // two swords in stock again
    gBrevantMoney(c.money);
    ASSERT_TRUE(gShop.Open("SMITH1"));
    EXPECT_EQ(gShop.PutInBasket("SWORD"), c.bought);
    EXPECT_EQ(Caption("SHOP_MENU:=:MONEY"), c.shown);
    EXPECT_EQ(Caption("SHOP_MENU:=:README"), c.bought ? "" : Gb("金钱不足！"));
    gShop.Confirm();
    EXPECT_EQ(pw::Money(), c.bought ? c.money - 60 : c.money);
  }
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
    EXPECT_EQ(pw::Count("HERB"), 3);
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

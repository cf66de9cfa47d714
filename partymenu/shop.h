// The shop of SHOP_MENU: a finite stock per shop from shop.ini, a buy page (stock on the left, buy
// basket on the right) and a sell page (the player's goods on the left, sale basket on the right).
// Items move one unit per click between a list and its basket with the price applied at once to
// the page's working money; OK commits the page's basket, CANCEL drops it. While a shop is open
// the player's bag (all but pets) is parked in PLAYER_DATA, out of the battle library, and goes
// back when the shop closes; the stock left after a visit is kept for the next one.
//
// Lists carry the item's key name as LIST_ID, so their events hand key names to the members.
#pragma once

#include <cstdint>

#include "menu/property_tree.h"

class CShop {
 public:
  CShop();

  // Loads the file into ALL_SHOP_DATA (false for a null name or a failed load); mode 2; empties
  // the other six trees. Refused (false, nothing changed) while a shop is open.
  bool LoadShops(const char* fileName);
  // Opens the named shop and shows SHOP_MENU. False, with nothing changed, while a shop is open;
  // false for a shop missing from shop.ini (the bag untouched) or a bag that cannot be parked
  // (what was parked goes back).
  bool Open(const char* shopName);
  bool ShowBuyPage();
  bool ShowSellPage();
  // One unit of a left row into the basket; of a basket row back. False when the page is not
  // shown, the item is unknown, the row holds no unit, the money is short (README says so), or,
  // on the buy page, the bag could not take the unit: the player would hold more than 99 of the
  // item, or a kind not held yet would find the bag's 500 stacks taken.
  bool PutInBasket(const char* key);
  bool TakeFromBasket(const char* key);
  bool Confirm();
  bool Cancel();
  // Drops unconfirmed deals, hides SHOP_MENU, gives the parked goods back and keeps the stock:
  // units bought on this visit that the bag refuses return to the stock with their price back
  // into the money; any other unit the bag refuses is logged.
  bool Close();

  // Opened and not yet closed.
  bool IsOpen() const { return open; }
  int32_t Mode() const { return mode; }
  int32_t BuyMoney() const { return buyMoney; }
  int32_t SellMoney() const { return sellMoney; }
  // The trees by their names, for tests and the save.
  CPropertyNode* Tree(const char* treeName);

 private:
  // The price of one unit on the page shown (buy price or sell price); false for unknown items.
  bool Lookup(const char* key, char* displayName, int32_t* price) const;
  void FillList(const char* listPath, CPropertyNode* tree, bool withPrice);
  void ShowPage(int32_t page);
  int32_t BasketWorth(CPropertyNode* basket, bool buyPrices) const;
  void ReturnParkedGoods();

  int32_t buyMoney;
  int32_t sellMoney;
  int32_t mode;  // 0 buy page, 1 sell page, 2 no page
  char name[kPropertyTextSize];
  CPropertyNode ALL_SHOP_DATA;
  CPropertyNode SHOP_DATA;
  CPropertyNode PLAYER_DATA;
  CPropertyNode SHOP_TEMP_DATA;
  CPropertyNode PLAYER_TEMP_DATA;
  CPropertyNode BUY_LIST;
  CPropertyNode SALE_LIST;
  CPropertyNode BOUGHT;  // units bought and confirmed on this visit, by key
  bool open;
};

extern CShop gShop;

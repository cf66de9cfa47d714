// Texts of this file are GB2312 (the target compiles them so).
#include "partymenu/shop.h"

#include <cstdio>
#include <cstring>

#include "brevant/bag_limits.h"
#include "engine/startup/debug_output.h"
#include "menu/menu_codes.h"
#include "partymenu/menu_send.h"
#include "partymenu/slg_bridge.h"

CShop gShop;

namespace {

constexpr const char* kMenu = "SHOP_MENU";
constexpr const char* kLeftList = "SHOP_MENU:=:LEFT_LIST";
constexpr const char* kRightList = "SHOP_MENU:=:RIGHT_LIST";
constexpr const char* kMoney = "SHOP_MENU:=:MONEY";
constexpr const char* kReadme = "SHOP_MENU:=:README";

constexpr PropertyNodeType kContainer = PropertyNodeType::CONTAINER;

// The count of the OBJECT child `key`, 0 when there is none.
int32_t CountOf(CPropertyNode* tree, const char* key) {
  int32_t n = 0;
  if (tree->GetChildType(key) != PropertyNodeType::OBJECT || !tree->GetChildInt(key, &n)) return 0;
  return n;
}

void ShowMoney(int32_t money) { fnMenuSendf(kMoney, menu_cmd::kSetCaption, "%d", money); }

// The OBJECT children of `tree` whose key `other` (null: none) does not hold.
int32_t KindsNotIn(CPropertyNode* tree, CPropertyNode* other) {
  int32_t n = 0;
  CPropertyNode* child = nullptr;
  for (int32_t i = 0; tree->GetChild(i, &child); ++i) {
    char key[kPropertyTextSize];
    if (child->GetType() != PropertyNodeType::OBJECT || !child->GetName(key)) continue;
    if (other == nullptr || CountOf(other, key) < 1) ++n;
  }
  return n;
}

// Chooses the list row of `key` and gives it a caption.
void RecaptionRow(const char* list, const char* key, const char* caption) {
  fnMenuSend(list, menu_cmd::kListChoose, key);
  fnMenuSend(list, menu_cmd::kSetCaption, caption);
}

void AddRow(const char* list, const char* key, const char* caption) {
  fnMenuSend(list, menu_cmd::kListAdd, caption);
  fnMenuSend(list, menu_cmd::kListSetId, key);
}

}  // namespace

CShop::CShop()
    : buyMoney(0),
      sellMoney(0),
      mode(2),
      name(),
      ALL_SHOP_DATA(kContainer, "ALL_SHOP_DATA", 0),
      SHOP_DATA(kContainer, "SHOP_DATA", 0),
      PLAYER_DATA(kContainer, "PLAYER_DATA", 0),
      SHOP_TEMP_DATA(kContainer, "SHOP_TEMP_DATA", 0),
      PLAYER_TEMP_DATA(kContainer, "PLAYER_TEMP_DATA", 0),
      BUY_LIST(kContainer, "BUY_LIST", 0),
      SALE_LIST(kContainer, "SALE_LIST", 0),
      BOUGHT(kContainer, "BOUGHT", 0),
      open(false) {}

CPropertyNode* CShop::Tree(const char* treeName) {
  CPropertyNode* trees[] = {&ALL_SHOP_DATA,    &SHOP_DATA, &PLAYER_DATA, &SHOP_TEMP_DATA,
                            &PLAYER_TEMP_DATA, &BUY_LIST,  &SALE_LIST};
  char own[kPropertyTextSize];
  for (CPropertyNode* t : trees)
    if (t->GetName(own) && std::strcmp(own, treeName) == 0) return t;
  return nullptr;
}

bool CShop::LoadShops(const char* fileName) {
  // While a shop is open the player's goods are parked here: they are not thrown away.
  if (fileName == nullptr || open || !ALL_SHOP_DATA.LoadFile(fileName)) return false;
  mode = 2;
  for (CPropertyNode* t :
       {&SHOP_DATA, &PLAYER_DATA, &SHOP_TEMP_DATA, &PLAYER_TEMP_DATA, &BUY_LIST, &SALE_LIST, &BOUGHT})
    t->Clear();
  return true;
}

bool CShop::Open(const char* shopName) {
  if (shopName == nullptr || open) return false;
  buyMoney = sellMoney = gBrevant.GetMoney();
  fnMenuSend("SHOP_MENU:=:OBJECT_IMAGE", menu_cmd::kSetNormalImage, "");
  fnMenuSend(kReadme, menu_cmd::kSetCaption, "");
  std::snprintf(name, sizeof name, "%s", shopName);

  CPropertyNode* shop = nullptr;
  if (!ALL_SHOP_DATA.FindChild(name, &shop) || !SHOP_DATA.CopyFrom(shop)) return false;
  PLAYER_DATA.Clear();
  BOUGHT.Clear();
  if (!fnInventoryToTree(&PLAYER_DATA)) {
    ReturnParkedGoods();
    SHOP_DATA.Clear();
    return false;
  }
  mode = 2;
  SHOP_TEMP_DATA.CopyFrom(&SHOP_DATA);
  PLAYER_TEMP_DATA.CopyFrom(&PLAYER_DATA);
  BUY_LIST.Clear();
  SALE_LIST.Clear();
  open = true;

  fnMenuSend(kMenu, menu_cmd::kShow);
  char title[kPropertyTextSize];
  if (SHOP_DATA.GetChildString("SHOP_TITLE", title)) fnMenuSend("SHOP_MENU:=:TITLE", menu_cmd::kSetCaption, title);
  ShowMoney(gBrevant.GetMoney());
  return true;
}

bool CShop::Lookup(const char* key, char* displayName, int32_t* price) const {
  ObjectPropertyStruct record{};
  if (!gBrevant.GetObjectProperty(BrevantKey(key), record)) return false;
  record.szName[sizeof record.szName - 1] = '\0';
  std::memcpy(displayName, record.szName, std::strlen(record.szName) + 1);
  *price = mode == 0 ? record.lBuyPrice : record.lSellPrice;
  return true;
}

void CShop::FillList(const char* listPath, CPropertyNode* tree, bool withPrice) {
  fnMenuSend(listPath, menu_cmd::kListClear);
  CPropertyNode* child = nullptr;
  for (int32_t i = 0; tree->GetChild(i, &child); ++i) {
    if (child->GetType() != PropertyNodeType::OBJECT) continue;
    char key[kPropertyTextSize];
    child->GetName(key);
    ObjectPropertyStruct record{};
    if (!gBrevant.GetObjectProperty(key, record)) continue;
    record.szName[sizeof record.szName - 1] = '\0';
    char caption[kPropertyTextSize * 2];
    if (withPrice)
      std::snprintf(caption, sizeof caption, "%s  %d", record.szName, record.lBuyPrice);
    else
      std::snprintf(caption, sizeof caption, "%s X %d", record.szName, child->GetInt());
    AddRow(listPath, key, caption);
  }
}

void CShop::ShowPage(int32_t page) {
  mode = page;
  ShowMoney(page == 0 ? buyMoney : sellMoney);
  char title[kPropertyTextSize];
  if (ALL_SHOP_DATA.GetChildString(page == 0 ? "SHOP_LIST_TITLE" : "PLAYER_LIST_TITLE", title))
    fnMenuSend("SHOP_MENU:=:LEFT_TITLE", menu_cmd::kSetCaption, title);
  if (ALL_SHOP_DATA.GetChildString(page == 0 ? "BUY_LIST_TITLE" : "SALE_LIST_TITLE", title))
    fnMenuSend("SHOP_MENU:=:RIGHT_TITLE", menu_cmd::kSetCaption, title);
  FillList(kLeftList, page == 0 ? &SHOP_TEMP_DATA : &PLAYER_TEMP_DATA, page == 0);
  FillList(kRightList, page == 0 ? &BUY_LIST : &SALE_LIST, false);
}

bool CShop::ShowBuyPage() {
  ShowPage(0);
  return true;
}

bool CShop::ShowSellPage() {
  ShowPage(1);
  return true;
}

namespace {

// The caption of a row: rows of the stock on the buy page show the price (three blanks after a
// click), every other row the count.
void RowCaption(char* out, size_t size, bool priced, const char* itemName, int32_t price, int32_t count) {
  if (priced)
    std::snprintf(out, size, "%s   %d", itemName, price);
  else
    std::snprintf(out, size, "%s X %d", itemName, count);
}

// One unit less in `tree` (which holds `units` >= 1 of the key), and its row in `list`.
void TakeUnit(CPropertyNode* tree, const char* list, const char* key, int32_t units, bool priced, const char* itemName,
              int32_t price) {
  if (units - 1 > 0) {
    char caption[kPropertyTextSize * 2];
    tree->SetChildInt(key, units - 1);
    RowCaption(caption, sizeof caption, priced, itemName, price, units - 1);
    RecaptionRow(list, key, caption);
  } else {
    tree->RemoveChild(key);
    fnMenuSend(list, menu_cmd::kListRemove, key);
  }
}

// One unit more in `tree`, and its row in `list` (a new row for a new node).
void GiveUnit(CPropertyNode* tree, const char* list, const char* key, bool priced, const char* itemName,
              int32_t price) {
  char caption[kPropertyTextSize * 2];
  if (tree->GetChildType(key) == PropertyNodeType::OBJECT) {
    const int32_t units = CountOf(tree, key) + 1;
    tree->SetChildInt(key, units);
    RowCaption(caption, sizeof caption, priced, itemName, price, units);
    RecaptionRow(list, key, caption);
  } else {
    tree->AddChild(PropertyNodeType::OBJECT, key, 1);
    RowCaption(caption, sizeof caption, priced, itemName, price, 1);
    AddRow(list, key, caption);
  }
}

}  // namespace

bool CShop::PutInBasket(const char* key) {
  if (key == nullptr || (mode != 0 && mode != 1)) return false;
  char itemName[kPropertyTextSize];
  int32_t price = 0;
  if (!Lookup(key, itemName, &price)) return false;
  CPropertyNode* left = mode == 0 ? &SHOP_TEMP_DATA : &PLAYER_TEMP_DATA;
  CPropertyNode* basket = mode == 0 ? &BUY_LIST : &SALE_LIST;
  const int32_t units = CountOf(left, key);
  if (units < 1) return false;  // zero or negative stock sells nothing
  if (mode == 0) {
    // The bag holds at most kBagStackLimit of an item: what the player has (pets stay in the
    // library while the shop is open), plus the goods parked here, plus the basket.
    ObjectPropertyStruct record{};
    gBrevant.GetObjectProperty(BrevantKey(key), record);
    const int64_t held = int64_t{record.lCount} + CountOf(&PLAYER_DATA, key) + CountOf(&BUY_LIST, key);
    if (held + 1 > kBagStackLimit) return false;
    // A kind not held yet needs a stack of its own (one stack an item): the pets', the parked
    // goods' and the basket's stacks leave room for it in the bag's default capacity or not.
    if (held == 0) {
      const int64_t stacks = int64_t{gBrevant.GetTotalObject(kObjectPets)} + KindsNotIn(&PLAYER_DATA, nullptr) +
                             KindsNotIn(&BUY_LIST, &PLAYER_DATA);
      if (stacks + 1 > kDefaultBagCapacity) return false;
    }
    if (int64_t{buyMoney} - price < 0) {
      fnMenuSend(kReadme, menu_cmd::kSetCaption, "金钱不足！");
      return false;
    }
    buyMoney -= price;
    ShowMoney(buyMoney);
  } else {
    sellMoney += price;
    ShowMoney(sellMoney);
  }
  TakeUnit(left, kLeftList, key, units, mode == 0, itemName, price);
  GiveUnit(basket, kRightList, key, false, itemName, price);
  return true;
}

bool CShop::TakeFromBasket(const char* key) {
  if (key == nullptr || (mode != 0 && mode != 1)) return false;
  char itemName[kPropertyTextSize];
  int32_t price = 0;
  if (!Lookup(key, itemName, &price)) return false;
  CPropertyNode* left = mode == 0 ? &SHOP_TEMP_DATA : &PLAYER_TEMP_DATA;
  CPropertyNode* basket = mode == 0 ? &BUY_LIST : &SALE_LIST;
  const int32_t inBasket = CountOf(basket, key);
  if (inBasket < 1) return false;  // nothing in the basket to take back
  if (mode == 0) {
    buyMoney += price;
    ShowMoney(buyMoney);
  } else {
    sellMoney -= price;
    ShowMoney(sellMoney);
  }
  TakeUnit(basket, kRightList, key, inBasket, false, itemName, price);
  GiveUnit(left, kLeftList, key, mode == 0, itemName, price);
  return true;
}

int32_t CShop::BasketWorth(CPropertyNode* basket, bool buyPrices) const {
  int64_t sum = 0;
  CPropertyNode* child = nullptr;
  for (int32_t i = 0; basket->GetChild(i, &child); ++i) {
    char key[kPropertyTextSize];
    child->GetName(key);
    ObjectPropertyStruct record{};
    if (child->GetType() != PropertyNodeType::OBJECT || !gBrevant.GetObjectProperty(key, record)) continue;
    sum += int64_t{buyPrices ? record.lBuyPrice : record.lSellPrice} * child->GetInt();
  }
  return static_cast<int32_t>(sum);
}

bool CShop::Confirm() {
  if (mode == 0) {
    gBrevant.SetMoney(buyMoney);
    buyMoney = gBrevant.GetMoney();
    // The sell page's figure: the money as it now is, with the sale basket still pending.
    sellMoney = buyMoney + BasketWorth(&SALE_LIST, false);
    SHOP_DATA.CopyFrom(&SHOP_TEMP_DATA);
    PLAYER_TEMP_DATA.MergeFrom(&BUY_LIST);
    PLAYER_DATA.MergeFrom(&BUY_LIST);
    BOUGHT.MergeFrom(&BUY_LIST);
    BUY_LIST.Clear();
    fnMenuSend(kRightList, menu_cmd::kListClear);
  } else if (mode == 1) {
    gBrevant.SetMoney(sellMoney);
    sellMoney = gBrevant.GetMoney();
    buyMoney = sellMoney - BasketWorth(&BUY_LIST, true);
    PLAYER_DATA.CopyFrom(&PLAYER_TEMP_DATA);
    // Goods bought on this visit and sold again are no longer the player's.
    CPropertyNode* child = nullptr;
    for (int32_t i = 0; BOUGHT.GetChild(i, &child); ++i) {
      char key[kPropertyTextSize];
      if (child->GetName(key) && child->GetInt() > CountOf(&PLAYER_DATA, key))
        child->SetInt(CountOf(&PLAYER_DATA, key));
    }
    SHOP_TEMP_DATA.MergeFrom(&SALE_LIST);
    SHOP_DATA.MergeFrom(&SALE_LIST);
    SALE_LIST.Clear();
    fnMenuSend(kRightList, menu_cmd::kListClear);
  }
  ShowMoney(gBrevant.GetMoney());
  return true;
}

bool CShop::Cancel() {
  if (mode == 0) {
    buyMoney = gBrevant.GetMoney();
    SHOP_TEMP_DATA.CopyFrom(&SHOP_DATA);
    BUY_LIST.Clear();
    FillList(kLeftList, &SHOP_TEMP_DATA, true);
    FillList(kRightList, &BUY_LIST, false);
  } else if (mode == 1) {
    sellMoney = gBrevant.GetMoney();
    PLAYER_TEMP_DATA.CopyFrom(&PLAYER_DATA);
    SALE_LIST.Clear();
    FillList(kLeftList, &PLAYER_TEMP_DATA, false);
    FillList(kRightList, &SALE_LIST, false);
  }
  ShowMoney(gBrevant.GetMoney());
  return true;
}

void CShop::ReturnParkedGoods() {
  CPropertyNode* child = nullptr;
  for (int32_t i = 0; PLAYER_DATA.GetChild(i, &child); ++i) {
    char key[kPropertyTextSize];
    child->GetName(key);
    const int32_t units = child->GetInt();
    if (child->GetType() != PropertyNodeType::OBJECT || units < 1) continue;
    ObjectPropertyStruct before{};
    ObjectPropertyStruct after{};
    gBrevant.GetObjectProperty(key, before);
    gBrevant.AddObject(key, units);
    gBrevant.GetObjectProperty(key, after);
    int64_t refused = int64_t{units} - (int64_t{after.lCount} - before.lCount);
    if (refused <= 0) continue;
    // Units bought on this visit go back to the stock, and their price back into the money.
    int32_t bought = 0;
    if (!BOUGHT.GetChildInt(key, &bought) || bought < 0) bought = 0;
    const int32_t back = static_cast<int32_t>(refused < bought ? refused : bought);
    if (back > 0 && SHOP_DATA.AddChild(PropertyNodeType::OBJECT, key, back)) {
      gBrevant.SetMoney(static_cast<int32_t>(gBrevant.GetMoney() + int64_t{before.lBuyPrice} * back));
      refused -= back;
    }
    if (refused > 0) {
      gDebugOutput.Log(key, kFromProgram);
      gDebugOutput.LogValue("Bag refused", static_cast<int32_t>(refused), kFromProgram);
    }
  }
  PLAYER_DATA.Clear();
  BOUGHT.Clear();
}

bool CShop::Close() {
  mode = 2;
  SHOP_TEMP_DATA.Clear();
  PLAYER_TEMP_DATA.Clear();
  BUY_LIST.Clear();
  SALE_LIST.Clear();
  fnMenuSend(kMenu, menu_cmd::kHide);
  // What the bag refuses of the goods bought returns to the stock before the stock is kept.
  ReturnParkedGoods();
  CPropertyNode* shop = nullptr;
  if (open && ALL_SHOP_DATA.FindChild(name, &shop)) shop->CopyFrom(&SHOP_DATA);
  SHOP_DATA.Clear();
  name[0] = '\0';
  open = false;
  return true;
}

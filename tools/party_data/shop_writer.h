// shop.ini for tests and the demo: the four page titles of the outer block, then one container
// per shop with its SHOP_TITLE and one KEY<OBJECT>units line per item. Any line may be dropped,
// given another tag or any count text (negative, huge, not a number), and unknown keys added.
#pragma once

#include <string>
#include <vector>

namespace party_data {

struct ShopLine {
  std::string key;
  std::string value;             // the count, or a title, as written
  std::string tag = "<OBJECT>";  // as written; "" for none
};

struct ShopSpec {
  std::string name;   // the name scripts open it by
  std::string title;  // SHOP_TITLE (UTF-8; written as GB2312)
  bool withTitle = true;
  std::vector<ShopLine> items;
};

struct ShopFile {
  // UTF-8 titles; an empty one is left out.
  std::string shopListTitle = "商店货物";
  std::string buyListTitle = "购买清单";
  std::string playerListTitle = "我的物品";
  std::string saleListTitle = "出售清单";
  std::vector<ShopSpec> shops;
  std::vector<ShopLine> extraOuterLines;  // unknown keys or odd lines in the outer block
};

// The file's bytes; false with a message when it cannot be made.
bool ShopIniText(const ShopFile& file, std::string* out, std::string* error);
bool WriteShopIni(const char* name, const ShopFile& file, std::string* error);

}  // namespace party_data

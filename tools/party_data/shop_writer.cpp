/*
 * Builds the text of a shop file as a tree: page titles and extra lines go in the outer block,
 * then one container per shop holds its title and items. Titles are converted from UTF-8 to GB2312
 * and added to the tree directly, while the other lines go through OddLines so that they can carry
 * other tags. The first title, shop or item that is refused ends the work with false.
 */
#include "tools/party_data/shop_writer.h"

#include "menu/property_tree.h"
#include "tools/party_data/odd_lines.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace party_data {
namespace {

bool AddTitle(CPropertyNode* node, const char* key, const std::string& utf8, std::string* error) {
  // An empty title counts as success and leaves its key out of the file.
  if (utf8.empty()) return true;
  std::string gb;
  if (!tagged_text_writer::Utf8ToGb2312(utf8, &gb)) {
    *error = std::string("title of ") + key + " is no GB2312 text";
    return false;
  }
  return node->AddChildString(PropertyNodeType::PROPERTY, key, gb.c_str());
}

}  // namespace

bool ShopIniText(const ShopFile& file, std::string* out, std::string* error) {
  CPropertyNode root(PropertyNodeType::CONTAINER, "SHOP", 0);
  OddLines odd;
  if (!AddTitle(&root, "SHOP_LIST_TITLE", file.shopListTitle, error) ||
      !AddTitle(&root, "BUY_LIST_TITLE", file.buyListTitle, error) ||
      !AddTitle(&root, "PLAYER_LIST_TITLE", file.playerListTitle, error) ||
      !AddTitle(&root, "SALE_LIST_TITLE", file.saleListTitle, error))
    return false;
  for (const ShopLine& line : file.extraOuterLines) odd.Add(&root, line.key, line.tag, line.value);
  for (const ShopSpec& shop : file.shops) {
    root.AddChild(PropertyNodeType::CONTAINER, shop.name.c_str(), 0);
    CPropertyNode* node = nullptr;
    if (!root.FindChild(shop.name.c_str(), &node)) {
      *error = "shop name " + shop.name + " refused";
      return false;
    }
    // SHOP_TITLE is missing in two cases: withTitle is false, or the title is empty.
    if (shop.withTitle && !AddTitle(node, "SHOP_TITLE", shop.title, error)) return false;
    for (const ShopLine& line : shop.items) {
      if (!odd.Add(node, line.key, line.tag, line.value)) {
        *error = "item " + line.key + " twice in " + shop.name;
        return false;
      }
    }
  }
  return odd.Text(root, out, error);
}

bool WriteShopIni(const char* name, const ShopFile& file, std::string* error) {
  std::string text;
  // The file is touched only once the whole text has been made.
  return ShopIniText(file, &text, error) && WriteText(name, text, error);
}

}  // namespace party_data

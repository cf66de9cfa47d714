// The game's answer to widget events. A path is compared byte for byte with the rows of the
// dispatch tables, in table order; at most one row acts, and only for its event. After that chain
// the formation rows and the shop rows are tested on every call.
#include "partymenu/menu_commands.h"

#include <cstdio>
#include <cstring>

#include "game/game_state.h"
#include "menu/menu_codes.h"
#include "partymenu/menu_send.h"
#include "partymenu/party_roster.h"
#include "partymenu/shop.h"
#include "partymenu/slg_bridge.h"

int32_t gMenuNpc = 0;
int32_t gHoverRow = 0;

namespace {

constexpr int32_t kAnyEvent = -1;

// A row: the path (with one "%d" for rows that stand for `count` paths, n = 0..count-1), the
// event, and the action with n and the event's text.
struct CommandRow {
  const char* path;
  int32_t event;
  void (*act)(int32_t n, const char* param);
  int32_t count = 0;
};

// The n of the row's path that equals `path`; -1 when none does.
int32_t MatchRow(const CommandRow& row, const char* path) {
  if (row.count == 0) return std::strcmp(row.path, path) == 0 ? 0 : -1;
  for (int32_t n = 0; n < row.count; ++n) {
    char expanded[256];
    std::snprintf(expanded, sizeof expanded, row.path, n);
    if (std::strcmp(expanded, path) == 0) return n;
  }
  return -1;
}

// Runs the first row of `table` whose path and event match; true when a row's path matched.
template <size_t N>
bool RunTable(const CommandRow (&table)[N], const char* path, int32_t event, const char* param) {
  bool pathSeen = false;
  for (const CommandRow& row : table) {
    const int32_t n = MatchRow(row, path);
    if (n < 0) continue;
    pathSeen = true;
    if (row.event == kAnyEvent || row.event == event) {
      row.act(n, param);
      return true;
    }
  }
  return pathSeen;
}

// ---- Formation rows: the row the mouse entered last, and a dropped row swapped with it ---------

const CommandRow kFormationRows[] = {
    {"RPG_MENU:=:MM4_TABLE:=:NO_%d", menu_event::kMouseEnter, [](int32_t n, const char*) { gHoverRow = n; }, 7},
    {"RPG_MENU:=:MM4_TABLE:=:NO_%d", menu_event::kDrop, [](int32_t n, const char*) { fnSwapPartyRows(n, gHoverRow); },
     7},
};

// ---- Shop -------------------------------------------------------------------------------------

void ShowShopItem(const char* key) {
  ObjectPropertyStruct record{};
  if (!gBrevant.GetObjectProperty(BrevantKey(key), record)) return;
  record.szImage[sizeof record.szImage - 1] = record.szReadme[sizeof record.szReadme - 1] = '\0';
  fnMenuSend("SHOP_MENU:=:OBJECT_IMAGE", menu_cmd::kSetNormalImage, record.szImage);
  fnMenuSend("SHOP_MENU:=:README", menu_cmd::kSetCaption, record.szReadme);
}

const CommandRow kShopRows[] = {
    {"SHOP_MENU", menu_event::kShown,
     [](int32_t, const char*) {
       fnMenuSend("SHOP_MENU:=:BUY", menu_cmd::kPress);
       sGameFlow.bMenuOnly = 1;
     }},
    {"SHOP_MENU", menu_event::kHidden, [](int32_t, const char*) { sGameFlow.bMenuOnly = 0; }},
    {"SHOP_MENU", menu_event::kRightClick, [](int32_t, const char*) { gShop.Close(); }},
    {"SHOP_MENU:=:BUY", menu_event::kPressed,
     [](int32_t, const char*) {
       fnMenuSend("SHOP_MENU:=:SALE", menu_cmd::kRelease);
       gShop.ShowBuyPage();
     }},
    {"SHOP_MENU:=:SALE", menu_event::kPressed,
     [](int32_t, const char*) {
       fnMenuSend("SHOP_MENU:=:BUY", menu_cmd::kRelease);
       gShop.ShowSellPage();
     }},
    {"SHOP_MENU:=:EXIT", menu_event::kClick, [](int32_t, const char*) { gShop.Close(); }},
    {"SHOP_MENU:=:LEFT_LIST_UP", menu_event::kClick,
     [](int32_t, const char*) { fnMenuSend("SHOP_MENU:=:LEFT_LIST", menu_cmd::kListScrollUp); }},
    {"SHOP_MENU:=:LEFT_LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) { fnMenuSend("SHOP_MENU:=:LEFT_LIST", menu_cmd::kListScrollDown); }},
    {"SHOP_MENU:=:RIGHT_LIST_UP", menu_event::kClick,
     [](int32_t, const char*) { fnMenuSend("SHOP_MENU:=:RIGHT_LIST", menu_cmd::kListScrollUp); }},
    {"SHOP_MENU:=:RIGHT_LIST_DOWN", menu_event::kClick,
     [](int32_t, const char*) { fnMenuSend("SHOP_MENU:=:RIGHT_LIST", menu_cmd::kListScrollDown); }},
    {"SHOP_MENU:=:LEFT_LIST", menu_event::kMouseEnter, [](int32_t, const char* key) { ShowShopItem(key); }},
    {"SHOP_MENU:=:LEFT_LIST", menu_event::kListChosen, [](int32_t, const char* key) { gShop.PutInBasket(key); }},
    {"SHOP_MENU:=:RIGHT_LIST", menu_event::kMouseEnter, [](int32_t, const char* key) { ShowShopItem(key); }},
    {"SHOP_MENU:=:RIGHT_LIST", menu_event::kListChosen, [](int32_t, const char* key) { gShop.TakeFromBasket(key); }},
    {"SHOP_MENU:=:OK", menu_event::kClick, [](int32_t, const char*) { gShop.Confirm(); }},
    {"SHOP_MENU:=:CANCEL", menu_event::kClick, [](int32_t, const char*) { gShop.Cancel(); }},
};

}  // namespace

bool fnOnMenuCommand(const char* path, int32_t event, const char* param) {
  if (path == nullptr || param == nullptr) return true;
  RunTable(kFormationRows, path, event, param);
  RunTable(kShopRows, path, event, param);
  return true;
}

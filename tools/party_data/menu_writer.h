// menu_gb.ini for tests and the demo, from one table of widget paths and kinds: the title and
// loading menus, the talk boxes' buttons, the RPG menu with its eight pages, the save and load
// menus with their slot rows, and the shop. Every widget has MENU_TYPE, MENU_STATE (menus, pages
// and everything shown by command start hidden), X, Y and an AREA (ACTIVE_AREA too for what the
// mouse presses); lists have rows (buttons, or mode buttons in the smithing lists), sliders a
// knob DRAG_OCX. A path holds ranges such as "SAVE_[0-3]" and choices such as "{BUY,SALE}",
// expanded in order; a caption "a|b|c" gives each step of the path's last range or choice its own.
// The numbers the pages fill in stand beside labels that name them, and each slot row of the save
// and load menus is a framed panel with its slot's name, shown before any save exists.
#pragma once

#include <string>
#include <vector>

#include "menu/property_tree.h"

namespace party_data {

enum class WidgetKind { kGroup, kLabel, kButton, kMode, kList, kModeList, kDrag, kSlider };

struct MenuWidget {
  const char* path;
  WidgetKind kind;
  int x, y, w, h;
  int dx = 0, dy = 0;   // added for each step of the path's last range or choice
  bool hidden = false;  // starts UNDISPLAY_STATE
  const char* caption = nullptr;
  const char* align = nullptr;     // ALIGN_MODE; none centres the caption
  const char* image = nullptr;     // NORMAL_IMAGE at 0, 0
  const char* hotImage = nullptr;  // ACTIVE_IMAGE and ACTION_IMAGE at 0, 0 (the mouse over it, pressed)
  bool centreImage = false;        // its images centred in it (ALIGN_IMAGE_MODE)
};

// The table, in file order (parents before children).
const std::vector<MenuWidget>& MenuTable();
// Every path the table names, expanded, with its MENU_TYPE text.
std::vector<std::pair<std::string, std::string>> MenuPaths();

struct MenuOptions {
  bool debugView = false;  // MENU_DEBUG "ON" at the root
  int listRows = 6;        // rows of every list
  std::string background;  // a picture behind RPG_MENU, SHOP_MENU, SAVING_MENU, MAIN_LOAD_MENU
  bool portraits = false;  // the members' portraits (PortraitName) on NPC0_EFFIGY..NPC6_EFFIGY
};

// The data name of member n's portrait, 160 x 200: "image\menu\effigy<n>.agf".
std::string PortraitName(int n);

// Fills the container MENU_ROOT; false with a message on a table fault.
bool BuildMenuTree(CPropertyNode* root, const MenuOptions& options, std::string* error);
// The node at `path` (names joined with ":=:") below `root`, or null.
CPropertyNode* NodeAtPath(CPropertyNode* root, const std::string& path);

bool WriteMenuIni(const char* name, const MenuOptions& options, std::string* error);

// The pictures the table names (the slot rows' frames, plain and under the mouse, and the equipment
// slots' frame), written into the data folder (image\menu\ made when missing); false with a message
// when one cannot be written.
// With `portraits`, the seven members' portraits too: each painted from the waist up on a slate
// panel, in the look the member has in the battles (the hero in blue with a sword, the mage in red
// with a staff, ...).
bool WriteMenuPictures(std::string* error, bool portraits = false);

}  // namespace party_data

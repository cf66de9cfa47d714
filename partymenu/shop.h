// The shop of the RPG map: opened by name from the scripts, its goods read from "shop.ini".
// Until the shop is built neither call does anything.
#pragma once

class CShop {
 public:
  // Loads the shops of `fileName`; false for a null name or a failed load.
  bool LoadShops(const char* fileName);
  // Opens the shop `name`; false when it cannot be opened.
  bool Open(const char* name);
};

extern CShop gShop;

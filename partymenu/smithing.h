// Smithing, page MM6 of the RPG menu: the player picks source 1 in LEFT_LIST and source 2 in
// RIGHT_LIST (both lists show the bag), the recipe result appears in MIDDLE_IMAGE, and OK turns
// one unit of each source into one unit of the result. Recipes are the containers of object.ini
// (gObjectIni) holding SOURCE1, SOURCE2 and SMITHING key names; the sources match in either order.
#pragma once

#include <cstdint>

#include "menu/property_tree.h"

class CSmithing {
 public:
  // Shows the hovered item (image and bonus captions) on its side unless that side is picked.
  bool ShowLeftItem(const char* key);
  bool ShowRightItem(const char* key);
  // Picks a source. Refused (false, the pressed row released) when the other side holds the same
  // item and the bag has one unit of it.
  bool PickLeft(const char* key);
  bool PickRight(const char* key);
  // Forges one unit of the result. Refused (false, nothing consumed) without a result, when the
  // library does not know the result or already holds 99 of it; when the bag still takes none,
  // the sources go back.
  bool Forge();
  // side 0 or 1 clears source 1, side 0 or 2 source 2 (and the result).
  bool Reset(int32_t side);

  const char* Result() const { return result; }
  const char* Source1() const { return source1; }
  const char* Source2() const { return source2; }
  bool Picked1() const { return picked1 != 0; }
  bool Picked2() const { return picked2 != 0; }

 private:
  bool Pick(int32_t side, const char* key);
  void ShowItem(int32_t side, const char* key);
  void FindRecipe();

  char result[kPropertyTextSize] = {};
  char source1[kPropertyTextSize] = {};
  char source2[kPropertyTextSize] = {};
  uint8_t picked1 = 0;
  uint8_t picked2 = 0;
};

extern CSmithing gSmithing;

// Empties the page's three images and the twelve bonus captions.
void fnClearSmithingWidgets();

// The rule of who may wear an item (equip_rule.h).
#include "brevant/units/equip_rule.h"

#include <cstring>

#include "brevant/engine/name_list.h"

const char* fnEquipListText(const PropRecord& prop) {
  // Columns 24 to 28 are the item's five texts; column 27 is the fourth.
  return fnGetNameText(prop.aTexts[3]);
}

bool fnMayEquip(const PropRecord& prop, const NpcUnit& unit) {
  const char* szList = fnEquipListText(prop);
  if (szList[0] == '\0' || std::strcmp(szList, "all") == 0) return true;
  return std::strstr(szList, fnGetNameText(unit.nNpcNumber)) != nullptr;
}

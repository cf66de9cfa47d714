// Who may wear an item: prop.txt column 27 lists the members allowed to equip it. The list allows
// a member when it contains the member's alias text (the name-list text of its NPC number, such as
// npc003) anywhere in it, when it is exactly "all", or when it is empty. The bag's use by a member
// and the status bar's list of wearable items both follow this rule.
#pragma once

#include "brevant/units/npc_unit.h"
#include "brevant/units/records.h"

// The column-27 text of the item.
const char* fnEquipListText(const PropRecord& prop);

// True when the item's list allows the member to equip it.
bool fnMayEquip(const PropRecord& prop, const NpcUnit& unit);

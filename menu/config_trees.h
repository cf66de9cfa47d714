// The program's two configuration trees, global containers built at program start:
//   gSystemIni  named "系统信息", filled from system.ini (debug switches, logo and ending movies,
//               test switches);
//   gObjectIni  named "Smith", filled from object.ini (item data, smithing recipes).
// Start-up loads them (CPropertyNode::LoadFile); they free their nodes when the program ends.
#pragma once

#include "menu/property_tree.h"

extern CPropertyNode gSystemIni;
extern CPropertyNode gObjectIni;

// The battle UI panels: groups 0 to 10 built, destroyed and filled with unit, item, skill,
// settings and scenario data.
#include "brevant/battle/slg_map.h"

void LSlgMap::BuildPanelGroup(int32_t /*nGroup*/) {}
void LSlgMap::DestroyPanelGroup(int32_t /*nGroup*/) {}
void LSlgMap::FillInfoPanel(int32_t /*nKind*/, SlgUnit* /*pUnit*/) {}

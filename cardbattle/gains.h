// Gains of the card party and the gained-items panel that lists them (shown by the victory panel
// and the map's waiting loops). Until the gains are built nothing is added.
#pragma once

#include <cstdint>

struct GainedItems {
  int32_t bReady;        // 1 = the panel is shown
  int32_t nLines;
  char szLines[9][64];   // GB2312 with colour codes
};

extern GainedItems gGainedItems;

// Category 0 cards of attribute id, 1 weapon, 2 armour, 3 medicine, 4 tool, 5 spell, 6 experience,
// 7 money.
void fnGainItem(int32_t category, int32_t id, int32_t count);

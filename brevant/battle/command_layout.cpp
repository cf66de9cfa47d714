// The places of the player's command interface.
#include "brevant/battle/command_layout.h"

namespace slg_layout {

int32_t EquipAreaAt(int32_t dx, int32_t dy) {
  for (int32_t i = 0; i < 6; ++i) {
    const HoverArea& a = kEquipAreas[i];
    if (dx > a.x1 && dx < a.x2 && dy > a.y1 && dy < a.y2) return i;
  }
  return -1;
}

}  // namespace slg_layout

// The world maker's battle maps (see world_maker.h): a map file and its two SNA pictures from a
// map section, the background (open ground in two greens with each cell's outline, terrain cells
// as grey rocks) and the close-up view's background (sky over a field), both RGB565.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/battle_data/world/world_pictures.h"

namespace battle_world {

// The map file named `mapName` (a data name under map\slg\) and its pictures from the lines of a
// map section, appended to `files`; false with the reason when the lines are not a whole map.
bool MakeBattleMap(std::string_view source, const std::string& mapName, std::vector<Picture>* files,
                   std::string* error);

}  // namespace battle_world

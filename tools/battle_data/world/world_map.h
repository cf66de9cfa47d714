// The world maker's battle maps (see world_maker.h): a map file and its two SNA pictures from a
// map section, the background (open ground in two greens with each cell's outline, terrain cells
// as grey rocks) and the close-up view's background (sky over a field), both RGB565. Painted, the
// background is textured grass with a road along the section's path, each terrain cell a heap of
// shaded rocks, and the close-up a landscape of mountains over the pass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/battle_data/world/world_pictures.h"

namespace battle_world {

// The map file named `mapName` (a data name under map\slg\) and its pictures from the lines of a
// map section, appended to `files`; false with the reason when the lines are not a whole map.
// A section's "path X,Y X,Y ..." line names the cells the painted road runs through.
bool MakeBattleMap(std::string_view source, const std::string& mapName, bool painted, std::vector<Picture>* files,
                   std::string* error);

}  // namespace battle_world

// The demo's battle map from its readable source (slg_map.txt): the map file map\slg\NAME.map and
// its two SNA pictures, the background (open ground in two greens with each cell's outline, terrain
// cells as grey rocks) and the close-up view's background (sky over a field), both RGB565.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/battle_data/demo/demo_pictures.h"

namespace demo_map {

// The map file named `mapName` (a data name under map\slg\) and its pictures, appended to
// `files`; false with the reason when the source is not a whole map.
bool MakeBattleMap(std::string_view source, const std::string& mapName, std::vector<demo_pictures::Picture>* files,
                   std::string* error);

}  // namespace demo_map

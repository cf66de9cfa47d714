// The demo data of the maps: the town and the mountain pass (map\rpg\NAME from demo/NAME.txt, its
// macro file mac\gb\NAME from demo/NAME.mac), the characters' sprite sets (the leader's set 1 with
// its run and idle-wait sets, the villagers' sets 2 and 3), the harbour scene, the marker and
// fountain animations, the scene wait's toolbar buttons and the loading picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace map_writers {

// Writes every file through `put` (a data name and its bytes); the two sources are read from
// `sourceFolder`. False with the reason in `error`.
bool WriteDemoMaps(const std::string& sourceFolder,
                   const std::function<bool(const std::string&, const std::vector<uint8_t>&)>& put, std::string* error);

}  // namespace map_writers

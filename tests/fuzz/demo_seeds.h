// The demo's battle files as fuzz seeds: the world maker makes them in memory from the demo's own
// description (tools/battle_data/demo/demo_world.txt), so each corpus starts from the files a
// player's game reads. Kinds: "tables" (each battle table, the scenario list and the win/loss
// texts, behind the table target's steering byte), "names" (the name list), "scene" (the first
// battle's scene), "map" (the first battle's map file), "images" (the AGG groups and a few AGF
// files behind the image target's reader byte), "battle" (the first battle's map, the scenario
// list and the scene behind the battle target's bytes for them).
#pragma once

#include <string>
#include <vector>

// False with the reason when the description cannot be read or made, or the kind is unknown.
bool DemoFuzzSeeds(const std::string& kind, std::vector<std::string>* seeds, std::string* error);

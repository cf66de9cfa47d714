// The pictures of the demo's maps that are not tiles, objects or characters: the harbour scene's
// background (houses along the top of a paved quay where people walk, two basins of water and the open water below it,
// a landing stage of planks on posts, the shadows of the scene's objects on the water), the marker over a character's
// head, the fountain over the town's well, the scene wait's four toolbar buttons and the scene's loading plaque. Drawn
// from formulas with the painting routines, the same on every machine.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/image/pcx_writer.h"
#include "tools/maps/map_writer.h"

namespace map_writers {

// The harbour's background of w x h pixels, with the shadows of `objects` (the boat, the crates,
// the pier that stand on it) on the water.
image_writers::PcxPicture HarbourBackground(int32_t w, int32_t h, const std::vector<ObjectSpec>& objects);

// AGF files: the marker (12 x 16, eight frames: a golden arrow bobbing); the fountain (24 x 24,
// four frames: a jet of water, drops falling round it and rings on the pool); toolbar button
// `i` (35 x 35, the lit frame then the plain one: system, settings, the whole map, the cards);
// the loading plaque (120 x 40, one frame).
std::vector<uint8_t> MarkerAnimation();
std::vector<uint8_t> FountainAnimation();
std::vector<uint8_t> ToolbarButton(int i);
std::vector<uint8_t> LoadingPlaque();

}  // namespace map_writers

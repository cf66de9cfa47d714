// The painted ground of a tile map whose source gives its tiles a texture (map_writer.h): the map
// painted as one picture in map pixels and cut into cell-sized tiles. Textures meet with a
// ragged edge (the noise moves each pixel's look-up a few pixels), except at a stone wall, which
// keeps its straight edges, a lit top and a shadow on the ground below it; water darkens away
// from its shore and has a wet, sandy rim; a marked cell gets a small ring of its mark colour.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/maps/map_writer.h"

namespace map_writers {

struct Ground {
  // Per cell, rows from the top: the index of its tile in `tiles`, or -1 for a cell whose
  // character has no texture. Empty when no tile of the source has a texture.
  std::vector<int32_t> cellTiles;
  std::vector<std::vector<uint16_t>> tiles;  // cell width x cell height RGB565 pixels each; no two equal
};

Ground PaintGround(const MapSource& source);

}  // namespace map_writers

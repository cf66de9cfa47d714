// The pictures of map objects, by kind: a plain box with a border (the tests' objects), and the
// demo's things drawn with texture, light from the top left and a dark outline: a house (a hipped
// roof of shingles over a timbered wall with windows and a door), a well (a round stone wall
// round dark water), a fountain (the well with a jet of water standing over it), a tree (a leafy
// crown over a trunk), a boat seen from above (planks and
// benches inside its gunwale), a stack of crates and a pier of planks on posts. Transparent
// pixels are 0; drawn pixels are never 0.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/maps/map_writer.h"

namespace map_writers {

// The object's width x height pixels, rows from the top.
std::vector<uint16_t> ObjectPicture(const ObjectSpec& object);

// The second colour of an object whose source gives only one: the colour itself for a box (its
// border), else a darker one (a house's wall, a tree's trunk, ...).
uint16_t DefaultSecondColour(const ObjectSpec& object);

}  // namespace map_writers

// Writer of RPG tile maps (.map) and their object graphics (.mgf) from a short text source, for
// tests and the demo data. Every field it writes is named in the result, so a test can damage it.
//
// Source, one statement a line ('#' starts a comment only at the start of a line):
//   cell <w> <h>                          cell size in pixels (default 8 4)
//   flags <a> <b>                         flags A and B (default 0 0)
//   tile <char> <colour> [<colour2>]      the character's tile picture: one colour, or a checker
//                                         of two (RGB565, decimal or 0x..); "tile <char> none"
//                                         gives the cell no tile (index -1)
//   tile <char> <texture> <colour> [mark <colour>]
//                                         the character's cells are painted with a texture of
//                                         that base colour: grass, road, stone (a wall), water.
//                                         A map with textured tiles is painted as one picture in
//                                         map pixels and cut into cells, so each textured cell
//                                         has a tile of its own (equal ones shared, after the
//                                         plain tiles): textures meet with a ragged edge (a wall
//                                         keeps straight ones, lit on top, with a shadow below),
//                                         water has a shore. "mark" draws a small ring of that
//                                         colour round each such cell, a marker for the player
//   blocked <char>                        the character's cells are blocked (bit 31)
//   event <char> <proc>                   the character's cells are event cells running PROC proc
//   object <depth> <x> <y> <w> <h> <colour> [<border>]
//                                         an object at map pixels (x, y) with a w x h picture of
//                                         one colour (0 is transparent), with a 1-pixel border
//   object <kind> <depth> <x> <y> <w> <h> <colour> [<colour2>]
//                                         an object drawn as a thing of that kind (map_objects.h):
//                                         house (roof colour, wall colour), well (stone, water),
//                                         fountain (a well with a jet over it: stone, water),
//                                         tree (crown, trunk), boat (hull, sail), crates (wood),
//                                         pier (planks); colour2 defaults to a darker colour
//   grid                                  the lines that follow, up to "end", are the cell rows
//
// .map fields: "unused[i]", "cell_width", "cell_height", "flag_a", "flag_b", "width", "height",
// "view_columns", "view_rows", "tile_count", "object_count", "image_count", "object[i].word[j]",
// "layer1", "layer2", "layer3", "cell[x,y]" (layer 3), "tiles".
// .mgf fields: "header", "blank" (byte 15), "offset[i]", "size[i]", "picture[i]",
// "picture[i].width", "picture[i].height", "trailing[i]".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/image/written_file.h"

namespace map_writers {

using image_writers::WrittenFile;

enum class Texture { kPlain, kGrass, kRoad, kStone, kWater };

struct TileSpec {
  bool none = false;
  uint16_t colour = 0;
  uint16_t colour2 = 0;
  bool checker = false;
  Texture texture = Texture::kPlain;  // kPlain: the colour or checker above
  bool marked = false;
  uint16_t mark = 0;
};

enum class ObjectKind { kBox, kHouse, kWell, kTree, kBoat, kCrates, kPier, kFountain };

struct ObjectSpec {
  int32_t depth = 0;
  int32_t x = 0;
  int32_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t colour = 0;
  uint16_t border = 0;  // kBox: the border; the other kinds: the second colour
  ObjectKind kind = ObjectKind::kBox;
};

struct MapSource {
  int32_t cellWidth = 8;
  int32_t cellHeight = 4;
  int32_t flagA = 0;
  int32_t flagB = 0;
  std::vector<std::string> grid;
  std::map<char, TileSpec> tiles;
  std::vector<char> tileOrder;  // the tile statements in order
  std::map<char, uint32_t> attributes;
  std::vector<ObjectSpec> objects;
};

bool ParseMapSource(const std::string& text, MapSource* source, std::string* error);

// The tile index of each plain legend character, in the order of the tile statements (none: -1);
// textured characters are not in it.
std::map<char, int32_t> TileIndices(const MapSource& source);

WrittenFile WriteMap(const MapSource& source);
WrittenFile WriteMgf(const MapSource& source);
// The object graphics of any list of objects (the scene maps use the same layout).
WrittenFile WriteMgfObjects(const std::vector<ObjectSpec>& objects);

}  // namespace map_writers

// Writer of RPG tile maps (.map) and their object graphics (.mgf) from a short text source, for
// tests and the demo data. Every field it writes is named in the result, so a test can damage it.
//
// Source, one statement a line ('#' starts a comment only at the start of a line):
//   cell <w> <h>                          cell size in pixels (default 8 4)
//   flags <a> <b>                         flags A and B (default 0 0)
//   tile <char> <colour> [<colour2>]      the character's tile picture: one colour, or a checker
//                                         of two (RGB565, decimal or 0x..); "tile <char> none"
//                                         gives the cell no tile (index -1)
//   blocked <char>                        the character's cells are blocked (bit 31)
//   event <char> <proc>                   the character's cells are event cells running PROC proc
//   object <depth> <x> <y> <w> <h> <colour> [<border>]
//                                         an object at map pixels (x, y) with a w x h picture of
//                                         one colour (0 is transparent), with a 1-pixel border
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

struct TileSpec {
  bool none = false;
  uint16_t colour = 0;
  uint16_t colour2 = 0;
  bool checker = false;
};

struct ObjectSpec {
  int32_t depth = 0;
  int32_t x = 0;
  int32_t y = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t colour = 0;
  uint16_t border = 0;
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

// The tile index of each legend character, in the order of the tile statements (none: -1).
std::map<char, int32_t> TileIndices(const MapSource& source);

WrittenFile WriteMap(const MapSource& source);
WrittenFile WriteMgf(const MapSource& source);
// The object graphics of any list of objects (the scene maps use the same layout).
WrittenFile WriteMgfObjects(const std::vector<ObjectSpec>& objects);

}  // namespace map_writers

/*
 * Reads the text source into a MapSource and lays that out as the bytes of a .map and a .mgf.
 * ParseMapSource comes first and either fills the MapSource or gives an error with a line number;
 * the writers then only read it. WriteMap takes the numbers of the plain tiles from TileIndices
 * and the painted ones from PaintGround, and puts the painted ones after the plain. WriteMgf
 * writes the pictures of the same objects in the same order, so an object's place in the list ties
 * its record in the map to its picture.
 */
#include "tools/maps/map_writer.h"

#include <algorithm>
#include <sstream>

#include "tools/maps/map_ground.h"
#include "tools/maps/map_objects.h"

namespace map_writers {

namespace {

// Base 0 lets stoll take decimal, 0x hex and, after a leading 0, octal: "010" gives 8. The whole
// word must be used up, so "12px" fails; a word with no digits or a value out of range throws,
// which also ends as false.
bool ParseNumber(const std::string& word, int64_t* value) {
  try {
    size_t used = 0;
    *value = std::stoll(word, &used, 0);
    return used == word.size();
  } catch (...) {
    return false;
  }
}

// An unknown word leaves *texture alone and returns false, which is how the tile statement tells
// "tile a grass ..." from "tile a 0x07E0".
bool ParseTexture(const std::string& word, Texture* texture) {
  static const std::map<std::string, Texture> kNames = {
      {"grass", Texture::kGrass}, {"road", Texture::kRoad}, {"stone", Texture::kStone}, {"water", Texture::kWater}};
  auto it = kNames.find(word);
  if (it == kNames.end()) return false;
  *texture = it->second;
  return true;
}

// On an unknown word *kind keeps its value, so an object statement that starts with a number stays
// a box.
bool ParseObjectKind(const std::string& word, ObjectKind* kind) {
  static const std::map<std::string, ObjectKind> kNames = {
      {"house", ObjectKind::kHouse},      {"well", ObjectKind::kWell},     {"tree", ObjectKind::kTree},
      {"boat", ObjectKind::kBoat},        {"crates", ObjectKind::kCrates}, {"pier", ObjectKind::kPier},
      {"fountain", ObjectKind::kFountain}};
  auto it = kNames.find(word);
  if (it == kNames.end()) return false;
  *kind = it->second;
  return true;
}

}  // namespace

// Stops at the first bad statement; what was read before it stays in *source. Defaults of
// MapSource hold for statements that do not occur, and a second grid block appends its rows to the
// first.
bool ParseMapSource(const std::string& text, MapSource* source, std::string* error) {
  std::istringstream in(text);
  std::string line;
  bool inGrid = false;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Grid rows are taken as they stand, before the test for comments and empty lines: a row may
    // start with '#', and an empty row still counts towards the height.
    if (inGrid) {
      if (line == "end") {
        inGrid = false;
      } else {
        source->grid.push_back(line);
      }
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string op;
    words >> op;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    std::vector<int64_t> n;
    auto numbers = [&](size_t from) {
      // n is shared by the branches below, so it must hold only the numbers of the latest call;
      // n[0] is then args[from].
      n.clear();
      for (size_t i = from; i < args.size(); ++i) {
        int64_t v = 0;
        if (!ParseNumber(args[i], &v)) return false;
        n.push_back(v);
      }
      return true;
    };
    if (op == "grid") {
      inGrid = true;
    } else if (op == "cell" && args.size() == 2 && numbers(0)) {
      source->cellWidth = static_cast<int32_t>(n[0]);
      source->cellHeight = static_cast<int32_t>(n[1]);
    } else if (op == "flags" && args.size() == 2 && numbers(0)) {
      source->flagA = static_cast<int32_t>(n[0]);
      source->flagB = static_cast<int32_t>(n[1]);
    } else if (op == "tile" && args.size() >= 2 && args[0].size() == 1) {
      TileSpec tile;
      if (args[1] == "none") {
        tile.none = true;
      } else if (ParseTexture(args[1], &tile.texture)) {
        int64_t colour = 0, mark = 0;
        // A textured tile has exactly three arguments, or five with the mark: "g grass 0x07E0 mark
        // 0xFFFF". Other counts are refused below.
        const bool marked = args.size() == 5 && args[3] == "mark" && ParseNumber(args[4], &mark);
        if ((args.size() != 3 && !marked) || !ParseNumber(args[2], &colour)) return fail("bad tile");
        tile.colour = tile.colour2 = static_cast<uint16_t>(colour);
        tile.marked = marked;
        tile.mark = static_cast<uint16_t>(mark);
      } else if (numbers(1) && (n.size() == 1 || n.size() == 2)) {
        tile.colour = static_cast<uint16_t>(n[0]);
        tile.checker = n.size() == 2;
        // A tile of one colour gets it twice, so WriteMap can draw each plain tile as a checker
        // without asking which it is.
        tile.colour2 = tile.checker ? static_cast<uint16_t>(n[1]) : tile.colour;
      } else {
        return fail("bad tile");
      }
      // A character defined again gets the new tile but keeps its first place in tileOrder. A
      // second entry there would make WriteMap write its picture twice and shift the tiles after
      // it.
      if (!source->tiles.count(args[0][0])) source->tileOrder.push_back(args[0][0]);
      source->tiles[args[0][0]] = tile;
    } else if (op == "blocked" && args.size() == 1 && args[0].size() == 1) {
      source->attributes[args[0][0]] |= 0x80000000u;
    } else if (op == "event" && args.size() == 2 && args[0].size() == 1 && numbers(1)) {
      // OR keeps the blocked bit whichever statement comes first: blocked and event 5 together
      // give 0x80000105. Only the low eight bits of the number are kept.
      source->attributes[args[0][0]] |= 0x100u | (static_cast<uint32_t>(n[0]) & 0xFF);
    } else if (op == "object" && !args.empty()) {
      ObjectSpec o;
      // With a kind word the numbers start at args[1], without one at args[0]. A misspelt kind is
      // then read as the depth, fails as a number and ends as "bad object".
      const size_t from = ParseObjectKind(args[0], &o.kind) ? 1 : 0;
      const size_t count = args.size() - from;
      if ((count != 6 && count != 7) || !numbers(from)) return fail("bad object");
      o.depth = static_cast<int32_t>(n[0]);
      o.x = static_cast<int32_t>(n[1]);
      o.y = static_cast<int32_t>(n[2]);
      o.width = static_cast<uint16_t>(n[3]);
      o.height = static_cast<uint16_t>(n[4]);
      o.colour = static_cast<uint16_t>(n[5]);
      // Must come after the kind and the colour are set, since the default is worked out from the
      // object itself.
      o.border = count == 7 ? static_cast<uint16_t>(n[6]) : DefaultSecondColour(o);
      source->objects.push_back(o);
    } else {
      return fail("cannot read \"" + line + "\"");
    }
  }
  if (inGrid) return fail("grid without end");
  return true;
}

// Numbers count up only for tiles that have a picture. With a plain, b none, c grass and d plain
// the result is a 0, b -1, d 1, and c is absent. WriteMap must skip the same characters when it
// writes the pictures.
std::map<char, int32_t> TileIndices(const MapSource& source) {
  std::map<char, int32_t> indices;
  int32_t next = 0;
  for (char c : source.tileOrder) {
    const TileSpec& tile = source.tiles.at(c);
    if (tile.texture == Texture::kPlain) indices[c] = tile.none ? -1 : next++;
  }
  return indices;
}

WrittenFile WriteMap(const MapSource& source) {
  WrittenFile f;
  const int32_t h = static_cast<int32_t>(source.grid.size());
  // Rows may differ in length; the longest sets the width.
  int32_t w = 0;
  for (const std::string& row : source.grid) w = std::max(w, static_cast<int32_t>(row.size()));
  const std::map<char, int32_t> indices = TileIndices(source);
  int32_t plainCount = 0;
  // Highest index plus one; a map with only "none" tiles, or no plain ones, gives 0.
  for (const auto& [c, i] : indices) plainCount = std::max(plainCount, i + 1);
  const Ground ground = PaintGround(source);
  const int32_t tileCount = plainCount + static_cast<int32_t>(ground.tiles.size());
  auto cellChar = [&](int32_t x, int32_t y) {
    const std::string& row = source.grid[static_cast<size_t>(y)];
    // Cells past the end of a short row read as a space. Statements are split at white space, so a
    // parsed source has no tile or attribute for it: such a cell gets index -1 and attribute 0.
    return x < static_cast<int32_t>(row.size()) ? row[static_cast<size_t>(x)] : ' ';
  };
  for (int i = 0; i < 4; ++i) f.PutU32("unused[" + std::to_string(i) + "]", 0);
  f.PutU32("cell_width", static_cast<uint32_t>(source.cellWidth));
  f.PutU32("cell_height", static_cast<uint32_t>(source.cellHeight));
  f.PutU32("flag_a", static_cast<uint32_t>(source.flagA));
  f.PutU32("flag_b", static_cast<uint32_t>(source.flagB));
  f.PutU32("width", static_cast<uint32_t>(w));
  f.PutU32("height", static_cast<uint32_t>(h));
  f.PutU32("view_columns", 0);
  f.PutU32("view_rows", 0);
  f.PutU32("tile_count", static_cast<uint32_t>(tileCount));
  f.PutU32("object_count", static_cast<uint32_t>(source.objects.size()));
  f.PutU32("image_count", 0);
  for (size_t i = 0; i < source.objects.size(); ++i) {
    const ObjectSpec& o = source.objects[i];
    // Word 7 is the object's place in the list, the order in which WriteMgfObjects writes the
    // pictures.
    const int32_t words[9] = {0, o.depth, o.width, o.height, o.x, o.y, 0, static_cast<int32_t>(i), 0};
    for (int j = 0; j < 9; ++j) {
      f.PutU32("object[" + std::to_string(i) + "].word[" + std::to_string(j) + "]", static_cast<uint32_t>(words[j]));
    }
  }
  const size_t layer1 = f.bytes.size();
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const int32_t painted = ground.cellTiles.empty() ? -1 : ground.cellTiles[static_cast<size_t>(y * w + x)];
      auto it = indices.find(cellChar(x, y));
      // A painted tile wins over the legend. With two plain tiles, painted tile 0 becomes index 2.
      // No tile is -1, written as 0xFFFFFFFF.
      const int32_t index = painted >= 0 ? plainCount + painted : it == indices.end() ? -1 : it->second;
      f.PutU32(static_cast<uint32_t>(index));
    }
  }
  f.Add("layer1", layer1, f.bytes.size() - layer1);
  const size_t layer2 = f.bytes.size();
  for (int32_t i = 0; i < w * h; ++i) f.PutU32(0);
  f.Add("layer2", layer2, f.bytes.size() - layer2);
  const size_t layer3 = f.bytes.size();
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      auto it = source.attributes.find(cellChar(x, y));
      f.PutU32("cell[" + std::to_string(x) + "," + std::to_string(y) + "]",
               it == source.attributes.end() ? 0 : it->second);
    }
  }
  f.Add("layer3", layer3, f.bytes.size() - layer3);
  const size_t tiles = f.bytes.size();
  // The pictures must follow in the order of the indices: plain tiles in tileOrder without "none"
  // and textured ones, then the ground's tiles. Another order or another filter here would give
  // cells the wrong picture.
  for (char c : source.tileOrder) {
    const TileSpec& tile = source.tiles.at(c);
    if (tile.none || tile.texture != Texture::kPlain) continue;
    for (int32_t y = 0; y < source.cellHeight; ++y) {
      for (int32_t x = 0; x < source.cellWidth; ++x) f.PutU16(((x + y) % 2 == 0) ? tile.colour : tile.colour2);
    }
  }
  for (const std::vector<uint16_t>& tile : ground.tiles) {
    for (uint16_t pixel : tile) f.PutU16(pixel);
  }
  f.Add("tiles", tiles, f.bytes.size() - tiles);
  return f;
}

// Only the objects matter here; the grid and the tiles are not read.
WrittenFile WriteMgf(const MapSource& source) { return WriteMgfObjects(source.objects); }

// The layout is a 20-byte header, a table of offset and size for each object, then the pictures,
// each followed by four trailing bytes. The table is written before the pictures, so its offsets
// are worked out ahead and must match what the second loop writes.
WrittenFile WriteMgfObjects(const std::vector<ObjectSpec>& objects) {
  WrittenFile f;
  for (int i = 0; i < 20; ++i) f.PutU8(i == 15 ? 0x20 : 0);
  f.Add("header", 0, 20);
  f.Add("blank", 15, 1);
  const size_t count = objects.size();
  size_t at = 20 + 8 * count;
  std::vector<size_t> sizes;
  for (size_t i = 0; i < count; ++i) {
    const ObjectSpec& o = objects[i];
    // Four bytes for width and height, then two for each pixel; ObjectPicture has to return
    // exactly width x height pixels for this to hold.
    const size_t size = 4 + 2 * static_cast<size_t>(o.width) * o.height;
    f.PutU32("offset[" + std::to_string(i) + "]", static_cast<uint32_t>(at));
    f.PutU32("size[" + std::to_string(i) + "]", static_cast<uint32_t>(size));
    // The trailing bytes are not in the size but do move the next offset. With two objects, the
    // first 3 x 2, the offsets are 36 and 36 + 16 + 4 = 56.
    at += size + 4;
  }
  for (size_t i = 0; i < count; ++i) {
    const ObjectSpec& o = objects[i];
    const std::string name = "picture[" + std::to_string(i) + "]";
    const size_t start = f.bytes.size();
    f.PutU16(name + ".width", o.width);
    f.PutU16(name + ".height", o.height);
    for (uint16_t pixel : ObjectPicture(o)) f.PutU16(pixel);
    f.Add(name, start, f.bytes.size() - start);
    const size_t trailing = f.bytes.size();
    f.PutU16(0x1234);
    f.PutU16(0x5678);
    f.Add("trailing[" + std::to_string(i) + "]", trailing, 4);
  }
  return f;
}

}  // namespace map_writers

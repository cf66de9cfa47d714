/*
 * Builds a battle map file in memory, field by field, and can store it with two plain pictures. A
 * map's cells can come from a text grid: FromTextGrid fills the size and flags of a source, which
 * WriteSlgMap then turns into bytes. PutSlgMap writes those bytes and derives both picture names
 * from the source's image name, not from the map's own file name.
 */
#include "tools/battle_data/slg_map/slg_map_writer.h"

#include "platform/files.h"
#include "tools/image/sna_writer.h"

namespace slg_map_writer {

namespace {

// Writes a 32-bit length and then the name's bytes with no terminator. The field is recorded
// before the bytes are inserted, while the current size is still its offset.
void PutName(image_writers::WrittenFile* file, const std::string& field, const std::string& name) {
  file->PutU32(field + "_length", static_cast<uint32_t>(name.size()));
  file->Add(field, file->bytes.size(), name.size());
  file->bytes.insert(file->bytes.end(), name.begin(), name.end());
}

// Only a dot after the last separator starts an extension: "m1.bmp" gives "m1", while "a.b\m1"
// stays whole. A folder in the name is kept.
std::string Stem(const std::string& imageName) {
  const size_t element = imageName.find_last_of("\\/");
  const size_t dot = imageName.rfind('.');
  const bool hasDot = dot != std::string::npos && (element == std::string::npos || dot > element);
  return hasDot ? imageName.substr(0, dot) : imageName;
}

bool PutFile(const std::string& name, const std::vector<uint8_t>& bytes, std::string* error) {
  if (plat::WriteWholeFile(name, bytes.data(), bytes.size())) return true;
  *error = "cannot write " + name;
  return false;
}

}  // namespace

image_writers::WrittenFile WriteSlgMap(const SlgMapSource& source) {
  image_writers::WrittenFile file;
  static const char kSignature[] = "Quillmarden\n\r";
  // The 11 letters and two line end characters make 13; the array's closing zero is not written.
  file.Add("signature", 0, 13);
  file.bytes.insert(file.bytes.end(), kSignature, kSignature + 13);
  PutName(&file, "image_name", source.imageName);
  PutName(&file, "second_name", source.secondName);
  file.PutU32("cell_width", source.cellWidth);
  file.PutU32("cell_height", source.cellHeight);
  file.PutU32("columns", source.columns);
  file.PutU32("rows", source.rows);
  // Widened before multiplying, so large sizes cannot wrap round in 32 bits. At most 16,777,216
  // flags are written, though the columns and rows above go out unchanged.
  const uint64_t cells = uint64_t{source.columns} * source.rows;
  for (uint64_t i = 0; i < cells && i < (uint64_t{1} << 24); ++i) {
    file.PutU32("flags[" + std::to_string(i) + "]", i < source.flags.size() ? source.flags[i] : 0);
  }
  return file;
}

bool FromTextGrid(std::string_view text, SlgMapSource* source, GridMarks* marks, std::string* error) {
  std::vector<std::string> rows;
  size_t start = 0;
  // A text without a final line feed still yields its last row, and the loop ends because start
  // then passes the size. Blank lines are dropped and do not count in y.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string row;
    for (char c : text.substr(start, end - start)) {
      if (c != ' ' && c != '\r' && c != '\t') row += c;
    }
    if (!row.empty()) rows.push_back(row);
    start = end + 1;
  }
  if (rows.empty()) {
    *error = "empty grid";
    return false;
  }
  // The first row sets the width for the rest. The source is changed from here on, so a later row
  // of another length fails with the new size and some flags already in place.
  source->columns = static_cast<uint32_t>(rows[0].size());
  source->rows = static_cast<uint32_t>(rows.size());
  source->flags.assign(uint64_t{source->columns} * source->rows, 0);
  for (size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].size() != source->columns) {
      *error = "row " + std::to_string(y) + " has " + std::to_string(rows[y].size()) + " cells, not " +
               std::to_string(source->columns);
      return false;
    }
    // Marks are added as (column, row) to whatever the map already holds; a null marks drops them.
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      if (c == '#') {
        source->flags[y * source->columns + x] = 1;
      } else if (c != '.' && marks != nullptr) {
        (*marks)[c].emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
      }
    }
  }
  return true;
}

std::string BackgroundName(const std::string& imageName) { return "map\\slg\\" + Stem(imageName) + ".sna"; }
std::string CloseUpName(const std::string& imageName) { return "map\\slg\\" + Stem(imageName) + "a.sna"; }

bool PutSlgMap(const std::string& mapName, const SlgMapSource& source, uint32_t pictureWidth, uint32_t pictureHeight,
               std::string* error) {
  if (!plat::MakeFolder("map") || !plat::MakeFolder("map\\slg")) {
    *error = "cannot make map\\slg";
    return false;
  }
  image_writers::SnaPicture picture;
  picture.width = pictureWidth;
  picture.height = pictureHeight;
  picture.layout = 1;
  picture.pixels.assign(uint64_t{pictureWidth} * pictureHeight, 0x2945);
  image_writers::SnaPicture closeUp = picture;
  closeUp.pixels.assign(closeUp.pixels.size(), 0x6B4D);
  // Stops at the first failure, leaving files already written in place.
  return PutFile(mapName, WriteSlgMap(source).bytes, error) &&
         PutFile(BackgroundName(source.imageName), image_writers::WriteSna(picture).bytes, error) &&
         PutFile(CloseUpName(source.imageName), image_writers::WriteSna(closeUp).bytes, error);
}

}  // namespace slg_map_writer

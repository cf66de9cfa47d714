// Writer of battle map files (map\slg\) and their two SNA pictures, for the battle map's tests and
// the demo's battle. Every field it writes is named in the result, for tests that damage or cut
// it: "signature" (13 bytes), "image_name_length", "image_name", "second_name_length",
// "second_name", "cell_width", "cell_height", "columns", "rows" and "flags[i]" (cell i, row by
// row).
//
// A text grid: one line a row, one character a cell; spaces are skipped, so even rows may be
// indented by a space to show their half-cell shift. '#' is terrain (flag 1); every other
// character an open cell (flag 0), whose place is reported by its character.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/image/written_file.h"

namespace slg_map_writer {

struct SlgMapSource {
  std::string imageName = "m1.bmp";
  std::string secondName = "m1";
  uint32_t cellWidth = 64;
  uint32_t cellHeight = 32;
  uint32_t columns = 0;
  uint32_t rows = 0;
  std::vector<uint32_t> flags;  // columns x rows, row by row; missing words are written as 0
};

image_writers::WrittenFile WriteSlgMap(const SlgMapSource& source);

// The cells of a text grid by character (every character but '#' and '.').
using GridMarks = std::map<char, std::vector<std::pair<int32_t, int32_t>>>;

// Reads a text grid into the source's columns, rows and flags (other fields untouched). False with
// the reason in `error` when rows differ in length or the grid is empty.
bool FromTextGrid(std::string_view text, SlgMapSource* source, GridMarks* marks, std::string* error);

// The data names of the map's pictures: map\slg\ and the image name's stem with ".sna", and with
// "a.sna" (the close-up view's background).
std::string BackgroundName(const std::string& imageName);
std::string CloseUpName(const std::string& imageName);

// Writes the map file as `mapName` (a data name) and both pictures (RGB565, one colour each,
// width x height) through the platform's resolver, making map\slg\ first. False with the failing
// name in `error`.
bool PutSlgMap(const std::string& mapName, const SlgMapSource& source, uint32_t pictureWidth, uint32_t pictureHeight,
               std::string* error);

}  // namespace slg_map_writer

// The battle library's interface pictures from a readable list (interface_pictures.txt beside
// this file describes the lines): the panels and their buttons' three states, the small map's
// frame and the scripts' message boxes. Every picture is a framed box of its own colour with its
// caption drawn from the demo's 24-pixel fonts (ASCII24.FON, CHINE24.FON for GB2312), so a screenshot shows which
// picture lies where. Painted (the demo's), a picture is a bevelled panel of veined slate in its colour, a pressed
// button sunk, a lit one brighter with a gold rim, the caption outlined in black.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/image/written_file.h"

namespace interface_pictures {

enum class Kind { kBox, kButton, kFrame };

// A label (its caption centred in the place) or a slider's groove drawn over a picture.
struct Mark {
  bool groove = false;
  int32_t x = 0, y = 0, w = 0, h = 0;
  std::string caption;  // GB2312
};

struct Entry {
  Kind kind = Kind::kBox;
  std::string name;  // a data name; a button's name without "_normal.agf"
  int32_t width = 0;
  int32_t height = 0;
  uint32_t rgb = 0;  // 0xRRGGBB
  int32_t left = 0;  // a frame's left and top border
  int32_t top = 0;
  std::string caption;      // GB2312; empty: none
  std::vector<Mark> marks;  // drawn over the picture (every state of a button), in order
};

struct Picture {
  std::string name;  // the data name, "image\interface\slg_endturn_normal.agf"
  image_writers::WrittenFile file;
};

// The entries of a list. False, with "line N: ..." in `error`, on a mistake.
bool ParseList(std::string_view source, std::vector<Entry>* entries, std::string* error);

// Every picture of the entries (a button gives three), captions drawn from the font's bytes (none
// when the font is not a whole ASCII24.FON; their GB2312 characters from a whole CHINE24.FON,
// blank without it); flat boxes, or painted panels.
std::vector<Picture> MakePictures(const std::vector<Entry>& entries, const std::vector<uint8_t>& font,
                                  bool painted = false, const std::vector<uint8_t>& hanzi = {});

// Writes the pictures into the platform's data folder, the folders made on the way, leaving out
// the data names given. False, with the name in `error`, when one cannot be written.
bool Write(const std::vector<Picture>& pictures, const std::set<std::string>& leaveOut, std::string* error);

}  // namespace interface_pictures

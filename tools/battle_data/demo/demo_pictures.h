// The demo's battle pictures, made from its written tables and its 24-pixel single-byte font:
//   - every unit's four sprite sets npc\slg\NAME.npc, NAMEa.npc, NAMEb.npc, NAMEc.npc, for each
//     image name of npc_base.txt (column 18) and npc_file.txt (column 2), each unit its own colours;
//   - each item's picture image\prop\NAME.agf (column 2 of prop.txt): a square of its own colour
//     with the name's first letter, and for the accessories (type 10) the effect set
//     image\prop\NAME.agg;
//   - the floating-number glyphs movie\slg_movie\hurt.agg: the digits 0-9, plus and minus and the
//     labels of the eight line kinds, drawn from the font with a black outline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/battle_data/units/battle_data_writer.h"
#include "tools/image/written_file.h"

namespace demo_pictures {

struct Picture {
  std::string name;  // the data name, "npc\slg\img_npc000.npc"
  image_writers::WrittenFile file;
};

// The ASCII24.FON image (16 x 24 glyphs, 2 bytes a row) the glyphs are drawn from.
struct Font {
  std::vector<uint8_t> bytes;
  bool Inked(uint8_t character, int32_t column, int32_t row) const;
};

// Column `column` of every row of a written table, as numbers (rows too short are skipped).
std::vector<int32_t> Column(const std::string& tableBytes, size_t column);

// The glyphs of hurt.agg: glyph g is the text kGlyphTexts[g].
extern const char* const kGlyphTexts[20];
image_writers::WrittenFile WriteHurtGlyphs(const Font& font);

// Every picture of the tables the writer holds; false with the reason when the font is not whole.
bool MakePictures(const battle_data::Writer& writer, const Font& font, std::vector<Picture>* pictures,
                  std::string* error);

}  // namespace demo_pictures

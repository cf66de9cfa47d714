// The world maker's pictures (see world_maker.h): the units' sprite sets, the items' pictures,
// effect sets and animations, the skills' animations and the floating-number glyphs, all from the
// written tables; the banners; the letters they show from a 24-pixel font or a built-in one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/battle_data/units/battle_data_writer.h"
#include "tools/image/written_file.h"

namespace battle_world {

struct Picture {
  std::string name;  // the data name, "npc\slg\img_npc000.npc"
  image_writers::WrittenFile file;
};

// The letters of the pictures: 16 x 24 cells of an ASCII24.FON image, or, without a whole one,
// the built-in 5 x 7 letters (digits, A-Z, '+' and '-'; lower case drawn as upper case) doubled
// in the middle of the cell.
class GlyphFont {
 public:
  explicit GlyphFont(std::vector<uint8_t> ascii24 = {});
  bool Inked(uint8_t character, int32_t column, int32_t row) const;
  bool BuiltIn() const { return builtIn_; }

 private:
  std::vector<uint8_t> bytes_;
  bool builtIn_ = true;
};

// Column `column` of every row of a written table, as numbers (rows too short are skipped).
std::vector<int32_t> Column(const std::string& tableBytes, size_t column);

// The glyphs of hurt.agg: glyph g is the text kGlyphTexts[g].
extern const char* const kGlyphTexts[20];
image_writers::WrittenFile WriteHurtGlyphs(const GlyphFont& font);

// Every picture of the tables the writer holds, in this order: the units' sets, the items'
// pictures and effect sets, hurt.agg, the items' and the skills' animations. False with the
// reason when a table is missing.
bool MakeTablePictures(const battle_data::Writer& writer, const GlyphFont& font, std::vector<Picture>* pictures,
                       std::string* error);

// The banners of the phases and the round banner's word and digits.
void MakeBanners(const GlyphFont& font, std::vector<Picture>* pictures);

}  // namespace battle_world

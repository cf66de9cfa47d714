// The world maker's pictures (see world_maker.h): the units' sprite sets, the items' pictures,
// effect sets and animations, the skills' animations and the floating-number glyphs, all from the
// written tables; the banners; the letters they show from a 24-pixel font or a built-in one. They
// are flat test pictures, or painted ones when the description's [look] says so.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/battle_data/units/battle_data_writer.h"
#include "tools/battle_data/world/painted_items.h"
#include "tools/image/paint_figures.h"
#include "tools/image/written_file.h"

namespace battle_world {

struct Picture {
  std::string name;  // the data name, "npc\slg\img_npc000.npc"
  image_writers::WrittenFile file;
};

// The letters of the pictures: 16 x 24 cells of an ASCII24.FON image, or, without a whole one,
// the built-in 5 x 7 letters (digits, A-Z, '+' and '-'; lower case drawn as upper case) doubled
// in the middle of the cell.
// A GB2312 character (a lead byte of 0x81 or above and the byte after it) comes from a whole
// CHINE24.FON (24 x 24); without one it is left out.
class GlyphFont {
 public:
  explicit GlyphFont(std::vector<uint8_t> ascii24 = {}, std::vector<uint8_t> chine24 = {});
  bool Inked(uint8_t character, int32_t column, int32_t row) const;
  // Pixel (column, row) of the GB2312 character lead, trail; false without CHINE24.FON.
  bool InkedWide(uint8_t lead, uint8_t trail, int32_t column, int32_t row) const;
  bool HasWide() const { return !wide_.empty(); }
  bool BuiltIn() const { return builtIn_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> wide_;
  bool builtIn_ = true;
};

// How the pictures look: the lines of a [look] section, one a line ('#' comments):
//   painted                          the pictures drawn with texture, shading and outline (else flat)
//   unit IMAGE WEAPON HAIR CLOTH TRIM HAIRCOLOUR
//                                    the person of a unit image (npc_base c18, npc_file c2): WEAPON
//                                    none, sword, staff, fork or claws; HAIR short, long, topknot,
//                                    hood or ears; colours #RRGGBB
//   item IMAGE KIND                  what an item image (prop c2) shows: ore, dagger, armour,
//                                    gloves, sword, cape, belt, boots, sandals, herb, pills, potion,
//                                    amulet or charm
// A painted unit without a unit line takes the next person of a built-in list with a sword when its
// first skill is physical, a staff when it is magic, a fork without one; an item without an item
// line is drawn by its type (ItemKindOfType).
struct Look {
  bool painted = false;
  std::map<std::string, paint::FigureLook> units;
  std::map<std::string, ItemKind> items;
};
// The look of a section's lines; false with "line N: ..." (N counted from 1) in `error`.
bool ParseLook(std::string_view source, Look* look, std::string* error);

// Column `column` of every row of a written table, as numbers (rows too short are skipped).
std::vector<int32_t> Column(const std::string& tableBytes, size_t column);

// The glyphs of hurt.agg: glyph g is the text kGlyphTexts[g].
extern const char* const kGlyphTexts[20];
image_writers::WrittenFile WriteHurtGlyphs(const GlyphFont& font);

// Every picture of the tables the writer holds, in this order: the units' sets, the items'
// pictures and effect sets, hurt.agg, the items' and the skills' animations. False with the
// reason when a table is missing.
bool MakeTablePictures(const battle_data::Writer& writer, const GlyphFont& font, const Look& look,
                       std::vector<Picture>* pictures, std::string* error);

// The banners of the phases and the round banner's word and digits: a panel of the phase's colour
// with the word in white, or, painted, a bevelled stone plate with the word in gold, outlined.
void MakeBanners(const GlyphFont& font, const Look& look, std::vector<Picture>* pictures);

}  // namespace battle_world

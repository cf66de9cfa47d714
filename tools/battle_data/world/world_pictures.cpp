/*
 * Draws the battle's sprites, item pictures, animations, floating numbers and banners and appends
 * each to a list of named files. For the tables, it takes the writer's finished text, reads single
 * columns of ids out of it, turns the ids into names and draws the files those names call for.
 * Lettering takes one path: the font gives inked columns, these are stamped into a small raster of
 * 0 (clear), 1 (letter) and 2 (outline), and each picture colours that raster in its own way. The
 * look has to be parsed before the pictures are made, because it switches between flat and painted
 * drawing and overrides persons and item kinds by image name. The banners need no tables.
 */
#include "tools/battle_data/world/world_pictures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

#include "engine/text/font_layout.h"
#include "tools/battle_data/sprites/battle_sprites.h"
#include "tools/image/agf_writer.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace battle_world {

namespace {

// Cell numbers counted from 0, as Column counts them: 18 is the cell after the eighteenth comma. A
// wrong number still reads without an error and simply yields other values, so these have to
// follow the table layout exactly.
constexpr size_t kNpcBaseImage = 18;
constexpr size_t kNpcFileImage = 2;
constexpr size_t kPropImage = 2;
constexpr size_t kPropType = 3;
constexpr size_t kPropAnimation = 24;
constexpr size_t kSkillPhysical = 2;
constexpr size_t kSkillAnimation = 16;
constexpr int32_t kAccessoryType = 10;
constexpr size_t kNpcBaseFirstSkill = 22;

// The floating numbers' line height and the overlap of neighbouring glyphs.
constexpr int32_t kLineHeight = 26;
constexpr int32_t kOverlap = 10;
constexpr int32_t kGlyphFrames = 6;
constexpr int32_t kPictureSize = 40;

// Body and head colours (RGB565) of the units' looks, one after the other.
constexpr uint16_t kBodies[] = {0x4A69, 0x8010, 0x0410, 0x8200, 0x2A8A, 0x7800, 0x39E7, 0x6B4D, 0x4208};
// Bodies and heads are picked with the same counter and both lists hold nine entries, so the pairs
// stay fixed and the tenth distinct image takes the first pair again. Lists of different lengths
// would mix the pairs.
constexpr uint16_t kHeads[] = {0xFEA0, 0xFD20, 0xFFE0, 0xFBE0, 0xFEF7, 0xFC10, 0xAD55, 0xF81F, 0x07FF};
// Picked by the item's row in prop, wrapping after fourteen.
constexpr uint16_t kItemColours[] = {0x2D05, 0x8C71, 0x6B6D, 0x3186, 0xA285, 0x8A22, 0xB5B6,
                                     0x5ACB, 0x9A49, 0x4D3F, 0x2C7F, 0xFB2C, 0xFEA0, 0xC618};
// Items and skills draw on these through one running counter, so the skills carry on where the
// items' animations stopped.
constexpr uint16_t kAnimationColours[] = {0xFC00, 0x07FF, 0xF81F, 0xFFE0, 0x87F0, 0xFB6D};

// The painted persons of units without a look line: tunic, trim, hair colour and hair style.
struct Person {
  paint::Rgb cloth, trim, hair;
  paint::Hair style;
};
// Trousers are not listed because DefaultPerson derives them from the cloth colour.
constexpr Person kPersons[] = {
    {{56, 88, 168}, {214, 178, 84}, {92, 58, 34}, paint::Hair::kShort},
    {{176, 52, 58}, {236, 210, 140}, {34, 28, 36}, paint::Hair::kLong},
    {{70, 128, 66}, {190, 150, 80}, {40, 30, 24}, paint::Hair::kTopknot},
    {{118, 70, 150}, {220, 200, 230}, {150, 90, 50}, paint::Hair::kLong},
    {{150, 110, 62}, {90, 60, 40}, {60, 44, 36}, paint::Hair::kShort},
    {{56, 138, 150}, {230, 230, 210}, {26, 24, 30}, paint::Hair::kLong},
    {{96, 94, 104}, {170, 60, 50}, {120, 110, 100}, paint::Hair::kTopknot},
};

// The built-in letters: 5 x 7, '#' inked.
struct BuiltInGlyph {
  char character;
  // Every row needs its five characters: GlyphFont::Inked reads rows[y][x] for x from 0 to 4
  // without checking the length.
  const char* rows[7];
};
// Lower case needs no entries, since GlyphFont::Inked raises a letter before the search. A
// character without an entry has no ink, and TextInk then drops it without leaving a gap, the
// space excepted.
constexpr BuiltInGlyph kBuiltIn[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
};
// Where the doubled letters stand in the 16 x 24 cell.
constexpr int32_t kBuiltInLeft = 3;
// Doubled, a letter is 10 x 14, so with these offsets it fills columns 3 to 12 and rows 5 to 18 of
// the cell.
constexpr int32_t kBuiltInTop = 5;

// Cuts at line feeds and drops a carriage return before them. Empty lines in the middle are kept,
// a last line without a line feed still counts, and a final line feed adds no extra empty line.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The result points into `files`, so it holds only while that vector lives unchanged; null means
// no file has the table's name.
const std::string* TableBytes(const std::vector<battle_data::File>& files, battle_data::Table table) {
  for (const battle_data::File& file : files) {
    if (file.name == battle_data::FileName(table)) return &file.bytes;
  }
  return nullptr;
}

// The ink of a text in the font: its characters' inked columns side by side, one empty column
// between them; 24 rows. A character with no ink (a space) leaves a gap of 8 columns.
std::vector<std::vector<bool>> TextInk(const GlyphFont& font, const std::string& text) {
  // Indexed by column first, then row, so the size of the outer vector is the text's width in
  // pixels, which the callers use for centring and for the picture's width.
  std::vector<std::vector<bool>> columns;
  for (size_t k = 0; k < text.size(); ++k) {
    const char ch = text[k];
    const auto c = static_cast<uint8_t>(ch);
    if (c >= 0x81 && k + 1 < text.size()) {  // a GB2312 character: its whole 24 columns
      // The trail byte is consumed before the font is asked. Without a wide font the whole
      // character then disappears, instead of its second byte being read as a letter of its own.
      const auto trail = static_cast<uint8_t>(text[++k]);
      if (!font.HasWide()) continue;
      if (!columns.empty()) columns.emplace_back(kAscii24Layout.height, false);
      for (int32_t x = 0; x < static_cast<int32_t>(kChine24Layout.width); ++x) {
        std::vector<bool> column(kAscii24Layout.height);
        for (int32_t y = 0; y < static_cast<int32_t>(kAscii24Layout.height); ++y) {
          column[y] = font.InkedWide(c, trail, x, y);
        }
        columns.push_back(column);
      }
      continue;
    }
    // The first and last inked columns trim the cell's margins, so letters are spaced by their own
    // width. In the built-in letters '1' has ink in columns 5 to 10 and takes 6 columns, while '0'
    // takes 10.
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < static_cast<int32_t>(kAscii24Layout.width); ++x) {
      for (int32_t y = 0; y < static_cast<int32_t>(kAscii24Layout.height); ++y) {
        if (!font.Inked(c, x, y)) continue;
        if (first < 0) first = x;
        last = x;
      }
    }
    // This test also keeps the copying loop below from starting at column -1. A space between two
    // letters shows as 9 clear columns: its own 8 and the one put before the next letter.
    if (first < 0) {
      if (ch == ' ') {
        for (int32_t k = 0; k < 8; ++k) columns.emplace_back(kAscii24Layout.height, false);
      }
      continue;
    }
    if (!columns.empty()) columns.emplace_back(kAscii24Layout.height, false);
    for (int32_t x = first; x <= last; ++x) {
      std::vector<bool> column(kAscii24Layout.height);
      for (int32_t y = 0; y < static_cast<int32_t>(kAscii24Layout.height); ++y) column[y] = font.Inked(c, x, y);
      columns.push_back(column);
    }
  }
  return columns;
}

// Ink 1 at (left + x, top + y) for every inked pixel and the outline 2 around it, in a glyph of
// width x height.
void PutInk(const std::vector<std::vector<bool>>& columns, int32_t left, int32_t top, battle_sprites::Glyph* glyph) {
  // The raster must already have width * height entries, since the index is computed from the
  // glyph's width and only the position is checked. Ink beyond the edge is clipped, so a caller
  // that wants the whole outline leaves at least one pixel around the text.
  auto at = [&](int32_t x, int32_t y) -> uint8_t& { return glyph->ink[static_cast<size_t>(y) * glyph->width + x]; };
  auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < glyph->width && y < glyph->height; };
  for (size_t cx = 0; cx < columns.size(); ++cx) {
    for (size_t cy = 0; cy < columns[cx].size(); ++cy) {
      if (!columns[cx][cy]) continue;
      const int32_t x = left + static_cast<int32_t>(cx);
      const int32_t y = top + static_cast<int32_t>(cy);
      for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t ox = x + dx, oy = y + dy;
          if (inside(ox, oy) && at(ox, oy) == 0) at(ox, oy) = 2;
        }
      }
    }
  }
  // A second pass over the same ink, because the first has also marked the inked pixels as
  // outline. Writing the 1s last keeps one stroke's outline from covering its neighbour.
  for (size_t cx = 0; cx < columns.size(); ++cx) {
    for (size_t cy = 0; cy < columns[cx].size(); ++cy) {
      const int32_t x = left + static_cast<int32_t>(cx);
      const int32_t y = top + static_cast<int32_t>(cy);
      if (columns[cx][cy] && inside(x, y)) at(x, y) = 1;
    }
  }
}

// A glyph of the floating numbers: the text with its outline from column 0, then one clear column
// and the ten the next glyph overlaps; a line's full height.
battle_sprites::Glyph NumberGlyph(const GlyphFont& font, const std::string& text, uint16_t colour) {
  const auto columns = TextInk(font, text);
  battle_sprites::Glyph glyph;
  // The 3 is a column of outline on each side plus the clear one. A built-in '0' gives 10 + 3 + 10
  // = 23 columns; an empty text keeps just the 10 overlapped ones, so its glyph still has a width.
  glyph.width = static_cast<uint16_t>(columns.size() + (columns.empty() ? 0 : 3) + kOverlap);
  glyph.height = kLineHeight;
  glyph.frames = kGlyphFrames;
  glyph.colour = colour;
  glyph.ink.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
  // Starting at 1,1 leaves room for the outline at the left and top; the 24 rows of text with one
  // row above and one below make up the line height of 26.
  PutInk(columns, 1, 1, &glyph);
  return glyph;
}

// An item's picture: a square of its colour with a dark border and the key name's first letter.
image_writers::WrittenFile ItemPicture(const GlyphFont& font, const std::string& key, uint16_t colour) {
  // Used only as a raster for PutInk; the picture itself is written as an AGF frame below.
  battle_sprites::Glyph letter;
  letter.width = kPictureSize;
  letter.height = kPictureSize;
  letter.ink.assign(kPictureSize * kPictureSize, 0);
  const std::string initial(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key.empty() ? '?' : key[0]))));
  const auto columns = TextInk(font, initial);
  // Centres by the inked width, not by the font's cell: a letter 10 columns wide starts at (40 -
  // 10) / 2 = 15, and its 24 rows start at 8.
  PutInk(columns, (kPictureSize - static_cast<int32_t>(columns.size())) / 2,
         (kPictureSize - static_cast<int32_t>(kAscii24Layout.height)) / 2, &letter);
  const image_writers::AgfFrame frame = image_writers::MakeFrame(
      kPictureSize, kPictureSize,
      [&](int x, int y) -> uint16_t {
        // The order of the tests is the order of layers: the letter over its outline, and both
        // over the border and the item's colour.
        const uint8_t ink = letter.ink[static_cast<size_t>(y) * kPictureSize + x];
        if (ink == 1) return 0xFFFF;
        if (ink == 2 || x < 2 || y < 2 || x >= kPictureSize - 2 || y >= kPictureSize - 2) return 0x2104;
        return colour;
      },
      [](int, int) { return 31; });
  return image_writers::WriteAgf({frame});
}

// A burst: `frames` frames of a size x size square holding a ring of `colour` that grows from the
// middle frame by frame, its hot spot the middle.
image_writers::WrittenFile Burst(uint16_t size, int32_t frames, uint16_t colour) {
  std::vector<image_writers::AgfFrame> list;
  const int32_t half = size / 2;
  for (int32_t f = 0; f < frames; ++f) {
    // Multiplying before dividing lets the last ring reach the full radius. With size 56 and 8
    // frames the half is 28 and the outer radius goes 3, 7, 10 and so on up to 28; dividing first
    // would stop at 24.
    const int32_t outer = half * (f + 1) / frames;
    const int32_t inner = outer * 2 / 3;
    auto ring = [&](int x, int y) {
      const int32_t dx = x - half, dy = y - half;
      // The squared distance is compared with squared radii, so the ring's test stays in whole
      // numbers.
      const int32_t d = dx * dx + dy * dy;
      return d <= outer * outer && d >= inner * inner;
    };
    list.push_back(image_writers::MakeFrame(
        size, size, [&](int x, int y) -> uint16_t { return ring(x, y) ? ((x + y) % 4 == 0 ? 0xFFFF : colour) : 0; },
        [&](int x, int y) { return ring(x, y) ? 24 : 0; }));
  }
  image_writers::AgfOptions options;
  options.hotX = half;
  options.hotY = half;
  return image_writers::WriteAgf(list, options);
}

// A banner: a panel of `colour` with a lighter border and the word in white, outlined; the panel
// brightens over the first frames. Its hot spot is its middle.
image_writers::WrittenFile Banner(const GlyphFont& font, const std::string& word, uint16_t colour, int32_t frames,
                                  int32_t padding, bool painted) {
  const auto columns = TextInk(font, word);
  battle_sprites::Glyph ink;
  // The vertical margin is half the horizontal one: padding 24 gives a plate 48 high, padding 8
  // one of 32. PutInk below has to use the same two margins, or the word moves off the middle.
  ink.width = static_cast<uint16_t>(columns.size() + 2 * padding);
  ink.height = static_cast<uint16_t>(kAscii24Layout.height + 2 * (padding / 2));
  ink.ink.assign(static_cast<size_t>(ink.width) * ink.height, 0);
  PutInk(columns, padding, padding / 2, &ink);
  std::vector<image_writers::AgfFrame> list;
  // Painted: a bevelled plate of veined stone in the phase's colour, fading in, the word in gold
  // (light at the top, deep at the bottom) with a dark outline, always opaque.
  const paint::Rgb stone = paint::Shade(paint::FromRgb565(colour), 1.5);
  // `painted` stands in the condition of both frame loops, so exactly one of them fills the list.
  for (int32_t f = 0; painted && f < frames; ++f) {
    paint::Canvas plate(ink.width, ink.height);
    paint::Bevel(&plate, 0, 0, ink.width, ink.height, 3, [&](int x, int y) {
      const double vein = paint::Fractal(x * 0.6 + y, y * 1.4, 14, 23);
      return paint::ToRgb565(paint::Shade(stone, 0.7 + 0.45 * vein));
    });
    // Fading comes before the letters are put, so it touches the plate alone. The level runs 12,
    // 16, 20, 24, 28 and then stays at 31, so the plate is fully opaque from the sixth frame on.
    plate.Fade(std::min(31, 12 + f * 4) / 31.0);
    for (int32_t y = 0; y < ink.height; ++y) {
      for (int32_t x = 0; x < ink.width; ++x) {
        const uint8_t i = ink.ink[static_cast<size_t>(y) * ink.width + x];
        // Runs from 0 on the text's first row to 23/24 on its last. The outline can lie a row
        // outside that range, but it takes a fixed colour and does not use the value.
        const double down = static_cast<double>(y - padding / 2) / kAscii24Layout.height;
        if (i == 1) plate.Put(x, y, paint::Mix(paint::Rgb{255, 240, 170}, paint::Rgb{214, 140, 36}, down));
        if (i == 2) plate.Put(x, y, paint::Rgb{40, 22, 10});
      }
    }
    list.push_back(plate.Frame());
  }
  for (int32_t f = 0; !painted && f < frames; ++f) {
    const int32_t level = std::min(31, 12 + f * 4);
    list.push_back(image_writers::MakeFrame(
        ink.width, ink.height,
        [&](int x, int y) -> uint16_t {
          const uint8_t i = ink.ink[static_cast<size_t>(y) * ink.width + x];
          if (i == 1) return 0xFFFF;
          if (i == 2) return 0x0841;
          // Or-ing with 0x8410 sets the top bit of each RGB565 channel, which lightens a dark
          // panel without overflowing into the next channel: 0x0010 becomes 0x8410.
          if (x < 3 || y < 3 || x >= ink.width - 3 || y >= ink.height - 3)
            return static_cast<uint16_t>(colour | 0x8410);
          return colour;
        },
        [&](int x, int y) {
          // Letters and outline stay at full opacity, 31, while the panel around them brightens,
          // so the word can be read from the first frame.
          const uint8_t i = ink.ink[static_cast<size_t>(y) * ink.width + x];
          return i != 0 ? 31 : level;
        }));
  }
  image_writers::AgfOptions options;
  options.hotX = ink.width / 2;
  options.hotY = ink.height / 2;
  return image_writers::WriteAgf(list, options);
}

// An id that is negative or past the list's end gives an empty text, which the item and skill
// loops take as having no picture.
std::string Text(const std::vector<std::string>& names, int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : std::string();
}

// The case of the extension does not matter, and the name itself is left as it is spelt.
bool EndsWithAgf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".agf";
}

// Takes exactly '#' and six hex digits. They are checked before the conversion because strtoul
// would accept a sign or stop early at a bad digit without complaint. "#3858A8" gives 56, 88, 168.
// `out` is left alone on failure.
bool ReadColour(const std::string& word, paint::Rgb* out) {
  if (word.size() != 7 || word[0] != '#' || word.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    return false;
  }
  const uint32_t v = static_cast<uint32_t>(std::strtoul(word.c_str() + 1, nullptr, 16));
  *out = paint::Rgb{static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
  return true;
}

// The value of a word of a list of words and values; false when the list lacks it.
template <typename T, size_t N>
bool ReadWord(const std::string& word, const std::pair<const char*, T> (&words)[N], T* out) {
  // Words have to match exactly, case included; `out` is written only on a match.
  for (const auto& [name, value] : words) {
    if (word == name) {
      *out = value;
      return true;
    }
  }
  return false;
}

constexpr std::pair<const char*, paint::Weapon> kWeapons[] = {{"none", paint::Weapon::kNone},
                                                              {"sword", paint::Weapon::kSword},
                                                              {"staff", paint::Weapon::kStaff},
                                                              {"fork", paint::Weapon::kFork},
                                                              {"claws", paint::Weapon::kClaws}};
constexpr std::pair<const char*, paint::Hair> kHairs[] = {{"short", paint::Hair::kShort},
                                                          {"long", paint::Hair::kLong},
                                                          {"topknot", paint::Hair::kTopknot},
                                                          {"hood", paint::Hair::kHood},
                                                          {"ears", paint::Hair::kEars}};

// The painted person of the look-th unit image without a look line, its weapon by `weapon`.
paint::FigureLook DefaultPerson(size_t look, paint::Weapon weapon) {
  // The persons wrap after seven, so the eighth image without a look line wears the first one's
  // clothes again.
  const Person& p = kPersons[look % std::size(kPersons)];
  paint::FigureLook figure;
  figure.cloth = p.cloth;
  figure.trim = p.trim;
  figure.hair = p.hair;
  figure.style = p.style;
  figure.legs = paint::Shade(p.cloth, 0.5);
  figure.weapon = weapon;
  return figure;
}

}  // namespace

// Adds to what `look` already holds, and a later line for the same image replaces the earlier one.
// Reading stops at the first bad line, reported with its number within `source` counted from 1;
// the lines before it have already taken effect by then.
bool ParseLook(std::string_view source, Look* look, std::string* error) {
  std::istringstream lines{std::string(source)};
  std::string line;
  for (int32_t number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string key;
    // The first word decides, so an indented '#' starts a comment as well. The colours of a unit
    // line also begin with '#', but they are never the first word.
    if (!(words >> key) || key[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      *error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    if (key == "painted") {
      look->painted = true;
    } else if (key == "unit") {
      std::string image, weapon, hair, cloth, trim, hairColour;
      // A short line leaves the last strings empty, and these fail the word and colour checks
      // below, so no separate count of the words is needed. Words after the sixth are not read.
      words >> image >> weapon >> hair >> cloth >> trim >> hairColour;
      paint::FigureLook figure;
      if (image.empty() || !ReadWord(weapon, kWeapons, &figure.weapon) || !ReadWord(hair, kHairs, &figure.style) ||
          !ReadColour(cloth, &figure.cloth) || !ReadColour(trim, &figure.trim) ||
          !ReadColour(hairColour, &figure.hair)) {
        return fail("unit IMAGE WEAPON HAIR CLOTH TRIM HAIRCOLOUR wanted");
      }
      // The same shade as in DefaultPerson, so a unit line changes the legs only through its cloth
      // colour.
      figure.legs = paint::Shade(figure.cloth, 0.5);
      look->units[image] = figure;
    } else if (key == "item") {
      std::string image, kind;
      words >> image >> kind;
      ItemKind itemKind;
      // `itemKind` has no starting value and is used only after ItemKindOf has accepted the word.
      if (image.empty() || !ItemKindOf(kind, &itemKind)) return fail("item IMAGE KIND wanted");
      look->items[image] = itemKind;
    } else {
      return fail("unknown line: " + line);
    }
  }
  return true;
}

// The size alone decides whether a font is used. An ASCII image of another size leads to the
// built-in letters, and a wide image of another size is emptied, which InkedWide answers with no
// ink. Inked relies on this check when it indexes the raw bytes.
GlyphFont::GlyphFont(std::vector<uint8_t> ascii24, std::vector<uint8_t> chine24)
    : bytes_(std::move(ascii24)), wide_(std::move(chine24)) {
  builtIn_ = bytes_.size() != kAscii24Layout.fileBytes;
  if (wide_.size() != kChine24Layout.fileBytes) wide_.clear();
}

// The pair of bytes has to lead to a glyph inside the font before an offset is built from it;
// anything else, a position outside the cell included, counts as no ink.
bool GlyphFont::InkedWide(uint8_t lead, uint8_t trail, int32_t column, int32_t row) const {
  const int32_t glyph = GbGlyphIndex(lead, trail);
  if (wide_.empty() || !GbGlyphInFont(glyph) || column < 0 || row < 0 ||
      column >= static_cast<int32_t>(kChine24Layout.width) || row >= static_cast<int32_t>(kChine24Layout.height)) {
    return false;
  }
  return GlyphBit(wide_.data() + static_cast<size_t>(glyph) * kChine24Layout.glyphBytes, kChine24Layout,
                  static_cast<uint32_t>(column), static_cast<uint32_t>(row));
}

bool GlyphFont::Inked(uint8_t character, int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= static_cast<int32_t>(kAscii24Layout.width) ||
      row >= static_cast<int32_t>(kAscii24Layout.height)) {
    return false;
  }
  if (!builtIn_) {
    return GlyphBit(bytes_.data() + static_cast<size_t>(character) * kAscii24Layout.glyphBytes, kAscii24Layout,
                    static_cast<uint32_t>(column), static_cast<uint32_t>(row));
  }
  const char wanted = static_cast<char>(std::toupper(character));
  for (const BuiltInGlyph& glyph : kBuiltIn) {
    if (glyph.character != wanted) continue;
    const int32_t x = (column - kBuiltInLeft) / 2;
    const int32_t y = (row - kBuiltInTop) / 2;
    // The column and row are compared with the offsets themselves because division rounds toward
    // zero: column 2 gives (2 - 3) / 2 = 0, which would pass for the letter's first column and
    // widen it to the left.
    if (column < kBuiltInLeft || row < kBuiltInTop || x >= 5 || y >= 7) return false;
    return glyph.rows[y][x] == '#';
  }
  return false;
}

// The position is the glyph's number in hurt.agg, and WriteHurtGlyphs also picks the colour by it,
// so reordering the texts means changing the colour choice too. The four empty texts still become
// glyphs, 10 clear columns wide, and keep the count at 20.
const char* const kGlyphTexts[20] = {"0", "1", "2",  "3",  "4",   "5",   "6", "7", "8", "9",
                                     "+", "-", "HP", "MP", "MHP", "MMP", "",  "",  "",  ""};

// The numbers of one cell, row by row. Lines that are empty or start with a space or ';' are
// passed over. A row that ends before the cell adds nothing, so two columns pair up by index only
// when every row reaches both cells. In "7,12,30" cell 2 starts at offset 5 and gives 30.
std::vector<int32_t> Column(const std::string& tableBytes, size_t column) {
  std::vector<int32_t> values;
  for (const std::string& line : Lines(tableBytes)) {
    if (line.empty() || line[0] == ' ' || line[0] == ';') continue;
    size_t start = 0;
    for (size_t c = 0; c < column && start != std::string::npos; ++c) {
      start = line.find(',', start);
      if (start != std::string::npos) ++start;
    }
    // An empty cell in the middle of a row still gives 0, because strtol finds no digits before
    // the comma.
    if (start == std::string::npos || start >= line.size()) continue;
    values.push_back(static_cast<int32_t>(std::strtol(line.c_str() + start, nullptr, 10)));
  }
  return values;
}

image_writers::WrittenFile WriteHurtGlyphs(const GlyphFont& font) {
  std::vector<battle_sprites::Glyph> glyphs;
  for (int32_t g = 0; g < 20; ++g) {
    // Digits yellow, plus green, minus red, labels white.
    const uint16_t colour = g < 10 ? 0xFFE0 : g == 10 ? 0x07E0 : g == 11 ? 0xF800 : 0xFFFF;
    glyphs.push_back(NumberGlyph(font, kGlyphTexts[g], colour));
  }
  return battle_sprites::WriteHurtAgg(glyphs);
}

// Appends the units' sets, then the items' pictures, the number glyphs and the animations of items
// and skills. The four tables are looked up first, so a failure leaves `pictures` as it was.
bool MakeTablePictures(const battle_data::Writer& writer, const GlyphFont& font, const Look& painting,
                       std::vector<Picture>* pictures, std::string* error) {
  // Kept for the whole function, since the table pointers below point into it.
  const std::vector<battle_data::File> files = writer.Files();
  const std::vector<std::string>& names = writer.Names();
  const std::string* npcBase = TableBytes(files, battle_data::Table::kNpcBase);
  const std::string* npcFile = TableBytes(files, battle_data::Table::kNpcFile);
  const std::string* prop = TableBytes(files, battle_data::Table::kProp);
  const std::string* skills = TableBytes(files, battle_data::Table::kSkills);
  if (npcBase == nullptr || npcFile == nullptr || prop == nullptr || skills == nullptr) {
    *error = "npc_base, npc_file, prop and skills are wanted";
    return false;
  }

  std::vector<int32_t> images = Column(*npcBase, kNpcBaseImage);
  const std::vector<int32_t> changed = Column(*npcFile, kNpcFileImage);
  // A painted unit's weapon without a look line: by its first skill (npc_file's images a sword).
  std::vector<paint::Weapon> weapons;
  const std::vector<int32_t> skillIds = Column(*skills, 0);
  const std::vector<int32_t> skillPhysical = Column(*skills, kSkillPhysical);
  // A first skill that is negative or not in the table leaves the fork; otherwise cell 2 of the
  // skill's row decides, a sword for a value other than 0 and a staff for 0.
  for (const int32_t skill : Column(*npcBase, kNpcBaseFirstSkill)) {
    paint::Weapon weapon = paint::Weapon::kFork;
    for (size_t k = 0; k < skillIds.size() && k < skillPhysical.size(); ++k) {
      if (skill >= 0 && skillIds[k] == skill)
        weapon = skillPhysical[k] != 0 ? paint::Weapon::kSword : paint::Weapon::kStaff;
    }
    weapons.push_back(weapon);
  }
  // npc_file's images go behind npc_base's, so the index of an npc_base image still finds its
  // weapon, and the indexes past the end of `weapons` get the sword.
  images.insert(images.end(), changed.begin(), changed.end());
  std::set<int32_t> made;
  size_t look = 0;
  for (size_t i = 0; i < images.size(); ++i) {
    const int32_t image = images[i];
    // A negative id means no image, and an image used by several rows is drawn once, with the
    // weapon of the first row. `look` advances only for images drawn: ids 40, 41, 40, 42 take
    // looks 0, 1 and 2.
    if (image < 0 || !made.insert(image).second) continue;
    battle_sprites::UnitLook unitLook;
    unitLook.body = kBodies[look % std::size(kBodies)];
    unitLook.head = kHeads[look % std::size(kHeads)];
    const std::string imageName = Text(names, image);
    std::array<image_writers::WrittenFile, 4> sets;
    if (painting.painted) {
      const auto line = painting.units.find(imageName);
      const paint::FigureLook figure =
          line != painting.units.end() ? line->second
                                       : DefaultPerson(look, i < weapons.size() ? weapons[i] : paint::Weapon::kSword);
      sets = battle_sprites::WritePaintedUnitSets(unitLook, figure,
                                                  paint::Mix(figure.trim, paint::Rgb{255, 255, 255}, 0.4));
    } else {
      sets = battle_sprites::WriteUnitSets(unitLook);
    }
    ++look;
    const auto setNames = battle_sprites::UnitSetNames(imageName);
    for (size_t s = 0; s < 4; ++s) pictures->push_back({setNames[s], sets[s]});
  }

  const std::vector<int32_t> propImages = Column(*prop, kPropImage);
  const std::vector<int32_t> types = Column(*prop, kPropType);
  for (size_t i = 0; i < propImages.size() && i < types.size(); ++i) {
    const std::string name = Text(names, propImages[i]);
    if (name.empty()) continue;
    // The colour follows the row, so skipping an item without a picture name does not shift the
    // colours of those after it.
    const uint16_t colour = kItemColours[i % std::size(kItemColours)];
    if (painting.painted) {
      const auto line = painting.items.find(name);
      const ItemKind kind = line != painting.items.end() ? line->second : ItemKindOfType(types[i]);
      pictures->push_back({"image\\prop\\" + name + ".agf", PaintedItem(kind, kPictureSize, colour)});
    } else {
      pictures->push_back({"image\\prop\\" + name + ".agf", ItemPicture(font, name, colour)});
    }
    if (types[i] == kAccessoryType) {
      pictures->push_back({"image\\prop\\" + name + ".agg",
                           painting.painted ? battle_sprites::WritePaintedEffectSet(28, 6, colour, false)
                                            : battle_sprites::WriteEffectSet(28, 6, colour)});
    }
  }
  pictures->push_back({"movie\\slg_movie\\hurt.agg", WriteHurtGlyphs(font)});

  // The items' animations carry their extension; only AGF files are drawn.
  size_t colourIndex = 0;
  std::set<std::string> animations;
  for (const int32_t id : Column(*prop, kPropAnimation)) {
    const std::string name = Text(names, id);
    // The extension is tested first, so other names never enter the set, and a colour is used up
    // only by an animation that is drawn.
    if (!EndsWithAgf(name) || !animations.insert(name).second) continue;
    const uint16_t colour = kAnimationColours[colourIndex++ % std::size(kAnimationColours)];
    pictures->push_back(
        {"movie\\slg_movie\\" + name, painting.painted ? PaintedFlash(56, 8, colour) : Burst(56, 8, colour)});
  }
  const std::vector<int32_t> skillAnimations = Column(*skills, kSkillAnimation);
  const std::vector<int32_t> physical = Column(*skills, kSkillPhysical);
  for (size_t i = 0; i < skillAnimations.size() && i < physical.size(); ++i) {
    const std::string name = Text(names, skillAnimations[i]);
    if (name.empty()) continue;
    // Taken before the check for repeats, so a skill that shares an animation still uses up a
    // colour. Without item animations, skills naming a, a, b draw a in the first colour and b in
    // the third.
    const uint16_t colour = kAnimationColours[colourIndex++ % std::size(kAnimationColours)];
    if (physical[i] != 0) {
      const std::string file = "movie\\slg_movie\\" + name + ".agg";
      // The set holds the path with its extension, so a physical and a magic skill of the same
      // name each get their file, .agg and .agf.
      if (animations.insert(file).second) {
        pictures->push_back({file, painting.painted ? battle_sprites::WritePaintedEffectSet(36, 6, colour, true)
                                                    : battle_sprites::WriteEffectSet(36, 6, colour)});
      }
    } else {
      const std::string file = "movie\\slg_movie\\" + name + ".agf";
      if (animations.insert(file).second) {
        pictures->push_back({file, painting.painted ? PaintedFlash(72, 8, colour) : Burst(72, 8, colour)});
      }
    }
  }
  return true;
}

void MakeBanners(const GlyphFont& font, const Look& look, std::vector<Picture>* pictures) {
  struct Word {
    const char* file;
    const char* chinese;  // UTF-8, drawn when the font has its GB2312 characters
    const char* word;     // else this
    uint16_t colour;
  };
  const Word words[] = {
      {"slg_fight.agf", "战斗开始", "BATTLE", 0x8000},      {"slg_player.agf", "我方回合", "PLAYER PHASE", 0x0010},
      {"slg_enemy.agf", "敌方回合", "ENEMY PHASE", 0x6000}, {"slg_win.agf", "胜利", "VICTORY", 0x0220},
      {"slg_lost.agf", "失败", "DEFEAT", 0x4208},           {"slg_round.agf", "回合", "ROUND", 0x4100},
  };
  for (const Word& w : words) {
    std::string text = w.word;
    // Without a wide font TextInk would drop the Chinese characters and leave an empty panel,
    // hence the English word. The word is set again after a failed conversion, so nothing the
    // conversion left in `text` is drawn.
    if (font.HasWide() && !tagged_text_writer::Utf8ToGb2312(w.chinese, &text)) text = w.word;
    // The round banner shares its frame count, padding and colour with the digits below, so word
    // and number have the same height of 32 and brighten in step.
    const bool round = std::string(w.file) == "slg_round.agf";
    pictures->push_back({std::string("movie\\slg_movie\\") + w.file,
                         Banner(font, text, w.colour, round ? 8 : 10, round ? 8 : 24, look.painted)});
  }
  // The width follows the digit's ink: in the built-in letters '1' makes a plate of 6 + 2 * 8 = 22
  // columns and '0' one of 26.
  for (int32_t d = 0; d < 10; ++d) {
    pictures->push_back({"movie\\slg_movie\\slg_r" + std::to_string(d) + ".agf",
                         Banner(font, std::to_string(d), 0x4100, 8, 8, look.painted)});
  }
}

}  // namespace battle_world

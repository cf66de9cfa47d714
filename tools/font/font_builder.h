// The font builder: makes the four raw font files of font\gb\ in their exact layout
// (engine/text/font_layout.h).
//   - Synthetic fonts for tests: every glyph's pixels follow a fixed rule of its index (row 0
//     holds the index's bits, the other rows a scramble of index and row), so a test can tell
//     which glyph was drawn, and any glyph can be replaced by a hand-drawn one.
//   - Demo fonts: GB2312 characters and ASCII rasterised with FreeType from a TrueType font (the
//     Debian package fonts-wqy-zenhei), GB2312 codes mapped to Unicode with iconv.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/font_layout.h"

namespace font_builder {

enum class FontKind { kChine16, kChine24, kAsc15, kAscii24 };
inline constexpr FontKind kAllFonts[] = {FontKind::kChine16, FontKind::kChine24, FontKind::kAsc15, FontKind::kAscii24};

const FontFileLayout& LayoutOf(FontKind kind);

// The four font images, each exactly its file's size.
struct FontSet {
  std::vector<uint8_t> chine16;
  std::vector<uint8_t> chine24;
  std::vector<uint8_t> asc15;
  std::vector<uint8_t> ascii24;

  std::vector<uint8_t>& Bytes(FontKind kind);
  const std::vector<uint8_t>& Bytes(FontKind kind) const;
  // Whether pixel (column, row) of glyph `index` is inked; false outside the glyph or the font.
  bool Pixel(FontKind kind, uint32_t index, uint32_t column, uint32_t row) const;
  // Replaces glyph `index` by rows drawn as text: '#' inked, anything else empty; missing rows and
  // columns are empty.
  void SetGlyph(FontKind kind, uint32_t index, const std::vector<std::string>& rows);
};

// Fonts with every glyph empty.
FontSet EmptyFonts();
// Fonts whose every glyph follows SyntheticPixel.
FontSet SyntheticFonts();
// The synthetic rule.
bool SyntheticPixel(FontKind kind, uint32_t index, uint32_t column, uint32_t row);

// Writes the four files under font\gb\ of the platform's data folder (making the folders).
bool WriteFonts(const FontSet& fonts, std::string* error);

// Rasterises GB2312 rows 1..94 (lead and trail bytes 0xA1..0xFE) and printable ASCII from the
// font file at `fontPath`. In a collection, GB2312 characters come from a face with a bitmap
// strike of the size when there is one; otherwise, and for ASCII, a face named "... Mono" is used.
bool RasteriseFonts(const std::string& fontPath, FontSet* out, std::string* error);

}  // namespace font_builder

// Font images, the synthetic glyph rule and writing the files.
#include <algorithm>

#include "platform/files.h"
#include "tools/font/font_builder.h"

namespace font_builder {

const FontFileLayout& LayoutOf(FontKind kind) {
  switch (kind) {
    case FontKind::kChine16: return kChine16Layout;
    case FontKind::kChine24: return kChine24Layout;
    case FontKind::kAsc15: return kAsc15Layout;
    // Leaves the switch for the return below it, so the function returns a layout on every path.
    case FontKind::kAscii24: break;
  }
  return kAscii24Layout;
}

std::vector<uint8_t>& FontSet::Bytes(FontKind kind) {
  switch (kind) {
    case FontKind::kChine16: return chine16;
    case FontKind::kChine24: return chine24;
    case FontKind::kAsc15: return asc15;
    case FontKind::kAscii24: break;
  }
  return ascii24;
}

// Reuses the switch of the other overload; the cast is harmless because that overload changes
// nothing and the result is const again.
const std::vector<uint8_t>& FontSet::Bytes(FontKind kind) const { return const_cast<FontSet*>(this)->Bytes(kind); }

bool FontSet::Pixel(FontKind kind, uint32_t index, uint32_t column, uint32_t row) const {
  const FontFileLayout& f = LayoutOf(kind);
  const std::vector<uint8_t>& b = Bytes(kind);
  // The size check makes a FontSet whose images were not filled yet read as empty instead of
  // reading past its bytes.
  if (index >= f.glyphCount || column >= f.width || row >= f.height || b.size() != f.fileBytes) return false;
  return GlyphBit(b.data() + static_cast<size_t>(index) * f.glyphBytes, f, column, row);
}

void FontSet::SetGlyph(FontKind kind, uint32_t index, const std::vector<std::string>& rows) {
  const FontFileLayout& f = LayoutOf(kind);
  std::vector<uint8_t>& b = Bytes(kind);
  if (index >= f.glyphCount || b.size() != f.fileBytes) return;
  uint8_t* glyph = b.data() + static_cast<size_t>(index) * f.glyphBytes;
  // The loops below can only set bits, so the old glyph has to be cleared first.
  std::fill(glyph, glyph + f.glyphBytes, 0);
  for (uint32_t r = 0; r < f.height && r < rows.size(); ++r) {
    for (uint32_t c = 0; c < f.width && c < rows[r].size(); ++c) {
      // The leftmost pixel is a byte's top bit: column 10 lands in byte 1 of the row with mask
      // 0x20.
      if (rows[r][c] == '#') glyph[r * f.rowBytes + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
    }
  }
}

FontSet EmptyFonts() {
  FontSet s;
  for (FontKind k : kAllFonts) s.Bytes(k).assign(LayoutOf(k).fileBytes, 0);
  return s;
}

namespace {

// The pixels of a glyph's row below the first: bit c is column c.
uint32_t RowBits(FontKind kind, uint32_t index, uint32_t row) {
  // Unsigned arithmetic wraps the same way everywhere, so the pixels are repeatable. The enum's
  // value goes into the hash, so reordering FontKind changes the synthetic glyphs.
  uint32_t h = index * 2654435761u ^ (row * 40503u + static_cast<uint32_t>(kind) * 7919u);
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}

}  // namespace

bool SyntheticPixel(FontKind kind, uint32_t index, uint32_t column, uint32_t row) {
  const FontFileLayout& f = LayoutOf(kind);
  // The index's lowest bit sits in the last column: at a width of 16, index 5 inks columns 13 and
  // 15. The column must be below the width, or the subtraction wraps.
  if (row == 0) return ((index >> (f.width - 1 - column)) & 1) != 0;
  return ((RowBits(kind, index, row) >> column) & 1) != 0;
}

// Row by row: the rule's hash depends on the glyph and the row only, so it is worked once a row
// (the test suite builds these fonts in most of its processes).
FontSet SyntheticFonts() {
  // Starting from zeroed images matters, since the loops only set bits.
  FontSet s = EmptyFonts();
  for (FontKind k : kAllFonts) {
    const FontFileLayout& f = LayoutOf(k);
    uint8_t* p = s.Bytes(k).data();
    for (uint32_t i = 0; i < f.glyphCount; ++i, p += f.glyphBytes) {
      for (uint32_t r = 0; r < f.height; ++r) {
        uint8_t* line = p + r * f.rowBytes;
        const uint32_t bits = r == 0 ? 0 : RowBits(k, i, r);
        for (uint32_t c = 0; c < f.width; ++c) {
          // Must give the same pixels as SyntheticPixel, so change both together. The shifted
          // value may carry higher bits; the test below looks at the lowest alone.
          const uint32_t on = r == 0 ? i >> (f.width - 1 - c) : bits >> c;
          if (on & 1) line[c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
        }
      }
    }
  }
  return s;
}

bool WriteFonts(const FontSet& fonts, std::string* error) {
  // The parent folder is made before the one inside it.
  if (!plat::MakeFolder("font") || !plat::MakeFolder("font\\gb")) {
    if (error) *error = "cannot make the folder font/gb";
    return false;
  }
  for (FontKind k : kAllFonts) {
    const FontFileLayout& f = LayoutOf(k);
    const std::vector<uint8_t>& b = fonts.Bytes(k);
    // An image of the wrong size is refused before anything is written for it. Files written
    // earlier in the loop stay when a later one fails.
    if (b.size() != f.fileBytes || !plat::WriteWholeFile(f.name, b.data(), b.size())) {
      if (error) *error = std::string("cannot write ") + f.name;
      return false;
    }
  }
  return true;
}

}  // namespace font_builder

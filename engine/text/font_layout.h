// The layout of the four raw bitmap fonts under font\gb\: no header, one glyph after another, rows
// top to bottom, bits most significant first (the leftmost pixel), a set bit inked. Shared by the
// renderer, the font builder in tools/font and the battle library's own renderer.
#pragma once

#include <cstdint>

struct FontFileLayout {
  const char* name;     // data name of the file
  uint32_t glyphCount;  // glyphs in the file
  uint32_t width;       // pixels per row
  uint32_t height;      // rows per glyph
  uint32_t rowBytes;    // bytes per row
  uint32_t glyphBytes;  // bytes per glyph
  uint32_t fileBytes;   // bytes of the whole file
};

// Double-byte (GB2312) characters at 16 and 24 pixels, single-byte characters at 16 and 24 pixels
// (the 16-pixel set has 15 stored rows; the 16th row is always empty).
inline constexpr FontFileLayout kChine16Layout = {"font\\gb\\CHINE16.FON", 16384, 16, 16, 2, 32, 524288};
inline constexpr FontFileLayout kChine24Layout = {"font\\gb\\CHINE24.FON", 16384, 24, 24, 3, 72, 1179648};
inline constexpr FontFileLayout kAsc15Layout = {"font\\gb\\ASC15.FON", 256, 8, 15, 1, 15, 3840};
inline constexpr FontFileLayout kAscii24Layout = {"font\\gb\\ASCII24.FON", 256, 16, 24, 2, 48, 12288};

constexpr bool LayoutIsConsistent(const FontFileLayout& f) {
  return f.rowBytes * 8 >= f.width && f.rowBytes * f.height == f.glyphBytes &&
         f.glyphBytes * f.glyphCount == f.fileBytes;
}
static_assert(LayoutIsConsistent(kChine16Layout) && LayoutIsConsistent(kChine24Layout));
static_assert(LayoutIsConsistent(kAsc15Layout) && LayoutIsConsistent(kAscii24Layout));

// The glyph of a double-byte character in both GB fonts: (lead - 0x81) x 128 + trail. A lead byte
// of 0x80 gives a negative index for trail bytes below 0x80, which lies outside the font.
constexpr int32_t GbGlyphIndex(uint8_t lead, uint8_t trail) {
  return (static_cast<int32_t>(lead) - 0x81) * 128 + static_cast<int32_t>(trail);
}
constexpr bool GbGlyphInFont(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kChine16Layout.glyphCount);
}
static_assert(GbGlyphIndex(0xFF, 0xFF) == 16383 && GbGlyphIndex(0xA1, 0xA1) == 4257);

// Whether pixel (column, row) of a glyph is inked; `glyph` points at the glyph's first byte.
constexpr bool GlyphBit(const uint8_t* glyph, const FontFileLayout& f, uint32_t column, uint32_t row) {
  return (glyph[row * f.rowBytes + column / 8] >> (7 - column % 8)) & 1;
}

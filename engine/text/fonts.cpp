// Loading the fonts, the colour slots, and turning glyph bitmaps into pixel masks.
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/common/font_image.h"
#include "engine/shell/app_shell.h"
#include "engine/startup/debug_output.h"
#include "engine/text/glyph_rows.h"
#include "engine/text/text.h"

TextAttrState gTextAttr = {};

namespace {

// Reads one font into `image`; false when the file cannot be opened. A short file leaves the rest of
// the font empty and says so in the debug log.
bool ReadFont(const FontFileLayout& f, uint8_t* image) {
  size_t n = 0;
  if (!fnReadFontImage(f.name, image, f.fileBytes, &n)) return false;
  if (n < f.fileBytes) {
    char text[128];
    std::snprintf(text, sizeof text, "%s is short: %zu of %u bytes", f.name, n, f.fileBytes);
    gDebugOutput.Log(text, kFromProgram);
  }
  return true;
}

void ExpandRows(const uint8_t* glyph, const FontFileLayout& f, uint32_t rows, GlyphMask* mask) {
  GlyphRows bits;
  fnGlyphRowsFromFont(glyph, f, rows, &bits);
  fnGlyphRowsToMask(bits, mask);
}

// Rows of `rowBytes` bytes read as one word, leftmost pixel in the highest bit.
void BoldRows(uint8_t* glyph, uint32_t rows, uint32_t rowBytes) {
  for (uint32_t r = 0; r < rows; ++r) {
    uint8_t* p = glyph + r * rowBytes;
    uint32_t word = 0;
    for (uint32_t i = 0; i < rowBytes; ++i) word = (word << 8) | p[i];
    const int inked = __builtin_popcount(word);
    // The thickening of thin rows only: full strokes would run together.
    if (inked >= 5) continue;
    word |= word >> 1;
    for (uint32_t i = 0; i < rowBytes; ++i) p[i] = static_cast<uint8_t>(word >> (8 * (rowBytes - 1 - i)));
  }
}

}  // namespace

int32_t fnLoadFonts() {
  TextAttrState& s = gTextAttr;
  const struct {
    const FontFileLayout& layout;
    uint8_t* image;
  } fonts[] = {
      {kAscii24Layout, s.aAscii24},
      {kAsc15Layout, s.aAsc15},
      {kChine24Layout, s.aChine24},
      {kChine16Layout, s.aChine16},
  };
  for (const auto& font : fonts) {
    if (!ReadFont(font.layout, font.image)) {
      char text[128];
      std::snprintf(text, sizeof text, "File %s open error", font.layout.name);
      fnFatalError(text);
    }
  }
  s.nColorSelect = 0;
  s.bZoom = 0;
  s.bBold = 0;
  s.bShadow = 0;
  s.aColors[0] = 0xFFFF;
  s.aColors[1] = s.aColors[2] = s.aColors[3] = 0;
  s.bFontsLoaded = 1;
  return 0;
}

void fnSetTextColor(int32_t slot, uint16_t pixel) {
  if (slot >= 0 && slot <= 3) gTextAttr.aColors[slot] = pixel;
}

void fnSetDefaultTextColors() {
  gTextAttr.aColors[0] = gSysColors[kSysWhite];
  gTextAttr.aColors[1] = gSysColors[kSysYellow];
  gTextAttr.aColors[2] = gSysColors[kSysRed];
  gTextAttr.aColors[3] = gSysColors[kSysBlack];
}

void fnExpandGlyphGb16(const uint8_t* glyph, GlyphMask* mask) { ExpandRows(glyph, kChine16Layout, 16, mask); }
void fnExpandGlyphGb24(const uint8_t* glyph, GlyphMask* mask) { ExpandRows(glyph, kChine24Layout, 24, mask); }
void fnExpandGlyphAscii24(const uint8_t* glyph, GlyphMask* mask) { ExpandRows(glyph, kAscii24Layout, 24, mask); }
void fnExpandGlyphAscii16(const uint8_t* glyph, GlyphMask* mask) { ExpandRows(glyph, kAsc15Layout, 16, mask); }

void fnBoldGlyph16(uint8_t* glyph) { BoldRows(glyph, kChine16Layout.height, kChine16Layout.rowBytes); }
void fnBoldGlyph24(uint8_t* glyph) { BoldRows(glyph, kChine24Layout.height, kChine24Layout.rowBytes); }

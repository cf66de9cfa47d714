// The battle library's text renderer: GB2312 double-byte characters and single-byte characters
// drawn in software from the four raw bitmap fonts under font\gb\ (the same files as the
// program's, read by this renderer's own loader), at 16 or 24 pixels, into 800-pixel-wide 16-bit
// buffers.
//
// Twelve attributes drive every glyph (TextAttributes). A glyph is built into a cell in the current
// colour (fnMakeGlyph), decorated with outline, shadow and opaque back (fnDecorateGlyph), then
// copied, optionally blended and optionally stretched to the cell width and line height.
//
// Coded strings change attributes in place with "~" codes, the letter in either case: ~An blend
// level, ~BRRGGBB back colour, ~CRRGGBB colour, ~Dn shadow distance, ~Hn line height, ~I reset,
// ~N new line, ~ORRGGBB outline colour, ~SRRGGBB shadow colour, ~Wn cell width; a tilde followed
// by any other byte skips both. A code cut short by the end of the text takes what is there (the
// missing digits count 0) and never reads past the end.
//
// Character walk: a byte of 0x80 or more that is not the last byte forms a GB pair with the next
// byte; any other byte is a single character. A pair whose glyph lies outside the font (lead byte
// 0x80) draws an empty cell and advances as a pair.
#pragma once

#include <cstdint>

// The attribute indices of fnSetTextAttr.
enum TextAttrIndex : int32_t {
  kTextAttrTransparent = 0,
  kTextAttrFontSize = 1,
  kTextAttrBlendLevel = 2,
  kTextAttrCellWidth = 3,
  kTextAttrSpacing = 4,
  kTextAttrLineGap = 5,
  kTextAttrColour = 6,
  kTextAttrBackColour = 7,
  kTextAttrShadowDistance = 8,
  kTextAttrShadowColour = 9,
  kTextAttrOutlineColour = 10,
  kTextAttrLineHeight = 11,
};

struct TextAttributes {
  int32_t bTransparent;     // not 0: empty pixels keep the buffer; 0: they take the back colour
  int32_t nFontSize;        // 16 or 24
  int32_t nBlendLevel;      // 0: no blend; else each pixel is fnTintPixel(cell, buffer, level)
  int32_t nCellWidth;       // a glyph is stretched to it unless it and the line height equal the size
  int32_t nSpacing;         // added to every advance
  int32_t nLineGap;         // added to the line height by ~N
  int32_t nColour;          // 16-bit pixel of the ink
  int32_t nBackColour;      // 16-bit pixel of empty pixels in opaque mode
  int32_t nShadowDistance;  // 1..10
  int32_t nShadowColour;    // 0: no shadow
  int32_t nOutlineColour;   // 0: no outline
  int32_t nLineHeight;
};
extern TextAttributes gTextAttributes;

// A glyph cell: width, height and row-major pixels with the width as stride; pixel 0 is empty.
struct GlyphCell {
  uint16_t nWidth;
  uint16_t nHeight;
  uint16_t aPixels[24 * 24];
};
// The decorated cell: room for 24 + 2 (outline) + 10 (shadow) pixels each way.
struct DecoratedCell {
  uint16_t nWidth;
  uint16_t nHeight;
  uint16_t aPixels[40 * 40];
};
extern GlyphCell gRawGlyph;
extern DecoratedCell gDecoratedGlyph;

// Reads the four fonts ("FONT\GB\ASCII24.FON", "FONT\GB\ASC15.FON", "FONT\GB\CHINE24.FON",
// "FONT\GB\CHINE16.FON", in that order; of a longer file only its font's bytes). A file that
// cannot be opened ends the program through fnFatalError ("File %s open error" with the name); one
// shorter than its font leaves the rest of the font empty and says so in the game log, as the
// program's reader does. Then the attributes are reset and the fonts count as loaded. Returns 0.
int32_t fnLoadFonts();
// Whether fnLoadFonts has run; the string operations do nothing before it.
bool fnTextFontsLoaded();

// Transparent, size 16, no blend, cell width 16, spacing 0, line gap 0, colour 0xFFFF, back
// colour 0, shadow distance 2, no shadow, no outline, line height 16.
void fnResetTextAttr();
// Index 0..11 (TextAttrIndex) takes `value` as the attributes' comments say; setting the font size
// to 24 makes the size, cell width and line height 24, any other value makes all three 16; the
// shadow distance is clamped to 1..10. Other indices do nothing.
void fnSetTextAttr(int32_t index, int32_t value);

// Builds the raw glyph of a character in the current colour into gRawGlyph. `code` is a single
// byte (0..255) or a GB pair as lead x 256 + trail. Size 16: a pair 16 x 16 from CHINE16, a single
// byte 8 x 16 (rows 0..14 from ASC15, row 15 empty); size 24: 24 x 24 from CHINE24 and 16 x 24 from
// ASCII24. A pair whose glyph lies outside the font gives an empty cell of the pair's size.
void fnMakeGlyph(uint32_t code);
// Decorates gRawGlyph into gDecoratedGlyph: outline, then shadow, then (opaque mode) back fill.
void fnDecorateGlyph();

// The decorated cell of a character as bit rows, which the string operations draw from when a
// cell is placed unstretched and unblended (the cell pixel for pixel as fnMakeGlyph and
// fnDecorateGlyph build it, without a pass over every pixel of it): bit 63 - c of a row stands
// for column c. The three sets are disjoint; ink takes the colour, ring the outline colour, shade
// the shadow colour, and a pixel in none of them is empty. A colour whose pixel is 0 leaves its
// set empty (its pixels are empty ones), as in the pixel cell.
struct GlyphMasks {
  uint16_t nWidth;
  uint16_t nHeight;
  uint64_t aInk[40];
  uint64_t aRing[40];
  uint64_t aShade[40];
};
// The masks of the character `code` (as for fnMakeGlyph) with the current attributes.
void fnMakeGlyphMasks(uint32_t code, GlyphMasks* out);

// The string operations leave gRawGlyph and gDecoratedGlyph as they were for cells they draw
// from the masks.
//
// Draws `text` without codes (every byte other than a GB pair, "~" included, is a glyph) at
// (x, y) of an 800 x 600 buffer with the current attributes.
void fnDrawString(int32_t x, int32_t y, const char* text, uint16_t* buf);
// The same into an 800-pixel-wide buffer of `height` rows, clipped to it.
void fnDrawStringInBuffer(int32_t x, int32_t y, const char* text, uint16_t* buf, int32_t height);
// Sets the font size to `size` and the transparent flag to `transparent`, then draws `text` with
// its codes at (x, y) of an 800 x 600 buffer. The codes' changes outlast the call.
void fnDrawCodedString(int32_t x, int32_t y, const char* text, uint16_t* buf, int32_t transparent, int32_t size);
// Sets the font size to `size`, then walks `text` applying its codes (their changes outlast the
// call). With L the byte count of the longest line (a GB pair 2, a single byte 1; ~N closes a
// line), c = cell width + spacing and n lines: width (L / 2) x c + (L mod 2) x (c / 2), height
// (line gap + line height) x n. Before fnLoadFonts the out values are left untouched.
void fnMeasureCodedString(const char* text, int32_t size, int32_t* width, int32_t* height);

// A decimal number: a leading "-" is skipped and has no effect, then digits accumulate (none
// gives 0; a value beyond 2147483647 stays there). Returns the bytes used.
int32_t fnParseDecimal(const char* text, int32_t* value);
// Six characters as three hex pairs red, green, blue (a character below "A" counts its code minus
// 48, any other its code minus 55), made a pixel by fnMakePixelRGB. The end of the text ends the
// colour early, the missing digits counting 0. Returns the bytes used: 6, or fewer at the end.
int32_t fnParseColour(const char* text, uint16_t* pixel);

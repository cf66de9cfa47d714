// Glyphs as one bit mask per row, and the painter that draws them a row at a time.
//
// Bit c of a row is column c (the font files keep the leftmost pixel in the highest bit of each
// byte; the rows here are turned around so that a shift by one moves the row one pixel right).
// The painter gives exactly the pixels of painting the glyph pixel by pixel in raster order,
// each inked pixel followed by its shadow (doubled with zoom), each empty one filled when the
// background is opaque: a pixel that the glyph covers takes its own ink or background over any
// shadow cast on it (those are always cast before it is reached), a pixel outside it keeps a
// shadow, and a ghost ink darkens what lies there then (black where a shadow fell).
#pragma once

#include <cstdint>

#include "engine/text/font_layout.h"
#include "engine/text/text.h"

struct GlyphRows {
  int32_t nWidth;   // at most 24
  int32_t nHeight;  // at most 24
  uint32_t aRows[24];
};

// The glyph of `font` at `glyph` (its stored rows; rows up to `rows` beyond them are empty).
void fnGlyphRowsFromFont(const uint8_t* glyph, const FontFileLayout& font, uint32_t rows, GlyphRows* out);
// A pixel mask as rows (non-zero pixels inked); false when the mask is larger than 24 x 24.
bool fnGlyphRowsFromMask(const GlyphMask* mask, GlyphRows* out);
// The rows as a pixel mask (255 inked, 0 empty).
void fnGlyphRowsToMask(const GlyphRows& rows, GlyphMask* mask);

// Paints the glyph at (x, y) into the 800 x 600 `buf` as fnPaintGlyph16/24 do (text.h), with the
// ink of colour slot `slot` and the renderer's ghost flag.
void fnPaintGlyphRows(int32_t x, int32_t y, const GlyphRows& glyph, int32_t slot, int32_t bgMode, int32_t zoom,
                      int32_t shadow, uint16_t* buf);

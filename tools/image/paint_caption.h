// Captions on the demo's pictures: a GB2312 text drawn with the demo's 24-pixel fonts (ASCII24.FON
// for single bytes, CHINE24.FON for GB2312 characters) in white with a black shadow, centred in a
// place of a canvas, at half size where it does not fit at full size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/image/paint_figures.h"

namespace paint {

struct CaptionFont {
  const std::vector<uint8_t>& bytes;  // ASCII24.FON
  const std::vector<uint8_t>& hanzi;  // CHINE24.FON, or empty
  // A whole ASCII24.FON: without one no caption is drawn.
  bool Whole() const;
  // Pixel (col, row) of a glyph: a single byte from ASCII24, a double-byte character (`ch` its
  // glyph index, `wide`) from CHINE24 (blank without a whole one).
  bool Inked(int32_t ch, bool wide, int32_t col, int32_t row) const;
};

// The caption centred across (x, w) and down (y, h), one pixel right and down by `shift` (a
// pressed button), drawn only inside the place; `outlined` rims its strokes in near-black (the
// painted pictures). Nothing without a whole ASCII24.FON.
void DrawCaption(Canvas* c, const CaptionFont& font, const std::string& text, int32_t x, int32_t y, int32_t w,
                 int32_t h, int32_t shift, bool outlined = false);

}  // namespace paint

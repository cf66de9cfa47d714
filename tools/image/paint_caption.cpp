/*
 * Draws a one-line caption centred in a rectangle, from bitmap fonts held in memory. Glyphs splits
 * the text into wide and single-byte glyphs, DrawCaption measures them and picks full or half
 * size, and Inked answers for each font pixel whether it is set. Every inked pixel is stamped as
 * shadow, optional outline and white, in that order.
 */
#include "tools/image/paint_caption.h"

#include "engine/text/font_layout.h"

namespace paint {

namespace {

struct Glyph {
  int32_t index;  // the glyph in its font
  bool wide;      // a GB2312 character, 24 pixels wide; else a single byte, 16
};

// The glyphs of a GB2312 text: a lead byte of 0x81 or above with the byte after it is one wide
// character.
std::vector<Glyph> Glyphs(const std::string& text) {
  std::vector<Glyph> out;
  for (size_t k = 0; k < text.size(); ++k) {
    const auto lead = static_cast<uint8_t>(text[k]);
    // A lead byte at the very end has no partner and becomes a single-byte glyph.
    if (lead >= 0x81 && k + 1 < text.size()) {
      out.push_back({GbGlyphIndex(lead, static_cast<uint8_t>(text[k + 1])), true});
      ++k;
    } else {
      out.push_back({lead, false});
    }
  }
  return out;
}

}  // namespace

// Checks the single-byte font only. Without a complete `hanzi`, Inked returns false for wide
// glyphs, which then leave a blank gap of their width.
bool CaptionFont::Whole() const { return bytes.size() == kAscii24Layout.fileBytes; }

bool CaptionFont::Inked(int32_t ch, bool wide, int32_t col, int32_t row) const {
  const FontFileLayout& f = wide ? kChine24Layout : kAscii24Layout;
  const std::vector<uint8_t>& b = wide ? hanzi : bytes;
  if (b.size() != f.fileBytes || ch < 0 || ch >= static_cast<int32_t>(f.glyphCount) || col < 0 || row < 0 ||
      col >= static_cast<int32_t>(f.width) || row >= static_cast<int32_t>(f.height)) {
    return false;
  }
  return GlyphBit(b.data() + static_cast<size_t>(ch) * f.glyphBytes, f, static_cast<uint32_t>(col),
                  static_cast<uint32_t>(row));
}

void DrawCaption(Canvas* c, const CaptionFont& font, const std::string& text, int32_t x, int32_t y, int32_t w,
                 int32_t h, int32_t shift, bool outlined) {
  if (text.empty() || !font.Whole()) return;
  const std::vector<Glyph> glyphs = Glyphs(text);
  const int32_t gh = static_cast<int32_t>(kAscii24Layout.height);
  const auto widthOf = [](const Glyph& g) {
    return static_cast<int32_t>(g.wide ? kChine24Layout.width : kAscii24Layout.width);
  };
  int32_t full = 0;
  for (const Glyph& g : glyphs) full += widthOf(g);
  // Full size needs 8 spare pixels across and 4 down: 64 pixels of text want w >= 72 and h >= 28.
  const int32_t scale = (full + 8 <= w && gh + 4 <= h) ? 1 : 2;
  const int32_t tw = full / scale;
  const int32_t th = gh / scale;
  int32_t left = x + (w - tw) / 2 + shift;
  const int32_t top = y + (h - th) / 2 + shift;
  const uint16_t white = 0xFFFF;
  for (const Glyph& g : glyphs) {
    const int32_t gw = widthOf(g);
    for (int32_t row = 0; row < th; ++row) {
      for (int32_t col = 0; col < gw / scale; ++col) {
        bool inked = false;
        // At half size a pixel is inked if any of its 2 x 2 font pixels is, so thin strokes
        // survive.
        for (int32_t d = 0; d < scale * scale && !inked; ++d) {
          inked = font.Inked(g.index, g.wide, col * scale + d % scale, row * scale + d / scale);
        }
        if (!inked) continue;
        const int32_t px = left + col;
        const int32_t py = top + row;
        if (px + 1 < x + w && py + 1 < y + h) c->Put565(px + 1, py + 1, 0x0000);
        for (int32_t d = 0; outlined && d < 9; ++d) {
          const int32_t ox = px + d % 3 - 1, oy = py + d / 3 - 1;
          // Pixels already white are kept, or the outline of this pixel would eat into strokes
          // just drawn. Dark pixels laid over strokes still to come are repainted white in their
          // turn.
          if (ox >= x && oy >= y && ox < x + w && oy < y + h && c->At565(ox, oy) != white) {
            c->Put565(ox, oy, 0x1061);
          }
        }
        if (px >= x && py >= y && px < x + w && py < y + h) c->Put565(px, py, white);
      }
    }
    left += gw / scale;
  }
}

}  // namespace paint

#include "engine/text/glyph_rows.h"

#include <cstddef>
#include <cstring>

#include "engine/common/fills.h"
#include "engine/common/pixel_math.h"
#include "engine/raster/pixel_ops.h"
#include "engine/shell/display.h"

namespace {

struct ByteTables {
  uint8_t reversed[256];   // the byte's bits in the opposite order
  uint64_t expanded[256];  // byte c is 255 where bit c is set
};

constexpr ByteTables MakeTables() {
  ByteTables t{};
  for (int b = 0; b < 256; ++b) {
    int r = 0;
    uint64_t e = 0;
    for (int i = 0; i < 8; ++i) {
      if ((b >> i) & 1) {
        r |= 1 << (7 - i);
        e |= uint64_t{0xFF} << (8 * i);
      }
    }
    t.reversed[b] = static_cast<uint8_t>(r);
    t.expanded[b] = e;
  }
  return t;
}

constexpr ByteTables kTables = MakeTables();

// Bit c of the row to bits 2c and 2c + 1.
uint64_t Doubled(uint32_t row) {
  uint64_t spread = row;
  spread = (spread | spread << 16) & 0x0000FFFF0000FFFFull;
  spread = (spread | spread << 8) & 0x00FF00FF00FF00FFull;
  spread = (spread | spread << 4) & 0x0F0F0F0F0F0F0F0Full;
  spread = (spread | spread << 2) & 0x3333333333333333ull;
  spread = (spread | spread << 1) & 0x5555555555555555ull;
  return spread | spread << 1;
}

struct PaintInk {
  uint16_t ink;
  uint16_t back;
  bool opaque;
  bool ghost;
};

// One row of the buffer at `py`: columns x + c for the bits c of `ink` (inked), `inside` (the
// glyph's cells) and `shadow` (shadows cast there).
void PaintRow(int32_t x, int32_t py, uint64_t ink, uint64_t inside, uint64_t shadow, const PaintInk& p, uint16_t* buf) {
  if (py < 0 || py >= kRasterHeight) return;
  uint64_t todo = ink | shadow | (p.opaque ? inside : 0);
  // Columns left of the buffer and right of it are dropped.
  if (x < 0) todo &= ~uint64_t{0} << -x;
  if (x > kRasterWidth - 64) {
    const int32_t visible = kRasterWidth - x;
    todo &= visible <= 0 ? 0 : (uint64_t{1} << visible) - 1;
  }
  // Column c of the glyph is buf[start + c]; start may lie left of the row's first pixel.
  const ptrdiff_t start = static_cast<ptrdiff_t>(py) * kRasterWidth + x;
  if (!p.ghost && p.opaque && todo == (inside & todo)) {
    // The common opaque row: every cell takes ink or background.
    while (todo != 0) {
      const int c = __builtin_ctzll(todo);
      todo &= todo - 1;
      buf[start + c] = (ink >> c) & 1 ? p.ink : p.back;
    }
    return;
  }
  while (todo != 0) {
    const int c = __builtin_ctzll(todo);
    todo &= todo - 1;
    uint16_t& px = buf[start + c];
    if ((ink >> c) & 1) {
      px = p.ghost ? fnTintPixel(fnMakePixel(0, 0, 0), (shadow >> c) & 1 ? 0 : px, -30) : p.ink;
    } else if (p.opaque && ((inside >> c) & 1)) {
      px = p.back;
    } else {
      px = 0;
    }
  }
}

}  // namespace

void fnGlyphRowsFromFont(const uint8_t* glyph, const FontFileLayout& font, uint32_t rows, GlyphRows* out) {
  out->nWidth = static_cast<int32_t>(font.width);
  out->nHeight = static_cast<int32_t>(font.height > rows ? font.height : rows);
  const uint32_t widthMask = font.width >= 32 ? ~0u : (1u << font.width) - 1;
  for (int32_t r = 0; r < out->nHeight; ++r) {
    uint32_t bits = 0;
    if (static_cast<uint32_t>(r) < font.height) {
      const uint8_t* p = glyph + static_cast<size_t>(r) * font.rowBytes;
      for (uint32_t i = 0; i < font.rowBytes; ++i) bits |= uint32_t{kTables.reversed[p[i]]} << (8 * i);
    }
    out->aRows[r] = bits & widthMask;
  }
}

bool fnGlyphRowsFromMask(const GlyphMask* mask, GlyphRows* out) {
  if (mask->nWidth > 24 || mask->nHeight > 24) return false;
  out->nWidth = mask->nWidth;
  out->nHeight = mask->nHeight;
  const uint8_t* p = mask->aPixels;
  for (int32_t r = 0; r < out->nHeight; ++r) {
    uint32_t bits = 0;
    for (int32_t c = 0; c < out->nWidth; ++c) bits |= uint32_t{*p++ != 0} << c;
    out->aRows[r] = bits;
  }
  return true;
}

void fnGlyphRowsToMask(const GlyphRows& rows, GlyphMask* mask) {
  mask->nWidth = static_cast<uint16_t>(rows.nWidth);
  mask->nHeight = static_cast<uint16_t>(rows.nHeight);
  uint8_t* out = mask->aPixels;
  for (int32_t r = 0; r < rows.nHeight; ++r) {
    uint8_t line[32];
    for (int i = 0; i < 4; ++i) {
      const uint64_t eight = kTables.expanded[(rows.aRows[r] >> (8 * i)) & 0xFF];
      std::memcpy(line + 8 * i, &eight, 8);
    }
    std::memcpy(out, line, static_cast<size_t>(rows.nWidth));
    out += rows.nWidth;
  }
}

void fnPaintGlyphRows(int32_t x, int32_t y, const GlyphRows& glyph, int32_t slot, int32_t bgMode, int32_t zoom,
                      int32_t shadow, uint16_t* buf) {
  if (buf == nullptr) return;
  // Wholly outside the buffer (even doubled, with its shadow): nothing to do.
  if (x >= kScreenWidth || y >= kScreenHeight || x <= -64 || y <= -64) return;
  if (glyph.nWidth > 24 || glyph.nHeight > 24) return;
  PaintInk p;
  p.opaque = (bgMode & 1) == 0;
  p.back = 0;
  if (p.opaque) {
    // Only 16 entries exist: the entry number is taken modulo 16.
    const PaletteEntry& e = gTextBgPalette[(bgMode / 256) & 15];
    p.back = fnMakePixel(e.r, e.g, e.b);
  }
  p.ink = gTextAttr.aColors[slot & 3];
  p.ghost = gTextAttr.bGhost != 0;
  const int32_t w = glyph.nWidth;
  const int32_t h = glyph.nHeight;
  if (!zoom) {
    const uint64_t inside = (uint64_t{1} << w) - 1;
    // An inked pixel casts its shadow one right and one down.
    for (int32_t r = 0; r <= h; ++r) {
      const uint64_t ink = r < h ? glyph.aRows[r] : 0;
      const uint64_t cast = shadow && r > 0 ? uint64_t{glyph.aRows[r - 1]} << 1 : 0;
      PaintRow(x, y + r, ink, r < h ? inside : 0, cast, p, buf);
    }
    return;
  }
  // Doubled: pixel c of row r covers columns 2c, 2c + 1 of rows 2r, 2r + 1, and casts shadows on
  // column 2c + 2 of those rows and on columns 2c .. 2c + 2 of row 2r + 2.
  const uint64_t inside = (uint64_t{1} << (2 * w)) - 1;
  uint64_t below = 0;  // shadows cast on the next row pair's first row
  for (int32_t r = 0; r <= h; ++r) {
    const uint64_t ink = r < h ? Doubled(glyph.aRows[r]) : 0;
    const uint64_t right = shadow && r < h ? (Doubled(glyph.aRows[r]) & 0x5555555555555555ull) << 2 : 0;
    const uint64_t cells = r < h ? inside : 0;
    PaintRow(x, y + 2 * r, ink, cells, right | below, p, buf);
    if (r < h) PaintRow(x, y + 2 * r + 1, ink, cells, right, p, buf);
    below = shadow ? ink | right : 0;
  }
}

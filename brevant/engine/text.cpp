// The fonts, the attributes, and the building and decorating of one glyph cell.
#include "brevant/engine/text.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "brevant/engine/game_log.h"
#include "brevant/engine/lifecycle.h"
#include "engine/common/font_image.h"

TextAttributes gTextAttributes = {1, 16, 0, 16, 0, 0, 0xFFFF, 0, 2, 0, 0, 16};
GlyphCell gRawGlyph = {};
DecoratedCell gDecoratedGlyph = {};

namespace {

// One raw font file: rows top to bottom, bits most significant first (the leftmost pixel).
struct FontFile {
  const char* name;  // as the library stores it
  uint32_t glyphs;
  uint32_t width;
  uint32_t height;
  uint32_t rowBytes;
  constexpr uint32_t Bytes() const { return glyphs * height * rowBytes; }
};
constexpr FontFile kAscii24 = {"FONT\\GB\\ASCII24.FON", 256, 16, 24, 2};
constexpr FontFile kAsc15 = {"FONT\\GB\\ASC15.FON", 256, 8, 15, 1};
constexpr FontFile kChine24 = {"FONT\\GB\\CHINE24.FON", 16384, 24, 24, 3};
constexpr FontFile kChine16 = {"FONT\\GB\\CHINE16.FON", 16384, 16, 16, 2};
static_assert(kAscii24.Bytes() == 12288 && kAsc15.Bytes() == 3840);
static_assert(kChine24.Bytes() == 1179648 && kChine16.Bytes() == 524288);

uint8_t gAscii24[kAscii24.Bytes()];
uint8_t gAsc15[kAsc15.Bytes()];
uint8_t gChine24[kChine24.Bytes()];
uint8_t gChine16[kChine16.Bytes()];
// The fonts-loaded flag starts as "not loaded".
bool gFontsLoaded = false;

// Reads a font; false when the file cannot be opened. A file shorter than its font leaves the rest
// of the image empty, as the program's reader does, and says so in the game log (the original read
// whatever was there into its image).
bool ReadFont(const FontFile& f, uint8_t* image) {
  size_t n = 0;
  if (!fnReadFontImage(f.name, image, f.Bytes(), &n)) return false;
  if (n < f.Bytes()) {
    char text[128];
    std::snprintf(text, sizeof text, "%s is short: %zu of %u bytes", f.name, n, f.Bytes());
    fnGameLog(text);
  }
  return true;
}

// Where the glyph of a character lies: its font, the font's image, the glyph's index (past the
// font's end for a pair that is no GB character) and the height of its cell.
struct GlyphSource {
  const FontFile* font;
  const uint8_t* image;
  uint32_t index;
  uint32_t cellHeight;
};

GlyphSource SourceOf(uint32_t code) {
  const bool big = gTextAttributes.nFontSize == 24;
  if (code < 0x100) {
    // At 16 pixels row 15 stays empty.
    return big ? GlyphSource{&kAscii24, gAscii24, code, 24} : GlyphSource{&kAsc15, gAsc15, code, 16};
  }
  // (lead - 0x81) x 128 + trail. A lead byte of 0x80 is no GB character: its pair gives an empty
  // cell whatever the trail byte (a plain index would read before the font image, or the glyphs of
  // the first row for trail bytes of 0x80 and more).
  const int32_t lead = static_cast<int32_t>((code >> 8) & 0xFF);
  const int32_t trail = static_cast<int32_t>(code & 0xFF);
  const int32_t index = (lead - 0x81) * 128 + trail;
  const uint32_t glyph = lead < 0x81 || index < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(index);
  return big ? GlyphSource{&kChine24, gChine24, glyph, 24} : GlyphSource{&kChine16, gChine16, glyph, 16};
}

// Row `r` of the glyph as one word, its leftmost pixel in the highest of the word's bits.
uint64_t GlyphRow(const GlyphSource& g, uint32_t r) {
  const FontFile& f = *g.font;
  const uint8_t* row = g.image + (static_cast<size_t>(g.index) * f.height + r) * f.rowBytes;
  uint64_t bits = 0;
  for (uint32_t i = 0; i < f.rowBytes; ++i) bits = bits << 8 | row[i];
  return bits << (64 - f.rowBytes * 8);
}

// The glyph into the w x cellHeight raw cell in `colour`.
void ExpandGlyph(const GlyphSource& g, uint16_t colour) {
  const FontFile& f = *g.font;
  GlyphCell& cell = gRawGlyph;
  cell.nWidth = static_cast<uint16_t>(f.width);
  cell.nHeight = static_cast<uint16_t>(g.cellHeight);
  std::memset(cell.aPixels, 0, sizeof(uint16_t) * f.width * g.cellHeight);
  if (g.index >= f.glyphs) return;  // outside the font: an empty cell
  for (uint32_t r = 0; r < f.height; ++r) {
    // Set bits only.
    uint64_t bits = GlyphRow(g, r);
    uint16_t* row = cell.aPixels + r * f.width;
    while (bits != 0) {
      const int column = __builtin_clzll(bits);
      row[column] = colour;
      bits &= ~(uint64_t{1} << (63 - column));
    }
  }
}

}  // namespace

int32_t fnLoadFonts() {
  const struct {
    const FontFile& file;
    uint8_t* image;
  } fonts[] = {{kAscii24, gAscii24}, {kAsc15, gAsc15}, {kChine24, gChine24}, {kChine16, gChine16}};
  for (const auto& font : fonts) {
    if (!ReadFont(font.file, font.image)) {
      char text[64];
      std::snprintf(text, sizeof text, "File %s open error", font.file.name);
      fnFatalError(text);
    }
  }
  fnResetTextAttr();
  gFontsLoaded = true;
  return 0;
}

bool fnTextFontsLoaded() { return gFontsLoaded; }

void fnResetTextAttr() { gTextAttributes = TextAttributes{1, 16, 0, 16, 0, 0, 0xFFFF, 0, 2, 0, 0, 16}; }

void fnSetTextAttr(int32_t index, int32_t value) {
  TextAttributes& a = gTextAttributes;
  switch (index) {
    case kTextAttrTransparent: a.bTransparent = value != 0 ? 1 : 0; break;
    case kTextAttrFontSize:
      a.nFontSize = value == 24 ? 24 : 16;
      a.nCellWidth = a.nLineHeight = a.nFontSize;
      break;
    case kTextAttrBlendLevel: a.nBlendLevel = value; break;
    case kTextAttrCellWidth: a.nCellWidth = value; break;
    case kTextAttrSpacing: a.nSpacing = value; break;
    case kTextAttrLineGap: a.nLineGap = value; break;
    case kTextAttrColour: a.nColour = value; break;
    case kTextAttrBackColour: a.nBackColour = value; break;
    case kTextAttrShadowDistance: a.nShadowDistance = value < 1 ? 1 : value > 10 ? 10 : value; break;
    case kTextAttrShadowColour: a.nShadowColour = value; break;
    case kTextAttrOutlineColour: a.nOutlineColour = value; break;
    case kTextAttrLineHeight: a.nLineHeight = value; break;
    default: break;
  }
}

void fnMakeGlyph(uint32_t code) { ExpandGlyph(SourceOf(code), static_cast<uint16_t>(gTextAttributes.nColour)); }

void fnMakeGlyphMasks(uint32_t code, GlyphMasks* out) {
  const TextAttributes& a = gTextAttributes;
  const GlyphSource g = SourceOf(code);
  int32_t w = static_cast<int32_t>(g.font->width);
  int32_t h = static_cast<int32_t>(g.cellHeight);
  uint64_t* ink = out->aInk;
  uint64_t* ring = out->aRing;
  uint64_t* shade = out->aShade;
  constexpr int32_t kRows = static_cast<int32_t>(sizeof out->aInk / sizeof out->aInk[0]);
  std::memset(ink, 0, sizeof out->aInk);
  // Ink in colour 0 is made of empty pixels: no outline or shadow comes from it.
  if (static_cast<uint16_t>(a.nColour) != 0 && g.index < g.font->glyphs) {
    for (uint32_t r = 0; r < g.font->height; ++r) ink[r] = GlyphRow(g, r);
  }
  std::memset(ring, 0, sizeof out->aRing);
  if (a.nOutlineColour != 0) {
    // The glyph moves by (+1, +1); its four neighbours that are no glyph pixels take the outline.
    for (int32_t r = h; r > 0; --r) ink[r] = ink[r - 1] >> 1;
    ink[0] = 0;
    w += 2;
    h += 2;
    if (static_cast<uint16_t>(a.nOutlineColour) != 0) {
      for (int32_t r = 0; r < h; ++r) {
        const uint64_t above = r > 0 ? ink[r - 1] : 0;
        ring[r] = (ink[r] << 1 | ink[r] >> 1 | above | ink[r + 1]) & ~ink[r];
      }
    }
  }
  std::memset(shade, 0, sizeof out->aShade);
  if (a.nShadowColour != 0) {
    // Every pixel casts its shadow d pixels right and down, where the cell was empty.
    const int32_t d = a.nShadowDistance < 1 ? 1 : a.nShadowDistance > 10 ? 10 : a.nShadowDistance;
    if (static_cast<uint16_t>(a.nShadowColour) != 0) {
      for (int32_t r = d; r < h + d && r < kRows; ++r) {
        shade[r] = ((ink[r - d] | ring[r - d]) >> d) & ~(ink[r] | ring[r]);
      }
    }
    w += d;
    h += d;
  }
  out->nWidth = static_cast<uint16_t>(w);
  out->nHeight = static_cast<uint16_t>(h);
}

void fnDecorateGlyph() {
  const TextAttributes& a = gTextAttributes;
  DecoratedCell& out = gDecoratedGlyph;
  // Two working cells: each step reads the cell before it.
  static DecoratedCell before;
  int32_t w = gRawGlyph.nWidth;
  int32_t h = gRawGlyph.nHeight;
  out.nWidth = static_cast<uint16_t>(w);
  out.nHeight = static_cast<uint16_t>(h);
  for (int32_t i = 0; i < w * h; ++i) out.aPixels[i] = gRawGlyph.aPixels[i];

  if (a.nOutlineColour != 0) {
    const uint16_t ring = static_cast<uint16_t>(a.nOutlineColour);
    const int32_t ow = w + 2;
    const int32_t oh = h + 2;
    std::memset(before.aPixels, 0, sizeof(uint16_t) * ow * oh);
    auto glyphAt = [&](int32_t x, int32_t y) -> uint16_t {
      return x < 0 || y < 0 || x >= w || y >= h ? 0 : gRawGlyph.aPixels[y * w + x];
    };
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const uint16_t p = gRawGlyph.aPixels[y * w + x];
        if (p == 0) continue;
        before.aPixels[(y + 1) * ow + x + 1] = p;
        const int32_t nx[4] = {x - 1, x + 1, x, x};
        const int32_t ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          if (glyphAt(nx[k], ny[k]) == 0) before.aPixels[(ny[k] + 1) * ow + nx[k] + 1] = ring;
        }
      }
    }
    w = ow;
    h = oh;
    for (int32_t i = 0; i < w * h; ++i) out.aPixels[i] = before.aPixels[i];
  }

  if (a.nShadowColour != 0) {
    const uint16_t shade = static_cast<uint16_t>(a.nShadowColour);
    const int32_t d = a.nShadowDistance < 1 ? 1 : a.nShadowDistance > 10 ? 10 : a.nShadowDistance;
    const int32_t sw = w + d;
    const int32_t sh = h + d;
    for (int32_t i = 0; i < w * h; ++i) before.aPixels[i] = out.aPixels[i];
    std::memset(out.aPixels, 0, sizeof(uint16_t) * sw * sh);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        if (before.aPixels[y * w + x] != 0) out.aPixels[y * sw + x] = before.aPixels[y * w + x];
      }
    }
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        if (before.aPixels[y * w + x] == 0) continue;
        const int32_t tx = x + d;
        const int32_t ty = y + d;
        if (tx < w && ty < h && before.aPixels[ty * w + tx] != 0) continue;
        out.aPixels[ty * sw + tx] = shade;
      }
    }
    w = sw;
    h = sh;
  }
  out.nWidth = static_cast<uint16_t>(w);
  out.nHeight = static_cast<uint16_t>(h);

  if (a.bTransparent == 0) {
    const uint16_t back = static_cast<uint16_t>(a.nBackColour);
    for (int32_t i = 0; i < w * h; ++i) {
      if (out.aPixels[i] == 0) out.aPixels[i] = back;
    }
  }
}

// The fonts, the attributes, and the building and decorating of one glyph cell.
#include "brevant/engine/text.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "brevant/engine/lifecycle.h"
#include "platform/files.h"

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

// Reads a font whole; false when the file cannot be opened or is shorter than its font (the
// original read whatever was there and drew from the rest of the image as if it held glyphs).
bool ReadFont(const FontFile& f, uint8_t* image) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(f.name, &bytes) || bytes.size() < f.Bytes()) return false;
  std::memcpy(image, bytes.data(), f.Bytes());
  return true;
}

// Glyph `index` of font `f` (rows `f.height`) into the w x cellHeight raw cell in `colour`.
void ExpandGlyph(const FontFile& f, const uint8_t* image, uint32_t index, uint32_t cellHeight, uint16_t colour) {
  GlyphCell& cell = gRawGlyph;
  cell.nWidth = static_cast<uint16_t>(f.width);
  cell.nHeight = static_cast<uint16_t>(cellHeight);
  std::memset(cell.aPixels, 0, sizeof(uint16_t) * f.width * cellHeight);
  if (index >= f.glyphs) return;  // outside the font: an empty cell
  const uint8_t* glyph = image + static_cast<size_t>(index) * f.height * f.rowBytes;
  const uint32_t rowBits = f.rowBytes * 8;
  for (uint32_t r = 0; r < f.height; ++r) {
    // The row as one word, its leftmost pixel in the highest of its bits; set bits only.
    uint32_t bits = 0;
    for (uint32_t i = 0; i < f.rowBytes; ++i) bits = bits << 8 | glyph[r * f.rowBytes + i];
    uint16_t* row = cell.aPixels + r * f.width;
    while (bits != 0) {
      const uint32_t high = 31 - static_cast<uint32_t>(__builtin_clz(bits));
      row[rowBits - 1 - high] = colour;
      bits &= ~(1u << high);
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
    case kTextAttrTransparent:
      a.bTransparent = value != 0 ? 1 : 0;
      break;
    case kTextAttrFontSize:
      a.nFontSize = value == 24 ? 24 : 16;
      a.nCellWidth = a.nLineHeight = a.nFontSize;
      break;
    case kTextAttrBlendLevel:
      a.nBlendLevel = value;
      break;
    case kTextAttrCellWidth:
      a.nCellWidth = value;
      break;
    case kTextAttrSpacing:
      a.nSpacing = value;
      break;
    case kTextAttrLineGap:
      a.nLineGap = value;
      break;
    case kTextAttrColour:
      a.nColour = value;
      break;
    case kTextAttrBackColour:
      a.nBackColour = value;
      break;
    case kTextAttrShadowDistance:
      a.nShadowDistance = value < 1 ? 1 : value > 10 ? 10 : value;
      break;
    case kTextAttrShadowColour:
      a.nShadowColour = value;
      break;
    case kTextAttrOutlineColour:
      a.nOutlineColour = value;
      break;
    case kTextAttrLineHeight:
      a.nLineHeight = value;
      break;
    default:
      break;
  }
}

void fnMakeGlyph(uint32_t code) {
  const uint16_t colour = static_cast<uint16_t>(gTextAttributes.nColour);
  const bool big = gTextAttributes.nFontSize == 24;
  if (code < 0x100) {
    if (big)
      ExpandGlyph(kAscii24, gAscii24, code, 24, colour);
    else
      ExpandGlyph(kAsc15, gAsc15, code, 16, colour);  // row 15 stays empty
    return;
  }
  // (lead - 0x81) x 128 + trail. A lead byte of 0x80 is no GB character: its pair gives an empty
  // cell whatever the trail byte (a plain index would read before the font image, or the glyphs of
  // the first row for trail bytes of 0x80 and more).
  const int32_t lead = static_cast<int32_t>((code >> 8) & 0xFF);
  const int32_t trail = static_cast<int32_t>(code & 0xFF);
  const int32_t index = (lead - 0x81) * 128 + trail;
  const uint32_t glyph = lead < 0x81 || index < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(index);
  if (big)
    ExpandGlyph(kChine24, gChine24, glyph, 24, colour);
  else
    ExpandGlyph(kChine16, gChine16, glyph, 16, colour);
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

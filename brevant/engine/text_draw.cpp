// The character walk with its "~" codes: drawing, measuring and the two code-argument readers.
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "brevant/engine/pixels.h"
#include "brevant/engine/text.h"

namespace {

constexpr int32_t kBufferWidth = 800;
constexpr int32_t kScreenRows = 600;

// The colours of a cell's pixels: ink, outline, shadow, and the back of empty pixels.
struct CellColours {
  uint16_t ink;
  uint16_t ring;
  uint16_t shade;
  uint16_t back;
};

// Columns c of `write` (bit 63 - c) of one row of the cell, `row` pointing at its column 0.
void PutColumns(uint16_t* row, uint64_t write, uint64_t ink, uint64_t ring, uint64_t shade, const CellColours& k) {
  while (write != 0) {
    const int c = __builtin_clzll(write);
    const uint64_t bit = uint64_t{1} << (63 - c);
    row[c] = (ink & bit) != 0 ? k.ink : (ring & bit) != 0 ? k.ring : (shade & bit) != 0 ? k.shade : k.back;
    write &= ~bit;
  }
}

#if defined(__SSE2__)
// Byte b of a row (columns 8g..8g+7, bit 7 the leftmost) as eight 16-bit lanes, 0xFFFF where set.
struct LaneTable {
  alignas(16) uint16_t lanes[256][8];
};
constexpr LaneTable MakeLaneTable() {
  LaneTable t{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i) t.lanes[b][i] = (b >> (7 - i)) & 1 ? 0xFFFF : 0;
  return t;
}
constexpr LaneTable kLanes = MakeLaneTable();

__m128i Lanes(uint64_t bits, int group) {
  const unsigned byte = static_cast<unsigned>(bits >> (56 - 8 * group)) & 0xFF;
  return _mm_load_si128(reinterpret_cast<const __m128i*>(kLanes.lanes[byte]));
}
#endif

// The decorated cell of `masks` at (px, py) of the 800 x 600 buffer, unstretched and unblended;
// cell pixels outside the buffer are skipped. Transparent mode writes the cell's non-empty pixels,
// opaque mode every pixel (the empty ones in the back colour). Eight columns at a time where they
// all lie inside the buffer's row, one at a time at its edges.
void PutMasks(int32_t px, int32_t py, const GlyphMasks& masks, uint16_t* buf) {
  const TextAttributes& a = gTextAttributes;
  const int32_t c0 = px < 0 ? -px : 0;
  const int32_t c1 = masks.nWidth < kBufferWidth - px ? masks.nWidth : kBufferWidth - px;
  const int32_t r0 = py < 0 ? -py : 0;
  const int32_t r1 = masks.nHeight < kScreenRows - py ? masks.nHeight : kScreenRows - py;
  if (c1 <= c0 || r1 <= r0) return;
  // Columns c0..c1-1 as bits 63 - c0 down to 64 - c1 (the cell is at most 36 columns wide).
  const uint64_t columns = (~uint64_t{0} >> c0) & ~(~uint64_t{0} >> c1);
  const CellColours k = {static_cast<uint16_t>(a.nColour), static_cast<uint16_t>(a.nOutlineColour),
                         static_cast<uint16_t>(a.nShadowColour), static_cast<uint16_t>(a.nBackColour)};
  const bool opaque = a.bTransparent == 0;
  const int32_t groups = (masks.nWidth + 7) / 8;
#if defined(__SSE2__)
  const __m128i ink = _mm_set1_epi16(static_cast<int16_t>(k.ink));
  const __m128i ring = _mm_set1_epi16(static_cast<int16_t>(k.ring));
  const __m128i shade = _mm_set1_epi16(static_cast<int16_t>(k.shade));
  const __m128i back = _mm_set1_epi16(static_cast<int16_t>(k.back));
#endif
  for (int32_t r = r0; r < r1; ++r) {
    uint16_t* row = buf + static_cast<int64_t>(py + r) * kBufferWidth + px;
    const uint64_t inkRow = masks.aInk[r];
    const uint64_t ringRow = masks.aRing[r];
    const uint64_t shadeRow = masks.aShade[r];
    const uint64_t write = (opaque ? ~uint64_t{0} : inkRow | ringRow | shadeRow) & columns;
    for (int32_t g = 0; g < groups; ++g) {
      const uint64_t group = write & (uint64_t{0xFF} << (56 - 8 * g));
      if (group == 0) continue;
#if defined(__SSE2__)
      if (px + 8 * g >= 0 && px + 8 * g + 8 <= kBufferWidth) {
        const __m128i i = Lanes(inkRow, g), o = Lanes(ringRow, g), s = Lanes(shadeRow, g), w = Lanes(write, g);
        __m128i colour = _mm_or_si128(_mm_and_si128(i, ink), _mm_and_si128(o, ring));
        colour = _mm_or_si128(colour, _mm_and_si128(s, shade));
        colour = _mm_or_si128(colour, _mm_andnot_si128(_mm_or_si128(_mm_or_si128(i, o), s), back));
        __m128i* at = reinterpret_cast<__m128i*>(row + 8 * g);
        const __m128i kept = _mm_andnot_si128(w, _mm_loadu_si128(at));
        _mm_storeu_si128(at, _mm_or_si128(kept, _mm_and_si128(w, colour)));
        continue;
      }
#endif
      PutColumns(row, group, inkRow, ringRow, shadeRow, k);
    }
  }
}

// Places the character's decorated cell at (x, y) of a buffer of 800 x `height` and returns the
// advance.
int64_t PlaceGlyph(uint32_t code, int64_t x, int64_t y, uint16_t* buf, int32_t height) {
  const TextAttributes& a = gTextAttributes;
  const bool stretch = a.nCellWidth != a.nFontSize || a.nLineHeight != a.nFontSize;
  if (!stretch && a.nBlendLevel == 0 && height == kScreenRows) {
    // The common cell: drawn straight from its bit rows.
    static GlyphMasks masks;
    fnMakeGlyphMasks(code, &masks);
    const int64_t advance = static_cast<int64_t>(masks.nWidth) + a.nSpacing;
    if (x >= kBufferWidth || y >= height || x + masks.nWidth <= 0 || y + masks.nHeight <= 0) return advance;
    PutMasks(static_cast<int32_t>(x), static_cast<int32_t>(y), masks, buf);
    return advance;
  }
  fnMakeGlyph(code);
  fnDecorateGlyph();
  const DecoratedCell& cell = gDecoratedGlyph;
  const int32_t outW = stretch ? a.nCellWidth : cell.nWidth;
  const int32_t outH = stretch ? a.nLineHeight : cell.nHeight;
  const int64_t advance = static_cast<int64_t>(outW) + a.nSpacing;
  // Nothing of the cell can reach the buffer (this also keeps the blits' coordinates in range).
  if (outW <= 0 || outH <= 0 || x >= kBufferWidth || y >= height || x + outW <= 0 || y + outH <= 0) return advance;
  if (x < std::numeric_limits<int32_t>::min() / 2 || y < std::numeric_limits<int32_t>::min() / 2) return advance;
  const int32_t px = static_cast<int32_t>(x);
  const int32_t py = static_cast<int32_t>(y);
  const int32_t w = cell.nWidth;
  const int32_t h = cell.nHeight;
  const uint16_t* p = cell.aPixels;
  const bool keyed = a.bTransparent != 0;
  const int32_t level = a.nBlendLevel;
  if (!stretch && height == kScreenRows) {
    keyed ? fnBlitGlyphKeyedBlend(px, py, w, h, p, buf, level) : fnBlitGlyphBlend(px, py, w, h, p, buf, level);
    return advance;
  }
  // Stretched, or into a buffer of another height (a stretch to the cell's own size is a copy).
  if (level == 0) {
    keyed ? fnStretchGlyphKeyed(px, py, w, h, p, outW, outH, buf, kBufferWidth, height)
          : fnStretchGlyph(px, py, w, h, p, outW, outH, buf, kBufferWidth, height);
  } else {
    keyed ? fnStretchGlyphKeyedBlend(px, py, w, h, p, outW, outH, buf, kBufferWidth, height, level)
          : fnStretchGlyphBlend(px, py, w, h, p, outW, outH, buf, kBufferWidth, height, level);
  }
  return advance;
}

// The next character at `p`: its code (a single byte, or lead x 256 + trail) and its bytes.
uint32_t NextCharacter(const uint8_t* p, int32_t* bytes) {
  if (p[0] >= 0x80 && p[1] != 0) {
    *bytes = 2;
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
  }
  *bytes = 1;
  return p[0];
}

// The codes by letter (upper case): what their argument is and the attribute it sets.
enum class Argument { kNone, kDecimal, kColour, kReset, kNewLine };
struct CodeRule {
  char letter;
  Argument argument;
  int32_t attribute;
};
constexpr CodeRule kCodes[] = {
    {'A', Argument::kDecimal, kTextAttrBlendLevel},
    {'B', Argument::kColour, kTextAttrBackColour},
    {'C', Argument::kColour, kTextAttrColour},
    {'D', Argument::kDecimal, kTextAttrShadowDistance},
    {'H', Argument::kDecimal, kTextAttrLineHeight},
    {'I', Argument::kReset, 0},
    {'N', Argument::kNewLine, 0},
    {'O', Argument::kColour, kTextAttrOutlineColour},
    {'S', Argument::kColour, kTextAttrShadowColour},
    {'W', Argument::kDecimal, kTextAttrCellWidth},
};

// Applies the code whose letter is at `p` (just after the tilde) and returns the bytes it used
// after the tilde: none at the end of the text, so that the walk stops there. Sets `newLine`
// for ~N.
int32_t ApplyCode(const uint8_t* p, bool* newLine) {
  *newLine = false;
  if (p[0] == 0) return 0;
  const char letter = static_cast<char>(p[0] >= 'a' && p[0] <= 'z' ? p[0] - 'a' + 'A' : p[0]);
  const char* args = reinterpret_cast<const char*>(p + 1);
  for (const CodeRule& rule : kCodes) {
    if (rule.letter != letter) continue;
    int32_t value = 0;
    uint16_t pixel = 0;
    switch (rule.argument) {
      case Argument::kDecimal: {
        const int32_t used = fnParseDecimal(args, &value);
        fnSetTextAttr(rule.attribute, value);
        return 1 + used;
      }
      case Argument::kColour: {
        const int32_t used = fnParseColour(args, &pixel);
        fnSetTextAttr(rule.attribute, pixel);
        return 1 + used;
      }
      case Argument::kReset: fnResetTextAttr(); return 1;
      case Argument::kNewLine: *newLine = true; return 1;
      case Argument::kNone: return 1;
    }
  }
  return 1;  // any other byte: the tilde and that byte are skipped
}

// The character walk: `character`(code, bytes) for every character, `newLine`() for every ~N;
// with `codes` false a tilde is a character like any other.
template <typename OnCharacter, typename OnNewLine>
void Walk(const char* text, bool codes, OnCharacter character, OnNewLine newLine) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  while (*p != 0) {
    if (codes && *p == '~') {
      bool isNewLine = false;
      p += 1 + ApplyCode(p + 1, &isNewLine);
      if (isNewLine) newLine();
      continue;
    }
    int32_t bytes = 0;
    const uint32_t code = NextCharacter(p, &bytes);
    character(code, bytes);
    p += bytes;
  }
}

void DrawWalk(int32_t x0, int32_t y0, const char* text, uint16_t* buf, int32_t height, bool codes) {
  if (!fnTextFontsLoaded() || text == nullptr || buf == nullptr) return;
  int64_t x = x0;
  int64_t y = y0;
  Walk(
      text, codes, [&](uint32_t code, int32_t) { x += PlaceGlyph(code, x, y, buf, height); },
      [&] {
        x = x0;
        y += static_cast<int64_t>(gTextAttributes.nLineGap) + gTextAttributes.nLineHeight;
      });
}

}  // namespace

void fnDrawString(int32_t x, int32_t y, const char* text, uint16_t* buf) {
  DrawWalk(x, y, text, buf, kScreenRows, false);
}

void fnDrawStringInBuffer(int32_t x, int32_t y, const char* text, uint16_t* buf, int32_t height) {
  if (height <= 0) return;
  DrawWalk(x, y, text, buf, height < kScreenRows ? height : kScreenRows, false);
}

void fnDrawCodedString(int32_t x, int32_t y, const char* text, uint16_t* buf, int32_t transparent, int32_t size) {
  if (!fnTextFontsLoaded()) return;
  fnSetTextAttr(kTextAttrFontSize, size);
  fnSetTextAttr(kTextAttrTransparent, transparent);
  DrawWalk(x, y, text, buf, kScreenRows, true);
}

void fnMeasureCodedString(const char* text, int32_t size, int32_t* width, int32_t* height) {
  if (!fnTextFontsLoaded() || text == nullptr) return;
  fnSetTextAttr(kTextAttrFontSize, size);
  int64_t line = 0;
  int64_t longest = 0;
  int64_t lines = 1;
  Walk(
      text, true, [&](uint32_t, int32_t bytes) { line += bytes; },
      [&] {
        if (line > longest) longest = line;
        line = 0;
        ++lines;
      });
  if (line > longest) longest = line;
  const TextAttributes& a = gTextAttributes;
  const int64_t c = static_cast<int64_t>(a.nCellWidth) + a.nSpacing;
  const int64_t w = (longest / 2) * c + (longest % 2) * (c / 2);
  const int64_t h = (static_cast<int64_t>(a.nLineGap) + a.nLineHeight) * lines;
  if (width != nullptr) *width = static_cast<int32_t>(w);
  if (height != nullptr) *height = static_cast<int32_t>(h);
}

int32_t fnParseDecimal(const char* text, int32_t* value) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  int32_t used = 0;
  if (p[used] == '-') ++used;  // skipped, with no effect on the value
  int64_t v = 0;
  while (p[used] >= '0' && p[used] <= '9') {
    // The value stops at the largest 32-bit number instead of overflowing.
    v = v * 10 + (p[used] - '0');
    if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
    ++used;
  }
  *value = static_cast<int32_t>(v);
  return used;
}

int32_t fnParseColour(const char* text, uint16_t* pixel) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  int32_t digits[6] = {0, 0, 0, 0, 0, 0};
  int32_t used = 0;
  // The end of the text ends the colour: no byte past it is read as a digit.
  for (; used < 6 && p[used] != 0; ++used) digits[used] = p[used] < 'A' ? p[used] - 48 : p[used] - 55;
  *pixel = fnMakePixelRGB(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
  return used;
}

// The character walk with its "~" codes: drawing, measuring and the two code-argument readers.
#include <cstdint>
#include <limits>

#include "brevant/engine/pixels.h"
#include "brevant/engine/text.h"

namespace {

constexpr int32_t kBufferWidth = 800;
constexpr int32_t kScreenRows = 600;

// Places the decorated cell at (x, y) of a buffer of 800 x `height` and returns the advance.
int64_t PlaceGlyph(int64_t x, int64_t y, uint16_t* buf, int32_t height) {
  const TextAttributes& a = gTextAttributes;
  const DecoratedCell& cell = gDecoratedGlyph;
  const bool stretch = a.nCellWidth != a.nFontSize || a.nLineHeight != a.nFontSize;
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
    if (level == 0)
      keyed ? fnBlitGlyphKeyed(px, py, w, h, p, buf) : fnBlitGlyph(px, py, w, h, p, buf);
    else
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
      case Argument::kReset:
        fnResetTextAttr();
        return 1;
      case Argument::kNewLine:
        *newLine = true;
        return 1;
      case Argument::kNone:
        return 1;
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
      text, codes,
      [&](uint32_t code, int32_t) {
        fnMakeGlyph(code);
        fnDecorateGlyph();
        x += PlaceGlyph(x, y, buf, height);
      },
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

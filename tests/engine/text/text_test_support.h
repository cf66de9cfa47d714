// Test support for the text renderer: a headless world with the synthetic fonts (plus a few
// hand-drawn glyphs) written by the font builder and loaded, and an expected picture built by
// stamping the builder's glyph bits, so a drawing can be compared pixel for pixel.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/common/pixel_math.h"
#include "engine/shell/display.h"
#include "engine/text/text.h"
#include "tests/engine/input/headless_world.h"
#include "tools/font/font_builder.h"

namespace text_test {

using font_builder::FontKind;

// What a test buffer holds before drawing.
constexpr uint16_t kPaper = 0x1234;

// Hand-drawn glyphs: single byte 0x01 is one pixel at (1, 1); single byte 0x02 one pixel at (0, 0);
// the GB character A1 A1 has rows of 3, 5, 1 (at the right end) and 4 pixels, for bold.
constexpr char kDot11[] = "\x01";
constexpr char kDot00[] = "\x02";
constexpr char kBoldTest[] = "\xA1\xA1";
constexpr uint32_t kBoldTestIndex = (0xA1 - 0x81) * 128 + 0xA1;

inline font_builder::FontSet TestFonts() {
  font_builder::FontSet f = font_builder::SyntheticFonts();
  for (FontKind k : {FontKind::kAsc15, FontKind::kAscii24}) {
    f.SetGlyph(k, 0x01, {"", ".#"});
    f.SetGlyph(k, 0x02, {"#"});
  }
  f.SetGlyph(FontKind::kChine16, kBoldTestIndex, {"#.#.#", "#.#.#.#.#", "...............#", "####"});
  f.SetGlyph(FontKind::kChine24, kBoldTestIndex, {"#.#.#", "#.#.#.#.#", ".......................#", "####"});
  return f;
}

class TextWorld : public test_world::HeadlessWorld {
 public:
  // Writes and loads the test fonts, with the attributes the loading leaves alone cleared too.
  void LoadTestFonts() {
    static const font_builder::FontSet made = TestFonts();
    fonts = made;
    std::string error;
    ASSERT_TRUE(font_builder::WriteFonts(fonts, &error)) << error;
    fnInitTintTables();
    fnInitFixedPalettes();
    fnInitSysColors();
    gTextAttr.bFontsLoaded = 0;
    ASSERT_EQ(fnLoadFonts(), 0);
    gTextAttr.bSlowType = gTextAttr.bOutline = gTextAttr.bGhost = 0;
    for (uint16_t& p : gFrameBuffer) p = kPaper;
  }
  font_builder::FontSet fonts;
};

// An 800 x 600 picture.
struct Picture {
  std::vector<uint16_t> px = std::vector<uint16_t>(kScreenPixels, kPaper);
  uint16_t* data() { return px.data(); }
  void Set(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) px[size_t(y) * kScreenWidth + x] = c;
  }
  uint16_t At(int32_t x, int32_t y) const { return px[size_t(y) * kScreenWidth + x]; }
  // The ink of glyph `index` of a font at (x, y), each pixel doubled with zoom.
  void Stamp(const font_builder::FontSet& f, FontKind kind, uint32_t index, int32_t x, int32_t y, uint16_t c,
             bool zoom = false) {
    const FontFileLayout& l = font_builder::LayoutOf(kind);
    for (uint32_t r = 0; r < l.height; ++r) {
      for (uint32_t col = 0; col < l.width; ++col) {
        if (!f.Pixel(kind, index, col, r)) continue;
        if (!zoom) {
          Set(x + int32_t(col), y + int32_t(r), c);
          continue;
        }
        for (int d = 0; d < 4; ++d) Set(x + 2 * int32_t(col) + d % 2, y + 2 * int32_t(r) + d / 2, c);
      }
    }
  }
  // Plain single-byte text (no codes): 16-pixel glyphs 8 apart, 24-pixel glyphs 12 apart.
  void StampAscii(const font_builder::FontSet& f, int size, const char* text, int32_t x, int32_t y, uint16_t c) {
    for (const char* p = text; *p != 0; ++p, x += size == 16 ? 8 : 12) {
      Stamp(f, size == 16 ? FontKind::kAsc15 : FontKind::kAscii24, uint8_t(*p), x, y, c);
    }
  }
};
inline Picture FramePicture() {
  Picture p;
  p.px.assign(gFrameBuffer, gFrameBuffer + kScreenPixels);
  return p;
}

inline ::testing::AssertionResult SamePicture(const Picture& got, const Picture& want) {
  int differing = 0;
  int firstX = 0;
  int firstY = 0;
  for (int i = 0; i < kScreenPixels; ++i) {
    if (got.px[i] == want.px[i]) continue;
    if (differing++ == 0) {
      firstX = i % kScreenWidth;
      firstY = i / kScreenWidth;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << firstX << ", " << firstY
                                       << "): " << std::hex << got.At(firstX, firstY) << " instead of "
                                       << want.At(firstX, firstY);
}

}  // namespace text_test

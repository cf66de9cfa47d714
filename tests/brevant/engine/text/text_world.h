// Test support for the battle library's text renderer: a headless world with a private data
// folder, the screen layout in RGB565 or RGB555, and the font builder's synthetic fonts (plus a few
// hand-drawn glyphs) written and loaded; and an expected picture stamped from the builder's glyph
// bits, so that a drawing can be compared with it pixel for pixel.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/text.h"
#include "engine/common/agf.h"
#include "engine/common/blend_row.h"
#include "engine/common/pixel_math.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/font/font_builder.h"

namespace slg_text_test {

using font_builder::FontKind;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// What a test buffer holds before drawing.
constexpr uint16_t kPaper = 0x1234;

// Hand-drawn glyphs: single byte 0x01 and the GB character A1 A1 are one pixel at (0, 0); the GB
// character A1 A2 is a 2 x 2 block at (1, 1).
constexpr uint32_t kGbIndexA1A1 = (0xA1 - 0x81) * 128 + 0xA1;
constexpr uint32_t kGbIndexA1A2 = (0xA1 - 0x81) * 128 + 0xA2;

inline font_builder::FontSet TestFonts() {
  font_builder::FontSet f = font_builder::SyntheticFonts();
  for (FontKind k : {FontKind::kAsc15, FontKind::kAscii24}) f.SetGlyph(k, 0x01, {"#"});
  for (FontKind k : {FontKind::kChine16, FontKind::kChine24}) {
    f.SetGlyph(k, kGbIndexA1A1, {"#"});
    f.SetGlyph(k, kGbIndexA1A2, {"", ".##", ".##"});
  }
  return f;
}

// RGB565 or RGB555, as reading the screen's pixel format leaves them, with the row blend and the
// frames' decoding layout to match.
inline void UseLayout(bool is555) {
  PixelFormatData = is555 ? PixelFormatRecord{0x7C00, 0x03E0, 0x001F, 10, 5, 0, 5, 5, 5, 1, 1, 1}
                          : PixelFormatRecord{0xF800, 0x07E0, 0x001F, 11, 5, 0, 5, 6, 5, 1, 0, 1};
  bPixel565 = is555 ? 0 : 1;
  lpfnBlendRow = is555 ? fnBlendRow555 : fnBlendRow565;
  bAgfConvertTo555 = is555 ? 1 : 0;
  fnInitTintTables();
}

class TextWorld {
 public:
  explicit TextWorld(bool is555 = false) {
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    char pattern[] = "/tmp/brevant-text-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "/tmp";
    plat::SetDataFolder(path_);
    UseLayout(is555);
  }
  ~TextWorld() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TextWorld(const TextWorld&) = delete;
  TextWorld& operator=(const TextWorld&) = delete;

  // Writes the test fonts and loads them.
  void LoadTestFonts() {
    static const font_builder::FontSet made = TestFonts();
    fonts = made;
    std::string error;
    ASSERT_TRUE(font_builder::WriteFonts(fonts, &error)) << error;
    ASSERT_EQ(fnLoadFonts(), 0);
  }
  const std::string& path() const { return path_; }
  font_builder::FontSet fonts;

 private:
  std::string path_;
};

// A picture of `h` rows of 800 pixels.
struct Picture {
  explicit Picture(int h = kHeight, uint16_t fill = kPaper) : height(h), px(size_t(kWidth) * h, fill) {}
  int height;
  std::vector<uint16_t> px;
  uint16_t* data() { return px.data(); }
  void Set(int x, int y, uint16_t c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < height) px[size_t(y) * kWidth + x] = c;
  }
  uint16_t At(int x, int y) const { return px[size_t(y) * kWidth + x]; }
  void Fill(int x, int y, int w, int h, uint16_t c) {
    for (int r = 0; r < h; ++r)
      for (int col = 0; col < w; ++col) Set(x + col, y + r, c);
  }
  // The ink of glyph `index` at (x, y), each pixel repeated sx x sy times (a stretch by whole
  // factors).
  void Stamp(const font_builder::FontSet& f, FontKind kind, uint32_t index, int x, int y, uint16_t c, int sx = 1,
             int sy = 1) {
    const FontFileLayout& l = font_builder::LayoutOf(kind);
    for (uint32_t r = 0; r < l.height; ++r) {
      for (uint32_t col = 0; col < l.width; ++col) {
        if (!f.Pixel(kind, index, col, r)) continue;
        for (int dy = 0; dy < sy; ++dy)
          for (int dx = 0; dx < sx; ++dx) Set(x + int(col) * sx + dx, y + int(r) * sy + dy, c);
      }
    }
  }
};

inline ::testing::AssertionResult SamePicture(const Picture& got, const Picture& want) {
  if (got.px.size() != want.px.size()) return ::testing::AssertionFailure() << "sizes differ";
  int differing = 0;
  size_t first = 0;
  for (size_t i = 0; i < got.px.size(); ++i) {
    if (got.px[i] == want.px[i]) continue;
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << first % kWidth << ", "
                                       << first / kWidth << "): " << std::hex << got.px[first] << " instead of "
                                       << want.px[first];
}

}  // namespace slg_text_test

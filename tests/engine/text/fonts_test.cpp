// Loading the four fonts, the system colours in both pixel layouts, the GB2312 texts of the
// sources, and one line of real Chinese text from the demo fonts (kept as a BMP in the build
// folder for a person to look at).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/bmp.h"
#include "tests/engine/text/text_test_support.h"

namespace {

using text_test::FontKind;
using text_test::FramePicture;
using text_test::Picture;
using text_test::SamePicture;

class FontsTest : public ::testing::Test {
 protected:
  text_test::TextWorld world_;
};

TEST_F(FontsTest, LoadingReadsTheFontsAndResetsSomeAttributes) {
  world_.LoadTestFonts();
  TextAttrState& s = gTextAttr;
  s.nColorSelect = 2;
  s.bZoom = s.bBold = s.bShadow = s.bSlowType = s.bOutline = s.bGhost = 1;
  for (int i = 0; i < 4; ++i) fnSetTextColor(i, 0x7777);
  ASSERT_EQ(fnLoadFonts(), 0);
  EXPECT_EQ(s.bFontsLoaded, 1);
  EXPECT_EQ(s.nColorSelect, 0);
  EXPECT_EQ(s.bZoom, 0);
  EXPECT_EQ(s.bBold, 0);
  EXPECT_EQ(s.bShadow, 0);
  EXPECT_EQ(s.bSlowType, 1);
  EXPECT_EQ(s.bOutline, 1);
  EXPECT_EQ(s.bGhost, 1);
  EXPECT_EQ(s.aColors[0], 0xFFFF);
  EXPECT_EQ(s.aColors[1], 0);
  EXPECT_EQ(s.aColors[2], 0);
  EXPECT_EQ(s.aColors[3], 0);
  const auto& f = world_.fonts;
  EXPECT_EQ(0, std::memcmp(s.aChine16, f.chine16.data(), sizeof s.aChine16));
  EXPECT_EQ(0, std::memcmp(s.aChine24, f.chine24.data(), sizeof s.aChine24));
  EXPECT_EQ(0, std::memcmp(s.aAsc15, f.asc15.data(), sizeof s.aAsc15));
  EXPECT_EQ(0, std::memcmp(s.aAscii24, f.ascii24.data(), sizeof s.aAscii24));
  s.bSlowType = s.bOutline = s.bGhost = 0;
}

TEST_F(FontsTest, AShortFontLeavesTheRestOfItEmpty) {
  world_.LoadTestFonts();
  const std::vector<uint8_t>& full = world_.fonts.chine24;
  ASSERT_TRUE(plat::WriteWholeFile("font\\gb\\CHINE24.FON", full.data(), 1000));
  std::vector<uint8_t> longer = world_.fonts.asc15;
  longer.resize(longer.size() + 500, 0xFF);
  ASSERT_TRUE(plat::WriteWholeFile("font\\gb\\ASC15.FON", longer.data(), longer.size()));
  ASSERT_EQ(fnLoadFonts(), 0);
  EXPECT_EQ(0, std::memcmp(gTextAttr.aChine24, full.data(), 1000));
  for (size_t i = 1000; i < sizeof gTextAttr.aChine24; ++i) ASSERT_EQ(gTextAttr.aChine24[i], 0) << i;
  EXPECT_EQ(0, std::memcmp(gTextAttr.aAsc15, world_.fonts.asc15.data(), sizeof gTextAttr.aAsc15));
}

// An empty font file is a font with no glyphs: every glyph empty. A font file of 4 GiB is read
// only as far as its font goes.
TEST_F(FontsTest, AnEmptyFontIsEmptyAndAHugeOneIsReadOnlyAsFarAsItsFont) {
  world_.LoadTestFonts();
  ASSERT_TRUE(plat::WriteWholeFile("font\\gb\\CHINE16.FON", "", 0));
  const std::string ascii = plat::DataFolder() + "/font/gb/ASCII24.FON";
  std::filesystem::resize_file(ascii, uint64_t{4} << 30);
  ASSERT_EQ(fnLoadFonts(), 0);
  for (size_t i = 0; i < sizeof gTextAttr.aChine16; ++i) ASSERT_EQ(gTextAttr.aChine16[i], 0) << i;
  EXPECT_EQ(0, std::memcmp(gTextAttr.aAscii24, world_.fonts.ascii24.data(), sizeof gTextAttr.aAscii24));
}

// Removes one font (or none), loads, and writes the boxes shown to stderr.
[[noreturn]] void LoadWithout(const char* missing) {
  setenv("GORSIN_VERBOSE", "1", 1);
  if (missing) std::filesystem::remove(plat::DataFolder() + "/font/gb/" + missing);
  fnLoadFonts();
  std::fprintf(stderr, "loaded\n");
  std::fflush(nullptr);
  _exit(0);
}

TEST_F(FontsTest, AMissingFontEndsTheProgramNamingIt) {
  GTEST_FLAG_SET(death_test_style, "fast");
  world_.LoadTestFonts();
  std::string error;
  for (const char* name : {"ASCII24.FON", "ASC15.FON", "CHINE24.FON", "CHINE16.FON"}) {
    ASSERT_TRUE(font_builder::WriteFonts(world_.fonts, &error)) << error;  // the child removed one
    const std::string message = std::string("\\[box\\] ERROR: File font\\\\gb\\\\") + name + " open error";
    EXPECT_EXIT(LoadWithout(name), ::testing::ExitedWithCode(1), message) << name;
  }
  ASSERT_TRUE(font_builder::WriteFonts(world_.fonts, &error)) << error;
  EXPECT_EXIT(LoadWithout(nullptr), ::testing::ExitedWithCode(0), "^loaded\n$");
  // With every font missing, the first one read is named.
  std::filesystem::remove_all(world_.path() + "/font");
  EXPECT_EXIT(LoadWithout(nullptr), ::testing::ExitedWithCode(1), "File font\\\\gb\\\\ASCII24.FON open error");
}

TEST_F(FontsTest, SystemColoursFollowThePixelLayout) {
  const uint16_t want565[kSysColorCount] = {0xFFFF, 0x0000, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F, 0x07FF, 0x22D6};
  const uint16_t want555[kSysColorCount] = {0x7FFF, 0x0000, 0x7C00, 0x03E0, 0x001F, 0x7FE0, 0x7C1F, 0x03FF, 0x1176};
  for (bool is555 : {false, true}) {
    test_pixels::UseLayout(is555);
    fnInitSysColors();
    for (int i = 0; i < kSysColorCount; ++i) EXPECT_EQ(gSysColors[i], is555 ? want555[i] : want565[i]) << i;
    fnSetDefaultTextColors();
    EXPECT_EQ(gTextAttr.aColors[0], gSysColors[kSysWhite]);
    EXPECT_EQ(gTextAttr.aColors[1], gSysColors[kSysYellow]);
    EXPECT_EQ(gTextAttr.aColors[2], gSysColors[kSysRed]);
    EXPECT_EQ(gTextAttr.aColors[3], gSysColors[kSysBlack]);
    fnSetTextColor(4, 0x1234);
    fnSetTextColor(-1, 0x1234);
    EXPECT_EQ(gTextAttr.aColors[3], gSysColors[kSysBlack]);
  }
  test_pixels::UseLayout(false);
  fnInitFixedPalettes();
  const uint8_t greys[] = {55, 47, 39, 31, 23, 15, 7};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(gTextBgPalette[8 + i].g, greys[i]);
  EXPECT_EQ(gTextBgPalette[4].r, 63);
  EXPECT_EQ(gTextBgPalette[4].g, 63);
  EXPECT_EQ(gTextBgPalette[4].b, 0);
  EXPECT_EQ(gTextBgPalette[15].r + gTextBgPalette[15].g + gTextBgPalette[15].b, 0);
}

std::vector<uint8_t> Bytes(const char* text) { return std::vector<uint8_t>(text, text + std::strlen(text)); }

TEST_F(FontsTest, SourceTextsAreGb2312Bytes) {
  EXPECT_EQ(Bytes("欢迎"), (std::vector<uint8_t>{0xBB, 0xB6, 0xD3, 0xAD}));
  EXPECT_EQ(Bytes("调试"), (std::vector<uint8_t>{0xB5, 0xF7, 0xCA, 0xD4}));
  EXPECT_EQ(Bytes("中文A"), (std::vector<uint8_t>{0xD6, 0xD0, 0xCE, 0xC4, 0x41}));
}

TEST_F(FontsTest, TheBuilderWritesTheRawLayout) {
  ASSERT_TRUE(font_builder::WriteFonts(font_builder::SyntheticFonts(), nullptr));
  const struct {
    const char* name;
    size_t bytes;
  } files[] = {{"font/gb/CHINE16.FON", 524288},
               {"font/gb/CHINE24.FON", 1179648},
               {"font/gb/ASC15.FON", 3840},
               {"font/gb/ASCII24.FON", 12288}};
  for (const auto& f : files) EXPECT_EQ(std::filesystem::file_size(world_.path() + "/" + f.name), f.bytes);
  // The top row of a synthetic glyph holds its index, most significant bit leftmost: glyph 0x10A1
  // (the character A1 A1) of CHINE16 starts with the bytes 10 A1, glyph 'A' of ASC15 with 41.
  std::vector<uint8_t> b;
  ASSERT_TRUE(plat::ReadWholeFile("font\\gb\\CHINE16.FON", &b, plat::kAnySize));
  EXPECT_EQ(b[0x10A1 * 32], 0x10);
  EXPECT_EQ(b[0x10A1 * 32 + 1], 0xA1);
  ASSERT_TRUE(plat::ReadWholeFile("font\\gb\\ASC15.FON", &b, plat::kAnySize));
  EXPECT_EQ(b['A' * 15], 'A');
  ASSERT_TRUE(plat::ReadWholeFile("font\\gb\\CHINE24.FON", &b, plat::kAnySize));
  EXPECT_EQ(b[0x10A1 * 72], 0x00);
  EXPECT_EQ(b[0x10A1 * 72 + 1], 0x10);
  EXPECT_EQ(b[0x10A1 * 72 + 2], 0xA1);
}

// The fonts are built a row at a time; every pixel is still the one the per-pixel rule gives (every
// glyph of the small fonts, every seventh and the last of the large ones).
TEST(SyntheticFontsTest, EveryPixelIsTheRulesPixel) {
  const font_builder::FontSet fonts = font_builder::SyntheticFonts();
  for (font_builder::FontKind k : font_builder::kAllFonts) {
    const FontFileLayout& f = font_builder::LayoutOf(k);
    int wrong = 0;
    for (uint32_t i = 0; i<f.glyphCount; i += f.glyphCount> 256 ? 7 : 1) {
      for (uint32_t glyph : {i, f.glyphCount - 1}) {
        for (uint32_t r = 0; r < f.height; ++r) {
          for (uint32_t c = 0; c < f.width; ++c) {
            wrong += fonts.Pixel(k, glyph, c, r) != font_builder::SyntheticPixel(k, glyph, c, r);
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0) << f.name;
  }
}

TEST_F(FontsTest, DemoFontsShowRealChineseText) {
#ifndef GORSIN_HAVE_DEMO_FONTS
  GTEST_SKIP() << "no demo fonts (fonts-wqy-zenhei is not installed)";
#endif
  plat::SetDataFolder(GORSIN_DEMO_DATA_DIR);
  fnInitTintTables();
  fnInitFixedPalettes();
  fnInitSysColors();
  ASSERT_EQ(fnLoadFonts(), 0);
  fnSetDefaultTextColors();
  for (uint16_t& p : gFrameBuffer) p = gSysColors[kSysDarkBlue];
  const char* line = "欢迎来到游戏世界 Hello, world!";
  fnTextOut16(16, 16, ("$YELLOW$" + std::string(line)).c_str(), nullptr);
  fnTextOut24(16, 48, ("$CYAN$" + std::string(line)).c_str(), nullptr);
  fnDrawText24(16, 96, "~O1~C1~Z1欢迎~Z0~O0", 1, gFrameBuffer);

  // Each character is its glyph of the demo font.
  font_builder::FontSet demo = font_builder::EmptyFonts();
  for (font_builder::FontKind k : font_builder::kAllFonts) {
    ASSERT_TRUE(plat::ReadWholeFile(font_builder::LayoutOf(k).name, &demo.Bytes(k), plat::kAnySize));
  }
  Picture want;
  for (uint16_t& p : want.px) p = gSysColors[kSysDarkBlue];
  int32_t x16 = 16;
  int32_t x24 = 16;
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(line); *p != 0;) {
    if (*p >= 0x80) {
      const uint32_t index = uint32_t(GbGlyphIndex(p[0], p[1]));
      EXPECT_GT(std::count_if(demo.chine16.begin() + index * 32, demo.chine16.begin() + index * 32 + 32,
                              [](uint8_t b) { return b != 0; }),
                4)
          << "no glyph for " << int(p[0]) << " " << int(p[1]);
      want.Stamp(demo, FontKind::kChine16, index, x16, 16, gSysColors[kSysYellow]);
      want.Stamp(demo, FontKind::kChine24, index, x24, 48, gSysColors[kSysCyan]);
      x16 += 16;
      x24 += 24;
      p += 2;
    } else {
      want.Stamp(demo, FontKind::kAsc15, *p, x16, 16, gSysColors[kSysYellow]);
      want.Stamp(demo, FontKind::kAscii24, *p, x24, 48, gSysColors[kSysCyan]);
      x16 += 8;
      x24 += 12;
      ++p;
    }
  }
  // The two lines; below them the outlined, doubled line in yellow and black.
  Picture got = FramePicture();
  std::fill(got.px.begin() + 96 * kScreenWidth, got.px.end(), gSysColors[kSysDarkBlue]);
  EXPECT_TRUE(SamePicture(got, want));
  const uint16_t* big = gFrameBuffer + 96 * kScreenWidth;
  EXPECT_GT(std::count(big, big + 50 * kScreenWidth, gSysColors[kSysYellow]), 200);
  EXPECT_GT(std::count(big, big + 50 * kScreenWidth, gSysColors[kSysBlack]), 200);

  // The picture for a person to look at.
  std::filesystem::create_directories(GORSIN_TEST_OUTPUT_DIR);
  plat::SetDataFolder(GORSIN_TEST_OUTPUT_DIR);
  EXPECT_EQ(fnSaveBmp24("text_demo.bmp", 0, 0, 640, 160, gFrameBuffer), 0);
  plat::SetDataFolder(world_.path());
}

}  // namespace

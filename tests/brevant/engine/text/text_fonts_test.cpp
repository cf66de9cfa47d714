// Loading the fonts: the attributes the loading leaves, the string operations before it, and a
// missing font file ending the program with its name, a short one loading with the rest empty.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/brevant/engine/text/text_world.h"

namespace {

using slg_text_test::Picture;
using slg_text_test::SamePicture;

// Before fnLoadFonts the string operations do nothing. Each death-test child is a fresh process
// ("threadsafe" style), where no font was loaded yet.
TEST(TextFontsDeathTest, NothingHappensBeforeTheFontsAreLoaded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        slg_text_test::TextWorld world;
        Picture p;
        const Picture blank;
        fnDrawString(0, 0, "AB", p.data());
        fnDrawCodedString(0, 0, "~W40AB", p.data(), 0, 24);
        int32_t w = -7;
        int32_t h = -9;
        fnMeasureCodedString("~W40AB", 24, &w, &h);
        const bool untouched = !fnTextFontsLoaded() && SamePicture(p, blank) && w == -7 && h == -9 &&
                               gTextAttributes.nCellWidth == 16 && gTextAttributes.nFontSize == 16;
        std::exit(untouched ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

std::string ReadLog(const std::string& folder) {
  std::ifstream in(folder + "/gamelog.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each font file missing takes the fatal path with its name; one that is short (by a byte, or
// empty) loads with the rest of its font empty and a log line saying so, as the program's
// reader does. The child is a fork of the test, writing its log into the test's data folder.
TEST(TextFontsDeathTest, AMissingFontEndsTheProgramAndAShortOneLoads) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const struct {
    font_builder::FontKind kind;
    const char* file;
    const char* name;
  } fonts[] = {
      {font_builder::FontKind::kAscii24, "ASCII24.FON", "FONT\\GB\\ASCII24.FON"},
      {font_builder::FontKind::kAsc15, "ASC15.FON", "FONT\\GB\\ASC15.FON"},
      {font_builder::FontKind::kChine24, "CHINE24.FON", "FONT\\GB\\CHINE24.FON"},
      {font_builder::FontKind::kChine16, "CHINE16.FON", "FONT\\GB\\CHINE16.FON"},
  };
  enum class Damage { kMissing, kOneByteShort, kEmpty };
  for (const auto& f : fonts) {
    for (Damage damage : {Damage::kMissing, Damage::kOneByteShort, Damage::kEmpty}) {
      SCOPED_TRACE(std::string(f.file) + " " + std::to_string(static_cast<int>(damage)));
      slg_text_test::TextWorld world;
      font_builder::FontSet set = font_builder::EmptyFonts();
      std::string error;
      ASSERT_TRUE(font_builder::WriteFonts(set, &error)) << error;
      const std::string path = world.path() + "/font/gb/" + f.file;
      const size_t full = set.Bytes(f.kind).size();
      const std::string folder = world.path();
      if (damage == Damage::kMissing) {
        std::remove(path.c_str());
        EXPECT_EXIT(
            {
              fnLoadFonts();
              std::exit(0);
            },
            ::testing::ExitedWithCode(1), "");
        EXPECT_NE(ReadLog(folder).find(std::string("File ") + f.name + " open error\n"), std::string::npos)
            << ReadLog(folder);
        continue;
      }
      const size_t kept = damage == Damage::kEmpty ? 0 : full - 1;
      std::filesystem::resize_file(path, kept);
      ASSERT_EQ(fnLoadFonts(), 0);
      EXPECT_TRUE(fnTextFontsLoaded());
      const std::string line =
          std::string(f.name) + " is short: " + std::to_string(kept) + " of " + std::to_string(full) + " bytes\n";
      EXPECT_NE(ReadLog(folder).find(line), std::string::npos) << ReadLog(folder);
    }
  }
}

TEST(TextFonts, LoadingResetsTheAttributes) {
  slg_text_test::TextWorld world;
  gTextAttributes = TextAttributes{0, 24, 9, 30, 4, 5, 0x1234, 0x4321, 7, 0x1111, 0x2222, 40};
  world.LoadTestFonts();
  EXPECT_TRUE(fnTextFontsLoaded());
  const TextAttributes& a = gTextAttributes;
  EXPECT_EQ(a.bTransparent, 1);
  EXPECT_EQ(a.nFontSize, 16);
  EXPECT_EQ(a.nBlendLevel, 0);
  EXPECT_EQ(a.nCellWidth, 16);
  EXPECT_EQ(a.nSpacing, 0);
  EXPECT_EQ(a.nLineGap, 0);
  EXPECT_EQ(a.nColour, 0xFFFF);
  EXPECT_EQ(a.nBackColour, 0);
  EXPECT_EQ(a.nShadowDistance, 2);
  EXPECT_EQ(a.nShadowColour, 0);
  EXPECT_EQ(a.nOutlineColour, 0);
  EXPECT_EQ(a.nLineHeight, 16);
}

TEST(TextFonts, SetTextAttrTable) {
  slg_text_test::TextWorld world;
  fnResetTextAttr();
  fnSetTextAttr(kTextAttrTransparent, 0);
  EXPECT_EQ(gTextAttributes.bTransparent, 0);
  fnSetTextAttr(kTextAttrTransparent, -3);
  EXPECT_EQ(gTextAttributes.bTransparent, 1);
  fnSetTextAttr(kTextAttrCellWidth, 30);
  fnSetTextAttr(kTextAttrLineHeight, 30);
  fnSetTextAttr(kTextAttrFontSize, 24);
  EXPECT_EQ(gTextAttributes.nFontSize, 24);
  EXPECT_EQ(gTextAttributes.nCellWidth, 24);
  EXPECT_EQ(gTextAttributes.nLineHeight, 24);
  fnSetTextAttr(kTextAttrFontSize, 20);
  EXPECT_EQ(gTextAttributes.nFontSize, 16);
  EXPECT_EQ(gTextAttributes.nCellWidth, 16);
  EXPECT_EQ(gTextAttributes.nLineHeight, 16);
  fnSetTextAttr(kTextAttrShadowDistance, 0);
  EXPECT_EQ(gTextAttributes.nShadowDistance, 1);
  fnSetTextAttr(kTextAttrShadowDistance, 11);
  EXPECT_EQ(gTextAttributes.nShadowDistance, 10);
  const TextAttributes before = gTextAttributes;
  fnSetTextAttr(12, 5);
  fnSetTextAttr(-1, 5);
  EXPECT_EQ(std::memcmp(&before, &gTextAttributes, sizeof before), 0);
}

}  // namespace

// libFuzzer target for the program's fonts: the first input byte picks one of the four font files
// of font\gb\ and the rest replaces it (often short, or empty); the others are the builder's
// synthetic fonts. The fonts are loaded and a text drawn in each size, plain, zoomed and bold,
// at the screen's edges: a short font is read as far as it goes, never past its end.
// Built only with -DGORSIN_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/common/pixel_math.h"
#include "engine/shell/display.h"
#include "engine/text/sys_colors.h"
#include "engine/text/text.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_data_folder.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/font/font_builder.h"

namespace {

// The data folder with the synthetic fonts, made once.
const font_builder::FontSet& Fonts() {
  static const font_builder::FontSet fonts = [] {
    FuzzDataFolder("gorsin-font-fuzz");
    font_builder::FontSet made = font_builder::SyntheticFonts();
    std::string error;
    if (!font_builder::WriteFonts(made, &error)) std::abort();
    fnInitTintTables();
    fnInitFixedPalettes();
    fnInitSysColors();
    return made;
  }();
  return fonts;
}

// Writes a font file plainly (the fuzzer writes thousands; the layer's writer makes each safe
// against a crash, which costs a file system sync).
void Put(const char* name, const uint8_t* data, size_t size) {
  std::string path = plat::DataFolder() + "/" + name;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

// The seeds: each font whole (its first 4 KiB for the large ones) and cut to a few bytes.
std::vector<std::string> IntactFuzzInputs() {
  std::vector<std::string> inputs;
  const font_builder::FontSet fonts = font_builder::SyntheticFonts();
  for (uint8_t k = 0; k < 4; ++k) {
    const std::vector<uint8_t>& bytes = fonts.Bytes(font_builder::kAllFonts[k]);
    const size_t whole = bytes.size() < 12288 ? bytes.size() : 4096;
    inputs.push_back(std::string(1, static_cast<char>(k)) + std::string(bytes.begin(), bytes.begin() + whole));
    inputs.push_back(std::string(1, static_cast<char>(k)) + std::string(bytes.begin(), bytes.begin() + 7));
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const font_builder::FontSet& fonts = Fonts();
  const font_builder::FontKind kind = font_builder::kAllFonts[data[0] % 4];
  const FontFileLayout& layout = font_builder::LayoutOf(kind);
  Put(layout.name, data + 1, size - 1);
  gTextAttr.bFontsLoaded = 0;
  if (fnLoadFonts() == 0) {
    // ASCII, GB2312 and a lead byte with no trail, at the corners.
    const char* text = "Ag~\xB0\xA1\xD6\xD0\xF7\xFE\x81";
    for (int32_t style = 0; style < 3; ++style) {
      gTextAttr.bZoom = style == 1;
      gTextAttr.bBold = style == 2;
      fnDrawText16(-5, -3, text, style, gFrameBuffer);
      fnDrawText24(760, 590, text, style, gFrameBuffer);
      fnTextOut16(400, 300, text, gFrameBuffer);
      fnTextOut24(-20, 580, text, gFrameBuffer);
    }
    gTextAttr.bZoom = gTextAttr.bBold = 0;
  }
  const std::vector<uint8_t>& intact = fonts.Bytes(kind);
  Put(layout.name, intact.data(), intact.size());
  return 0;
}

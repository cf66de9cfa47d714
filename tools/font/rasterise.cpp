// Rasterising GB2312 and ASCII from a TrueType font into the raw glyph layout.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "tools/font/font_builder.h"

namespace font_builder {
namespace {

// Where a character sits in its cell: the pixel size it is rendered at, the row of its baseline,
// and whether it is centred in the cell (full-width characters, which also take a bitmap strike
// of the size when the font has one) or starts at its own bearing (half-width characters).
struct CellPlan {
  FontKind kind;
  uint32_t pixelSize;
  int32_t baseline;
  bool fullWidth;
};

// The code point of a GB2312 character, or 0 when the pair is not a character.
uint32_t GbToUnicode(iconv_t cd, uint8_t lead, uint8_t trail) {
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  uint8_t out[8] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  size_t inLeft = 2;
  size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || outLeft != 4) return 0;
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
}

// Renders `codePoint` and ORs its pixels into glyph `index`; false when the face lacks it.
bool PutGlyph(FT_Face face, const CellPlan& plan, uint32_t codePoint, uint32_t index, FontSet* out) {
  const FT_UInt g = FT_Get_Char_Index(face, codePoint);
  if (g == 0 || FT_Load_Glyph(face, g, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
    return false;
  }
  const FT_Bitmap& bm = face->glyph->bitmap;
  const FontFileLayout& f = LayoutOf(plan.kind);
  const int32_t w = static_cast<int32_t>(bm.width);
  const int32_t h = static_cast<int32_t>(bm.rows);
  int32_t left = plan.fullWidth ? (static_cast<int32_t>(f.width) - w) / 2 : face->glyph->bitmap_left;
  int32_t top = plan.baseline - face->glyph->bitmap_top;
  // Kept inside the cell: a glyph too large for it is cut at the right and the bottom.
  left = std::max(0, std::min(left, static_cast<int32_t>(f.width) - w));
  top = std::max(0, std::min(top, static_cast<int32_t>(f.height) - h));
  uint8_t* glyph = out->Bytes(plan.kind).data() + static_cast<size_t>(index) * f.glyphBytes;
  for (int32_t r = 0; r < h; ++r) {
    const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
    for (int32_t c = 0; c < w; ++c) {
      const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[c / 8] >> (7 - c % 8)) & 1) != 0 : row[c] >= 128;
      const int32_t x = left + c;
      const int32_t y = top + r;
      if (on && x < static_cast<int32_t>(f.width) && y < static_cast<int32_t>(f.height)) {
        glyph[y * f.rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return true;
}

struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryCloser {
  void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};

// For full-width characters a face with a hand-made bitmap strike at `pixelSize` first (crisper
// than any outline at that size; its Latin letters are too wide for half-width cells), else a
// monospaced face, else the first.
template <typename Faces>
FT_Face ChooseFace(const Faces& faces, uint32_t pixelSize, bool fullWidth) {
  for (const auto& f : faces) {
    if (!fullWidth) break;
    for (FT_Int k = 0; k < f->num_fixed_sizes; ++k) {
      if (f->available_sizes[k].height == static_cast<FT_Short>(pixelSize)) return f.get();
    }
  }
  for (const auto& f : faces) {
    if (f->family_name && std::strstr(f->family_name, "Mono")) return f.get();
  }
  return faces.front().get();
}

}  // namespace

bool RasteriseFonts(const std::string& fontPath, FontSet* out, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  FT_Library rawLib = nullptr;
  if (FT_Init_FreeType(&rawLib) != 0) return fail("FreeType does not start");
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> lib(rawLib);
  // Every face of the file (a collection holds several).
  std::vector<std::unique_ptr<FT_FaceRec_, FaceCloser>> faces;
  FT_Long count = 1;
  for (FT_Long i = 0; i < count; ++i) {
    FT_Face f = nullptr;
    if (FT_New_Face(rawLib, fontPath.c_str(), i, &f) != 0) continue;
    count = f->num_faces;
    faces.emplace_back(f);
  }
  if (faces.empty()) return fail("cannot open " + fontPath);

  iconv_t cd = iconv_open("UTF-32LE", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return fail("iconv has no GB2312");

  *out = EmptyFonts();
  // Baselines leave room below for descenders: 2 rows of 16 (and of the 15-row set), 4 of 24.
  const CellPlan plans[] = {
      {FontKind::kChine16, 16, 14, true},
      {FontKind::kChine24, 24, 21, true},
      {FontKind::kAsc15, 16, 12, false},
      {FontKind::kAscii24, 24, 19, false},
  };
  size_t gbDrawn = 0;
  for (const CellPlan& plan : plans) {
    FT_Face rawFace = ChooseFace(faces, plan.pixelSize, plan.fullWidth);
    if (FT_Set_Pixel_Sizes(rawFace, 0, plan.pixelSize) != 0) {
      iconv_close(cd);
      return fail("the font has no size " + std::to_string(plan.pixelSize));
    }
    if (plan.kind == FontKind::kChine16 || plan.kind == FontKind::kChine24) {
      for (uint32_t lead = 0xA1; lead <= 0xFE; ++lead) {
        for (uint32_t trail = 0xA1; trail <= 0xFE; ++trail) {
          const uint32_t cp = GbToUnicode(cd, static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
          const int32_t index = GbGlyphIndex(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
          if (cp != 0 && PutGlyph(rawFace, plan, cp, static_cast<uint32_t>(index), out)) ++gbDrawn;
        }
      }
    } else {
      for (uint32_t c = 0x21; c <= 0x7E; ++c) PutGlyph(rawFace, plan, c, c, out);
    }
  }
  iconv_close(cd);
  if (gbDrawn == 0) return fail("the font has no GB2312 characters");
  return true;
}

}  // namespace font_builder

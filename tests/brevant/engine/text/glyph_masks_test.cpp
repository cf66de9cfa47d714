// The cells drawn from bit rows against the pixel cells built step by step: for every glyph of
// both sizes and a table of outlines, shadows, colours and back modes, the masks stand for the
// same pixels as fnMakeGlyph and fnDecorateGlyph leave in gDecoratedGlyph; and whole strings drawn
// by the renderer (cut at all four edges of the buffer, with spacings) equal the same strings drawn
// here glyph by glyph from the pixel cells with the plain blits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/engine/pixels.h"
#include "tests/brevant/engine/text/text_world.h"

namespace {

using slg_text_test::Picture;
using slg_text_test::SamePicture;

// One set of attributes; 0x10000 stands for a colour set through fnSetTextAttr whose pixel is 0
// (the step runs and grows the cell, its pixels stay empty).
struct Look {
  const char* name;
  int32_t colour;
  int32_t outline;
  int32_t shadow;
  int32_t distance;
  int32_t transparent;
  int32_t back;
};
constexpr Look kLooks[] = {
    {"plain", 0xFFFF, 0, 0, 2, 1, 0},
    {"outline", 0xFFE0, 0x0010, 0, 2, 1, 0},
    {"shadow 1", 0xFFE0, 0, 0x0841, 1, 1, 0},
    {"outline and shadow 2", 0xFFE0, 0x0010, 0x0841, 2, 1, 0},
    {"outline and shadow 10", 0xF800, 0x001F, 0x07E0, 10, 1, 0},
    {"outline and shadow, opaque", 0xFFE0, 0x0010, 0x0841, 3, 0, 0x2104},
    {"opaque, back 0", 0xFFE0, 0x0010, 0x0841, 2, 0, 0},
    {"plain opaque", 0xFFFF, 0, 0, 2, 0, 0x1234},
    {"ink 0", 0, 0x0010, 0x0841, 2, 1, 0},
    {"ink 0, opaque", 0, 0x0010, 0x0841, 2, 0, 0x5555},
    {"outline pixel 0", 0xFFE0, 0x10000, 0x0841, 2, 1, 0},
    {"outline pixel 0, opaque", 0xFFE0, 0x10000, 0x0841, 2, 0, 0x1111},
    {"shadow pixel 0, opaque", 0xFFE0, 0x0010, 0x10000, 4, 0, 0x1111},
    {"outline as ink", 0xFFE0, 0xFFE0, 0xFFE0, 1, 1, 0},
};

void Apply(const Look& look, int32_t size) {
  fnResetTextAttr();
  fnSetTextAttr(kTextAttrFontSize, size);
  fnSetTextAttr(kTextAttrColour, look.colour);
  fnSetTextAttr(kTextAttrOutlineColour, look.outline);
  fnSetTextAttr(kTextAttrShadowColour, look.shadow);
  fnSetTextAttr(kTextAttrShadowDistance, look.distance);
  fnSetTextAttr(kTextAttrTransparent, look.transparent);
  fnSetTextAttr(kTextAttrBackColour, look.back);
}

// The pixel of the masks at (c, r), in the current attributes.
uint16_t MaskPixel(const GlyphMasks& m, int c, int r) {
  const uint64_t bit = uint64_t{1} << (63 - c);
  const TextAttributes& a = gTextAttributes;
  if (m.aInk[r] & bit) return static_cast<uint16_t>(a.nColour);
  if (m.aRing[r] & bit) return static_cast<uint16_t>(a.nOutlineColour);
  if (m.aShade[r] & bit) return static_cast<uint16_t>(a.nShadowColour);
  return a.bTransparent ? 0 : static_cast<uint16_t>(a.nBackColour);
}

// How the masks differ from the pixel cell ("" when they do not).
std::string Difference(const GlyphMasks& m, const DecoratedCell& cell) {
  if (m.nWidth != cell.nWidth || m.nHeight != cell.nHeight) {
    return "size " + std::to_string(m.nWidth) + " x " + std::to_string(m.nHeight) + " instead of " +
           std::to_string(cell.nWidth) + " x " + std::to_string(cell.nHeight);
  }
  for (int r = 0; r < 40; ++r) {
    const uint64_t all = m.aInk[r] | m.aRing[r] | m.aShade[r];
    if ((m.aInk[r] & m.aRing[r]) | (m.aInk[r] & m.aShade[r]) | (m.aRing[r] & m.aShade[r])) {
      return "overlapping sets in row " + std::to_string(r);
    }
    const uint64_t inside = r < m.nHeight ? ~(~uint64_t{0} >> m.nWidth) : 0;
    if ((all & ~inside) != 0) return "bits outside the cell in row " + std::to_string(r);
  }
  for (int r = 0; r < m.nHeight; ++r) {
    for (int c = 0; c < m.nWidth; ++c) {
      const uint16_t want = cell.aPixels[r * cell.nWidth + c];
      const uint16_t got = MaskPixel(m, c, r);
      if (got != want) return "pixel (" + std::to_string(c) + ", " + std::to_string(r) + ")";
    }
  }
  return "";
}

class GlyphMasksTest : public ::testing::Test {
 protected:
  void SetUp() override { world_.LoadTestFonts(); }
  slg_text_test::TextWorld world_;
};

TEST_F(GlyphMasksTest, MasksHoldThePixelsOfTheDecoratedCell) {
  std::vector<uint32_t> codes;
  for (uint32_t b = 0; b < 0x100; ++b) codes.push_back(b);
  // Every pair of lead bytes 0x80 (no GB character) to 0xFF, and the hand-drawn ones.
  for (uint32_t lead = 0x80; lead <= 0xFF; ++lead)
    for (uint32_t trail = 0; trail <= 0xFF; trail += 29) codes.push_back(lead << 8 | trail);
  codes.push_back(0xA1A1);
  codes.push_back(0xA1A2);
  for (const Look& look : kLooks) {
    for (int32_t size : {16, 24}) {
      SCOPED_TRACE(std::string(look.name) + ", size " + std::to_string(size));
      int failures = 0;
      for (uint32_t code : codes) {
        Apply(look, size);
        GlyphMasks masks;
        fnMakeGlyphMasks(code, &masks);
        fnMakeGlyph(code);
        fnDecorateGlyph();
        const std::string diff = Difference(masks, gDecoratedGlyph);
        if (!diff.empty() && failures++ < 5) ADD_FAILURE() << "code 0x" << std::hex << code << ": " << diff;
      }
      EXPECT_EQ(failures, 0);
    }
  }
}

// The string as the renderer drew it before it had the masks: each character's pixel cell,
// placed with the plain or keyed blit, advancing by its width and the spacing.
void DrawByPixelCells(int32_t x, int32_t y, const std::string& text, uint16_t* buf) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.c_str());
  while (*p != 0) {
    uint32_t code = *p++;
    if (code >= 0x80 && *p != 0) code = code << 8 | *p++;
    fnMakeGlyph(code);
    fnDecorateGlyph();
    const DecoratedCell& c = gDecoratedGlyph;
    if (gTextAttributes.bTransparent)
      fnBlitGlyphKeyed(x, y, c.nWidth, c.nHeight, c.aPixels, buf);
    else
      fnBlitGlyph(x, y, c.nWidth, c.nHeight, c.aPixels, buf);
    x += c.nWidth + gTextAttributes.nSpacing;
  }
}

TEST_F(GlyphMasksTest, StringsDrawAsFromThePixelCells) {
  // GB pairs, single bytes, a pair of lead byte 0x80, the hand-drawn glyphs and a lone lead byte.
  const std::string text =
      "\xB0\xA1\xC4\xE3"
      "Ag~\x80\x41\xA1\xA1\xA1\xA2\xD6\xD0\xCE\xC4"
      "xyz\xF7\xFE\xB5";
  struct Place {
    int32_t x, y, spacing;
  };
  const Place places[] = {
      {100, 100, 0}, {-7, 50, 0}, {-200, 300, 3}, {700, 10, -2}, {760, 580, 0}, {20, -9, 1}, {300, 590, 0}, {0, 0, 0},
  };
  for (const Look& look : kLooks) {
    for (int32_t size : {16, 24}) {
      for (const Place& at : places) {
        SCOPED_TRACE(std::string(look.name) + ", size " + std::to_string(size) + " at " + std::to_string(at.x) + ", " +
                     std::to_string(at.y));
        Apply(look, size);
        fnSetTextAttr(kTextAttrSpacing, at.spacing);
        Picture got;
        fnDrawString(at.x, at.y, text.c_str(), got.data());
        Picture want;
        DrawByPixelCells(at.x, at.y, text, want.data());
        EXPECT_TRUE(SamePicture(got, want));
      }
    }
  }
}

}  // namespace

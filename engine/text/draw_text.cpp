// Drawing strings with their ~ codes, and painting glyph masks.
#include <cstring>

#include "engine/common/pixel_math.h"
#include "engine/input/keyboard.h"
#include "engine/raster/pixel_ops.h"
#include "engine/raster/raster.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/debug_output.h"
#include "engine/text/glyph_rows.h"
#include "engine/text/text.h"
#include "platform/dialog.h"

namespace {

// What tells the 16-pixel renderer from the 24-pixel one.
struct TextFace {
  int32_t maxX;  // the last start point that is drawn at all
  int32_t maxY;
  int32_t doubleAdvance;  // pen advance of a double-byte character without zoom
  int32_t singleAdvance;
  const char* notLoaded;  // shown when drawing before the fonts are loaded
  const uint8_t* doubleFont;
  const FontFileLayout& doubleLayout;
  void (*boldDouble)(uint8_t*);
  const uint8_t* singleFont;
  const FontFileLayout& singleLayout;
  uint32_t cellRows;  // rows of every glyph mask (a single-byte font may store fewer)
};

// The slow-typing pause after each character and code: 18 ticks of 5 ms.
constexpr uint32_t kSlowTypeTicks = 18;
// Beyond this pen position nothing of a glyph can reach the buffer; the pen keeps counting in 64
// bits so that a long string cannot overflow it.
constexpr int64_t kPenLimit = kScreenWidth + 64;

// The renderer cannot show a message before it has fonts, so the message goes to a box and to the
// debug log instead of the message line (which draws text and would come back here).
void ReportFontsNotLoaded(const char* text) {
  gDebugOutput.Log(text, kFromProgram);
  plat::ShowMessageBox(g_hWnd, text, "Message", plat::BoxButtons::kOk, plat::BoxIcon::kExclamation, false);
}

// The character in `glyph`: with outline, first in slot 3 one pixel to the left, to the right,
// above and below; then in the selected slot at the pen.
void PaintCharacter(const GlyphRows& glyph, int32_t pen, int32_t y, int32_t bgMode, uint16_t* buf) {
  const TextAttrState& s = gTextAttr;
  if (s.bOutline) {
    const int32_t left = pen - 1;
    const int32_t right = pen + 1;
    if (left >= 0) fnPaintGlyphRows(left, y, glyph, 3, bgMode, s.bZoom, s.bShadow, buf);
    fnPaintGlyphRows(right, y, glyph, 3, bgMode, s.bZoom, s.bShadow, buf);
    if (y > 0) fnPaintGlyphRows(pen, y - 1, glyph, 3, bgMode, s.bZoom, s.bShadow, buf);
    fnPaintGlyphRows(pen, y + 1, glyph, 3, bgMode, s.bZoom, s.bShadow, buf);
  }
  fnPaintGlyphRows(pen, y, glyph, s.nColorSelect, bgMode, s.bZoom, s.bShadow, buf);
}

// Takes the glyph as rows and keeps its pixel mask in the renderer's state, as expanding it did.
void TakeGlyph(const uint8_t* glyph, const FontFileLayout& font, uint32_t cellRows, GlyphRows* rows) {
  fnGlyphRowsFromFont(glyph, font, cellRows, rows);
  fnGlyphRowsToMask(*rows, &gTextAttr.sMask);
}

// Applies the code `letter` (lower case) with its argument byte.
void ApplyCode(uint8_t letter, uint8_t arg) {
  TextAttrState& s = gTextAttr;
  const int32_t on = arg == '1' ? 1 : 0;
  switch (letter) {
    case 'c': s.nColorSelect = arg == '0' ? 0 : arg == '1' ? 1 : 2; break;
    case 'd': s.bBold = on; break;
    case 'g': s.bGhost = on; break;
    case 'o': s.bOutline = on; break;
    case 't': s.bShadow = on; break;
    case 'w': s.bSlowType = on; break;
    case 'z': s.bZoom = on; break;
    default: break;
  }
}

void DrawText(const TextFace& f, int32_t x, int32_t y, const char* text, int32_t bgMode, uint16_t* buf) {
  TextAttrState& s = gTextAttr;
  if (!s.bFontsLoaded) {
    ReportFontsNotLoaded(f.notLoaded);
    return;
  }
  if (x > f.maxX || y > f.maxY || x < 0 || y < 0 || text == nullptr || buf == nullptr) return;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text);
  int64_t pen = x;
  while (*p != 0) {
    const uint8_t b = *p;
    if (b >= 0x80) {
      // A lead byte at the very end has no character to draw.
      if (p[1] == 0) break;
      const int32_t index = GbGlyphIndex(b, p[1]);
      p += 2;
      if (GbGlyphInFont(index) && pen < kPenLimit) {
        uint8_t glyph[kChine24Layout.glyphBytes];
        std::memcpy(glyph, f.doubleFont + static_cast<size_t>(index) * f.doubleLayout.glyphBytes,
                    f.doubleLayout.glyphBytes);
        if (s.bBold) f.boldDouble(glyph);
        GlyphRows rows;
        TakeGlyph(glyph, f.doubleLayout, f.cellRows, &rows);
        PaintCharacter(rows, static_cast<int32_t>(pen), y, bgMode, buf);
      }
      pen += s.bZoom ? 2 * f.doubleAdvance : f.doubleAdvance;
    } else if (b == '~' && p[1] != 0 && fnIsControlCode(p[1]) == 0) {
      const uint8_t letter = static_cast<uint8_t>(p[1] | 0x20);
      p += 2;
      if (letter == 'p') {
        fnWaitKey();
      } else {
        // A code at the very end of the text reads the end as its argument and stops there.
        const uint8_t arg = *p;
        if (arg != 0) ++p;
        ApplyCode(letter, arg);
      }
    } else {
      ++p;
      if (pen < kPenLimit) {
        GlyphRows rows;
        TakeGlyph(f.singleFont + static_cast<size_t>(b) * f.singleLayout.glyphBytes, f.singleLayout, f.cellRows, &rows);
        PaintCharacter(rows, static_cast<int32_t>(pen), y, bgMode, buf);
      }
      pen += s.bZoom ? 2 * f.singleAdvance : f.singleAdvance;
    }
    if (s.bSlowType) fnWaitTicks(kSlowTypeTicks);
  }
}

void PaintGlyph(int32_t x, int32_t y, const GlyphMask* mask, int32_t slot, int32_t bgMode, int32_t zoom, int32_t shadow,
                uint16_t* buf) {
  GlyphRows rows;
  if (mask == nullptr || buf == nullptr || !fnGlyphRowsFromMask(mask, &rows)) return;
  fnPaintGlyphRows(x, y, rows, slot, bgMode, zoom, shadow, buf);
}

const TextFace kFace16 = {.maxX = 784,
                          .maxY = 584,
                          .doubleAdvance = 16,
                          .singleAdvance = 8,
                          .notLoaded = "CHINE not init",
                          .doubleFont = gTextAttr.aChine16,
                          .doubleLayout = kChine16Layout,
                          .boldDouble = fnBoldGlyph16,
                          .singleFont = gTextAttr.aAsc15,
                          .singleLayout = kAsc15Layout,
                          .cellRows = 16};

const TextFace kFace24 = {.maxX = 776,
                          .maxY = 576,
                          .doubleAdvance = 24,
                          .singleAdvance = 12,
                          .notLoaded = "Chine not enable",
                          .doubleFont = gTextAttr.aChine24,
                          .doubleLayout = kChine24Layout,
                          .boldDouble = fnBoldGlyph24,
                          .singleFont = gTextAttr.aAscii24,
                          .singleLayout = kAscii24Layout,
                          .cellRows = 24};

}  // namespace

int32_t fnIsControlCode(uint8_t letter) {
  switch (letter | 0x20) {
    case 'c':
    case 'd':
    case 'g':
    case 'o':
    case 'p':
    case 't':
    case 'w':
    case 'z': return 0;
    default: return -2;
  }
}

void fnDrawText16(int32_t x, int32_t y, const char* text, int32_t bgMode, uint16_t* buf) {
  DrawText(kFace16, x, y, text, bgMode, buf);
}

void fnDrawText24(int32_t x, int32_t y, const char* text, int32_t bgMode, uint16_t* buf) {
  DrawText(kFace24, x, y, text, bgMode, buf);
}

void fnPaintGlyph16(int32_t x, int32_t y, const GlyphMask* mask, int32_t slot, int32_t bgMode, int32_t zoom,
                    int32_t shadow, uint16_t* buf) {
  PaintGlyph(x, y, mask, slot, bgMode, zoom, shadow, buf);
}

void fnPaintGlyph24(int32_t x, int32_t y, const GlyphMask* mask, int32_t slot, int32_t bgMode, int32_t zoom,
                    int32_t shadow, uint16_t* buf) {
  PaintGlyph(x, y, mask, slot, bgMode, zoom, shadow, buf);
}

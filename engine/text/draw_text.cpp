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
  void (*expandDouble)(const uint8_t*, GlyphMask*);
  void (*boldDouble)(uint8_t*);
  const uint8_t* singleFont;
  const FontFileLayout& singleLayout;
  void (*expandSingle)(const uint8_t*, GlyphMask*);
  void (*paint)(int32_t, int32_t, const GlyphMask*, int32_t, int32_t, int32_t, int32_t, uint16_t*);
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

// The character in the mask: with outline, first in slot 3 one pixel to the left, to the right,
// above and below; then in the selected slot at the pen.
void PaintCharacter(const TextFace& f, int32_t pen, int32_t y, int32_t bgMode, uint16_t* buf) {
  const TextAttrState& s = gTextAttr;
  const GlyphMask* m = &s.sMask;
  if (s.bOutline) {
    const int32_t left = pen - 1;
    const int32_t right = pen + 1;
    if (left >= 0) f.paint(left, y, m, 3, bgMode, s.bZoom, s.bShadow, buf);
    f.paint(right, y, m, 3, bgMode, s.bZoom, s.bShadow, buf);
    if (y > 0) f.paint(pen, y - 1, m, 3, bgMode, s.bZoom, s.bShadow, buf);
    f.paint(pen, y + 1, m, 3, bgMode, s.bZoom, s.bShadow, buf);
  }
  f.paint(pen, y, m, s.nColorSelect, bgMode, s.bZoom, s.bShadow, buf);
}

// Applies the code `letter` (lower case) with its argument byte.
void ApplyCode(uint8_t letter, uint8_t arg) {
  TextAttrState& s = gTextAttr;
  const int32_t on = arg == '1' ? 1 : 0;
  switch (letter) {
    case 'c':
      s.nColorSelect = arg == '0' ? 0 : arg == '1' ? 1 : 2;
      break;
    case 'd':
      s.bBold = on;
      break;
    case 'g':
      s.bGhost = on;
      break;
    case 'o':
      s.bOutline = on;
      break;
    case 't':
      s.bShadow = on;
      break;
    case 'w':
      s.bSlowType = on;
      break;
    case 'z':
      s.bZoom = on;
      break;
    default:
      break;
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
        f.expandDouble(glyph, &s.sMask);
        PaintCharacter(f, static_cast<int32_t>(pen), y, bgMode, buf);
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
        f.expandSingle(f.singleFont + static_cast<size_t>(b) * f.singleLayout.glyphBytes, &s.sMask);
        PaintCharacter(f, static_cast<int32_t>(pen), y, bgMode, buf);
      }
      pen += s.bZoom ? 2 * f.singleAdvance : f.singleAdvance;
    }
    if (s.bSlowType) fnWaitTicks(kSlowTypeTicks);
  }
}

void PaintGlyph(int32_t x, int32_t y, const GlyphMask* mask, int32_t slot, int32_t bgMode, int32_t zoom, int32_t shadow,
                uint16_t* buf) {
  if (mask == nullptr || buf == nullptr) return;
  // Wholly outside the buffer (even doubled, with its shadow): nothing to do.
  if (x >= kScreenWidth || y >= kScreenHeight || x <= -64 || y <= -64) return;
  const TextAttrState& s = gTextAttr;
  const bool opaque = (bgMode & 1) == 0;
  uint16_t back = 0;
  if (opaque) {
    // Only 16 entries exist: the entry number is taken modulo 16.
    const PaletteEntry& e = gTextBgPalette[(bgMode / 256) & 15];
    back = fnMakePixel(e.r, e.g, e.b);
  }
  const uint16_t ink = s.aColors[slot & 3];
  if (mask->nWidth > 24 || mask->nHeight > 24) return;
  const int32_t w = mask->nWidth;
  const int32_t h = mask->nHeight;
  auto inkAt = [&](int32_t px, int32_t py) {
    if (s.bGhost) {
      fnDarkenPixel(px, py, buf);
    } else {
      fnPutPixel(px, py, ink, buf);
    }
  };
  for (int32_t r = 0; r < h; ++r) {
    for (int32_t c = 0; c < w; ++c) {
      const bool inked = mask->aPixels[r * w + c] != 0;
      if (!zoom) {
        const int32_t px = x + c;
        const int32_t py = y + r;
        if (inked) {
          inkAt(px, py);
          if (shadow) fnPutPixel(px + 1, py + 1, 0, buf);
        } else if (opaque) {
          fnPutPixel(px, py, back, buf);
        }
        continue;
      }
      const int32_t px = x + 2 * c;
      const int32_t py = y + 2 * r;
      if (inked) {
        inkAt(px, py);
        inkAt(px + 1, py);
        inkAt(px, py + 1);
        inkAt(px + 1, py + 1);
        if (shadow) {
          fnPutPixel(px, py + 2, 0, buf);
          fnPutPixel(px + 1, py + 2, 0, buf);
          fnPutPixel(px + 2, py, 0, buf);
          fnPutPixel(px + 2, py + 1, 0, buf);
          fnPutPixel(px + 2, py + 2, 0, buf);
        }
      } else if (opaque) {
        fnPutPixel(px, py, back, buf);
        fnPutPixel(px + 1, py, back, buf);
        fnPutPixel(px, py + 1, back, buf);
        fnPutPixel(px + 1, py + 1, back, buf);
      }
    }
  }
}

const TextFace kFace16 = {.maxX = 784,
                          .maxY = 584,
                          .doubleAdvance = 16,
                          .singleAdvance = 8,
                          .notLoaded = "CHINE not init",
                          .doubleFont = gTextAttr.aChine16,
                          .doubleLayout = kChine16Layout,
                          .expandDouble = fnExpandGlyphGb16,
                          .boldDouble = fnBoldGlyph16,
                          .singleFont = gTextAttr.aAsc15,
                          .singleLayout = kAsc15Layout,
                          .expandSingle = fnExpandGlyphAscii16,
                          .paint = fnPaintGlyph16};

const TextFace kFace24 = {.maxX = 776,
                          .maxY = 576,
                          .doubleAdvance = 24,
                          .singleAdvance = 12,
                          .notLoaded = "Chine not enable",
                          .doubleFont = gTextAttr.aChine24,
                          .doubleLayout = kChine24Layout,
                          .expandDouble = fnExpandGlyphGb24,
                          .boldDouble = fnBoldGlyph24,
                          .singleFont = gTextAttr.aAscii24,
                          .singleLayout = kAscii24Layout,
                          .expandSingle = fnExpandGlyphAscii24,
                          .paint = fnPaintGlyph24};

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
    case 'z':
      return 0;
    default:
      return -2;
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

// The program's text renderer: every text is drawn in software from the four raw bitmap fonts
// (engine/text/font_layout.h), GB2312 double-byte characters and single-byte characters mixed in
// one string, at 16 or 24 pixels, into 800 x 600 16-bit buffers.
//
// Inline codes "~" + letter + digit switch the renderer's attributes, which persist from one call
// to the next until a code changes them: ~C colour slot (0, 1, anything else 2), ~D bold, ~G ghost
// (the ink darkens the buffer), ~O outline in slot 3, ~T shadow, ~W slow typing, ~Z zoom x2, and
// ~P waits for a key or a click. A second layer draws the text between colour names such as
// "$RED$" and "$NOR$" in that colour (fnDrawColorText16/24, fnTextOut16/24, fnDrawGridText16).
//
// Text bytes are GB2312 and are always read as unsigned bytes.
#pragma once

#include <cstdint>

#include "engine/text/font_layout.h"
#include "engine/text/sys_colors.h"

// One expanded glyph: width and height, then one byte per pixel (255 inked, 0 empty), row-major.
struct GlyphMask {
  uint16_t nWidth;
  uint16_t nHeight;
  uint8_t aPixels[24 * 24];
};
static_assert(sizeof(GlyphMask) == 4 + 24 * 24);

struct TextAttrState {
  // Slot 0 the normal colour, 1 and 2 chosen with ~C, 3 the outline colour (screen pixels).
  uint16_t aColors[4];
  int32_t nColorSelect;  // 0, 1 or 2
  int32_t bZoom;
  int32_t bBold;
  int32_t bShadow;
  int32_t bSlowType;
  int32_t bOutline;
  int32_t bGhost;
  int32_t nClipX;  // always 0
  int32_t nClipY;  // always 0
  int32_t bFontsLoaded;
  uint8_t aAscii24[kAscii24Layout.fileBytes];
  uint8_t aAsc15[kAsc15Layout.fileBytes];
  uint8_t aChine24[kChine24Layout.fileBytes];
  uint8_t aChine16[kChine16Layout.fileBytes];
  GlyphMask sMask;
};
extern TextAttrState gTextAttr;

// Reads the four fonts (ASCII24, ASC15, CHINE24, CHINE16, in that order); the first one missing
// ends the program ("File %s open error"). A file shorter than its layout leaves the rest of the
// font empty (and says so in the debug log). Then colour select, zoom, bold and shadow are
// cleared, slot 0 becomes 0xFFFF and slots 1..3 0, and the fonts count as loaded. Returns 0.
int32_t fnLoadFonts();

// Slot 0..3 takes `pixel`; other slots are ignored.
void fnSetTextColor(int32_t slot, uint16_t pixel);
// Slots 0..3 = white, yellow, red, black of gSysColors.
void fnSetDefaultTextColors();

// Draw `text` with its ~ codes at (x, y) into the 800 x 600 `buf`. bgMode with the lowest bit set
// is transparent; with it clear the glyph cells are filled with gTextBgPalette[bgMode / 256].
// The whole string is skipped when it starts outside 0..784 x 0..584 (24-pixel: 0..776 x 0..576);
// pixels beyond the buffer are dropped. Before the fonts are loaded nothing is drawn: the player
// gets "CHINE not init" (24-pixel: "Chine not enable") in a message box, and the debug log too.
void fnDrawText16(int32_t x, int32_t y, const char* text, int32_t bgMode, uint16_t* buf);
void fnDrawText24(int32_t x, int32_t y, const char* text, int32_t bgMode, uint16_t* buf);

// The $NAME$ layer over fnDrawText16/24, always into gFrameBuffer: the text between two names is
// drawn in the colour of the name before it. Segment k starts at x + 8 (24-pixel: 12) x the bytes
// of the segments before it; names (up to 63 bytes) and segments (up to 255 bytes) are cut there.
void fnDrawColorText16(int32_t x, int32_t y, const char* text, int32_t bgMode);
void fnDrawColorText24(int32_t x, int32_t y, const char* text, int32_t bgMode);
// The colour text with a transparent background; `buf` is not used (the text goes into gFrameBuffer).
void fnTextOut16(int32_t x, int32_t y, const char* text, uint16_t* buf);
void fnTextOut24(int32_t x, int32_t y, const char* text, uint16_t* buf);
// Text in fixed cells of n + 1 bytes, 16 pixels apart, perLine cells a line, lines 16 pixels
// apart, into gFrameBuffer; $NAME$ names as in the colour text (grid colours). `spare` is not read.
void fnDrawGridText16(int32_t x, int32_t y, int32_t perLine, int32_t spare, int32_t n, const char* text);

// The bytes of `text` outside $...$ names (each $ toggles and is not counted).
int32_t fnVisibleTextLength(const char* text);
// 0 for the code letters C, D, G, O, P, T, W, Z in either case, else -2.
int32_t fnIsControlCode(uint8_t letter);

// Glyph expanders into `mask`: 16 x 16 from 32 bytes, 24 x 24 from 72, 16 x 24 from 48, and 8 x 16
// from the 15 stored rows of a single-byte glyph with an empty 16th row. Nothing in the program
// calls them: the string drawing takes each glyph's rows from its font with the same layouts
// (TakeGlyph in draw_text.cpp) and fills the mask from those; they expand one glyph on its own.
void fnExpandGlyphGb16(const uint8_t* glyph, GlyphMask* mask);
void fnExpandGlyphGb24(const uint8_t* glyph, GlyphMask* mask);
void fnExpandGlyphAscii24(const uint8_t* glyph, GlyphMask* mask);
void fnExpandGlyphAscii16(const uint8_t* glyph, GlyphMask* mask);
// Thickens the thin rows of a glyph bitmap in place (32 or 72 bytes): a row with fewer than 5
// inked pixels is OR-ed with itself shifted one pixel to the right.
void fnBoldGlyph16(uint8_t* glyph);
void fnBoldGlyph24(uint8_t* glyph);

// Paints `mask` at (x, y) in colour slot `slot` (0..3) into the 800 x 600 `buf`, doubled with
// zoom, with a black drop shadow with shadow 1; with ghost on the ink darkens the buffer. The two
// are one routine.
void fnPaintGlyph16(int32_t x, int32_t y, const GlyphMask* mask, int32_t slot, int32_t bgMode, int32_t zoom,
                    int32_t shadow, uint16_t* buf);
void fnPaintGlyph24(int32_t x, int32_t y, const GlyphMask* mask, int32_t slot, int32_t bgMode, int32_t zoom,
                    int32_t shadow, uint16_t* buf);

/*
 * Fills the two colour tables that text drawing reads: gSysColors holds finished screen pixels,
 * gTextBgPalette holds components that fnPaintGlyphRows packs at each opaque draw.
 */
#include "engine/text/sys_colors.h"

#include "engine/common/pixel_math.h"

uint16_t gSysColors[kSysColorCount] = {};
PaletteEntry gTextBgPalette[16] = {};

void fnInitFixedPalettes() {
  // An even bgMode picks the entry by bgMode / 256: 0x200 gives entry 2, green.
  static constexpr PaletteEntry kEntries[16] = {
      {0, 0, 0},    {63, 0, 0},   {0, 63, 0},   {0, 0, 63},   {63, 63, 0},  {0, 63, 63},  {63, 0, 63}, {63, 63, 63},
      {55, 55, 55}, {47, 47, 47}, {39, 39, 39}, {31, 31, 31}, {23, 23, 23}, {15, 15, 15}, {7, 7, 7},   {0, 0, 0},
  };
  for (int i = 0; i < 16; ++i) gTextBgPalette[i] = kEntries[i];
}

// Must run before fnSetDefaultTextColors, which copies these pixels into the text slots; a changed
// pixel layout needs both again.
void fnInitSysColors() {
  gSysColors[kSysWhite] = fnMakePixel(63, 63, 63);
  gSysColors[kSysBlack] = fnMakePixel(0, 0, 0);
  gSysColors[kSysRed] = fnMakePixel(63, 0, 0);
  gSysColors[kSysGreen] = fnMakePixel(0, 63, 0);
  gSysColors[kSysBlue] = fnMakePixel(0, 0, 63);
  gSysColors[kSysYellow] = fnMakePixel(63, 63, 0);
  gSysColors[kSysMagenta] = fnMakePixel(63, 0, 63);
  gSysColors[kSysCyan] = fnMakePixel(0, 63, 63);
  gSysColors[kSysDarkBlue] = fnMakePixel(8, 22, 44);
}

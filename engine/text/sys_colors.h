// The fixed colours of the program: the nine system colours in screen pixel form (used by the text
// colour names and the message boxes) and the 16-entry background palette of opaque text.
// Both are filled at engine start-up, once the screen's pixel layout is known.
#pragma once

#include <cstdint>

// Indices into gSysColors.
enum SysColor : int32_t {
  kSysWhite = 0,
  kSysBlack = 1,
  kSysRed = 2,
  kSysGreen = 3,
  kSysBlue = 4,
  kSysYellow = 5,
  kSysMagenta = 6,
  kSysCyan = 7,
  kSysDarkBlue = 8,  // fnMakePixel(8, 22, 44): 0x22D6 on RGB565, 0x1176 on RGB555
  kSysColorCount = 9
};
extern uint16_t gSysColors[kSysColorCount];

struct PaletteEntry {
  uint8_t r, g, b;  // 0..63 each
};
// 0 black, 1 red, 2 green, 3 blue, 4 yellow, 5 cyan, 6 magenta, 7 white, 8..14 greys 55 down to 7
// in steps of 8, 15 black.
extern PaletteEntry gTextBgPalette[16];

void fnInitFixedPalettes();
// Builds gSysColors with fnMakePixel in the screen's current layout.
void fnInitSysColors();

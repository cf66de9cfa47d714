// The screen's pixel layout, and the bit scans that read it from the colour masks.
//
// This module is built into both the program and the battle library; each keeps its own record.
#pragma once

#include <cstdint>

// The layout of a 16-bit screen pixel: RGB565 or RGB555.
struct PixelFormatRecord {
  uint16_t nRedMask;
  uint16_t nGreenMask;
  uint16_t nBlueMask;
  uint32_t nRedShift;  // index of the lowest set bit of the mask
  uint32_t nGreenShift;
  uint32_t nBlueShift;
  uint32_t nRedWidth;  // highest set bit - shift + 1
  uint32_t nGreenWidth;
  uint32_t nBlueWidth;
  uint32_t bHalveRed;  // 1 when the channel is not 6 bits wide: a 0..63 value is halved first
  uint32_t bHalveGreen;
  uint32_t bHalveBlue;
};

// Index 0..31 of the lowest set bit; 0 for an empty mask.
uint32_t fnLowestSetBit(uint32_t mask);
// Index 0..31 of the highest set bit; 0 for an empty mask.
uint32_t fnHighestSetBit(uint32_t mask);

// The ranges the program holds the values it reads in, one for each kind, and the one rule that
// keeps them there (the battle library's own is brevant/units/held_values.h).
//
// A reader brings every value it accepts into the range of its kind through fnHoldGame; sums of
// such values are taken in 64 bits. With every stored value within its bound, the rules' own
// arithmetic (an object's y plus its height, a point less half the screen, a cell times 8) stays
// inside 32 bits.
//
//   kind          what                                                      range
//   kPixel        a place or a size in map or scene pixels (a map object's  -16,777,216 ..
//                 depth key, width, height, x and y; a scene point's x, y)  16,777,216
//   kCell         a character's place in cells (its cell, home and target,  -2,097,152 ..
//                 its wander radius) and its sprite set number              2,097,152
//   kVolume       a volume, a percentage                                    0 .. 100
#pragma once

#include <algorithm>
#include <cstdint>

enum class GameHeld { kPixel, kCell, kVolume };

struct GameHeldRange {
  int32_t low;
  int32_t high;
};

// 2^24 pixels: 4096 screens across, and 128 times that still fits 32 bits.
inline constexpr int32_t kPixelHeldLimit = 1 << 24;
// 2^21 cells: a cell times 8 is within the pixels' bound.
inline constexpr int32_t kCellHeldLimit = 1 << 21;

constexpr GameHeldRange fnGameHeldRange(GameHeld kind) {
  switch (kind) {
    case GameHeld::kPixel: return {-kPixelHeldLimit, kPixelHeldLimit};
    case GameHeld::kCell: return {-kCellHeldLimit, kCellHeldLimit};
    case GameHeld::kVolume: return {0, 100};
  }
  return {0, 0};
}

// The value brought into the range of its kind.
constexpr int32_t fnHoldGame(GameHeld kind, int64_t value) {
  const GameHeldRange range = fnGameHeldRange(kind);
  return static_cast<int32_t>(std::clamp<int64_t>(value, range.low, range.high));
}

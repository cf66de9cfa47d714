// The ranges the program holds the values it reads in, one for each kind (the battle library's
// own kinds are in brevant/units/held_values.h; the rule that keeps a value in the range of its
// kind, fnClamp, is both's: engine/common/clamp_by_kind.h).
//
// A reader brings every value it accepts into the range of its kind through fnClamp; sums of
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

#include <cstdint>

#include "engine/common/clamp_by_kind.h"

enum class GameClampKind { kPixel, kCell, kVolume };

// 2^24 pixels: 4096 screens across, and 128 times that still fits 32 bits.
inline constexpr int32_t kPixelLimit = 1 << 24;
// 2^21 cells: a cell times 8 is within the pixels' bound.
inline constexpr int32_t kCellLimit = 1 << 21;

constexpr ClampRange fnClampRange(GameClampKind kind) {
  switch (kind) {
    case GameClampKind::kPixel: return {-kPixelLimit, kPixelLimit};
    case GameClampKind::kCell: return {-kCellLimit, kCellLimit};
    case GameClampKind::kVolume: return {0, 100};
  }
  return {0, 0};
}

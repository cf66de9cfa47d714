// The one clamp rule of the values the readers accept, for the program's kinds of value
// (game/clamp_kinds.h) and the battle library's (brevant/units/held_values.h): every kind has a
// range, and a value, taken in 64 bits, is brought into the range of its kind.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

struct ClampRange {
  int32_t low;
  int32_t high;
};

// The value brought into the range of its kind: fnClampRange(kind), declared beside the kinds'
// enum, gives the range.
template <typename Kind>
requires std::is_enum_v<Kind>
constexpr int32_t fnClamp(Kind kind, int64_t value) {
  const ClampRange range = fnClampRange(kind);
  return static_cast<int32_t>(std::clamp<int64_t>(value, range.low, range.high));
}

// The C runtime's random generator, as one fixed rule so that draws are the same on every machine:
//   state = state * 214013 + 2531011 (mod 2^32); result = (state >> 16) & 0x7FFF.
// The state starts at 1, as if seeded with 1.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace plat {

constexpr int kRandomMax = 0x7FFF;

PLAT_API void SeedRandom(uint32_t seed);
PLAT_API int Random();  // 0 .. kRandomMax

}  // namespace plat

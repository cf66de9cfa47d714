// The row loops of rgb_pack.h, compiled once for the processor's baseline and once for AVX2
// (rgb_pack.cpp, rgb_pack_avx2.cpp), both with the loop vectoriser on.
#pragma once

#include <cstddef>

#include "movie/rgb_pack.h"

namespace plat::rgb_pack {

template <bool k555>
inline void PackRowOf(const uint8_t* __restrict src, uint16_t* __restrict dst, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* p = src + 3 * static_cast<size_t>(i);
    dst[i] = k555 ? Pixel555(p) : Pixel565(p);
  }
}

}  // namespace plat::rgb_pack

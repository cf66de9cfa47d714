// The row pack compiled for AVX2 (this file alone); PackRow calls it only where CpuHasAvx2().
#include "movie/rgb_pack.h"
#include "movie/rgb_pack_rows.h"

namespace plat::rgb_pack {

void PackRowAvx2(const uint8_t* src, uint16_t* dst, int32_t count, bool is555) {
  if (is555)
    PackRowOf<true>(src, dst, count);
  else
    PackRowOf<false>(src, dst, count);
}

}  // namespace plat::rgb_pack

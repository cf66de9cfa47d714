/*
 * Packs a row through one of two builds of the same template loop, testing the processor on each
 * call; is555 is settled before the loop.
 */
#include "movie/rgb_pack.h"

#include "movie/rgb_pack_rows.h"
#include "platform/display.h"

namespace plat::rgb_pack {

void PackRowPlain(const uint8_t* src, uint16_t* dst, int32_t count, bool is555) {
  if (is555)
    PackRowOf<true>(src, dst, count);
  else
    PackRowOf<false>(src, dst, count);
}

void PackRow(const uint8_t* src, uint16_t* dst, int32_t count, bool is555) {
  if (CpuHasAvx2())
    PackRowAvx2(src, dst, count, is555);
  else
    PackRowPlain(src, dst, count, is555);
}

}  // namespace plat::rgb_pack

/*
 * Initialises liblzo2 once, then packs each buffer in one call with its own scratch memory.
 */
#include "tools/image/lzo_pack.h"

#include <lzo/lzo1x.h>

#include <cstdlib>

namespace image_writers {

std::vector<uint8_t> PackLzo1x1(const std::vector<uint8_t>& raw) {
  static bool ready = lzo_init() == LZO_E_OK;
  if (!ready) std::abort();
  // Incompressible input grows, so the buffer allows for it: 1600 bytes get 1767.
  std::vector<uint8_t> out(raw.size() + raw.size() / 16 + 64 + 3);
  std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
  lzo_uint len = out.size();
  if (lzo1x_1_compress(raw.data(), raw.size(), out.data(), &len, work.data()) != LZO_E_OK) std::abort();
  out.resize(len);
  return out;
}

}  // namespace image_writers

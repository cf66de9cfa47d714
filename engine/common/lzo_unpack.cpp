#include "engine/common/lzo_unpack.h"

#include <lzo/lzo1x.h>

namespace {

bool LzoReady() {
  static const bool ready = lzo_init() == LZO_E_OK;
  return ready;
}

}  // namespace

bool fnLzoDecompress(const uint8_t* src, size_t srcLen, uint8_t* dst, size_t dstCapacity, size_t* outLen) {
  *outLen = 0;
  if (!LzoReady() || src == nullptr || dst == nullptr) return false;
  lzo_uint len = dstCapacity;
  int rc = lzo1x_decompress_safe(src, srcLen, dst, &len, nullptr);
  // A stream that ends before its input does still gave complete output.
  if (rc != LZO_E_OK && rc != LZO_E_INPUT_NOT_CONSUMED) return false;
  *outLen = len;
  return true;
}

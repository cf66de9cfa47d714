/*
 * Appends the 14-byte file header and the 40-byte information header field by field, so the order
 * of the calls is the layout in the file.
 */
#include "engine/common/bmp_headers.h"

#include "bytes/byte_cursor.h"

namespace {

constexpr uint32_t kPixelsPerMetre = 2834;

}  // namespace

void fnPutBmp24Headers(std::vector<uint8_t>* out, uint32_t width, uint32_t height, uint32_t imageBytes) {
  ByteWriter w(out);
  w.U8('B');
  w.U8('M');
  w.U32(kBmp24HeadersBytes + imageBytes);
  w.U16(0);
  w.U16(0);
  w.U32(kBmp24HeadersBytes);
  w.U32(40);
  w.U32(width);
  w.U32(height);
  w.U16(1);
  w.U16(24);
  w.U32(0);
  w.U32(imageBytes);
  w.U32(kPixelsPerMetre);
  w.U32(kPixelsPerMetre);
  w.U32(0);
  w.U32(0);
}

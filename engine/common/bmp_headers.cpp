#include "engine/common/bmp_headers.h"

namespace {

constexpr uint32_t kPixelsPerMetre = 2834;

void PutU16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

void fnPutBmp24Headers(std::vector<uint8_t>* out, uint32_t width, uint32_t height, uint32_t imageBytes) {
  out->push_back('B');
  out->push_back('M');
  PutU32(out, kBmp24HeadersBytes + imageBytes);
  PutU16(out, 0);
  PutU16(out, 0);
  PutU32(out, kBmp24HeadersBytes);
  PutU32(out, 40);
  PutU32(out, width);
  PutU32(out, height);
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);
  PutU32(out, imageBytes);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, kPixelsPerMetre);
  PutU32(out, 0);
  PutU32(out, 0);
}

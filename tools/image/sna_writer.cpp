/*
 * Turns 16-bit pixels into bytes, low byte first, lengthens or shortens them when a test asks, and
 * packs them before any field is written, because the packed length stands ahead of the packed
 * bytes.
 */
#include "tools/image/sna_writer.h"

#include <algorithm>

#include "tools/image/lzo_pack.h"

namespace image_writers {

WrittenFile WriteSna(const SnaPicture& picture, const SnaOptions& options) {
  std::vector<uint8_t> raw;
  raw.reserve(picture.pixels.size() * 2);
  for (uint16_t p : picture.pixels) {
    raw.push_back(static_cast<uint8_t>(p));
    raw.push_back(static_cast<uint8_t>(p >> 8));
  }
  if (options.pixelCountChange >= 0) {
    for (int32_t i = 0; i < options.pixelCountChange; ++i) {
      raw.push_back(0x34);
      raw.push_back(0x12);
    }
  } else {
    // The cut stops at nothing left: with 3 pixels (6 bytes) and a change of -5, min(6, 10)
    // removes 6 bytes.
    raw.resize(raw.size() - std::min(raw.size(), 2 * static_cast<size_t>(-options.pixelCountChange)));
  }
  const std::vector<uint8_t> packed = PackLzo1x1(raw);

  WrittenFile out;
  // The six letters are put without a name, so their shared field is recorded by hand.
  out.Add("signature", 0, 6);
  for (char c : {'Q', '&', 'M', 'S', 'N', 'A'}) out.PutU8(static_cast<uint8_t>(c));
  out.PutU8("marker", 0x1A);
  out.PutU8("version", 1);
  out.PutU32("width", picture.width);
  out.PutU32("height", picture.height);
  out.Add("unread1", out.bytes.size(), 8);
  out.bytes.insert(out.bytes.end(), 8, 0);
  out.PutU16("layout", picture.layout);
  out.PutU16("bits", 16);
  out.Add("unread2", out.bytes.size(), 8);
  out.bytes.insert(out.bytes.end(), 8, 0);
  out.PutU32("compression", 2);
  out.PutU32("packed_length", static_cast<uint32_t>(packed.size()));
  out.Add("packed", out.bytes.size(), packed.size());
  out.bytes.insert(out.bytes.end(), packed.begin(), packed.end());
  return out;
}

}  // namespace image_writers

/*
 * Assembles a VAN file in memory, numbers low byte first: BuildVan writes the header and then
 * compresses each block into a packet of its own.
 */
#include "van_build.h"

#include <lzo/lzo1x.h>

#include <stdexcept>

namespace vanfix {

std::vector<uint8_t> LzoCompress(const std::vector<uint8_t>& raw) {
  if (lzo_init() != LZO_E_OK) throw std::runtime_error("lzo_init failed");
  std::vector<lzo_align_t> work(LZO1X_1_MEM_COMPRESS / sizeof(lzo_align_t) + 1);
  // LZO can enlarge data that does not compress, so the buffer has room beyond the input. The call
  // sets size to the packed length, to which the vector is then cut.
  std::vector<uint8_t> packed(raw.size() + raw.size() / 16 + 67);
  lzo_uint size = packed.size();
  if (lzo1x_1_compress(raw.data(), raw.size(), packed.data(), &size, work.data()) != LZO_E_OK) {
    throw std::runtime_error("lzo1x_1_compress failed");
  }
  packed.resize(size);
  return packed;
}

void AppendU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
  AppendU16(out, static_cast<uint16_t>(v));
  AppendU16(out, static_cast<uint16_t>(v >> 16));
}

// The fields add up to 4 + 4 + 2 + 2 + 4 = 16 bytes.
void AppendVanHeader(std::vector<uint8_t>& out, uint32_t frames, uint16_t width, uint16_t height) {
  out.insert(out.end(), {'V', 'A', 'N', ' '});
  AppendU32(out, frames);
  AppendU16(out, width);
  AppendU16(out, height);
  AppendU32(out, 0);
}

// Stores the given bytes as they are, so a caller can also pass data that LzoCompress did not
// make.
void AppendPacket(std::vector<uint8_t>& out, const std::vector<uint8_t>& packed) {
  AppendU32(out, 0);
  AppendU32(out, static_cast<uint32_t>(packed.size()));
  out.insert(out.end(), packed.begin(), packed.end());
}

std::vector<uint8_t> BuildVan(uint32_t frames, uint16_t width, uint16_t height,
                              const std::vector<std::vector<uint8_t>>& blocks) {
  std::vector<uint8_t> out;
  AppendVanHeader(out, frames, width, height);
  for (const auto& block : blocks) AppendPacket(out, LzoCompress(block));
  return out;
}

}  // namespace vanfix

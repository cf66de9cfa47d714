// Builds VAN files byte by byte for tests: the 16-byte header, then one packet per given block
// (the block is the packet's decompressed bytes, four frames of part records), each compressed
// with LZO1X-1 unless written raw for damaged-file cases.
#pragma once

#include <cstdint>
#include <vector>

namespace vanfix {

std::vector<uint8_t> LzoCompress(const std::vector<uint8_t>& raw);

void AppendU16(std::vector<uint8_t>& out, uint16_t v);
void AppendU32(std::vector<uint8_t>& out, uint32_t v);
void AppendVanHeader(std::vector<uint8_t>& out, uint32_t frames, uint16_t width, uint16_t height);
// u32 0, u32 size, the packed bytes.
void AppendPacket(std::vector<uint8_t>& out, const std::vector<uint8_t>& packed);

std::vector<uint8_t> BuildVan(uint32_t frames, uint16_t width, uint16_t height,
                              const std::vector<std::vector<uint8_t>>& blocks);

}  // namespace vanfix

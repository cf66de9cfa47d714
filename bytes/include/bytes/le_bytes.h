// Little-endian fields read from and written to file bytes, one byte at a time (no alignment
// needed). The cursors of byte_cursor.h read and write through these.
#pragma once

#include <cstdint>

inline uint16_t fnReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t fnReadI16(const uint8_t* p) { return static_cast<int16_t>(fnReadU16(p)); }
inline uint32_t fnReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t fnReadI32(const uint8_t* p) { return static_cast<int32_t>(fnReadU32(p)); }
inline uint64_t fnReadU64(const uint8_t* p) { return fnReadU32(p) | (static_cast<uint64_t>(fnReadU32(p + 4)) << 32); }

inline void fnWriteU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void fnWriteU32(uint8_t* p, uint32_t v) {
  fnWriteU16(p, static_cast<uint16_t>(v));
  fnWriteU16(p + 2, static_cast<uint16_t>(v >> 16));
}
inline void fnWriteU64(uint8_t* p, uint64_t v) {
  fnWriteU32(p, static_cast<uint32_t>(v));
  fnWriteU32(p + 4, static_cast<uint32_t>(v >> 32));
}

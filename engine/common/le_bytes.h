// Little-endian fields read from file bytes, one byte at a time (no alignment needed).
#pragma once

#include <cstdint>

inline uint16_t fnReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int16_t fnReadI16(const uint8_t* p) { return static_cast<int16_t>(fnReadU16(p)); }
inline uint32_t fnReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

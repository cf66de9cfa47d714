// WAVE format blocks: the PCM formats the layer plays.
#include <cstring>

#include "platform/sound.h"

namespace plat {
namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The PCM sub-format of an extensible format block, as its 16 bytes lie in a file.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr size_t kExtensibleExtra = 22;  // valid bits (2), channel mask (4), sub-format (16)

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool IsPlayablePcm(const PcmFormat& format) {
  return (format.channels == 1 || format.channels == 2) && (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         format.sampleRate >= kSoundMinRate && format.sampleRate <= kSoundMaxRate;
}

bool PcmFormatFromWaveFormat(const uint8_t* block, size_t size, PcmFormat* format) {
  if (!block || size < 16) return false;
  uint16_t tag = U16(block);
  PcmFormat f;
  f.channels = U16(block + 2);
  f.sampleRate = U32(block + 4);
  uint16_t blockAlign = U16(block + 12);
  f.bitsPerSample = U16(block + 14);
  if (tag == kTagExtensible) {
    if (size < 18 || U16(block + 16) < kExtensibleExtra || size < 18 + kExtensibleExtra) return false;
    if (std::memcmp(block + 18 + 6, kPcmSubFormat, sizeof kPcmSubFormat) != 0) return false;
  } else if (tag != kTagPcm) {
    return false;
  }
  if (!IsPlayablePcm(f) || blockAlign != f.BlockAlign()) return false;
  *format = f;
  return true;
}

}  // namespace plat

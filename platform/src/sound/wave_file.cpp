// WAVE format blocks: the PCM formats the layer plays.
#include <cstring>

#include "bytes/byte_cursor.h"
#include "platform/sound.h"

namespace plat {
namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;
// The PCM sub-format of an extensible format block, as its 16 bytes lie in a file.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr size_t kExtensibleExtra = 22;  // valid bits (2), channel mask (4), sub-format (16)

}  // namespace

bool IsPlayablePcm(const PcmFormat& format) {
  return (format.channels == 1 || format.channels == 2) && (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         format.sampleRate >= kSoundMinRate && format.sampleRate <= kSoundMaxRate;
}

bool PcmFormatFromWaveFormat(const uint8_t* block, size_t size, PcmFormat* format) {
  if (!block || size < 16) return false;
  ByteReader in(block, size);
  const uint16_t tag = in.U16();
  PcmFormat f;
  f.channels = in.U16();
  f.sampleRate = in.U32();
  in.Skip(4);  // bytes a second
  const uint16_t blockAlign = in.U16();
  f.bitsPerSample = in.U16();
  if (tag == kTagExtensible) {
    if (in.U16() < kExtensibleExtra) return false;
    in.Skip(6);  // valid bits, channel mask
    const uint8_t* subFormat = in.Bytes(sizeof kPcmSubFormat);
    if (subFormat == nullptr || std::memcmp(subFormat, kPcmSubFormat, sizeof kPcmSubFormat) != 0) return false;
  } else if (tag != kTagPcm) {
    return false;
  }
  if (!IsPlayablePcm(f) || blockAlign != f.BlockAlign()) return false;
  *format = f;
  return true;
}

}  // namespace plat

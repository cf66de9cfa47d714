// WAVE format blocks and the chunks of a WAV file.
#include "sound/wave_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/files.h"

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

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool ReadAt(FILE* f, uint64_t offset, void* out, size_t n) {
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, n, f) == n;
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

namespace sound {

bool ReadWaveLayout(std::string_view name, WaveLayout* layout) {
  File f(OpenStream(name, "rb"));
  if (!f) return false;
  if (fseeko(f.get(), 0, SEEK_END) != 0) return false;
  uint64_t fileSize = static_cast<uint64_t>(ftello(f.get()));
  uint8_t header[12];
  if (!ReadAt(f.get(), 0, header, sizeof header)) return false;
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) return false;
  uint64_t end = std::min<uint64_t>(fileSize, 8 + static_cast<uint64_t>(U32(header + 4)));
  bool haveFormat = false;
  for (uint64_t at = 12; at + 8 <= end;) {
    uint8_t chunk[8];
    if (!ReadAt(f.get(), at, chunk, sizeof chunk)) return false;
    uint64_t size = U32(chunk + 4);
    uint64_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (body + size > fileSize || size > 0x10000) return false;
      std::vector<uint8_t> block(size);
      if (!ReadAt(f.get(), body, block.data(), block.size())) return false;
      if (!PcmFormatFromWaveFormat(block.data(), block.size(), &layout->format)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      uint64_t bytes = std::min<uint64_t>(size, fileSize - std::min(fileSize, body));
      bytes = std::min<uint64_t>(bytes, kSoundMaxBufferBytes);
      bytes -= bytes % layout->format.BlockAlign();
      layout->dataOffset = body;
      layout->dataBytes = static_cast<uint32_t>(bytes);
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

bool ReadFileRange(std::string_view name, uint64_t offset, uint32_t count, uint8_t* bytes) {
  File f(OpenStream(name, "rb"));
  return f && ReadAt(f.get(), offset, bytes, count);
}

}  // namespace sound
}  // namespace plat

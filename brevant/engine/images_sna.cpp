#include "brevant/engine/images_sna.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/images_out.h"
#include "brevant/engine/utilities.h"
#include "bytes/le_bytes.h"
#include "engine/common/lzo_unpack.h"
#include "platform/files.h"

namespace {

void Log(const char* text) { fnGameLog(text); }

void LogName(const char* format, const char* name) {
  char text[512];
  std::snprintf(text, sizeof text, format, name);
  fnGameLog(text);
}

int32_t ReadError(const char* name) {
  LogName("SNA File %s read error!", name);
  return kSnaReadError;
}

// The bytes from the stream's position to its end; -1 when they cannot be told.
long BytesLeft(FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(f);
  if (end < 0 || std::fseek(f, here, SEEK_SET) != 0) return -1;
  return end - here;
}

// The steps up to the closing of the file: the header checked, the packed bytes read whole.
int32_t ReadPacked(FILE* f, const char* name, uint8_t* header, uint8_t** packed, uint32_t* packedLength) {
  if (std::fread(header, 1, kSnaHeaderBytes, f) != static_cast<size_t>(kSnaHeaderBytes)) return ReadError(name);
  if (std::memcmp(header, "Q&MSNA\x1A", 7) != 0) {
    Log(" Not SNA File!");
    return kSnaNotSna;
  }
  if (header[7] != 1) {
    Log(" SNA Version Unsupport!(Now 0x01)");
    return kSnaNotSna;
  }
  if (fnReadU16(header + 26) != 16) {
    Log("SNA Image PixelBit Unsupport!(Only 16bit)");
    return kSnaUnsupported;
  }
  if (fnReadU32(header + 36) != 2) {
    Log("SNA Image Compression Unsupport!(Only LZW)");
    return kSnaUnsupported;
  }
  const uint32_t w = fnReadU32(header + 8);
  const uint32_t h = fnReadU32(header + 12);
  if (w < 1 || w > kSnaMaxSide || h < 1 || h > kSnaMaxSide) {
    Log("SNA Image Size Unsupport!(1-500,000)");
    return kSnaUnsupported;
  }
  uint8_t lengthBytes[4];
  if (std::fread(lengthBytes, 1, 4, f) != 4) return ReadError(name);
  const uint32_t n = fnReadU32(lengthBytes);
  // The length comes from the file: it must not ask for more bytes than the file still holds.
  const long left = BytesLeft(f);
  if (left < 0 || n > static_cast<unsigned long>(left)) return ReadError(name);
  *packed = new (std::nothrow) uint8_t[n == 0 ? 1 : n];
  if (*packed == nullptr) return kSnaNoMemory;
  if (std::fread(*packed, 1, n, f) != n) return ReadError(name);
  *packedLength = n;
  return kSnaOk;
}

}  // namespace

int32_t fnLoadSnaFile(const char* name, uint16_t** pixels, int32_t* width, int32_t* height) {
  if (name == nullptr) name = "";
  if (fnCheckFile(name) != 0) {
    LogName("File %s is not find!", name);
    return kSnaNotFound;
  }
  FILE* f = plat::OpenStream(name, "rb");
  if (f == nullptr) {
    LogName("SNA File %s can't open!", name);
    return kSnaCannotOpen;
  }
  uint8_t header[kSnaHeaderBytes];
  uint8_t* packed = nullptr;
  uint32_t packedLength = 0;
  const int32_t read = ReadPacked(f, name, header, &packed, &packedLength);
  if (read != kSnaOk) {
    std::fclose(f);
    delete[] packed;
    return read;
  }
  if (std::fclose(f) != 0) {
    delete[] packed;
    Log("SNA File Close Error!");
    return kSnaCloseError;
  }
  // Both sides are at most 500000: the size is reckoned in 64 bits.
  const uint32_t w = fnReadU32(header + 8);
  const uint32_t h = fnReadU32(header + 12);
  const uint64_t bytes = uint64_t{w} * h * 2;
  uint16_t* out = bytes <= kSnaMaxPixelBytes ? new (std::nothrow) uint16_t[bytes / 2] : nullptr;
  if (out == nullptr) {
    delete[] packed;
    return kSnaNoMemory;
  }
  // A damaged stream, or one that gives fewer or more pixels than the header's size, is a read
  // error; the out arguments are set only once the picture is whole.
  size_t unpacked = 0;
  const bool whole =
      fnLzoDecompress(packed, packedLength, reinterpret_cast<uint8_t*>(out), bytes, &unpacked) && unpacked == bytes;
  delete[] packed;
  packed = nullptr;
  if (!whole) {
    delete[] out;
    return ReadError(name);
  }
  const int32_t count = static_cast<int32_t>(bytes / 2);
  const uint16_t layout = fnReadU16(header + 24);
  if (layout != bPixel565) {
    if (layout == 0) {
      fnConvert555To565(out, count);
    } else {
      fnConvert565To555(out, count);
    }
  }
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  *pixels = out;
  return kSnaOk;
}

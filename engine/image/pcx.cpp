#include "engine/image/pcx.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bytes/le_bytes.h"
#include "engine/raster/pixel_ops.h"
#include "engine/shell/app_shell.h"
#include "engine/startup/messages.h"
#include "platform/files.h"

namespace {

constexpr size_t kHeaderBytes = 128;
constexpr size_t kPaletteBytes = 768;
constexpr uint8_t kPaletteMarker = 12;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

struct CloseFile {
  void operator()(FILE* f) const { std::fclose(f); }
};

// The run-length data of a picture.
struct PcxData {
  const uint8_t* bytes;
  size_t size;
  int32_t width;
  int32_t height;
};

// The next run at *at: a byte of 0xC0 and above repeats the next byte (its low 6 bits) times, any
// other byte stands for itself. False when the data end first.
bool NextRun(const PcxData& d, size_t* at, uint8_t* value, size_t* count) {
  if (*at >= d.size) return false;
  uint8_t b = d.bytes[(*at)++];
  *count = 1;
  if ((b & 0xC0) == 0xC0) {
    if (*at >= d.size) return false;
    *count = b & 0x3F;
    b = d.bytes[(*at)++];
  }
  *value = b;
  return true;
}

// Walks the data of a 1-plane picture as one run of width x height pixels. With dst null it only
// checks that the data hold them all.
bool fnDecodePcx8(const PcxData& d, const uint16_t (*palette)[3], uint16_t* dst) {
  const size_t total = static_cast<size_t>(d.width) * static_cast<size_t>(d.height);
  size_t done = 0;
  size_t at = 0;
  while (done < total) {
    uint8_t b;
    size_t count;
    if (!NextRun(d, &at, &b, &count)) return false;
    if (count > total - done) count = total - done;
    if (dst != nullptr) {
      const uint16_t colour = static_cast<uint16_t>(palette[b][0] | palette[b][1] | palette[b][2]);
      for (size_t i = 0; i < count; ++i) dst[done + i] = colour;
    }
    done += count;
  }
  return true;
}

// Walks the data of a 3-plane picture line by line: each line is width red, width green and width
// blue bytes; a run that goes past the end of its line loses the excess. With dst null it only
// checks that the data hold every line.
bool fnDecodePcx24(const PcxData& d, uint16_t* dst) {
  const size_t lineBytes = 3 * static_cast<size_t>(d.width);
  std::unique_ptr<uint8_t, FreeDeleter> line(static_cast<uint8_t*>(std::malloc(lineBytes + 64)));
  if (!line) fnFatalError("Memory Error!");
  uint8_t* l = line.get();
  size_t at = 0;
  for (int32_t row = 0; row < d.height; ++row) {
    size_t filled = 0;
    while (filled < lineBytes) {
      uint8_t b;
      size_t count;
      if (!NextRun(d, &at, &b, &count)) return false;
      if (count > lineBytes - filled) count = lineBytes - filled;
      for (size_t i = 0; i < count; ++i) l[filled + i] = b;
      filled += count;
    }
    if (dst == nullptr) continue;
    const size_t w = static_cast<size_t>(d.width);
    uint16_t* out = dst + static_cast<size_t>(row) * w;
    for (size_t x = 0; x < w; ++x) out[x] = fnMakePixel(l[x] / 4, l[w + x] / 4, l[2 * w + x] / 4);
  }
  return true;
}

int32_t Fail(const char* text) {
  fnReportMessage(text, 0);
  return -2;
}

}  // namespace

namespace {

// fnLoadPcx; with `exact`, a picture must also be exactly exact[0] x exact[1] pixels.
int32_t LoadPcx(const char* file, uint16_t* dst, size_t dstPixels, const int32_t* exact) {
  std::unique_ptr<FILE, CloseFile> f(file ? plat::OpenStream(file, "rb") : nullptr);
  if (!f) {
    char text[1100];
    std::snprintf(text, sizeof text, "File %s open error", file ? file : "");
    return Fail(text);
  }
  uint8_t header[kHeaderBytes];
  if (std::fread(header, 1, kHeaderBytes, f.get()) != kHeaderBytes || header[0] != 10) {
    return Fail("PCX Header check error");
  }
  if (header[2] != 1 || header[3] != 8) return Fail("PCX format not support");
  const int32_t width = fnReadI16(header + 8) - fnReadI16(header + 4) + 1;
  const int32_t height = fnReadI16(header + 10) - fnReadI16(header + 6) + 1;
  if (width < 1 || height < 1) return Fail("PCX Header check error");
  const uint8_t planes = header[65];
  if (planes != 1 && planes != 3) return Fail("PCX format not support");
  if (dst == nullptr || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > dstPixels ||
      (exact != nullptr && (width != exact[0] || height != exact[1]))) {
    return Fail("PCX format not support");
  }
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return Fail("PCX Header check error");
  const long end = std::ftell(f.get());
  // A file longer than its header can describe is refused before it is read.
  if (end < static_cast<long>(kHeaderBytes) || static_cast<uint64_t>(end) > fnPcxFileLimit(width, height, planes) ||
      std::fseek(f.get(), kHeaderBytes, SEEK_SET) != 0) {
    return Fail("PCX Header check error");
  }
  const size_t restSize = static_cast<size_t>(end) - kHeaderBytes;
  std::unique_ptr<uint8_t, FreeDeleter> rest(static_cast<uint8_t*>(std::malloc(restSize == 0 ? 1 : restSize)));
  if (!rest) return Fail("Memory not enough");
  if (std::fread(rest.get(), 1, restSize, f.get()) != restSize) return Fail("PCX Header check error");
  PcxData data{rest.get(), restSize, width, height};
  if (planes == 1) {
    if (restSize < kPaletteBytes + 1 || rest.get()[restSize - kPaletteBytes - 1] != kPaletteMarker) {
      return Fail("Palete check error");
    }
    const uint8_t* raw = rest.get() + restSize - kPaletteBytes;
    uint8_t pal[kPaletteBytes];
    for (size_t i = 0; i < kPaletteBytes; ++i) pal[i] = raw[i] / 4;
    uint16_t fields[256][3];
    fnPaletteToPixels(pal, &fields[0][0]);
    data.size = restSize - kPaletteBytes - 1;
    // The data must hold the whole picture before a pixel is written.
    if (!fnDecodePcx8(data, fields, nullptr)) return Fail("PCX Header check error");
    fnDecodePcx8(data, fields, dst);
  } else {
    if (!fnDecodePcx24(data, nullptr)) return Fail("PCX Header check error");
    fnDecodePcx24(data, dst);
  }
  return 0;
}

}  // namespace

uint64_t fnPcxFileLimit(int32_t width, int32_t height, int32_t planes) {
  if (width < 1 || height < 1 || planes < 1) return kHeaderBytes;
  // A stored line is the width rounded up to an even count of bytes, each byte at most a run of
  // one (two bytes); the palette and its marker follow a 1-plane picture.
  const uint64_t line = static_cast<uint64_t>(width) + (static_cast<uint64_t>(width) & 1);
  const uint64_t data = 2 * line * static_cast<uint64_t>(planes) * static_cast<uint64_t>(height);
  return kHeaderBytes + data + (planes == 1 ? kPaletteBytes + 1 : 0);
}

int32_t fnLoadPcx(const char* file, uint16_t* dst, size_t dstPixels) { return LoadPcx(file, dst, dstPixels, nullptr); }

int32_t fnLoadPcxOfSize(const char* file, uint16_t* dst, int32_t width, int32_t height) {
  if (width < 1 || height < 1) return Fail("PCX format not support");
  const int32_t exact[2] = {width, height};
  return LoadPcx(file, dst, static_cast<size_t>(width) * static_cast<size_t>(height), exact);
}

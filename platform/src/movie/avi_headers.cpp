#include "movie/avi_headers.h"

#include <cstdio>
#include <memory>

namespace plat::movie {
namespace {

// The header list is small; a larger one is taken as damage rather than read into memory.
constexpr uint32_t kMaxHeaderListBytes = 64u << 20;
constexpr size_t kStreamHeaderFields = 48;  // up to and including the sample size
constexpr size_t kStreamHeaderWithFrame = 56;

constexpr uint32_t kRiff = FourCc('R', 'I', 'F', 'F');
constexpr uint32_t kAvi = FourCc('A', 'V', 'I', ' ');
constexpr uint32_t kList = FourCc('L', 'I', 'S', 'T');
constexpr uint32_t kHdrl = FourCc('h', 'd', 'r', 'l');
constexpr uint32_t kMovi = FourCc('m', 'o', 'v', 'i');
constexpr uint32_t kStrl = FourCc('s', 't', 'r', 'l');
constexpr uint32_t kStrh = FourCc('s', 't', 'r', 'h');
constexpr uint32_t kStrf = FourCc('s', 't', 'r', 'f');

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

bool ReadAt(FILE* f, uint64_t offset, void* out, size_t size) {
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, size, f) == size;
}

// Walks the chunks of bytes [begin, end): calls visit(id, body, size) for each; false when a
// chunk claims more bytes than there are.
template <typename Visit>
bool Chunks(const uint8_t* begin, const uint8_t* end, Visit visit) {
  const uint8_t* p = begin;
  while (end - p >= 8) {
    uint32_t id = U32(p);
    uint32_t size = U32(p + 4);
    if (size > static_cast<uint64_t>(end - p - 8)) return false;
    if (!visit(id, p + 8, size)) return false;
    p += 8 + static_cast<size_t>(size) + (size & 1);
    if (p > end) p = end;  // the last pad byte may be missing
  }
  return true;
}

bool ReadStreamList(const uint8_t* body, uint32_t size, AviStreamHeader* out) {
  bool haveHeader = false;
  bool ok = Chunks(body, body + size, [&](uint32_t id, const uint8_t* p, uint32_t n) {
    if (id == kStrh && !haveHeader) {
      if (n < kStreamHeaderFields) return false;
      out->type = U32(p);
      out->handler = U32(p + 4);
      out->scale = U32(p + 20);
      out->rate = U32(p + 24);
      out->start = U32(p + 28);
      out->length = U32(p + 32);
      out->sampleSize = U32(p + 44);
      if (n >= kStreamHeaderWithFrame) {
        for (int k = 0; k < 4; ++k) out->frame[k] = static_cast<int16_t>(U16(p + 48 + 2 * k));
      }
      haveHeader = true;
    } else if (id == kStrf && out->format.empty()) {
      out->format.assign(p, p + n);
    }
    return true;
  });
  return ok && haveHeader;
}

}  // namespace

bool ReadAviHeaders(const std::string& path, std::vector<AviStreamHeader>* streams) {
  streams->clear();
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return false;
  if (fseeko(f.get(), 0, SEEK_END) != 0) return false;
  off_t fileSize = ftello(f.get());
  if (fileSize < 12) return false;
  uint8_t head[12];
  if (!ReadAt(f.get(), 0, head, sizeof head)) return false;
  if (U32(head) != kRiff || U32(head + 8) != kAvi) return false;
  // The RIFF size may be wrong (files cut short, or longer than 4 GB); the file's size bounds it.
  uint64_t end = static_cast<uint64_t>(fileSize);
  uint64_t at = 12;
  while (at + 12 <= end) {
    uint8_t chunk[12];
    if (!ReadAt(f.get(), at, chunk, sizeof chunk)) return false;
    uint32_t id = U32(chunk);
    uint32_t size = U32(chunk + 4);
    if (id == kList && U32(chunk + 8) == kMovi) return false;  // the data came first: no header list
    if (id == kList && U32(chunk + 8) == kHdrl) {
      if (size < 4 || size > kMaxHeaderListBytes || at + 8 + size > end) return false;
      std::vector<uint8_t> list(size - 4);
      if (!list.empty() && !ReadAt(f.get(), at + 12, list.data(), list.size())) return false;
      const uint8_t* begin = list.data();
      return Chunks(begin, begin + list.size(), [&](uint32_t cid, const uint8_t* p, uint32_t n) {
        if (cid != kList || n < 4 || U32(p) != kStrl) return true;
        AviStreamHeader header;
        if (!ReadStreamList(p + 4, n - 4, &header)) return false;
        streams->push_back(std::move(header));
        return true;
      });
    }
    at += 8 + static_cast<uint64_t>(size) + (size & 1);
  }
  return false;
}

bool ParseBitmapHeader(const std::vector<uint8_t>& format, BitmapHeaderFields* fields) {
  if (format.size() < 40) return false;
  const uint8_t* p = format.data();
  fields->width = static_cast<int32_t>(U32(p + 4));
  fields->height = static_cast<int32_t>(U32(p + 8));
  fields->bitCount = U16(p + 14);
  fields->compression = U32(p + 16);
  return true;
}

bool ParseWaveFormat(const std::vector<uint8_t>& format, WaveFormatFields* fields) {
  if (format.size() < 16) return false;
  const uint8_t* p = format.data();
  fields->tag = U16(p);
  fields->channels = U16(p + 2);
  fields->sampleRate = U32(p + 4);
  fields->blockAlign = U16(p + 12);
  fields->bitsPerSample = U16(p + 14);
  return true;
}

}  // namespace plat::movie

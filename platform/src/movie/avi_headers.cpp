#include "movie/avi_headers.h"

#include <cstdio>
#include <memory>

#include "bytes/byte_cursor.h"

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

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

bool ReadAt(FILE* f, uint64_t offset, void* out, size_t size) {
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, size, f) == size;
}

// Walks the chunks of the `size` bytes at `bytes`: calls visit(id, body, size) for each; false when
// a chunk claims more bytes than there are.
template <typename Visit>
bool Chunks(const uint8_t* bytes, size_t size, Visit visit) {
  ByteReader in(bytes, size);
  while (in.Left() >= 8) {
    const uint32_t id = in.U32();
    const uint32_t n = in.U32();
    const uint8_t* body = in.Bytes(n);
    if (body == nullptr || !visit(id, body, n)) return false;
    if ((n & 1) != 0 && in.Left() > 0) in.Skip(1);  // the last pad byte may be missing
  }
  return true;
}

bool ReadStreamList(const uint8_t* body, uint32_t size, AviStreamHeader* out) {
  bool haveHeader = false;
  bool ok = Chunks(body, size, [&](uint32_t id, const uint8_t* p, uint32_t n) {
    if (id == kStrh && !haveHeader) {
      if (n < kStreamHeaderFields) return false;
      ByteReader h(p, n);
      out->type = h.U32();
      out->handler = h.U32();
      h.Skip(12);  // flags, priority and language, initial frames
      out->scale = h.U32();
      out->rate = h.U32();
      out->start = h.U32();
      out->length = h.U32();
      h.Skip(8);  // suggested buffer size, quality
      out->sampleSize = h.U32();
      if (n >= kStreamHeaderWithFrame) {
        for (int16_t& edge : out->frame) edge = static_cast<int16_t>(h.U16());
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
  // The RIFF size may be wrong (files cut short, or longer than 4 GB); the file's size bounds it.
  ByteReader riff(head, sizeof head);
  const uint32_t riffId = riff.U32();
  riff.Skip(4);
  if (riffId != kRiff || riff.U32() != kAvi) return false;
  uint64_t end = static_cast<uint64_t>(fileSize);
  uint64_t at = 12;
  while (at + 12 <= end) {
    uint8_t chunk[12];
    if (!ReadAt(f.get(), at, chunk, sizeof chunk)) return false;
    ByteReader c(chunk, sizeof chunk);
    const uint32_t id = c.U32();
    const uint32_t size = c.U32();
    const uint32_t form = c.U32();
    if (id == kList && form == kMovi) return false;  // the data came first: no header list
    if (id == kList && form == kHdrl) {
      if (size < 4 || size > kMaxHeaderListBytes || at + 8 + size > end) return false;
      std::vector<uint8_t> list(size - 4);
      if (!list.empty() && !ReadAt(f.get(), at + 12, list.data(), list.size())) return false;
      return Chunks(list.data(), list.size(), [&](uint32_t cid, const uint8_t* p, uint32_t n) {
        if (cid != kList || n < 4 || ByteReader(p, 4).U32() != kStrl) return true;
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
  ByteReader in(format.data(), format.size());
  in.Skip(4);  // the header's size
  fields->width = static_cast<int32_t>(in.U32());
  fields->height = static_cast<int32_t>(in.U32());
  in.Skip(2);  // planes
  fields->bitCount = in.U16();
  fields->compression = in.U32();
  return true;
}

bool ParseWaveFormat(const std::vector<uint8_t>& format, WaveFormatFields* fields) {
  if (format.size() < 16) return false;
  ByteReader in(format.data(), format.size());
  fields->tag = in.U16();
  fields->channels = in.U16();
  fields->sampleRate = in.U32();
  in.Skip(4);  // bytes a second
  fields->blockAlign = in.U16();
  fields->bitsPerSample = in.U16();
  return true;
}

}  // namespace plat::movie

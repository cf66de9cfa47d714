/*
 * Builds a whole AVI file in memory from a description of its streams, and offers helpers that
 * make flat video, constant sound and saved files. WriteAvi writes nested lists and chunks by
 * opening each with a placeholder size and patching it on closing, so they must be closed in the
 * reverse order of opening. Interleave settles the order of the stream data first, and that one
 * list of chunks drives both the \"movi\" bodies and the index entries, which keeps the two in
 * step. The chunks point into the caller's description instead of copying it.
 */
#include "tools/avi/avi_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace avi_writer {
namespace {

// The two flags share a value but belong to different fields: this one to an index entry, the next
// to the main header.
constexpr uint32_t kIndexKeyFrame = 0x10;
constexpr uint32_t kMainHasIndex = 0x10;

void PutFourCc(WrittenFile* f, const char* id) {
  for (int i = 0; i < 4; ++i) f->PutU8(static_cast<uint8_t>(id[i]));
}

// Overwrites four bytes already written, low byte first; `at` must come from an earlier Open.
void Patch32(WrittenFile* f, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) f->bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Opens a list or chunk: writes the id and a size to patch; returns the size's offset.
size_t Open(WrittenFile* f, const char* id, const std::string& sizeName = "") {
  PutFourCc(f, id);
  size_t at = f->bytes.size();
  if (sizeName.empty()) {
    f->PutU32(0);
  } else {
    f->PutU32(sizeName, 0);
  }
  return at;
}

// The size leaves out the id and the size field itself: with the field at offset 4 and 13 bytes
// written, it is 13 - 4 - 4 = 5. The padding byte that keeps the next chunk on an even offset is
// added after patching, so it counts in the enclosing list's size but not in this one.
void Close(WrittenFile* f, size_t sizeAt) {
  Patch32(f, sizeAt, static_cast<uint32_t>(f->bytes.size() - sizeAt - 4));
  if (f->bytes.size() & 1) f->PutU8(0);
}

uint16_t BlockAlign(const AudioSpec& a) {
  // For 16-bit stereo the default is 2 x 2 = 4. Below 8 bits a sample the division gives 0, so a
  // block codec has to supply its own value.
  return a.blockAlign ? *a.blockAlign : static_cast<uint16_t>(a.channels * (a.bitsPerSample / 8));
}

std::string Indexed(const char* what, size_t i, const char* field) {
  return std::string(what) + "[" + std::to_string(i) + "]." + field;
}

// One piece of stream data, borrowed from the AviSpec, which must stay alive and unchanged while
// the chunks are in use. The id has room for four characters and the terminator that snprintf
// writes.
struct Chunk {
  char id[5];
  size_t stream;
  const uint8_t* data;
  size_t size;
  bool key;
};

// The chunks of every stream in time order: frame by frame of the first video stream, each
// audio stream's share beside each frame; the rest of the audio after the last frame.
std::vector<Chunk> Interleave(const AviSpec& spec) {
  const VideoSpec* clock = nullptr;
  for (const StreamSpec& s : spec.streams) {
    if (s.kind == StreamSpec::Kind::kVideo) {
      clock = &s.video;
      break;
    }
  }
  size_t frames = clock ? clock->frames.size() : 0;
  std::vector<size_t> audioAt(spec.streams.size(), 0);
  std::vector<Chunk> out;
  auto add = [&](size_t stream, const char* kind, const uint8_t* data, size_t size, bool key) {
    Chunk c{};
    // Stream 3 with \"wb\" becomes \"03wb\"; the remainder keeps the number to two digits so that
    // the id fits.
    std::snprintf(c.id, sizeof c.id, "%02u%s", static_cast<unsigned>(stream % 100), kind);
    c.stream = stream;
    c.data = data;
    c.size = size;
    c.key = key;
    out.push_back(c);
  };
  auto audioShare = [&](const AudioSpec& a, size_t frame) -> size_t {
    uint16_t align = std::max<uint16_t>(BlockAlign(a), 1);
    if (a.chunkBytes) return a.chunkBytes;
    if (!clock) return 4096;
    uint64_t perSecond = a.sampleRate;
    // Both ends are computed from the start of the stream, so rounding never builds up. At 8000 Hz
    // and 15 frames a second the ends are 533, 1066 and 1600, giving shares of 533, 533 and 534
    // samples.
    uint64_t from = perSecond * frame * clock->scale / clock->rate;
    uint64_t to = perSecond * (frame + 1) * clock->scale / clock->rate;
    return static_cast<size_t>((to - from) * align);
  };
  for (size_t f = 0; f < frames; ++f) {
    for (size_t i = 0; i < spec.streams.size(); ++i) {
      const StreamSpec& s = spec.streams[i];
      if (s.kind == StreamSpec::Kind::kVideo && f < s.video.frames.size()) {
        // Frames past the end of `keyframes` count as key frames, so an empty list marks them all.
        bool key = f >= s.video.keyframes.size() || s.video.keyframes[f];
        add(i, s.video.compression == 0 ? "db" : "dc", s.video.frames[f].data(), s.video.frames[f].size(), key);
      } else if (s.kind == StreamSpec::Kind::kAudio && audioAt[i] < s.audio.data.size()) {
        // The last share is cut to what is left of the data.
        size_t n = std::min(audioShare(s.audio, f), s.audio.data.size() - audioAt[i]);
        // A share can round down to nothing at a low sample rate; no empty chunk is written then.
        if (n) add(i, "wb", s.audio.data.data() + audioAt[i], n, true);
        audioAt[i] += n;
      }
    }
  }
  // Takes the sound that outlasts the video, or all of it when there are no video frames to go
  // beside.
  for (size_t i = 0; i < spec.streams.size(); ++i) {
    const StreamSpec& s = spec.streams[i];
    if (s.kind != StreamSpec::Kind::kAudio) continue;
    size_t piece = s.audio.chunkBytes ? s.audio.chunkBytes : 4096;
    while (audioAt[i] < s.audio.data.size()) {
      size_t n = std::min(piece, s.audio.data.size() - audioAt[i]);
      add(i, "wb", s.audio.data.data() + audioAt[i], n, true);
      audioAt[i] += n;
    }
  }
  return out;
}

// Both branches write the same 56 bytes in the fixed order of the stream header, so fields that
// are not used still need their zeros to keep the later ones in place.
void WriteStreamHeader(WrittenFile* f, size_t i, const StreamSpec& s) {
  size_t strh = Open(f, "strh");
  auto name = [&](const char* field) { return Indexed("strh", i, field); };
  if (s.kind == StreamSpec::Kind::kVideo) {
    const VideoSpec& v = s.video;
    f->PutU32(name("type"), FourCc("vids"));
    f->PutU32(name("handler"), v.handler);
    f->PutU32(0);  // flags
    f->PutU16(0);  // priority
    f->PutU16(0);  // language
    f->PutU32(0);  // initial frames
    f->PutU32(name("scale"), v.scale);
    f->PutU32(name("rate"), v.rate);
    f->PutU32(name("start"), v.start);
    f->PutU32(name("length"), v.length ? *v.length : static_cast<uint32_t>(v.frames.size()));
    // The largest frame is given as the suggested buffer size, enough for a reader to hold any one
    // chunk of the stream.
    size_t largest = 0;
    for (const auto& fr : v.frames) largest = std::max(largest, fr.size());
    f->PutU32(static_cast<uint32_t>(largest));
    f->PutU32(0xFFFFFFFFu);  // quality
    // Zero says that samples vary in size and each frame has its own chunk.
    f->PutU32(name("sample_size"), 0);
    Rect16 r = v.frame ? *v.frame : Rect16{0, 0, static_cast<int16_t>(v.width), static_cast<int16_t>(v.height)};
    // Recorded before the four values are written, while the current end is still the rectangle's
    // offset.
    f->Add(name("frame"), f->bytes.size(), 8);
    f->PutU16(static_cast<uint16_t>(r.left));
    f->PutU16(static_cast<uint16_t>(r.top));
    f->PutU16(static_cast<uint16_t>(r.right));
    f->PutU16(static_cast<uint16_t>(r.bottom));
  } else {
    // Sound and text streams share this branch and differ only in the type written.
    const AudioSpec& a = s.audio;
    uint16_t align = BlockAlign(a);
    uint32_t byteRate = a.byteRate ? *a.byteRate : a.sampleRate * align;
    bool text = s.kind == StreamSpec::Kind::kText;
    f->PutU32(name("type"), FourCc(text ? "txts" : "auds"));
    f->PutU32(name("handler"), 0);
    f->PutU32(0);
    f->PutU16(0);
    f->PutU16(0);
    f->PutU32(0);
    // A sample is one block (one frame of PCM, one coded block of a block codec).
    f->PutU32(name("scale"), align);
    // Rate over scale gives blocks a second: 16-bit stereo at 44100 Hz is 176400 / 4 = 44100.
    f->PutU32(name("rate"), byteRate);
    f->PutU32(name("start"), a.start);
    // An incomplete block at the end is not counted, and a zero block size gives length 0 instead
    // of a division by zero.
    uint32_t length = a.length ? *a.length : (align ? static_cast<uint32_t>(a.data.size() / align) : 0);
    f->PutU32(name("length"), length);
    f->PutU32(4096);
    f->PutU32(0xFFFFFFFFu);
    f->PutU32(name("sample_size"), align);
    f->Add(name("frame"), f->bytes.size(), 8);
    for (int k = 0; k < 4; ++k) f->PutU16(0);
  }
  Close(f, strh);
}

void WriteStreamFormat(WrittenFile* f, size_t i, const StreamSpec& s) {
  size_t strf = Open(f, "strf", Indexed("strf", i, "size"));
  size_t begin = f->bytes.size();
  if (s.kind == StreamSpec::Kind::kVideo) {
    const VideoSpec& v = s.video;
    f->PutU32(40);
    f->PutU32(static_cast<uint32_t>(v.width));
    // The cast keeps the bits of a negative height, which marks rows stored top-down.
    f->PutU32(static_cast<uint32_t>(v.height));
    f->PutU16(1);
    f->PutU16(v.bitCount);
    f->PutU32(v.compression);
    // Rows are rounded up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 4 words or
    // 16 bytes.
    uint32_t rowBytes = (static_cast<uint32_t>(v.width) * v.bitCount + 31) / 32 * 4;
    f->PutU32(rowBytes * static_cast<uint32_t>(v.height < 0 ? -v.height : v.height));
    f->PutU32(0);
    f->PutU32(0);
    // Up to 8 bits the extra bytes are taken as a palette of 4-byte entries; at higher depths they
    // are codec data and no colours are declared.
    uint32_t colours = v.bitCount <= 8 ? static_cast<uint32_t>(v.formatExtra.size() / 4) : 0;
    f->PutU32(colours);
    f->PutU32(0);
    for (uint8_t b : v.formatExtra) f->PutU8(b);
  } else {
    const AudioSpec& a = s.audio;
    uint16_t align = BlockAlign(a);
    f->PutU16(a.formatTag);
    f->PutU16(a.channels);
    f->PutU32(a.sampleRate);
    f->PutU32(a.byteRate ? *a.byteRate : a.sampleRate * align);
    f->PutU16(align);
    f->PutU16(a.bitsPerSample);
    // The PCM format ends here. Other tags carry the extra-size word even when there are no extra
    // bytes.
    if (a.formatTag != 1) {
      f->PutU16(static_cast<uint16_t>(a.extra.size()));
      for (uint8_t b : a.extra) f->PutU8(b);
    }
  }
  // Recorded before Close, so a padding byte is not part of the named range.
  f->Add("strf[" + std::to_string(i) + "]", begin, f->bytes.size() - begin);
  Close(f, strf);
}

}  // namespace

WrittenFile WriteAvi(const AviSpec& spec) {
  WrittenFile f;
  size_t riff = Open(&f, "RIFF", "riff_size");
  PutFourCc(&f, "AVI ");

  // The main header has room for one picture size and frame rate, taken from the first video
  // stream; without one these fields are zero.
  const VideoSpec* first = nullptr;
  for (const StreamSpec& s : spec.streams) {
    if (s.kind == StreamSpec::Kind::kVideo) {
      first = &s.video;
      break;
    }
  }

  size_t hdrl = Open(&f, "LIST", "hdrl_size");
  PutFourCc(&f, "hdrl");
  size_t avih = Open(&f, "avih");
  // Microseconds a frame, multiplied in 64 bits: 10 frames a second give 100000.
  f.PutU32(first && first->rate ? static_cast<uint32_t>(1000000ull * first->scale / first->rate) : 0);
  f.PutU32(0);
  f.PutU32(0);
  f.PutU32(spec.index ? kMainHasIndex : 0);
  f.PutU32(first ? static_cast<uint32_t>(first->frames.size()) : 0);
  f.PutU32(0);
  f.PutU32("avih.streams", static_cast<uint32_t>(spec.streams.size()));
  f.PutU32(0);
  f.PutU32(first ? static_cast<uint32_t>(first->width) : 0);
  f.PutU32(first ? static_cast<uint32_t>(first->height < 0 ? -first->height : first->height) : 0);
  for (int k = 0; k < 4; ++k) f.PutU32(0);
  Close(&f, avih);
  for (size_t i = 0; i < spec.streams.size(); ++i) {
    size_t strl = Open(&f, "LIST", Indexed("strl", i, "size"));
    PutFourCc(&f, "strl");
    WriteStreamHeader(&f, i, spec.streams[i]);
    WriteStreamFormat(&f, i, spec.streams[i]);
    Close(&f, strl);
  }
  Close(&f, hdrl);

  std::vector<Chunk> chunks = Interleave(spec);
  size_t movi = Open(&f, "LIST", "movi_size");
  // Index offsets count from the \"movi\" characters, not from the start of the file, so the first
  // chunk is at 4.
  size_t moviId = f.bytes.size();
  PutFourCc(&f, "movi");
  std::vector<size_t> offsets;
  for (const Chunk& c : chunks) {
    // Taken before Open, so that the offset points at the chunk's id and not at its data.
    offsets.push_back(f.bytes.size() - moviId);
    size_t at = Open(&f, c.id);
    f.bytes.insert(f.bytes.end(), c.data, c.data + c.size);
    Close(&f, at);
  }
  f.Add("movi", moviId, f.bytes.size() - moviId);
  Close(&f, movi);

  if (spec.index) {
    size_t idx1 = Open(&f, "idx1", "idx1_size");
    for (size_t k = 0; k < chunks.size(); ++k) {
      PutFourCc(&f, chunks[k].id);
      f.PutU32(chunks[k].key ? kIndexKeyFrame : 0);
      f.PutU32(static_cast<uint32_t>(offsets[k]));
      // The size without padding, equal to the one in the chunk's own header.
      f.PutU32(static_cast<uint32_t>(chunks[k].size));
    }
    Close(&f, idx1);
  }
  // Closed last, so that the file's size takes in the index.
  Close(&f, riff);
  return f;
}

// Handles 24 and 16 bits a pixel. The sign of the height only affects the row count, since every
// row is the same whichever way they are stored.
std::vector<uint8_t> FlatDibFrame(int32_t width, int32_t height, uint16_t bitCount, Rgb c) {
  int32_t rows = height < 0 ? -height : height;
  // A row of 3 pixels at 16 bits uses 6 bytes and takes 8; the zero fill supplies the padding.
  size_t rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
  std::vector<uint8_t> out(rowBytes * static_cast<size_t>(rows), 0);
  uint16_t p555 = static_cast<uint16_t>((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
  for (int32_t y = 0; y < rows; ++y) {
    uint8_t* row = out.data() + rowBytes * static_cast<size_t>(y);
    for (int32_t x = 0; x < width; ++x) {
      if (bitCount == 24) {
        row[3 * x] = c.b;
        row[3 * x + 1] = c.g;
        row[3 * x + 2] = c.r;
      } else {
        row[2 * x] = static_cast<uint8_t>(p555);
        row[2 * x + 1] = static_cast<uint8_t>(p555 >> 8);
      }
    }
  }
  return out;
}

// Leaves scale at 1, so `fps` alone is the rate, and compression at 0, which makes the chunks
// \"db\".
VideoSpec FlatVideo(int32_t width, int32_t height, uint16_t bitCount, uint32_t fps, const std::vector<Rgb>& colours) {
  VideoSpec v;
  v.width = width;
  v.height = height;
  v.bitCount = bitCount;
  v.rate = fps;
  for (const Rgb& c : colours) v.frames.push_back(FlatDibFrame(width, height, bitCount, c));
  return v;
}

AudioSpec ConstantPcm(uint32_t rate, uint16_t bits, uint32_t ms, int32_t value) {
  AudioSpec a;
  a.sampleRate = rate;
  a.bitsPerSample = bits;
  // Part samples are dropped: 10 ms at 11025 Hz is 110.25, so 110 samples.
  size_t frames = static_cast<size_t>(rate) * ms / 1000;
  for (size_t i = 0; i < frames; ++i) {
    if (bits == 8) {
      a.data.push_back(static_cast<uint8_t>(value));
    } else {
      // Low byte first, in two's complement: -2 is stored as FE FF.
      a.data.push_back(static_cast<uint8_t>(value & 0xFF));
      a.data.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    }
  }
  return a;
}

bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // For \"a/b/c.avi\" this makes \"a\" and then \"a/b\". The search starts at 1 so that a leading
  // slash does not give an empty name. Results of mkdir are ignored because a folder may already
  // exist; one that is really missing makes fopen fail.
  for (size_t at = 1; (at = path.find('/', at)) != std::string::npos; ++at) mkdir(path.substr(0, at).c_str(), 0755);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write, and
  // an error while flushing also counts as failure.
  return std::fclose(f) == 0 && ok;
}

// Wraps the description for AviSpec::streams; the unused audio half keeps its defaults, and the
// writer goes by `kind`.
StreamSpec Video(VideoSpec v) {
  StreamSpec s;
  s.kind = StreamSpec::Kind::kVideo;
  s.video = std::move(v);
  return s;
}

StreamSpec Audio(AudioSpec a) {
  StreamSpec s;
  s.kind = StreamSpec::Kind::kAudio;
  s.audio = std::move(a);
  return s;
}

}  // namespace avi_writer

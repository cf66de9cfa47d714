// Test writer for AVI movies: a RIFF "AVI " file with its header list (main header, one stream
// list per stream with its stream header and format), the "movi" list of chunks in time order and
// the "idx1" index. Video frames are given as chunk bodies (uncompressed DIB rows, or the output
// of an encoder); audio as PCM bytes (or a codec's blocks).
//
// Every header field a reader looks at is named in the result, for tests that damage it:
// "riff_size", "hdrl_size", "avih.streams", then per stream i "strl[i].size", "strh[i].type",
// "strh[i].handler", "strh[i].scale", "strh[i].rate", "strh[i].start", "strh[i].length",
// "strh[i].sample_size", "strh[i].frame" (8 bytes), "strf[i].size", "strf[i]" (the whole format),
// and "movi_size", "movi" (the list's contents), "idx1_size" (when written).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/image/written_file.h"

namespace avi_writer {

using image_writers::WrittenFile;

constexpr uint32_t FourCc(const char* s) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) | static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

struct Rect16 {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct VideoSpec {
  uint32_t handler = FourCc("DIB ");
  uint32_t compression = 0;  // the bitmap header's compression: 0 for uncompressed rows
  int32_t width = 64;
  int32_t height = 48;  // positive: rows stored bottom-up
  uint16_t bitCount = 24;
  uint32_t scale = 1;
  uint32_t rate = 10;  // frames a second = rate / scale
  uint32_t start = 0;
  std::optional<uint32_t> length;            // default: the number of frames
  std::optional<Rect16> frame;               // default: 0, 0, width, height
  std::vector<uint8_t> formatExtra;          // bytes after the 40-byte bitmap header (a palette, codec data)
  std::vector<std::vector<uint8_t>> frames;  // one chunk body per frame
  std::vector<bool> keyframes;               // default: every frame is a key frame
};

struct AudioSpec {
  uint16_t formatTag = 1;  // 1: PCM
  uint16_t channels = 1;
  uint32_t sampleRate = 8000;
  uint16_t bitsPerSample = 8;
  std::optional<uint16_t> blockAlign;  // default: channels x bytes per sample
  std::optional<uint32_t> byteRate;    // default: rate x block align
  std::vector<uint8_t> extra;          // for tags other than PCM: written after the extra-size word
  std::vector<uint8_t> data;
  // Bytes a chunk; 0: with a video stream, the audio of each video frame beside it, else 4096.
  uint32_t chunkBytes = 0;
  uint32_t start = 0;
  std::optional<uint32_t> length;  // default: data bytes / block align
};

struct StreamSpec {
  enum class Kind { kVideo, kAudio, kText };
  Kind kind = Kind::kVideo;
  VideoSpec video;
  AudioSpec audio;
};

struct AviSpec {
  std::vector<StreamSpec> streams;
  bool index = true;
};

WrittenFile WriteAvi(const AviSpec& spec);

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// One uncompressed frame of a single colour: rows bottom-up, each padded to 4 bytes; 24 bits are
// blue, green, red; 16 bits are RGB555.
std::vector<uint8_t> FlatDibFrame(int32_t width, int32_t height, uint16_t bitCount, Rgb colour);
// A video stream of flat frames, one colour each, at `fps` frames a second.
VideoSpec FlatVideo(int32_t width, int32_t height, uint16_t bitCount, uint32_t fps, const std::vector<Rgb>& colours);
// 8-bit or 16-bit PCM, mono, `ms` milliseconds at `rate`, each sample `value` (8-bit: 0..255,
// 16-bit: signed).
AudioSpec ConstantPcm(uint32_t rate, uint16_t bits, uint32_t ms, int32_t value);

// Writes `bytes` to the file `path`, making the folders on the way. False when it cannot.
bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes);

StreamSpec Video(VideoSpec v);
StreamSpec Audio(AudioSpec a);

}  // namespace avi_writer

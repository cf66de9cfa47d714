// The header list of an AVI file: one stream header and format per stream, read field by field
// and checked against the bytes really there. FFmpeg reads the rest (the chunks and the codecs);
// the stream headers are read here because movies are timed by exactly what they say (first
// sample, length, rate and scale, frame rectangle), which FFmpeg does not all pass on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat::movie {

struct AviStreamHeader {
  uint32_t type = 0;
  uint32_t handler = 0;
  uint32_t scale = 0;
  uint32_t rate = 0;
  uint32_t start = 0;
  uint32_t length = 0;
  uint32_t sampleSize = 0;
  int16_t frame[4] = {0, 0, 0, 0};  // left, top, right, bottom (zero when the header is short)
  std::vector<uint8_t> format;      // the stream format chunk's bytes
};

constexpr uint32_t FourCc(char a, char b, char c, char d) {
  return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}
constexpr uint32_t kTypeVideo = FourCc('v', 'i', 'd', 's');
constexpr uint32_t kTypeAudio = FourCc('a', 'u', 'd', 's');

// Reads the stream headers of the RIFF "AVI " file at `path`. False when it is not one, or when
// its header list is missing, cut short or damaged.
bool ReadAviHeaders(const std::string& path, std::vector<AviStreamHeader>* streams);

// The fields of a bitmap header (a video stream's format). False when it is shorter than 40 bytes.
struct BitmapHeaderFields {
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
};
bool ParseBitmapHeader(const std::vector<uint8_t>& format, BitmapHeaderFields* fields);

// The first fields of a WAVE format block (a sound stream's format). False below 16 bytes.
struct WaveFormatFields {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};
bool ParseWaveFormat(const std::vector<uint8_t>& format, WaveFormatFields* fields);

}  // namespace plat::movie

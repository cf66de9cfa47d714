// A movie's sound stream read as PCM: stored PCM as it is, any other codec decoded to 16-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ffmpeg/demuxer.h"
#include "movie/avi_headers.h"
#include "platform/sound.h"

namespace plat::movie {

// Whether the stream's format is PCM the layer plays as stored.
bool StoredPcmFormat(const AviStreamHeader& header, PcmFormat* format);
// The format a decoded stream reads in (16-bit, the stream's channels and rate). False when the
// stream is not of a codec FFmpeg decodes into mono or stereo.
bool DecodedPcmFormat(const AviStreamHeader& header, PcmFormat* format);

class AudioReader {
 public:
  ~AudioReader();
  // Null when the stream cannot be read as PCM.
  static std::unique_ptr<AudioReader> Open(const std::string& path, int stream, const AviStreamHeader& header);

  const PcmFormat& format() const { return format_; }
  // Up to `count` samples from sample `first` (counted from the stream's first sample).
  int64_t Read(int64_t first, int64_t count, uint8_t* out, size_t capacity);

 private:
  AudioReader() = default;
  // Reads one more packet's samples onto the pending ones; false at the end.
  bool Refill();
  void Restart();

  std::unique_ptr<ffmpeg::StreamDemuxer> demux_;
  bool stored_ = true;
  PcmFormat format_;
  std::vector<uint8_t> pending_;
  int64_t pendingFirst_ = 0;  // the sample pending_ starts with
  bool ended_ = false;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
};

}  // namespace plat::movie

// One stream of a media file as FFmpeg reads it (a movie's stream, a CD track's sound): its own
// demuxer (the other streams skipped, so that each reader seeks on its own) and, when asked, its
// decoder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ffmpeg/library.h"

namespace plat::ffmpeg {

class StreamDemuxer {
 public:
  ~StreamDemuxer();
  StreamDemuxer(const StreamDemuxer&) = delete;
  StreamDemuxer& operator=(const StreamDemuxer&) = delete;

  // Opens `path` for stream `index`, which must be of `kind`. Null when FFmpeg cannot be loaded or
  // cannot read the file, or the stream is not there or of another kind.
  static std::unique_ptr<StreamDemuxer> Open(const std::string& path, int index, AVMediaType kind);
  // Opens the sound stream of a file of any container FFmpeg knows (its best sound stream). Null
  // when FFmpeg cannot be loaded or cannot read the file, or the file holds no sound.
  static std::unique_ptr<StreamDemuxer> OpenSound(const std::string& path);

  // Opens the stream's decoder (one thread, so that a packet gives its frame at once).
  bool OpenDecoder();

  // The next packet of the stream into `packet`; false at the end or on a read error.
  bool NextPacket(AVPacket* packet);
  // Goes back to the key frame at or before `timestamp` (in the stream's units) and empties the
  // decoder.
  bool SeekTo(int64_t timestamp);

  AVFormatContext* format() { return format_; }
  AVStream* stream() { return format_->streams[index_]; }
  AVCodecContext* decoder() { return decoder_; }

 private:
  StreamDemuxer() = default;
  // Keeps stream `index` only.
  void Select(int index);
  AVFormatContext* format_ = nullptr;
  AVCodecContext* decoder_ = nullptr;
  int index_ = 0;
};

// Whether FFmpeg has a decoder for sound of the format tag (false when it cannot be loaded).
bool DecodesAudioTag(uint16_t tag);

// Appends a decoded sound frame's samples as interleaved 16-bit little-endian PCM (from unsigned
// 8-bit, 16-bit, 32-bit and floating-point samples, packed or planar; silence for any other
// layout); nothing when the frame has another channel count than `channels`.
void AppendFrameAsS16(const AVFrame* frame, int channels, std::vector<uint8_t>* out);

}  // namespace plat::ffmpeg

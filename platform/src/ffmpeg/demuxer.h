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
  // Opens the sound stream (the first) of a sound file in the container `formatName` names
  // ("wav", "flac", "ogg", "mp3"): the file is read as that container and no other, through the
  // file protocol alone, so that a file holding a playlist or a reference opens nothing else. The
  // open reads the container's header and no more (a WAV file's chunks after its data are not
  // looked for). Null when FFmpeg cannot be loaded or cannot read the file as that container, or
  // the file holds no sound.
  static std::unique_ptr<StreamDemuxer> OpenSound(const std::string& path, const char* formatName);

  // Bounds what the reader may read from now on to `reads` reads of the file (each at most a
  // buffer of 32 KiB; one read of a large block counts once); past them every read fails, as at the
  // end of the file, so that a file that makes FFmpeg scan (a long tail of zeros) holds no caller
  // long. Counted from each call. Only files opened by OpenSound are bounded.
  void LimitReads(int reads);

  // Reads the first packets of the file (at most a megabyte, a second of sound) for what its
  // header does not say. False when that fails.
  bool FindStreamInfo();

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
  static int Interrupted(void* demuxer);
  AVFormatContext* format_ = nullptr;
  AVCodecContext* decoder_ = nullptr;
  int index_ = 0;
  int reads_ = 0;
  int readLimit_ = 0;
};

// Whether FFmpeg has a decoder for sound of the format tag (false when it cannot be loaded).
bool DecodesAudioTag(uint16_t tag);

// The channels of a decoded sound frame in the layouts ConvertFrameToS16 reads: 0 for a frame of
// another sample format.
int ConvertibleChannels(const AVFrame* frame);
// Writes a decoded sound frame's samples into `out` as interleaved 16-bit samples
// (frame->nb_samples times its channels of them), from unsigned 8-bit, 16-bit, 32-bit, 64-bit and
// floating-point samples, packed or planar; silence for any other sample format.
void ConvertFrameToS16(const AVFrame* frame, int16_t* out);
// Appends a decoded sound frame's samples as interleaved 16-bit little-endian PCM (as
// ConvertFrameToS16); nothing when the frame has another channel count than `channels`.
void AppendFrameAsS16(const AVFrame* frame, int channels, std::vector<uint8_t>* out);

}  // namespace plat::ffmpeg

// A CD track file (WAV, FLAC, Ogg Vorbis or MP3) as FFmpeg reads it: its length from what opening
// it gives, and its sound as 16-bit PCM in the track's own channels and rate, decoded a packet at
// a time as the CD player's voice pulls it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

struct AVFrame;
struct AVPacket;

namespace plat::ffmpeg {
class StreamDemuxer;
}

namespace plat::sound {

// The most frames of 1/75 second a track's length is taken to have: 255:59:74, the most a disc's
// time (minutes in one byte) holds; a longer length is taken as this. (At any rate the layer
// plays, a track's frames then fit in 32 bits.)
constexpr uint64_t kMaxTrackDiscFrames = (255ull * 60 + 59) * 75 + 74;
static_assert((kMaxTrackDiscFrames + 1) * kSoundMaxRate / 75 < (1ull << 32), "a track's frames fit in 32 bits");

// The length in frames of 1/75 second (rounded down) of the track file `path`, read as the
// container `formatName` ("wav", "flac", "ogg", "mp3"): from its header, or where the header does
// not say, from its first megabyte or second. False when FFmpeg cannot read the file as that
// container, it holds no sound, FFmpeg has no decoder for it or its length cannot be known.
bool ReadTrackLength(const std::string& path, const char* formatName, uint64_t* discFrames);

// A track's sound, decoded as it is asked for. Frames are counted from the first of the track.
class TrackStream {
 public:
  ~TrackStream();
  TrackStream(const TrackStream&) = delete;
  TrackStream& operator=(const TrackStream&) = delete;

  // Opens the file and its decoder, reading no sound yet. Null when either fails.
  static std::unique_ptr<TrackStream> Open(const std::string& path, const char* formatName);

  // Decodes the first sound, which gives the format. False when no sound decodes, or it is not
  // mono or stereo at a rate the layer plays.
  bool Start();
  // After Start: 16-bit, the track's channels and rate.
  const PcmFormat& format() const { return format_; }

  // Makes frames [from, to) ready as far as the stream holds them: the frames before `from` are
  // let go, the frames up to `to` decoded; `from` far past the decoded ones is sought (the
  // container's seek, then decoding forward to the exact frame). `from` never goes back. What is
  // kept never holds more than `to` - `from` frames and one decoded packet's; one call decodes a
  // bounded number of packets, so that a damaged stream cannot hold it.
  void Want(uint64_t from, uint64_t to);
  // The frames ready: [first(), end()).
  uint64_t first() const { return first_; }
  uint64_t end() const { return end_; }
  // Whether the stream holds nothing after end().
  bool ended() const { return ended_; }
  // Sample `channel` (0 left, 1 right) of a frame ready, as a 16-bit value; 0 for a frame not
  // ready.
  int32_t Sample(uint64_t frame, int channel) const {
    if (frame < first_ || frame >= end_) return 0;
    return samples_[static_cast<size_t>(frame - first_) * format_.channels + (format_.channels == 2 ? channel : 0)];
  }

 private:
  TrackStream() = default;
  // Reads one packet (or, at the end, drains the decoder) and keeps the frames it gives.
  void DecodeMore();
  void Keep(const AVFrame* frame);
  bool Seek(uint64_t frame);
  // Back to the first frame, counting frames from there; false when the file cannot go back.
  bool Rewind();

  std::unique_ptr<ffmpeg::StreamDemuxer> demux_;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  PcmFormat format_;
  bool started_ = false;
  bool unplayable_ = false;
  std::vector<int16_t> samples_;  // frames [first_, end_), interleaved
  std::vector<int16_t> scratch_;  // one decoded packet's
  uint64_t first_ = 0;
  uint64_t end_ = 0;
  uint64_t decoded_ = 0;      // the frame after the last decoded
  uint64_t keepFrom_ = 0;     // decoded frames before this one are let go
  bool placeByTime_ = false;  // after a seek: the next decoded frame's time says where it is
  bool canSeek_ = true;
  bool draining_ = false;
  bool ended_ = false;
};

}  // namespace plat::sound

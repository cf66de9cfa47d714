#include "sound/cd_track_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bytes/le_bytes.h"
#include "ffmpeg/demuxer.h"

namespace plat::sound {
namespace {

constexpr int64_t kDiscFramesPerSecond = 75;
// Packets one Want decodes at most: a few hundred milliseconds of any codec's sound.
constexpr int kMaxPacketsPerWant = 64;
// Reads of the file one pull may make, a megabyte or so: what a pull needs, a seek's search
// included, many times over, while a file that makes FFmpeg scan for its next packet (a long tail
// of zeros after the sound) holds the mixer for no more than a few milliseconds, and ends there.
constexpr int kReadsPerPull = 32;

int64_t StartOf(const AVStream* s) { return s->start_time != AV_NOPTS_VALUE && s->start_time > 0 ? s->start_time : 0; }

// `units` of `num`/`den` second as frames of 1/75 second, rounded down, at most the longest length.
uint64_t DiscFramesOf(uint64_t units, uint64_t num, uint64_t den) {
  const unsigned __int128 disc = static_cast<unsigned __int128>(units) * num * kDiscFramesPerSecond / den;
  return disc > kMaxTrackDiscFrames ? kMaxTrackDiscFrames : static_cast<uint64_t>(disc);
}

// The length the open gave, in frames of 1/75 second; false when it gave none.
bool LengthFromHeader(ffmpeg::StreamDemuxer& d, uint64_t* discFrames) {
  const AVStream* s = d.stream();
  int64_t units = -1;
  AVRational base = s->time_base;
  if (s->duration != AV_NOPTS_VALUE && s->duration > 0) {
    // Samples a decoder drops at the start (an MP3 encoder's delay) are counted in the duration;
    // the sound starts that much later.
    units = std::max<int64_t>(0, s->duration - StartOf(s));
  } else if (d.format()->duration != AV_NOPTS_VALUE && d.format()->duration > 0) {
    units = d.format()->duration;
    base = AV_TIME_BASE_Q;
  }
  if (units < 0 || base.num <= 0 || base.den <= 0) return false;
  *discFrames =
      DiscFramesOf(static_cast<uint64_t>(units), static_cast<uint64_t>(base.num), static_cast<uint64_t>(base.den));
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool ReadAt(std::FILE* f, uint64_t at, uint8_t* out, size_t n) {
  return std::fseek(f, static_cast<long>(at), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}

// A WAV file's length from its chunks, for the formats whose every frame takes the block align
// (PCM, floating point, A-law and mu-law); false for others, which FFmpeg measures.
bool WavLength(std::FILE* f, uint64_t size, uint64_t* discFrames) {
  constexpr int kMaxChunks = 64;
  uint8_t riff[12];
  if (!ReadAt(f, 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return false;
  }
  uint32_t rate = 0, blockAlign = 0;
  uint64_t at = sizeof riff;
  for (int chunk = 0; chunk < kMaxChunks && at + 8 <= size; ++chunk) {
    uint8_t head[8];
    if (!ReadAt(f, at, head, sizeof head)) return false;
    const uint64_t bodyAt = at + 8;
    const uint64_t bodySize = fnReadU32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (bodySize < sizeof fmt || !ReadAt(f, bodyAt, fmt, sizeof fmt)) return false;
      constexpr uint32_t kTags[] = {1, 3, 6, 7, 0xFFFE};  // PCM, float, A-law, mu-law, extensible
      if (std::find(std::begin(kTags), std::end(kTags), fnReadU16(fmt)) == std::end(kTags)) return false;
      rate = fnReadU32(fmt + 4);
      blockAlign = fnReadU16(fmt + 12);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (rate == 0 || blockAlign == 0) return false;
      // A size of 0 or 0xFFFFFFFF (a file written as a stream) means up to the end of the file.
      const uint64_t held = size - bodyAt;
      const uint64_t bytes = bodySize == 0 || bodySize == 0xFFFFFFFF ? held : std::min(bodySize, held);
      *discFrames = DiscFramesOf(bytes / blockAlign, 1, rate);
      return true;
    }
    at = bodyAt + bodySize + (bodySize & 1);
  }
  return false;
}

// A FLAC file's length from its stream information block; false when it does not say.
bool FlacLength(std::FILE* f, uint64_t* discFrames) {
  uint8_t head[8 + 34];
  if (!ReadAt(f, 0, head, sizeof head) || std::memcmp(head, "fLaC", 4) != 0) return false;
  // The first block: its type (0, stream information) and length (34).
  if ((head[4] & 0x7F) != 0 || head[5] != 0 || head[6] != 0 || head[7] != 34) return false;
  const uint8_t* info = head + 8;
  const uint32_t rate = (static_cast<uint32_t>(info[10]) << 12) | (info[11] << 4) | (info[12] >> 4);
  const uint64_t frames = (static_cast<uint64_t>(info[13] & 0x0F) << 32) | (static_cast<uint64_t>(info[14]) << 24) |
                          (static_cast<uint64_t>(info[15]) << 16) | (static_cast<uint64_t>(info[16]) << 8) | info[17];
  if (rate == 0 || frames == 0) return false;
  *discFrames = DiscFramesOf(frames, 1, rate);
  return true;
}

// The length a WAV or FLAC file's header gives, read without FFmpeg (so that a disc of such
// tracks does not load it at start-up).
bool LengthFromOwnHeader(const std::string& path, const char* formatName, uint64_t* discFrames) {
  const bool wav = std::strcmp(formatName, "wav") == 0;
  if (!wav && std::strcmp(formatName, "flac") != 0) return false;
  File f(std::fopen(path.c_str(), "rb"));
  if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return false;
  const long size = std::ftell(f.get());
  if (size < 0) return false;
  return wav ? WavLength(f.get(), static_cast<uint64_t>(size), discFrames) : FlacLength(f.get(), discFrames);
}

}  // namespace

bool ReadTrackLength(const std::string& path, const char* formatName, uint64_t* discFrames) {
  if (LengthFromOwnHeader(path, formatName, discFrames)) return true;
  std::unique_ptr<ffmpeg::StreamDemuxer> d = ffmpeg::StreamDemuxer::OpenSound(path, formatName);
  if (!d || !ffmpeg::Av().avcodec_find_decoder(d->stream()->codecpar->codec_id)) return false;
  if (LengthFromHeader(*d, discFrames)) return true;
  // A header that does not say (an MP3 file without its frame count): FFmpeg's estimate from the
  // first packets.
  return d->FindStreamInfo() && LengthFromHeader(*d, discFrames);
}

TrackStream::~TrackStream() {
  // Both are made after the file opened, so with FFmpeg loaded.
  if (packet_) ffmpeg::Av().av_packet_free(&packet_);
  if (frame_) ffmpeg::Av().av_frame_free(&frame_);
}

std::unique_ptr<TrackStream> TrackStream::Open(const std::string& path, const char* formatName) {
  std::unique_ptr<TrackStream> t(new TrackStream());
  t->demux_ = ffmpeg::StreamDemuxer::OpenSound(path, formatName);
  if (!t->demux_ || !t->demux_->OpenDecoder()) return nullptr;
  t->packet_ = ffmpeg::Av().av_packet_alloc();
  t->frame_ = ffmpeg::Av().av_frame_alloc();
  if (!t->packet_ || !t->frame_) return nullptr;
  return t;
}

bool TrackStream::Start() {
  demux_->LimitReads(kReadsPerPull);
  for (int packets = 0; !started_ && !ended_ && packets < kMaxPacketsPerWant; ++packets) DecodeMore();
  return started_ && !unplayable_;
}

void TrackStream::Keep(const AVFrame* frame) {
  if (!started_) {
    started_ = true;
    format_.channels = static_cast<uint16_t>(std::clamp(frame->ch_layout.nb_channels, 0, 0xFFFF));
    format_.sampleRate = frame->sample_rate > 0 ? static_cast<uint32_t>(frame->sample_rate) : 0;
    format_.bitsPerSample = 16;
    if (format_.channels < 1 || format_.channels > 2 || !IsPlayablePcm(format_)) {
      unplayable_ = true;
      ended_ = true;
      return;
    }
  }
  if (frame->nb_samples <= 0) return;
  uint64_t at = decoded_;
  if (placeByTime_) {
    placeByTime_ = false;
    const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (pts == AV_NOPTS_VALUE) {
      // Where the seek landed cannot be known: count from the first frame instead.
      canSeek_ = false;
      if (!Rewind()) ended_ = true;
      return;
    }
    const int64_t frameAt = ffmpeg::Av().av_rescale_q(pts - StartOf(demux_->stream()), demux_->stream()->time_base,
                                                      AVRational{1, static_cast<int>(format_.sampleRate)});
    at = static_cast<uint64_t>(std::max<int64_t>(0, frameAt));
  }
  const uint64_t count = static_cast<uint64_t>(frame->nb_samples);
  decoded_ = at + count;
  if (decoded_ <= keepFrom_) return;
  const size_t channels = format_.channels;
  // A frame of another layout than the track's first (a damaged stream) keeps its time as silence.
  const bool fits = ffmpeg::ConvertibleChannels(frame) == static_cast<int>(channels) &&
                    frame->sample_rate == static_cast<int>(format_.sampleRate);
  scratch_.resize(static_cast<size_t>(count) * (fits ? static_cast<size_t>(frame->ch_layout.nb_channels) : channels));
  if (fits) {
    ffmpeg::ConvertFrameToS16(frame, scratch_.data());
  } else {
    std::fill(scratch_.begin(), scratch_.end(), 0);
  }
  const uint64_t from = std::max(at, keepFrom_);
  if (samples_.empty() || from != end_) {
    samples_.clear();
    first_ = from;
  }
  samples_.insert(samples_.end(), scratch_.begin() + static_cast<ptrdiff_t>((from - at) * channels), scratch_.end());
  end_ = decoded_;
}

void TrackStream::DecodeMore() {
  AVCodecContext* decoder = demux_->decoder();
  if (!draining_) {
    if (demux_->NextPacket(packet_)) {
      // A packet the decoder refuses (damaged data) adds nothing; decoding goes on with the next.
      ffmpeg::Av().avcodec_send_packet(decoder, packet_);
      ffmpeg::Av().av_packet_unref(packet_);
    } else {
      ffmpeg::Av().avcodec_send_packet(decoder, nullptr);
      draining_ = true;
    }
  }
  while (!ended_ && ffmpeg::Av().avcodec_receive_frame(decoder, frame_) >= 0) {
    Keep(frame_);
    ffmpeg::Av().av_frame_unref(frame_);
  }
  if (draining_) ended_ = true;
}

bool TrackStream::Seek(uint64_t frame) {
  const AVStream* s = demux_->stream();
  const int64_t timestamp =
      StartOf(s) + ffmpeg::Av().av_rescale_q(static_cast<int64_t>(frame),
                                             AVRational{1, static_cast<int>(format_.sampleRate)}, s->time_base);
  if (!demux_->SeekTo(timestamp)) return false;
  samples_.clear();
  first_ = end_ = decoded_ = frame;
  placeByTime_ = true;
  draining_ = false;
  return true;
}

bool TrackStream::Rewind() {
  if (!demux_->SeekTo(StartOf(demux_->stream()))) return false;
  samples_.clear();
  first_ = end_ = decoded_ = 0;
  placeByTime_ = false;
  draining_ = false;
  return true;
}

void TrackStream::Want(uint64_t from, uint64_t to) {
  keepFrom_ = std::max(keepFrom_, from);
  if (keepFrom_ >= end_) {
    samples_.clear();
    first_ = end_ = keepFrom_;
  } else if (keepFrom_ > first_) {
    samples_.erase(samples_.begin(),
                   samples_.begin() + static_cast<ptrdiff_t>((keepFrom_ - first_) * format_.channels));
    first_ = keepFrom_;
  }
  if (!started_ || ended_) return;
  demux_->LimitReads(kReadsPerPull);
  // More than a second ahead of what is decoded: seek there rather than decode the way.
  if (canSeek_ && keepFrom_ > decoded_ + format_.sampleRate && !Seek(keepFrom_)) canSeek_ = false;
  for (int packets = 0; end_ < to && !ended_ && packets < kMaxPacketsPerWant; ++packets) DecodeMore();
}

}  // namespace plat::sound

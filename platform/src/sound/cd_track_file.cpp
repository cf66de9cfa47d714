#include "sound/cd_track_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ffmpeg/demuxer.h"

namespace plat::sound {
namespace {

struct Decoding {
  std::unique_ptr<ffmpeg::StreamDemuxer> demux;
  PcmFormat format;
};

bool Open(const std::string& path, Decoding* d) {
  d->demux = ffmpeg::StreamDemuxer::OpenSound(path);
  if (!d->demux || !d->demux->OpenDecoder()) return false;
  const AVCodecContext* c = d->demux->decoder();
  if (c->ch_layout.nb_channels < 1 || c->ch_layout.nb_channels > 2 || c->sample_rate <= 0) return false;
  d->format.channels = static_cast<uint16_t>(c->ch_layout.nb_channels);
  d->format.sampleRate = static_cast<uint32_t>(c->sample_rate);
  d->format.bitsPerSample = 16;
  return IsPlayablePcm(d->format);
}

struct PacketAndFrame {
  // Made once a track opened, so with FFmpeg loaded.
  PacketAndFrame() : packet(ffmpeg::Av().av_packet_alloc()), frame(ffmpeg::Av().av_frame_alloc()) {}
  ~PacketAndFrame() {
    ffmpeg::Av().av_packet_free(&packet);
    ffmpeg::Av().av_frame_free(&frame);
  }
  AVPacket* packet;
  AVFrame* frame;
};

}  // namespace

bool ReadTrackLayout(const std::string& path, TrackLayout* layout) {
  Decoding d;
  if (!Open(path, &d)) return false;
  const AVStream* s = d.demux->stream();
  const AVRational rate = {1, static_cast<int>(d.format.sampleRate)};
  int64_t frames = -1;
  if (s->duration != AV_NOPTS_VALUE && s->duration > 0) {
    frames = ffmpeg::Av().av_rescale_q(s->duration, s->time_base, rate);
  } else if (d.demux->format()->duration != AV_NOPTS_VALUE && d.demux->format()->duration > 0) {
    frames = ffmpeg::Av().av_rescale_q(d.demux->format()->duration, AV_TIME_BASE_Q, rate);
  }
  // Samples a decoder drops at the start (an MP3 encoder's delay) are counted in the duration; the
  // stream starts that much later.
  if (frames > 0 && s->start_time != AV_NOPTS_VALUE && s->start_time > 0) {
    frames = std::max<int64_t>(0, frames - ffmpeg::Av().av_rescale_q(s->start_time, s->time_base, rate));
  }
  if (frames < 0) return false;
  layout->format = d.format;
  layout->frames = static_cast<uint64_t>(frames);
  return true;
}

bool ReadTrackFrames(const std::string& path, const TrackLayout& layout, uint64_t first, uint64_t count, uint8_t* out) {
  Decoding d;
  if (!Open(path, &d) || d.format.channels != layout.format.channels ||
      d.format.sampleRate != layout.format.sampleRate) {
    return false;
  }
  PacketAndFrame pf;
  if (!pf.packet || !pf.frame) return false;
  const size_t align = layout.format.BlockAlign();
  std::memset(out, 0, count * align);
  // Decoded from the start, so that the first frame is exact whatever the container's seeking.
  uint64_t at = 0;  // the frame `samples` starts with
  const uint64_t end = first + count;
  std::vector<uint8_t> samples;
  auto take = [&] {
    uint64_t n = samples.size() / align;
    uint64_t from = std::max(at, first), to = std::min(at + n, end);
    if (from < to) std::memcpy(out + (from - first) * align, samples.data() + (from - at) * align, (to - from) * align);
    at += n;
    samples.clear();
  };
  AVCodecContext* decoder = d.demux->decoder();
  bool flushed = false;
  while (at < end && !flushed) {
    if (d.demux->NextPacket(pf.packet)) {
      // A packet the decoder refuses (damaged data) adds nothing; decoding goes on with the next.
      ffmpeg::Av().avcodec_send_packet(decoder, pf.packet);
      ffmpeg::Av().av_packet_unref(pf.packet);
    } else {
      ffmpeg::Av().avcodec_send_packet(decoder, nullptr);
      flushed = true;
    }
    while (ffmpeg::Av().avcodec_receive_frame(decoder, pf.frame) >= 0) {
      ffmpeg::AppendFrameAsS16(pf.frame, layout.format.channels, &samples);
      ffmpeg::Av().av_frame_unref(pf.frame);
      take();
    }
  }
  return true;
}

}  // namespace plat::sound

#include "ffmpeg/demuxer.h"

#include <algorithm>
#include <cmath>

namespace plat::ffmpeg {
namespace {

int16_t SampleAsS16(const AVFrame* frame, int channel, int index) {
  const AVSampleFormat fmt = static_cast<AVSampleFormat>(frame->format);
  const int channels = frame->ch_layout.nb_channels;
  const bool planar = Av().av_sample_fmt_is_planar(fmt) != 0;
  const uint8_t* plane = frame->extended_data[planar ? channel : 0];
  const size_t at = planar ? static_cast<size_t>(index) : static_cast<size_t>(index) * channels + channel;
  auto fromFloat = [](double v) { return static_cast<int16_t>(std::clamp(std::lround(v * 32767.0), -32768L, 32767L)); };
  switch (Av().av_get_packed_sample_fmt(fmt)) {
    case AV_SAMPLE_FMT_U8: return static_cast<int16_t>((plane[at] - 128) * 256);
    case AV_SAMPLE_FMT_S16: return reinterpret_cast<const int16_t*>(plane)[at];
    case AV_SAMPLE_FMT_S32: return static_cast<int16_t>(reinterpret_cast<const int32_t*>(plane)[at] >> 16);
    case AV_SAMPLE_FMT_FLT: return fromFloat(reinterpret_cast<const float*>(plane)[at]);
    case AV_SAMPLE_FMT_DBL: return fromFloat(reinterpret_cast<const double*>(plane)[at]);
    default: return 0;
  }
}

}  // namespace

StreamDemuxer::~StreamDemuxer() {
  // Made only once FFmpeg is loaded.
  Av().avcodec_free_context(&decoder_);
  Av().avformat_close_input(&format_);
}

std::unique_ptr<StreamDemuxer> StreamDemuxer::Open(const std::string& path, int index, AVMediaType kind) {
  const Functions* av = Load();
  if (!av) return nullptr;
  std::unique_ptr<StreamDemuxer> d(new StreamDemuxer());
  const AVInputFormat* avi = av->av_find_input_format("avi");
  if (!avi || av->avformat_open_input(&d->format_, path.c_str(), avi, nullptr) < 0) return nullptr;
  if (index < 0 || static_cast<unsigned>(index) >= d->format_->nb_streams) return nullptr;
  if (d->format_->streams[index]->codecpar->codec_type != kind) return nullptr;
  d->Select(index);
  return d;
}

std::unique_ptr<StreamDemuxer> StreamDemuxer::OpenSound(const std::string& path) {
  const Functions* av = Load();
  if (!av) return nullptr;
  std::unique_ptr<StreamDemuxer> d(new StreamDemuxer());
  if (av->avformat_open_input(&d->format_, path.c_str(), nullptr, nullptr) < 0) return nullptr;
  if (av->avformat_find_stream_info(d->format_, nullptr) < 0) return nullptr;
  int index = av->av_find_best_stream(d->format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) return nullptr;
  d->Select(index);
  return d;
}

void StreamDemuxer::Select(int index) {
  index_ = index;
  for (unsigned i = 0; i < format_->nb_streams; ++i) {
    format_->streams[i]->discard = static_cast<int>(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  }
}

bool StreamDemuxer::OpenDecoder() {
  const AVCodecParameters* par = stream()->codecpar;
  const AVCodec* codec = Av().avcodec_find_decoder(par->codec_id);
  if (!codec) return false;
  decoder_ = Av().avcodec_alloc_context3(codec);
  if (!decoder_) return false;
  if (Av().avcodec_parameters_to_context(decoder_, par) < 0) return false;
  decoder_->thread_count = 1;
  decoder_->pkt_timebase = stream()->time_base;
  return Av().avcodec_open2(decoder_, codec, nullptr) >= 0;
}

bool StreamDemuxer::NextPacket(AVPacket* packet) {
  for (;;) {
    if (Av().av_read_frame(format_, packet) < 0) return false;
    if (packet->stream_index == index_) return true;
    Av().av_packet_unref(packet);
  }
}

bool StreamDemuxer::SeekTo(int64_t timestamp) {
  if (decoder_) Av().avcodec_flush_buffers(decoder_);
  return Av().av_seek_frame(format_, index_, timestamp, AVSEEK_FLAG_BACKWARD) >= 0;
}

bool DecodesAudioTag(uint16_t tag) {
  const Functions* av = Load();
  if (!av) return false;
  const AVCodecTag* const tables[] = {av->avformat_get_riff_audio_tags(), nullptr};
  const AVCodecID id = av->av_codec_get_id(tables, tag);
  return id != AV_CODEC_ID_NONE && av->avcodec_find_decoder(id);
}

void AppendFrameAsS16(const AVFrame* frame, int channels, std::vector<uint8_t>* out) {
  if (frame->ch_layout.nb_channels != channels) return;
  for (int i = 0; i < frame->nb_samples; ++i) {
    for (int c = 0; c < channels; ++c) {
      int16_t v = SampleAsS16(frame, c, i);
      out->push_back(static_cast<uint8_t>(v & 0xFF));
      out->push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
  }
}

}  // namespace plat::ffmpeg

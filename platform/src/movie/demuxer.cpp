/*
 * Gives access to one stream of an AVI file through FFmpeg: its packets, and a decoder for callers
 * that ask for one. Open comes first, since the other methods work on the format context and
 * stream index it sets. NextPacket and SeekTo share the file position, so packets after a seek
 * continue from where it landed.
 */
#include "movie/demuxer.h"

#include <cstdlib>

extern "C" {
#include <libavutil/log.h>
}

namespace plat::movie {
namespace {

// FFmpeg reports damaged data on stderr; the layer says what failed in its own results instead.
void QuietLogs() {
  static bool done = [] {
    av_log_set_level(std::getenv("GORSIN_VERBOSE") ? AV_LOG_WARNING : AV_LOG_QUIET);
    return true;
  }();
  (void)done;
}

}  // namespace

StreamDemuxer::~StreamDemuxer() {
  avcodec_free_context(&decoder_);
  avformat_close_input(&format_);
}

std::unique_ptr<StreamDemuxer> StreamDemuxer::Open(const std::string& path, int index, AVMediaType kind) {
  QuietLogs();
  std::unique_ptr<StreamDemuxer> d(new StreamDemuxer());
  const AVInputFormat* avi = av_find_input_format("avi");
  if (!avi || avformat_open_input(&d->format_, path.c_str(), avi, nullptr) < 0) return nullptr;
  if (index < 0 || static_cast<unsigned>(index) >= d->format_->nb_streams) return nullptr;
  if (d->format_->streams[index]->codecpar->codec_type != kind) return nullptr;
  d->index_ = index;
  for (unsigned i = 0; i < d->format_->nb_streams; ++i) {
    d->format_->streams[i]->discard = static_cast<int>(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
  }
  return d;
}

bool StreamDemuxer::OpenDecoder() {
  const AVCodecParameters* par = stream()->codecpar;
  const AVCodec* codec = avcodec_find_decoder(par->codec_id);
  if (!codec) return false;
  decoder_ = avcodec_alloc_context3(codec);
  if (!decoder_) return false;
  if (avcodec_parameters_to_context(decoder_, par) < 0) return false;
  // Frame threading would hold output back by some packets; one thread adds no such delay.
  decoder_->thread_count = 1;
  decoder_->pkt_timebase = stream()->time_base;
  return avcodec_open2(decoder_, codec, nullptr) >= 0;
}

bool StreamDemuxer::NextPacket(AVPacket* packet) {
  for (;;) {
    if (av_read_frame(format_, packet) < 0) return false;
    if (packet->stream_index == index_) return true;
    // av_read_frame does not release what the packet already holds, so a skipped one is
    // unreferenced before the next read.
    av_packet_unref(packet);
  }
}

bool StreamDemuxer::SeekTo(int64_t timestamp) {
  // Data the codec kept from the old position must not mix with packets from the new one.
  if (decoder_) avcodec_flush_buffers(decoder_);
  return av_seek_frame(format_, index_, timestamp, AVSEEK_FLAG_BACKWARD) >= 0;
}

AVCodecID AudioCodecForTag(uint16_t tag) {
  const AVCodecTag* const tables[] = {avformat_get_riff_audio_tags(), nullptr};
  return av_codec_get_id(tables, tag);
}

}  // namespace plat::movie

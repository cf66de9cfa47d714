/*
 * Serves a movie's sound as PCM samples addressed by number, although the file delivers it in
 * packets. Open chooses between copying stored PCM and decoding to 16 bits. Read calls Refill to
 * append packets to a byte buffer until it covers the request, then takes samples off the front.
 * Reading forward continues from the buffer, while going back starts the stream again.
 */
#include "movie/movie_audio.h"

#include <algorithm>
#include <cstring>

namespace plat::movie {

bool StoredPcmFormat(const AviStreamHeader& header, PcmFormat* format) {
  return PcmFormatFromWaveFormat(header.format.data(), header.format.size(), format) && IsPlayablePcm(*format);
}

bool DecodedPcmFormat(const AviStreamHeader& header, PcmFormat* format) {
  WaveFormatFields wave;
  if (!ParseWaveFormat(header.format, &wave)) return false;
  // Plain PCM that the layer does not play as stored is decoded only in the layouts PCM has
  // (24 and 32 bits); any other bit count is a damaged header.
  constexpr uint16_t kTagPcm = 1;
  if (wave.tag == kTagPcm && wave.bitsPerSample != 24 && wave.bitsPerSample != 32) return false;
  if (!ffmpeg::DecodesAudioTag(wave.tag)) return false;
  PcmFormat f;
  f.channels = wave.channels;
  f.sampleRate = wave.sampleRate;
  f.bitsPerSample = 16;
  if (!IsPlayablePcm(f)) return false;
  *format = f;
  return true;
}

AudioReader::~AudioReader() {
  // Both are made after the stream opened, so with FFmpeg loaded.
  if (packet_) ffmpeg::Av().av_packet_free(&packet_);
  if (frame_) ffmpeg::Av().av_frame_free(&frame_);
}

std::unique_ptr<AudioReader> AudioReader::Open(const std::string& path, int stream, const AviStreamHeader& header) {
  std::unique_ptr<AudioReader> r(new AudioReader());
  if (StoredPcmFormat(header, &r->format_)) {
    r->stored_ = true;
  } else if (DecodedPcmFormat(header, &r->format_)) {
    r->stored_ = false;
  } else {
    return nullptr;
  }
  r->demux_ = ffmpeg::StreamDemuxer::Open(path, stream, AVMEDIA_TYPE_AUDIO);
  if (!r->demux_) return nullptr;
  if (!r->stored_ && !r->demux_->OpenDecoder()) return nullptr;
  // AppendFrameAsS16 is given format_.channels and Read cuts the buffer by that format's block
  // size, so a decoder with another channel count would break the sample boundaries.
  if (!r->stored_ && r->demux_->decoder()->ch_layout.nb_channels != r->format_.channels) return nullptr;
  r->packet_ = ffmpeg::Av().av_packet_alloc();
  r->frame_ = ffmpeg::Av().av_frame_alloc();
  if (!r->packet_ || !r->frame_) return nullptr;
  return r;
}

void AudioReader::Restart() {
  demux_->SeekTo(0);
  pending_.clear();
  pendingFirst_ = 0;
  ended_ = false;
}

// True means a packet was consumed, not that samples were gained, so Read checks the buffer again
// after each call.
bool AudioReader::Refill() {
  if (!demux_->NextPacket(packet_)) return false;
  if (stored_) {
    pending_.insert(pending_.end(), packet_->data, packet_->data + packet_->size);
  } else if (ffmpeg::Av().avcodec_send_packet(demux_->decoder(), packet_) >= 0) {
    while (ffmpeg::Av().avcodec_receive_frame(demux_->decoder(), frame_) >= 0) {
      ffmpeg::AppendFrameAsS16(frame_, format_.channels, &pending_);
      ffmpeg::Av().av_frame_unref(frame_);
    }
  }
  // A packet the decoder refuses (damaged data) adds nothing; reading goes on with the next.
  ffmpeg::Av().av_packet_unref(packet_);
  return true;
}

int64_t AudioReader::Read(int64_t first, int64_t count, uint8_t* out, size_t capacity) {
  if (first < 0 || count < 0) return -1;
  const size_t align = format_.BlockAlign();
  // Samples already returned or dropped are gone from the buffer; an earlier one is reached only
  // by reading from the start again.
  if (first < pendingFirst_) Restart();
  // The capacity is in bytes: 1000 bytes hold 250 samples of 16-bit stereo, at 4 bytes each.
  count = std::min<int64_t>(count, static_cast<int64_t>(capacity / align));
  auto available = [&] { return static_cast<int64_t>(pending_.size() / align); };
  // For 200 samples from 1000 with packets of 400, starting at 0: two packets are dropped whole,
  // the third loses its first 200, and the 200 left meet the request.
  for (;;) {
    // Samples before the one asked for are not kept.
    int64_t drop = std::min(first - pendingFirst_, available());
    if (drop > 0) {
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(drop * align));
      pendingFirst_ += drop;
    }
    if ((pendingFirst_ == first && available() >= count) || ended_) break;
    if (!Refill()) ended_ = true;
  }
  // The stream ended before reaching the requested sample.
  if (pendingFirst_ != first) return 0;
  int64_t n = std::min(count, available());
  if (n <= 0) return 0;
  size_t bytes = static_cast<size_t>(n) * align;
  std::memcpy(out, pending_.data(), bytes);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(bytes));
  pendingFirst_ += n;
  return n;
}

}  // namespace plat::movie

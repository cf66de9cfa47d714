/*
 * Encodes RGB pictures and 16-bit samples into chunk bodies with libavcodec, and fills in the
 * VideoSpec or AudioSpec that the AVI writer later lays out. Both encoding functions take the same
 * path: find the encoder by name, open a context, refill one reusable frame, pass it through
 * Drain, then call Drain once more with null to flush what is still held. The context, frame and
 * packet have owning pointers, so every early return frees them. EncodeVideo resets its result
 * before the first frame and may leave it partly filled on failure, while EncodeAudio touches its
 * result only after all encoding has succeeded.
 */
#include "tools/avi/avi_encode.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
}

#include <memory>

namespace avi_writer {
namespace {

struct CodecFree {
  // The FFmpeg free functions take the address of a pointer and null it; the by-value parameter
  // gives them a local copy to clear.
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

// Returns false in every case, so callers can report and leave in one statement; a null `error`
// drops the text.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// Sends one frame (or the end, with null) and collects what the encoder gives back.
bool Drain(AVCodecContext* c, AVFrame* frame, AVPacket* pkt, std::vector<std::vector<uint8_t>>* packets,
           std::vector<bool>* keys) {
  // A null frame puts the encoder into draining mode, after which it takes no more frames.
  if (avcodec_send_frame(c, frame) < 0) return false;
  for (;;) {
    int r = avcodec_receive_packet(c, pkt);
    // One frame may give no packet or several, so the loop runs until the encoder wants more input
    // (EAGAIN) or is fully drained (EOF); both count as success.
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) return false;
    // The bytes are copied because the packet's buffer is released below, before the packet is
    // used again.
    packets->emplace_back(pkt->data, pkt->data + pkt->size);
    if (keys) keys->push_back((pkt->flags & AV_PKT_FLAG_KEY) != 0);
    av_packet_unref(pkt);
  }
}

}  // namespace

RgbImage FlatImage(int32_t width, int32_t height, Rgb colour) {
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, colour);
  return image;
}

bool EncodeVideo(const std::string& encoder, const std::vector<RgbImage>& frames, uint32_t fps, VideoSpec* out,
                 std::string* error, const std::vector<std::pair<std::string, std::string>>& options) {
  if (frames.empty()) return Fail(error, "no frames");
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder.c_str());
  if (!codec) return Fail(error, "no encoder " + encoder);
  bool cinepak = encoder == "cinepak";
  // Only these two names pass, since the pixel format, bit count and four characters below are all
  // chosen by the one flag.
  if (!cinepak && encoder != "msvideo1") return Fail(error, "unsupported encoder " + encoder);
  CodecPtr c(avcodec_alloc_context3(codec));
  c->width = frames[0].width;
  c->height = frames[0].height;
  c->pix_fmt = cinepak ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_RGB555LE;
  // One tick is one frame, so the frame number serves as its timestamp.
  c->time_base = AVRational{1, static_cast<int>(fps)};
  c->gop_size = 4;
  AVDictionary* given = nullptr;
  for (const auto& [name, value] : options) av_dict_set(&given, name.c_str(), value.c_str(), 0);
  // Opening replaces the dictionary with one holding only the options that were not recognised.
  const int opened = avcodec_open2(c.get(), codec, &given);
  // What the encoder did not take is left in the dictionary.
  const bool unknown = av_dict_count(given) > 0;
  // Freed before either check returns, so neither failure leaks it.
  av_dict_free(&given);
  if (opened < 0) return Fail(error, "cannot open " + encoder);
  if (unknown) return Fail(error, "an option that " + encoder + " does not know");
  FramePtr frame(av_frame_alloc());
  // Size and format must be set before av_frame_get_buffer, which works out the allocation from
  // them.
  frame->width = c->width;
  frame->height = c->height;
  frame->format = c->pix_fmt;
  if (av_frame_get_buffer(frame.get(), 0) < 0) return Fail(error, "no frame memory");
  PacketPtr pkt(av_packet_alloc());
  *out = VideoSpec{};
  out->width = c->width;
  out->height = c->height;
  out->bitCount = cinepak ? 24 : 16;
  out->handler = FourCc(cinepak ? "cvid" : "CRAM");
  out->compression = out->handler;
  out->rate = fps;
  for (size_t n = 0; n < frames.size(); ++n) {
    const RgbImage& image = frames[n];
    if (image.width != c->width || image.height != c->height) return Fail(error, "frame sizes differ");
    // The encoder may still hold a reference to the buffer sent last time; this gives the frame
    // its own copy before the pixels are overwritten.
    if (av_frame_make_writable(frame.get()) < 0) return Fail(error, "frame not writable");
    for (int32_t y = 0; y < image.height; ++y) {
      // Rows are stepped by linesize, which can be larger than the pixel bytes because of
      // alignment padding.
      uint8_t* row = frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0];
      for (int32_t x = 0; x < image.width; ++x) {
        const Rgb& p = image.pixels[static_cast<size_t>(y) * image.width + x];
        if (cinepak) {
          row[3 * x] = p.r;
          row[3 * x + 1] = p.g;
          row[3 * x + 2] = p.b;
        } else {
          // Keeps the top five bits of each colour: r 255, g 128, b 8 become 31, 16 and 1, giving
          // 0x7E01, stored low byte first as 01 7E.
          uint16_t v = static_cast<uint16_t>((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
          row[2 * x] = static_cast<uint8_t>(v);
          row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
        }
      }
    }
    frame->pts = static_cast<int64_t>(n);
    if (!Drain(c.get(), frame.get(), pkt.get(), &out->frames, &out->keyframes)) return Fail(error, "encoding failed");
  }
  if (!Drain(c.get(), nullptr, pkt.get(), &out->frames, &out->keyframes)) return Fail(error, "encoding failed");
  // Chunk n must belong to picture n, so the counts have to agree once the encoder is flushed.
  if (out->frames.size() != frames.size()) return Fail(error, "the encoder dropped frames");
  return true;
}

bool EncodeAudio(const std::string& encoder, const std::vector<int16_t>& samples, uint32_t rate, AudioSpec* out,
                 std::string* error) {
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder.c_str());
  if (!codec) return Fail(error, "no encoder " + encoder);
  bool ima = encoder == "adpcm_ima_wav";
  if (!ima && encoder != "adpcm_ms") return Fail(error, "unsupported encoder " + encoder);
  CodecPtr c(avcodec_alloc_context3(codec));
  c->sample_rate = static_cast<int>(rate);
  // The formats differ in planar against interleaved layout, but with one channel both keep their
  // samples in data[0].
  c->sample_fmt = ima ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S16;
  av_channel_layout_default(&c->ch_layout, 1);
  c->block_align = 256;
  if (avcodec_open2(c.get(), codec, nullptr) < 0) return Fail(error, "cannot open " + encoder);
  // Samples in one coded block, known only after the encoder is open.
  const int perFrame = c->frame_size;
  FramePtr frame(av_frame_alloc());
  frame->nb_samples = perFrame;
  frame->format = c->sample_fmt;
  av_channel_layout_copy(&frame->ch_layout, &c->ch_layout);
  if (av_frame_get_buffer(frame.get(), 0) < 0) return Fail(error, "no frame memory");
  PacketPtr pkt(av_packet_alloc());
  std::vector<std::vector<uint8_t>> blocks;
  for (size_t at = 0; at < samples.size(); at += static_cast<size_t>(perFrame)) {
    if (av_frame_make_writable(frame.get()) < 0) return Fail(error, "frame not writable");
    int16_t* dst = reinterpret_cast<int16_t*>(frame->data[0]);
    // The last frame is filled up with silence: with 505 samples a frame, 600 samples make two
    // frames, the second holding 95 samples and 410 zeros.
    for (int i = 0; i < perFrame; ++i) dst[i] = at + i < samples.size() ? samples[at + i] : 0;
    frame->pts = static_cast<int64_t>(at);
    if (!Drain(c.get(), frame.get(), pkt.get(), &blocks, nullptr)) return Fail(error, "encoding failed");
  }
  if (!Drain(c.get(), nullptr, pkt.get(), &blocks, nullptr)) return Fail(error, "encoding failed");
  *out = AudioSpec{};
  out->formatTag = ima ? 0x11 : 0x02;
  out->channels = 1;
  out->sampleRate = rate;
  out->bitsPerSample = 4;
  out->blockAlign = static_cast<uint16_t>(c->block_align);
  // Widened to 64 bits before multiplying; 8000 Hz with 256-byte blocks of 505 samples gives 4055
  // bytes a second, rounded down.
  out->byteRate = static_cast<uint32_t>(static_cast<uint64_t>(rate) * c->block_align / perFrame);
  out->extra.assign(c->extradata, c->extradata + c->extradata_size);
  for (const auto& b : blocks) out->data.insert(out->data.end(), b.begin(), b.end());
  // One coded block a chunk, so no block is split between chunks.
  out->chunkBytes = static_cast<uint32_t>(c->block_align);
  return true;
}

}  // namespace avi_writer

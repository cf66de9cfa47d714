/*
 * Opens a media file through FFmpeg's run-time function table, keeps one of its streams, hands out
 * that stream's packets and turns decoded frames into interleaved 16-bit PCM. Open and OpenSound
 * build the demuxer and end in Select; NextPacket, SeekTo and OpenDecoder then work on the chosen
 * index_. The decoder is optional, since packets can be read without one. The frame converters at
 * the end keep no state and judge a frame through ConvertibleChannels before touching its samples.
 */
#include "ffmpeg/demuxer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace plat::ffmpeg {
namespace {

// AppendFrameAsS16 copies int16_t values as raw bytes, which gives little-endian PCM on such a
// host alone.
static_assert(std::endian::native == std::endian::little, "16-bit PCM is written in the host's order");

// What a sound file's open may read beyond the header, for a file whose header leaves its length
// or layout unsaid (FindStreamInfo): a megabyte, or a second of sound.
constexpr const char* kProbeBytes = "1048576";
constexpr const char* kProbeMicroseconds = "1000000";
// Reads of a sound file its open may make (a tag of any size before the sound is one read).
constexpr int kOpenReads = 128;

// Full scale is 32767 both ways: 1.0 gives 32767, -1.0 gives -32767, 0.5 gives 16384 and -2.0 is
// clamped to -32768. The clamps come before the cast, as casting an out-of-range double is
// undefined; a NaN fails both comparisons and reaches its own test.
int16_t FromFloat(double v) {
  v *= 32767.0;
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  if (!(v == v)) return 0;  // not a number
  // Halves away from zero.
  return static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);
}

// The frame's samples of type T, each turned to 16 bits by `to16`, interleaved into `out`.
template <typename T, typename To16>
void Interleave(const AVFrame* frame, bool planar, int16_t* out, To16 to16) {
  const size_t samples = static_cast<size_t>(frame->nb_samples);
  const size_t channels = static_cast<size_t>(frame->ch_layout.nb_channels);
  if (!planar) {
    const T* in = reinterpret_cast<const T*>(frame->extended_data[0]);
    for (size_t i = 0; i < samples * channels; ++i) out[i] = to16(in[i]);
    return;
  }
  // Planar frames hold one plane a channel: in stereo, sample 3 of channel 1 lands in out[3 * 2 +
  // 1], that is out[7].
  for (size_t c = 0; c < channels; ++c) {
    const T* in = reinterpret_cast<const T*>(frame->extended_data[c]);
    for (size_t i = 0; i < samples; ++i) out[i * channels + c] = to16(in[i]);
  }
}

}  // namespace

// Both calls accept a pointer to null, so a demuxer given up halfway through opening, or one
// without a decoder, is released here too.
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
  // The sign is tested first, as a negative index cast to unsigned would be a huge number.
  if (index < 0 || static_cast<unsigned>(index) >= d->format_->nb_streams) return nullptr;
  if (d->format_->streams[index]->codecpar->codec_type != kind) return nullptr;
  d->Select(index);
  return d;
}

std::unique_ptr<StreamDemuxer> StreamDemuxer::OpenSound(const std::string& path, const char* formatName) {
  const Functions* av = Load();
  if (!av) return nullptr;
  const AVInputFormat* input = av->av_find_input_format(formatName);
  if (!input) return nullptr;
  std::unique_ptr<StreamDemuxer> d(new StreamDemuxer());
  // Allocated here rather than by avformat_open_input, so that the interrupt callback is in place
  // before the first read.
  d->format_ = av->avformat_alloc_context();
  if (!d->format_) return nullptr;
  d->format_->interrupt_callback.callback = &StreamDemuxer::Interrupted;
  // The demuxer lives on the heap, so this address holds when the unique_ptr is moved to the
  // caller.
  d->format_->interrupt_callback.opaque = d.get();
  // Must precede the open: readLimit_ starts at 0, and with that the first callback would already
  // abort.
  d->LimitReads(kOpenReads);
  AVDictionary* options = nullptr;
  av->av_dict_set(&options, "protocol_whitelist", "file", 0);
  av->av_dict_set(&options, "format_whitelist", formatName, 0);
  av->av_dict_set(&options, "probesize", kProbeBytes, 0);
  av->av_dict_set(&options, "analyzeduration", kProbeMicroseconds, 0);
  // FFmpeg's WAV reader looks for chunks after the data when it can seek, eight bytes a step: a
  // file with a long tail of zeros after its data would hold the open for minutes. The header is
  // read without seeking, and the file seeks again once it is open.
  const bool wav = std::strcmp(formatName, "wav") == 0;
  if (wav) av->av_dict_set(&options, "seekable", "0", 0);
  // Named as a file, whatever characters the path holds.
  const std::string url = "file:" + path;
  const int opened = av->avformat_open_input(&d->format_, url.c_str(), input, &options);
  // avformat_open_input leaves the options it did not use in the dictionary, so it is freed on
  // success and failure alike.
  av->av_dict_free(&options);
  // A failed open has freed the context and set format_ to null, so the destructor does not free
  // it again.
  if (opened < 0) return nullptr;
  if (wav && d->format_->pb) d->format_->pb->seekable = AVIO_SEEKABLE_NORMAL;
  // The sound need not be stream 0: a cover picture, for one, can be a stream of its own.
  for (unsigned i = 0; i < d->format_->nb_streams; ++i) {
    if (d->format_->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      d->Select(static_cast<int>(i));
      return d;
    }
  }
  return nullptr;
}

// FFmpeg calls this around its blocking reads, and a nonzero answer aborts them. With a limit of
// 128 the 128th call still passes and the 129th fails, as do later ones until LimitReads starts a
// new count.
int StreamDemuxer::Interrupted(void* demuxer) {
  StreamDemuxer* d = static_cast<StreamDemuxer*>(demuxer);
  return ++d->reads_ > d->readLimit_ ? 1 : 0;
}

void StreamDemuxer::LimitReads(int reads) {
  reads_ = 0;
  readLimit_ = reads;
}

bool StreamDemuxer::FindStreamInfo() { return Av().avformat_find_stream_info(format_, nullptr) >= 0; }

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
  // Held in the member at once, so that the destructor frees it when a later step fails.
  decoder_ = Av().avcodec_alloc_context3(codec);
  if (!decoder_) return false;
  // The codec's parameters must be in the context before avcodec_open2, which sets the decoder up
  // from them.
  if (Av().avcodec_parameters_to_context(decoder_, par) < 0) return false;
  decoder_->thread_count = 1;
  decoder_->pkt_timebase = stream()->time_base;
  return Av().avcodec_open2(decoder_, codec, nullptr) >= 0;
}

// On true the packet holds a reference that the caller must release.
bool StreamDemuxer::NextPacket(AVPacket* packet) {
  for (;;) {
    if (Av().av_read_frame(format_, packet) < 0) return false;
    if (packet->stream_index == index_) return true;
    // Another stream's packet is released before the next read overwrites it, or its buffer would
    // leak.
    Av().av_packet_unref(packet);
  }
}

// The flush drops frames buffered from the old position, and happens even when the seek then
// fails. Reading resumes at or before the target, so a caller that needs the exact spot skips what
// comes earlier.
bool StreamDemuxer::SeekTo(int64_t timestamp) {
  if (decoder_) Av().avcodec_flush_buffers(decoder_);
  return Av().av_seek_frame(format_, index_, timestamp, AVSEEK_FLAG_BACKWARD) >= 0;
}

bool DecodesAudioTag(uint16_t tag) {
  const Functions* av = Load();
  if (!av) return false;
  // av_codec_get_id takes a list of tables ended by null. Tag 0x0055, for example, maps to MP3,
  // and the answer then depends on this FFmpeg having an MP3 decoder.
  const AVCodecTag* const tables[] = {av->avformat_get_riff_audio_tags(), nullptr};
  const AVCodecID id = av->av_codec_get_id(tables, tag);
  return id != AV_CODEC_ID_NONE && av->avcodec_find_decoder(id);
}

int ConvertibleChannels(const AVFrame* frame) {
  const int channels = frame->ch_layout.nb_channels;
  // A frame of zero samples still reports its channels; converting it writes nothing.
  if (channels < 1 || frame->nb_samples < 0 || !frame->extended_data) return 0;
  switch (static_cast<AVSampleFormat>(frame->format)) {
    case AV_SAMPLE_FMT_U8:
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S64:
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_DBL:
    case AV_SAMPLE_FMT_U8P:
    case AV_SAMPLE_FMT_S16P:
    case AV_SAMPLE_FMT_S32P:
    case AV_SAMPLE_FMT_S64P:
    case AV_SAMPLE_FMT_FLTP:
    case AV_SAMPLE_FMT_DBLP: return channels;
    default: return 0;
  }
}

void ConvertFrameToS16(const AVFrame* frame, int16_t* out) {
  // Unsigned 8-bit sound is centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
  auto u8 = [](uint8_t v) { return static_cast<int16_t>((v - 128) * 256); };
  auto s16 = [](int16_t v) { return v; };
  // Wider integers keep their top 16 bits, without rounding: 0x12345678 becomes 0x1234.
  auto s32 = [](int32_t v) { return static_cast<int16_t>(v >> 16); };
  auto s64 = [](int64_t v) { return static_cast<int16_t>(v >> 48); };
  auto flt = [](float v) { return FromFloat(v); };
  auto dbl = [](double v) { return FromFloat(v); };
  const AVSampleFormat format = static_cast<AVSampleFormat>(frame->format);
  if (ConvertibleChannels(frame) == 0) {
    // Negative counts are raised to 0 first, or the conversion to size_t would make the fill
    // enormous.
    std::fill_n(out, static_cast<size_t>(std::max(frame->nb_samples, 0)) * std::max(frame->ch_layout.nb_channels, 0),
                0);
    return;
  }
  switch (format) {
    case AV_SAMPLE_FMT_U8: return Interleave<uint8_t>(frame, false, out, u8);
    case AV_SAMPLE_FMT_U8P: return Interleave<uint8_t>(frame, true, out, u8);
    case AV_SAMPLE_FMT_S16: return Interleave<int16_t>(frame, false, out, s16);
    case AV_SAMPLE_FMT_S16P: return Interleave<int16_t>(frame, true, out, s16);
    case AV_SAMPLE_FMT_S32: return Interleave<int32_t>(frame, false, out, s32);
    case AV_SAMPLE_FMT_S32P: return Interleave<int32_t>(frame, true, out, s32);
    case AV_SAMPLE_FMT_S64: return Interleave<int64_t>(frame, false, out, s64);
    case AV_SAMPLE_FMT_S64P: return Interleave<int64_t>(frame, true, out, s64);
    case AV_SAMPLE_FMT_FLT: return Interleave<float>(frame, false, out, flt);
    case AV_SAMPLE_FMT_FLTP: return Interleave<float>(frame, true, out, flt);
    case AV_SAMPLE_FMT_DBL: return Interleave<double>(frame, false, out, dbl);
    case AV_SAMPLE_FMT_DBLP: return Interleave<double>(frame, true, out, dbl);
    default: return;
  }
}

void AppendFrameAsS16(const AVFrame* frame, int channels, std::vector<uint8_t>* out) {
  // A frame with another channel count is dropped whole, since mixing it in would shift the
  // interleaving of all that follows.
  if (frame->ch_layout.nb_channels != channels || frame->nb_samples <= 0) return;
  const size_t values = static_cast<size_t>(frame->nb_samples) * static_cast<size_t>(channels);
  const size_t at = out->size();
  // Two bytes a value: 1024 stereo samples are 2048 values and add 4096 bytes after those already
  // there.
  out->resize(at + 2 * values);
  // The vector's bytes need not be aligned for 16-bit values.
  std::vector<int16_t> samples(values);
  ConvertFrameToS16(frame, samples.data());
  std::memcpy(out->data() + at, samples.data(), 2 * values);
}

}  // namespace plat::ffmpeg

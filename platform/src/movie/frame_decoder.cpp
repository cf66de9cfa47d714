// Video frames: decoded on demand for a sample, then stretched into a 16-bit surface.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/backend_ops.h"
#include "ffmpeg/demuxer.h"
#include "ffmpeg/library.h"
#include "movie/movie_file.h"
#include "movie/rgb_pack.h"
#include "platform/movie.h"

namespace plat {

struct MovieFrameDecoder {
  // Made only once the stream opened, so with FFmpeg loaded.
  ~MovieFrameDecoder() {
    const ffmpeg::Functions& av = ffmpeg::Av();
    av.av_packet_free(&packet);
    av.av_frame_free(&picture);
    av.av_frame_free(&scratch);
    av.sws_freeContext(convert);
  }

  std::unique_ptr<ffmpeg::StreamDemuxer> demux;
  int64_t start = 0;
  int64_t length = 0;
  AVPacket* packet = nullptr;  // the next packet, read ahead when it belonged to a later sample
  bool havePacket = false;
  bool ended = false;
  AVFrame* picture = nullptr;  // the current frame
  AVFrame* scratch = nullptr;
  bool havePicture = false;
  int64_t current = -1;  // the sample the current picture stands for
  // The current picture as 24-bit rows (red, green, blue), made when first drawn from a picture
  // the codec made in another layout.
  SwsContext* convert = nullptr;
  std::vector<uint8_t> rgb;
  bool rgbValid = false;
  // The picture last drawn, and where: drawing it there again would show nothing new.
  bool drawn = false;
  Surface* drawnOn = nullptr;
  int32_t drawnRect[4] = {};
};

namespace {

int64_t PacketFrame(const AVPacket* p, int64_t fallback) {
  if (p->pts != AV_NOPTS_VALUE) return p->pts;
  if (p->dts != AV_NOPTS_VALUE) return p->dts;
  return fallback;
}

// Decodes packets up to the one of frame `target`; the picture of the last one decoded stays.
void DecodeUpTo(MovieFrameDecoder* d, int64_t target) {
  for (;;) {
    if (!d->havePacket) {
      if (d->ended || !d->demux->NextPacket(d->packet)) {
        d->ended = true;
        return;
      }
      d->havePacket = true;
    }
    int64_t frame = PacketFrame(d->packet, d->current + 1);
    if (frame > target) return;  // kept for a later sample
    d->havePacket = false;
    if (d->packet->size == 0) {
      // An empty chunk repeats the picture before it.
      if (d->havePicture) d->current = frame;
    } else if (ffmpeg::Av().avcodec_send_packet(d->demux->decoder(), d->packet) >= 0) {
      while (ffmpeg::Av().avcodec_receive_frame(d->demux->decoder(), d->scratch) >= 0) {
        std::swap(d->picture, d->scratch);
        ffmpeg::Av().av_frame_unref(d->scratch);
        d->havePicture = true;
        d->current = frame;
        d->rgbValid = false;
        d->drawn = false;
      }
    }
    // A packet the codec refuses (damaged data) leaves the picture before it.
    ffmpeg::Av().av_packet_unref(d->packet);
    if (frame == target) return;
  }
}

// The key frame at or before `target` from the file's index, or -1 when the index does not say.
int64_t KeyFrameBefore(MovieFrameDecoder* d, int64_t target) {
  AVStream* st = d->demux->stream();
  int i = ffmpeg::Av().av_index_search_timestamp(st, target, AVSEEK_FLAG_BACKWARD);
  if (i < 0) return -1;
  const AVIndexEntry* e = ffmpeg::Av().avformat_index_get_entry(st, i);
  return e ? e->timestamp : -1;
}

// The current picture's 24-bit rows and the bytes from one to the next: the codec's own where it
// made them so (Cinepak), else converted once a picture.
bool RgbRows(MovieFrameDecoder* d, const uint8_t** rows, int64_t* stride) {
  const AVFrame* f = d->picture;
  if (f->width <= 0 || f->height <= 0) return false;
  if (f->format == AV_PIX_FMT_RGB24 && f->data[0] && f->linesize[0] >= 3 * int64_t{f->width}) {
    *rows = f->data[0];
    *stride = f->linesize[0];
    return true;
  }
  *rows = d->rgb.data();
  *stride = 3 * int64_t{f->width};
  if (d->rgbValid) return true;
  d->convert =
      ffmpeg::Av().sws_getCachedContext(d->convert, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                        f->width, f->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
  if (!d->convert) return false;
  d->rgb.resize(static_cast<size_t>(f->width) * f->height * 3);
  uint8_t* planes[4] = {d->rgb.data(), nullptr, nullptr, nullptr};
  int strides[4] = {f->width * 3, 0, 0, 0};
  if (ffmpeg::Av().sws_scale(d->convert, f->data, f->linesize, 0, f->height, planes, strides) != f->height)
    return false;
  *rows = d->rgb.data();
  d->rgbValid = true;
  return true;
}

}  // namespace

MovieFrameDecoder* OpenFrameDecoder(Movie* movie, int32_t stream) {
  MovieStreamInfo info;
  if (!GetMovieStreamInfo(movie, stream, &info) || info.kind != MovieStreamKind::kVideo) return nullptr;
  auto demux = ffmpeg::StreamDemuxer::Open(movie::MoviePath(movie), stream, AVMEDIA_TYPE_VIDEO);
  if (!demux || !demux->OpenDecoder()) return nullptr;
  auto d = std::make_unique<MovieFrameDecoder>();
  d->demux = std::move(demux);
  d->start = info.start;
  d->length = info.length;
  const ffmpeg::Functions& av = ffmpeg::Av();
  d->packet = av.av_packet_alloc();
  d->picture = av.av_frame_alloc();
  d->scratch = av.av_frame_alloc();
  if (!d->packet || !d->picture || !d->scratch) return nullptr;
  return d.release();
}

void CloseFrameDecoder(MovieFrameDecoder* decoder) { delete decoder; }

bool DecodeMovieFrame(MovieFrameDecoder* d, int64_t sample) {
  if (!d) return false;
  // Packets are numbered by sample, from the stream's first.
  const int64_t target = sample;
  if (target < d->start || target - d->start >= d->length) return false;
  if (d->havePicture && d->current == target) return true;
  // Going back, or a key frame lies between the current picture and the target: start decoding
  // at that key frame instead of decoding every frame on the way.
  const int64_t key = KeyFrameBefore(d, target);
  if (target < d->current || key > d->current + 1) {
    if (d->havePacket) ffmpeg::Av().av_packet_unref(d->packet);
    d->havePacket = false;
    d->ended = false;
    d->havePicture = false;
    d->drawn = false;
    d->current = -1;
    d->demux->SeekTo(key >= 0 ? key : d->start);
  }
  DecodeUpTo(d, target);
  return d->havePicture && d->current <= target;
}

bool DrawMovieFrame(MovieFrameDecoder* d, Surface* primary, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!d || !d->havePicture || width <= 0 || height <= 0) return false;
  // The player asks on every pass of its loop; a picture already on the screen at the same place
  // is not stretched and shown again (that kept a core busy for nothing). It still counts as drawn.
  const int32_t rect[4] = {x, y, width, height};
  if (d->drawn && d->drawnOn == primary && std::equal(rect, rect + 4, d->drawnRect)) return true;
  const uint8_t* rows = nullptr;
  int64_t stride = 0;
  if (!RgbRows(d, &rows, &stride)) return false;
  LockedSurface s;
  if (!SurfaceLock(primary, &s)) return false;
  const int64_t fw = d->picture->width;
  const int64_t fh = d->picture->height;
  const bool is555 = detail::Backend().Is555();
  const int32_t x0 = std::max(x, 0);
  const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + width, s.width));
  const int32_t y0 = std::max(y, 0);
  const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + height, s.height));
  // Nearest neighbour: destination pixel i of the rectangle takes source pixel i x source / width.
  // A picture drawn at its own width (the demo's movies fill the screen) takes its pixels in
  // order, a row at a time, without the column table: the same pixels.
  const bool ownWidth = fw == width;
  std::vector<int32_t> column(ownWidth ? 0 : static_cast<size_t>(std::max(x1 - x0, 0)));
  for (size_t i = 0; i < column.size(); ++i)
    column[i] = static_cast<int32_t>((x0 + static_cast<int64_t>(i) - x) * fw / width);
  for (int32_t dy = y0; dy < y1; ++dy) {
    const int64_t sy = (dy - int64_t{y}) * fh / height;
    const uint8_t* src = rows + static_cast<size_t>(sy * stride);
    uint16_t* dst =
        reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(dy) * s.pitch);
    if (ownWidth) {
      rgb_pack::PackRow(src + 3 * static_cast<size_t>(x0 - x), dst + x0, x1 - x0, is555);
      continue;
    }
    for (int32_t dx = x0; dx < x1; ++dx) {
      const uint8_t* p = src + 3 * static_cast<size_t>(column[static_cast<size_t>(dx - x0)]);
      dst[dx] = is555 ? rgb_pack::Pixel555(p) : rgb_pack::Pixel565(p);
    }
  }
  SurfaceUnlock(primary);
  // Drawing on the primary surface shows at once, without a flip.
  detail::Backend().Present(s.pixels, s.pitch);
  d->drawn = true;
  d->drawnOn = primary;
  std::copy(rect, rect + 4, d->drawnRect);
  return true;
}

}  // namespace plat

// Opening a movie, its streams' descriptions, and reading its sound.
#include "movie/movie_file.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "ffmpeg/library.h"
#include "movie/movie_audio.h"

namespace plat {

// The three vectors below run parallel to headers, so one stream index serves them all; OpenMovie
// fills them once and their sizes never change afterwards.
struct Movie {
  std::string path;
  std::vector<movie::AviStreamHeader> headers;
  std::vector<MovieStreamInfo> infos;
  // Sound readers, opened on first use; a stream that failed once is not tried again.
  std::vector<std::unique_ptr<movie::AudioReader>> audio;
  std::vector<bool> audioFailed;
};

namespace {

// a x b / c without overflow (truncating toward zero), kept within 64 bits; c of 0 counts as 1.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
  // The product of two 64-bit factors fits in 128 bits, so only the quotient needs the limits
  // below.
  __int128 v = static_cast<__int128>(a) * b / (c ? c : 1);
  if (v > INT64_MAX) return INT64_MAX;
  if (v < INT64_MIN) return INT64_MIN;
  return static_cast<int64_t>(v);
}

uint32_t Clamp32(int64_t v) { return v < 0 ? 0 : v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); }

MovieStreamInfo Describe(const movie::AviStreamHeader& h) {
  MovieStreamInfo info;
  info.kind = h.type == movie::kTypeVideo   ? MovieStreamKind::kVideo
              : h.type == movie::kTypeAudio ? MovieStreamKind::kAudio
                                            : MovieStreamKind::kOther;
  info.type = h.type;
  info.handler = h.handler;
  // OpenMovie refuses sound and picture streams with a zero here, so the 1 matters only for other
  // kinds; it keeps later divisions by rate valid.
  info.scale = h.scale ? h.scale : 1;
  info.rate = h.rate ? h.rate : 1;
  info.start = h.start;
  info.length = h.length;
  info.sampleSize = h.sampleSize;
  info.frameLeft = h.frame[0];
  info.frameTop = h.frame[1];
  info.frameRight = h.frame[2];
  info.frameBottom = h.frame[3];
  movie::BitmapHeaderFields bitmap;
  // A header whose frame rectangle is empty takes its size from the bitmap header instead, where a
  // negative height marks rows stored top-down.
  if (info.kind == MovieStreamKind::kVideo &&
      (info.frameRight <= info.frameLeft || info.frameBottom <= info.frameTop) &&
      movie::ParseBitmapHeader(h.format, &bitmap)) {
    info.frameLeft = info.frameTop = 0;
    info.frameRight = bitmap.width;
    info.frameBottom = bitmap.height < 0 ? -bitmap.height : bitmap.height;
  }
  PcmFormat pcm;
  if (info.kind == MovieStreamKind::kAudio && !movie::StoredPcmFormat(h, &pcm) && movie::DecodedPcmFormat(h, &pcm)) {
    // A coded stream reads as the PCM it decodes to: its samples become PCM frames.
    // Their times stay those of the stream header.
    const int64_t headerScale = h.scale ? h.scale : 1;
    const int64_t headerRate = h.rate ? h.rate : 1;
    // Rate over scale must give PCM frames per second: 16-bit stereo at 22050 Hz has a BlockAlign
    // of 4, so scale 4 and rate 88200 make 22050 samples a second.
    info.scale = pcm.BlockAlign();
    info.rate = pcm.sampleRate * pcm.BlockAlign();
    info.sampleSize = pcm.BlockAlign();
    // Converts header units to PCM frames, from the header's own scale and rate since info's were
    // just replaced. With scale 1152, rate 44100 and 44100 Hz output, a length of 100 becomes
    // 115200 frames.
    info.start = Clamp32(MulDiv(h.start, headerScale * pcm.sampleRate, headerRate));
    info.length = Clamp32(MulDiv(h.length, headerScale * pcm.sampleRate, headerRate));
  }
  return info;
}

// Returns null for a bad index, a stream that is not sound, or one that failed to open. The movie
// owns the reader, so the pointer is good only until CloseMovie.
movie::AudioReader* Reader(Movie* movie, int32_t stream) {
  if (!movie || stream < 0 || stream >= MovieStreamCount(movie)) return nullptr;
  size_t i = static_cast<size_t>(stream);
  if (movie->infos[i].kind != MovieStreamKind::kAudio || movie->audioFailed[i]) return nullptr;
  if (!movie->audio[i]) {
    movie->audio[i] = movie::AudioReader::Open(movie->path, stream, movie->headers[i]);
    if (!movie->audio[i]) movie->audioFailed[i] = true;
  }
  return movie->audio[i].get();
}

}  // namespace

namespace movie {
const std::string& MoviePath(const Movie* movie) { return movie->path; }
}  // namespace movie

// Every early return frees the half-built movie through the unique_ptr; on success ownership
// passes to the caller, who must end it with CloseMovie.
Movie* OpenMovie(std::string_view name) {
  auto m = std::make_unique<Movie>();
  if (!ResolveMovieFile(name, &m->path)) return nullptr;
  if (!movie::ReadAviHeaders(m->path, &m->headers)) return nullptr;
  for (const movie::AviStreamHeader& h : m->headers) {
    // A stream of pictures or sound without a rate cannot be timed: the file is damaged.
    if ((h.type == movie::kTypeVideo || h.type == movie::kTypeAudio) && (h.scale == 0 || h.rate == 0)) return nullptr;
    m->infos.push_back(Describe(h));
  }
  m->audio.resize(m->headers.size());
  m->audioFailed.assign(m->headers.size(), false);
  return m.release();
}

void CloseMovie(Movie* movie) { delete movie; }

std::string MediaLibraryFailure() { return ffmpeg::FailedLibrary(); }

void PrepareMediaLibraries() { ffmpeg::LoadInBackground(); }

// A null movie counts as having no streams.
int32_t MovieStreamCount(const Movie* movie) { return movie ? static_cast<int32_t>(movie->infos.size()) : 0; }

bool GetMovieStreamInfo(const Movie* movie, int32_t stream, MovieStreamInfo* info) {
  if (!movie || stream < 0 || stream >= MovieStreamCount(movie)) return false;
  *info = movie->infos[static_cast<size_t>(stream)];
  return true;
}

// Gives milliseconds counted from sample 0, without adding info.start: at scale 1 and rate 15,
// sample 30 is at 2000 ms.
int64_t MovieSampleToTime(const MovieStreamInfo& info, int64_t sample) {
  return MulDiv(sample, int64_t{info.scale} * 1000, info.rate);
}

// Both conversions truncate, so a round trip can land one sample lower: at 15 a second, sample 1
// gives 66 ms, and 66 ms gives sample 0.
int64_t MovieTimeToSample(const MovieStreamInfo& info, int64_t ms) {
  return MulDiv(ms, info.rate, int64_t{info.scale ? info.scale : 1} * 1000);
}

bool GetMovieAudioFormat(Movie* movie, int32_t stream, PcmFormat* format) {
  movie::AudioReader* r = Reader(movie, stream);
  if (!r) return false;
  *format = r->format();
  return true;
}

int64_t ReadMovieAudio(Movie* movie, int32_t stream, int64_t first, int64_t count, uint8_t* out, size_t capacity) {
  movie::AudioReader* r = Reader(movie, stream);
  if (!r || !out) return -1;
  // Callers count on the stream's timeline, the reader from its own first sample: with a start of
  // 100, first 150 reads from 50. Anything before the start is refused with -1.
  int64_t from = first - movie->infos[static_cast<size_t>(stream)].start;
  if (from < 0) return -1;
  return r->Read(from, count, out, capacity);
}

}  // namespace plat

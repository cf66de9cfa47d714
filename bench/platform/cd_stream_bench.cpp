// A CD track as a player's rip comes: four minutes of 44100 Hz stereo FLAC (two tones, made by
// the ffmpeg program), on the headless back end.
// - BM_PlayCd: one PlayCd of the whole track (the previous one stopped), with FFmpeg loaded; the
//   game's frame waits this long when a track starts or loops.
// - BM_PlayWholeTrack: the track played to its end through the mixer, a second at a time, as the
//   mixer's pull decodes it; counter cpu_over_real_time is the processor time it took over the
//   four minutes it lasts (the share of one core that playing it costs), beside the same for a
//   WAV rip of the same sound (wav_cpu_over_real_time: the mixing alone, nearly no decoding).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/cdaudio.h"
#include "platform/files.h"
#include "platform/sound.h"

namespace {

constexpr int kSeconds = 240;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A data folder with cdaudio/track02.<extension> of the four minutes.
class Disc {
 public:
  explicit Disc(const char* extension) {
    char pattern[] = "/tmp/gorsin-cd-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::filesystem::create_directories(folder_ + "/cdaudio");
    const std::string tone = " -f lavfi -i sine=frequency=%d:sample_rate=44100:duration=" + std::to_string(kSeconds);
    auto sine = [&](int hz) {
      std::string s = tone;
      s.replace(s.find("%d"), 2, std::to_string(hz));
      return s;
    };
    const std::string command = std::string(FFMPEG_PROGRAM) + " -v error -y" + sine(440) + sine(660) +
                                " -filter_complex join=inputs=2:channel_layout=stereo " + folder_ +
                                "/cdaudio/track02." + extension;
    ok_ = std::system(command.c_str()) == 0;
  }
  ~Disc() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // Opens the disc on a fresh headless layer; 0 when it cannot.
  plat::CdDevice Open() const {
    if (!ok_) return 0;
    plat::UseBackend(plat::BackendKind::kHeadless);
    plat::headless::Reset();
    plat::headless::ResetSound();
    plat::SetDataFolder(folder_);
    return plat::OpenCdDevice();
  }

 private:
  std::string folder_;
  bool ok_ = false;
};

const plat::CdPosition kFrom = {2, 0, 0, 0};
const plat::CdPosition kTo = {2, kSeconds / 60, 0, 0};

void BM_PlayCd(benchmark::State& state) {
  Disc disc("flac");
  const plat::CdDevice d = disc.Open();
  if (d == 0 || !plat::PlayCd(d, kFrom, kTo)) {  // the first loads FFmpeg
    state.SkipWithError("the track cannot be played");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(plat::PlayCd(d, kFrom, kTo));
  plat::CloseCdDevice(d);
}
BENCHMARK(BM_PlayCd)->Unit(benchmark::kMillisecond);

// The processor seconds of playing the whole track of `disc`, or a negative value.
double PlayWhole(const Disc& disc) {
  const plat::CdDevice d = disc.Open();
  if (d == 0 || !plat::PlayCd(d, kFrom, kTo)) return -1;
  plat::headless::CaptureSoundOutput(true);
  const double start = CpuSeconds();
  for (int s = 0; s < kSeconds; ++s) {
    plat::headless::AdvanceClock(1000);
    benchmark::DoNotOptimize(plat::headless::TakeSoundOutput().data());
  }
  const double used = CpuSeconds() - start;
  plat::CdMode mode = plat::CdMode::kPlaying;
  plat::GetCdMode(d, &mode);
  plat::CloseCdDevice(d);
  return mode == plat::CdMode::kStopped ? used : -1;
}

void BM_PlayWholeTrack(benchmark::State& state) {
  Disc flac("flac");
  Disc wav("wav");
  double flacSeconds = 0, wavSeconds = 0;
  for (auto _ : state) {
    const double f = PlayWhole(flac);
    const double w = PlayWhole(wav);
    if (f < 0 || w < 0) {
      state.SkipWithError("the track did not play to its end");
      return;
    }
    flacSeconds += f;
    wavSeconds += w;
  }
  const double played = static_cast<double>(kSeconds) * static_cast<double>(state.iterations());
  state.counters["cpu_over_real_time"] = flacSeconds / played;
  state.counters["wav_cpu_over_real_time"] = wavSeconds / played;
}
BENCHMARK(BM_PlayWholeTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

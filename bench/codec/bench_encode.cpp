// Benchmarks of the VQ encoder on generated sequences, and the quality it reaches.
//
// Each case writes eight frames as 24-bit BMP files into a fresh temporary folder, times one
// CreateVan over them (manual time: the encoder's run only), plays dest.van back and compares it
// with the source bitmaps. Counters:
// - frames_per_s: frames encoded per second;
// - passes_per_item: training passes the encoder made per VQItem (from its console lines);
// - encode_over_search: the encoding time over one nearest-codeword search of every vector of the
//   sequence, measured in the same run (a training pass is one such search, so this is close to
//   passes_per_item + 1 when the search dominates);
// - psnr_db: PSNR of the decoded frames against the source, over all channels of all frames;
// - psnr_565_round_db: PSNR of the source rounded to the nearest RGB565 colour, the ceiling of
//   565 output whatever the codebook;
// - psnr_565_floor_db: PSNR of the source converted with the encoder's own rule
//   (floor(c x 31 / 255), 63 for green), what a codebook holding every source colour exactly
//   would give.
// RGB565 is widened back to 8 bits by repeating its top bits.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bmp_write.h"
#include "tresmol/tresmol.h"
#include "vq_trainer.h"
#include "vqitem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 8;  // two packets

// R, G, B of pixel (x, y) of frame `frame` of a width x height sequence.
using Generator = void (*)(int frame, int x, int y, int width, int height, uint8_t* rgb);

uint8_t Clamp8(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Three linear ramps (across, down, diagonal) sliding 6 pixels a frame.
void Gradient(int frame, int x, int y, int width, int height, uint8_t* rgb) {
  const int shift = 6 * frame;
  rgb[0] = Clamp8((x + shift) * 255 / (width + 6 * kFrames));
  rgb[1] = Clamp8(y * 255 / (height - 1));
  rgb[2] = Clamp8(255 - (x + y + shift) * 255 / (width + height + 6 * kFrames));
}

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// A mosaic of 16 x 16 tiles of random colours sliding 2 pixels a frame, each pixel with its own
// noise of -32 .. 31 per channel, new in every frame.
void Noisy(int frame, int x, int y, int, int, uint8_t* rgb) {
  const int tx = (x + 2 * frame) / 16;
  const int ty = y / 16;
  const uint32_t tile = Hash(uint32_t(tx) * 7919u + uint32_t(ty) * 104729u);
  const uint32_t noise = Hash(uint32_t(x) | uint32_t(y) << 12 | uint32_t(frame) << 24);
  for (int ch = 0; ch < 3; ++ch) {
    const int base = int(tile >> (8 * ch) & 0xFF);
    rgb[ch] = Clamp8(base + int(noise >> (8 * ch) & 0x3F) - 32);
  }
}

std::vector<uint8_t> MakeFrame(Generator generate, int frame, int width, int height) {
  std::vector<uint8_t> rgb(3 * size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) generate(frame, x, y, width, height, &rgb[3 * (size_t(y) * width + x)]);
  }
  return rgb;
}

// A fresh folder under TMPDIR (or /tmp) that is the current folder while the object lives (the
// encoder works in the current folder); removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base ? base : "/tmp") + "/bench_codec_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  ~TempFolder() {
    if (folder_.empty()) return;
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  bool Ok() const { return !folder_.empty(); }

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

// Sends the standard output to `path` while the object lives (the encoder prints a line per
// training pass).
class StdoutToFile {
 public:
  explicit StdoutToFile(const char* path) {
    std::cout.flush();
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (saved_ >= 0 && fd >= 0) dup2(fd, STDOUT_FILENO);
    if (fd >= 0) close(fd);
  }
  ~StdoutToFile() {
    std::fflush(stdout);
    if (saved_ < 0) return;
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  StdoutToFile(const StdoutToFile&) = delete;
  StdoutToFile& operator=(const StdoutToFile&) = delete;

 private:
  int saved_ = -1;
};

std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t CountOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Squared 8-bit channel errors summed over a sequence.
struct SquaredError {
  uint64_t sum = 0;
  uint64_t samples = 0;

  void Add(int a, int b) {
    sum += uint64_t((a - b) * (a - b));
    ++samples;
  }
  double Psnr() const {
    if (sum == 0) return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(255.0 * 255.0 * double(samples) / double(sum));
  }
};

// A 5- or 6-bit channel widened to 8 bits by repeating its top bits.
int Widen(int level, int bits) { return bits == 5 ? (level << 3 | level >> 2) : (level << 2 | level >> 4); }

// The level of `bits` bits whose widened value is nearest to c (the lower one on a tie).
int NearestLevel(int c, int bits) {
  int best = 0;
  for (int level = 1; level < (1 << bits); ++level) {
    if (std::abs(Widen(level, bits) - c) < std::abs(Widen(best, bits) - c)) best = level;
  }
  return best;
}

// The quality counters of a decoded sequence against its source.
struct Quality {
  SquaredError decoded;
  SquaredError rounded;
  SquaredError floored;

  void AddFrame(const std::vector<uint8_t>& rgb, const std::vector<unsigned short>& frame) {
    static const int kBits[3] = {5, 6, 5};
    for (size_t i = 0; i < frame.size(); ++i) {
      const unsigned p = frame[i];
      const int levels[3] = {int(p >> 11), int(p >> 5 & 0x3F), int(p & 0x1F)};
      for (int ch = 0; ch < 3; ++ch) {
        const int c = rgb[3 * i + ch];
        const int bits = kBits[ch];
        decoded.Add(Widen(levels[ch], bits), c);
        rounded.Add(Widen(NearestLevel(c, bits), bits), c);
        floored.Add(Widen(c * ((1 << bits) - 1) / 255, bits), c);
      }
    }
  }
};

// Seconds of one nearest-codeword search of every vector of every VQItem of `frames`, with the
// encoder's starting codebook (the search does the same work whatever the codebook holds).
double SecondsOfOneSearch(const std::vector<std::vector<uint8_t>>& frames, const tresmol::VqItemSplit& split) {
  auto trainer = std::make_unique<tresmol::VqTrainer>(split.itemPixels);
  trainer->InitCodebook();
  trainer->PrepareSearch();
  std::vector<uint8_t> pixels(4 * size_t{split.itemPixels});
  double seconds = 0;
  for (const auto& rgb : frames) {
    for (uint32_t item = 0; item < split.items; ++item) {
      const uint8_t* from = rgb.data() + 3 * size_t{item} * split.itemPixels;
      for (size_t i = 0; i < split.itemPixels; ++i) {
        pixels[4 * i] = from[3 * i + 2];  // blue, green, red, unused
        pixels[4 * i + 1] = from[3 * i + 1];
        pixels[4 * i + 2] = from[3 * i];
        pixels[4 * i + 3] = 0;
      }
      trainer->LoadVectors(pixels.data());
      const auto start = Clock::now();
      for (const tresmol::VqVector& v : trainer->vectors) {
        uint32_t distance = 0;
        benchmark::DoNotOptimize(trainer->FindNearest(v, &distance));
      }
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  return seconds;
}

void BM_Encode(benchmark::State& state, Generator generate) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  tresmol::VqItemSplit split;
  if (!tresmol::SplitVQItems(width, height, &split)) {
    state.SkipWithError("frame size cannot be split");
    return;
  }
  TempFolder folder;
  if (!folder.Ok()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::vector<std::vector<uint8_t>> frames;
  std::string list;
  for (int f = 0; f < kFrames; ++f) {
    frames.push_back(MakeFrame(generate, f, width, height));
    const std::string name = "frame" + std::to_string(f) + ".bmp";
    if (!vanfix::WriteBmp(name, width, height, frames.back().data())) {
      state.SkipWithError("cannot write the source bitmaps");
      return;
    }
    list += name + "\n";
  }
  if (!vanfix::WriteFileBytes("list.txt", std::vector<uint8_t>(list.begin(), list.end()))) {
    state.SkipWithError("cannot write the list file");
    return;
  }

  double encodeSeconds = 0;
  for (auto _ : state) {
    StdoutToFile quiet("console.txt");
    const auto start = Clock::now();
    CreateVan("list.txt");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    encodeSeconds += seconds;
  }
  const std::string console = ReadText("console.txt");
  if (console.find("Mission Accomplished!") == std::string::npos) {
    state.SkipWithError("CreateVan did not complete");
    return;
  }

  CTresmol player;
  if (!player.OpenFile("dest.van")) {
    state.SkipWithError("dest.van does not open");
    return;
  }
  player.SetProcessor(0, 0);
  Quality quality;
  std::vector<unsigned short> frame(size_t(width) * size_t(height));
  for (const auto& rgb : frames) {
    if (!player.GetNextFrame(0)) {
      state.SkipWithError("dest.van holds fewer frames than encoded");
      return;
    }
    player.PutImage(0, 0, frame.data(), width, 0);
    quality.AddFrame(rgb, frame);
  }
  player.CloseFile();

  const double iterations = double(state.iterations());
  const double perRun = encodeSeconds / iterations;
  state.counters["frames_per_s"] = kFrames / perRun;
  state.counters["passes_per_item"] = double(CountOf(console, "Updated Vectors: ")) / (double(kFrames) * split.items);
  state.counters["encode_over_search"] = perRun / SecondsOfOneSearch(frames, split);
  state.counters["psnr_db"] = quality.decoded.Psnr();
  state.counters["psnr_565_round_db"] = quality.rounded.Psnr();
  state.counters["psnr_565_floor_db"] = quality.floored.Psnr();
}

// One encoder run per case keeps the whole benchmark short; the run is a few seconds long.
BENCHMARK_CAPTURE(BM_Encode, gradient, &Gradient)
    ->Args({320, 240})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Encode, noisy, &Noisy)
    ->Args({320, 240})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Benchmarks of the VAN codec's hot paths, each read against a baseline measured in the same run:
// - the encoder's nearest-codeword search (AVX2 where present, and SSE2) against the plain search
//   of the same vectors (counter plain_over_fast: how many times faster the search is);
// - frame decoding (GetNextFrame + PutImage, and EnlargeImage) against a memcpy of the same
//   output bytes (counter decode_over_memcpy: time of a frame over time of the copy).
// The encoder and the quality of what it makes are in bench_encode.cpp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "bmp_write.h"
#include "expand.h"
#include "tresmol/tresmol.h"
#include "van_build.h"
#include "vq_search.h"
#include "vqitem.h"

namespace {

using Clock = std::chrono::steady_clock;
using tresmol::VqVector;

struct SearchData {
  VqVector codebook[tresmol::kCodewords];
  tresmol::SearchBook book;
  std::vector<VqVector> vectors;

  SearchData() : vectors(4096) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int32_t> any(0, tresmol::kMaxComponent);
    for (auto& c : codebook) {
      for (int32_t& x : c.c) x = any(rng);
    }
    for (auto& v : vectors) {
      for (int32_t& x : v.c) x = any(rng);
    }
    tresmol::BuildSearchBook(codebook, &book);
  }
};

const SearchData& Data() {
  static const SearchData data;
  return data;
}

double SecondsOfPlain(const SearchData& d, int64_t rounds) {
  const auto start = Clock::now();
  for (int64_t r = 0; r < rounds; ++r) {
    for (const VqVector& v : d.vectors) {
      uint32_t distance = 0;
      benchmark::DoNotOptimize(tresmol::FindNearestPlain(v, d.codebook, &distance));
    }
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_NearestPlain(benchmark::State& state) {
  const SearchData& d = Data();
  for (auto _ : state) SecondsOfPlain(d, 1);
  state.SetItemsProcessed(state.iterations() * int64_t(d.vectors.size()));
}
BENCHMARK(BM_NearestPlain);

using Search = uint32_t (*)(const VqVector&, const tresmol::SearchBook&, uint32_t*);

void BM_Nearest(benchmark::State& state, Search search) {
  const SearchData& d = Data();
  const auto start = Clock::now();
  for (auto _ : state) {
    for (const VqVector& v : d.vectors) {
      uint32_t distance = 0;
      benchmark::DoNotOptimize(search(v, d.book, &distance));
    }
  }
  const double fast = std::chrono::duration<double>(Clock::now() - start).count();
  const int64_t rounds = std::max<int64_t>(1, state.iterations() / 8);
  const double plain = SecondsOfPlain(d, rounds) * double(state.iterations()) / double(rounds);
  state.SetItemsProcessed(state.iterations() * int64_t(d.vectors.size()));
  state.counters["plain_over_fast"] = plain / fast;
}
// The search the encoder uses (AVX2 where the processor has it), and the SSE2 one.
BENCHMARK_CAPTURE(BM_Nearest, fast, tresmol::FindNearestFast);
BENCHMARK_CAPTURE(BM_Nearest, sse2, tresmol::FindNearestSse2);

// A VAN file of 8 frames of width x height with random codebooks and index bytes.
std::string MakeVan(int width, int height) {
  const std::string name =
      (std::filesystem::temp_directory_path() / ("bench_codec_" + std::to_string(width) + "x" + std::to_string(height) +
                                                 "_" + std::to_string(getpid()) + ".van"))
          .string();
  tresmol::VqItemSplit split;
  tresmol::SplitVQItems(width, height, &split);
  std::mt19937 rng(5);
  std::vector<std::vector<uint8_t>> blocks(2);
  for (auto& block : blocks) {
    block.resize(tresmol::PacketBlockBytes(split));
    for (auto& b : block) b = static_cast<uint8_t>(rng() >> 24);
  }
  vanfix::WriteFileBytes(name, vanfix::BuildVan(8, uint16_t(width), uint16_t(height), blocks));
  return name;
}

void BM_Decode(benchmark::State& state, bool twice) {
  const int w = int(state.range(0));
  const int h = int(state.range(1));
  const std::string name = MakeVan(w, h);
  CTresmol player(name.c_str());
  const long pitch = twice ? 2 * w : w;
  const size_t pixels = size_t(pitch) * (twice ? 2 * h : h);
  std::vector<unsigned short> out(pixels);
  std::vector<unsigned short> source(pixels, 0x1234);

  const auto start = Clock::now();
  for (auto _ : state) {
    player.GetNextFrame(1);
    if (twice) {
      player.EnlargeImage(out.data(), pitch, 0);
    } else {
      player.PutImage(0, 0, out.data(), pitch, 0);
    }
    benchmark::ClobberMemory();
  }
  const double decode = std::chrono::duration<double>(Clock::now() - start).count();
  const auto copyStart = Clock::now();
  for (int64_t i = 0; i < state.iterations(); ++i) {
    std::memcpy(out.data(), source.data(), pixels * sizeof(unsigned short));
    benchmark::ClobberMemory();
  }
  const double copy = std::chrono::duration<double>(Clock::now() - copyStart).count();
  state.SetBytesProcessed(state.iterations() * int64_t(pixels * sizeof(unsigned short)));
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["decode_over_memcpy"] = decode / copy;
  player.CloseFile();
  std::filesystem::remove(name);
}

void BM_DecodeFrame(benchmark::State& state) { BM_Decode(state, false); }
void BM_EnlargeFrame(benchmark::State& state) { BM_Decode(state, true); }
BENCHMARK(BM_DecodeFrame)->Args({320, 240})->Args({800, 600});
BENCHMARK(BM_EnlargeFrame)->Args({320, 240});

// A memcpy of a frame's bytes (320 x 240 and 800 x 600 pixels of 16 bits), for ratios of processor
// times: on a loaded machine the counters above, which divide real times, swing with the load.
void BM_Memcpy(benchmark::State& state) {
  std::vector<uint8_t> from(size_t(state.range(0)), 0x5A), to(size_t(state.range(0)));
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Memcpy)->Arg(320 * 240 * 2)->Arg(800 * 600 * 2);

// The expansion alone, each path on the codewords of an 800 x 600 frame (120,000 random index
// bytes into a random codebook), against a memcpy of its 960,000 output bytes (counter
// x_memcpy); Decode and Enlarge use the dispatched path.
using ExpandFn = void (*)(uint16_t*, const uint8_t*, const uint8_t*, size_t);
void BM_Expand(benchmark::State& state, ExpandFn expand, bool twice, bool usable) {
  if (!usable) {
    state.SkipWithError("the processor lacks AVX2");
    return;
  }
  constexpr size_t kCount = 800 * 600 / 4;
  std::mt19937 rng(7);
  std::vector<uint8_t> codebook(8 * 256), index(kCount);
  for (auto& b : codebook) b = static_cast<uint8_t>(rng() >> 24);
  for (auto& b : index) b = static_cast<uint8_t>(rng() >> 24);
  std::vector<uint16_t> out((twice ? 8 : 4) * kCount);
  const auto start = Clock::now();
  for (auto _ : state) {
    expand(out.data(), codebook.data(), index.data(), kCount);
    benchmark::ClobberMemory();
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["x_memcpy"] =
      seconds * 1e9 / double(state.iterations()) / bench::MemcpyNanos(out.size() * sizeof(uint16_t));
}
BENCHMARK_CAPTURE(BM_Expand, plain, tresmol::ExpandPlain, false, true);
BENCHMARK_CAPTURE(BM_Expand, dispatched, tresmol::Expand, false, true);
#if defined(__x86_64__)
BENCHMARK_CAPTURE(BM_Expand, sse2, tresmol::ExpandSse2, false, true);
BENCHMARK_CAPTURE(BM_Expand, avx2, tresmol::ExpandAvx2, false, tresmol::HaveAvx2());
BENCHMARK_CAPTURE(BM_Expand, twice_sse2, tresmol::ExpandTwiceSse2, true, true);
BENCHMARK_CAPTURE(BM_Expand, twice_avx2, tresmol::ExpandTwiceAvx2, true, tresmol::HaveAvx2());
#endif

}  // namespace

BENCHMARK_MAIN();

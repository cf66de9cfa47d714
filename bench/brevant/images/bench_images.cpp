// Benchmarks of the battle library's images, each reported as a ratio ("x_memcpy") against a
// memcpy of the same bytes measured in the same run: fnImageOut of a full-screen frame with alpha
// (clipped to the screen, and to a clip rectangle inside it) and of a 100 x 100 alpha sprite (the
// bytes of the frame drawn), fnLoadSnaFile of a 1600 x 1200 picture (the bytes of the picture
// unpacked) from a temporary data folder, and fnBlitKeyed (the bytes of the cell).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/images_out.h"
#include "brevant/engine/images_sna.h"
#include "brevant/engine/pixels.h"
#include "engine/common/agf.h"
#include "engine/common/blend_row.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/image/agf_writer.h"
#include "tools/image/sna_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs `body` as the benchmark's loop and reports its time per iteration over a memcpy of `bytes`;
// returns that time in nanoseconds.
template <typename Body>
double AgainstMemcpy(benchmark::State& state, size_t bytes, Body body) {
  const double base = bench::MemcpyNanos(bytes);
  const auto start = Clock::now();
  for (auto _ : state) {
    body();
    benchmark::ClobberMemory();
  }
  const double per = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                     static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["x_memcpy"] = per / base;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  return per;
}

// A w x h frame of a sprite's mix: in runs of 8 pixels, a third transparent, a third blended, a
// third opaque.
struct Sprite {
  image_writers::AgfFrame frame;
  AgfFrameView view;
  Sprite(uint16_t w, uint16_t h) {
    frame = image_writers::MakeFrame(
        w, h, [](int x, int y) { return (x * 37 + y * 101) & 0xFFFF; },
        [](int x, int y) {
          const int kind = (x / 8 + y) % 3;
          return kind == 0 ? 0 : kind == 1 ? 16 : 31;
        });
    view.nWidth = w;
    view.nHeight = h;
    view.lpRuns = frame.runs.data();
    view.lpPixels = frame.pixels.data();
    view.nRunCount = static_cast<int32_t>(frame.runs.size());
  }
};

constexpr int kW = 800;
constexpr int kH = 600;

void Use565() {
  bPixel565 = 1;
  lpfnBlendRow = fnBlendRow565;
}

void BM_ImageOutFullScreen(benchmark::State& state) {
  Use565();
  static Sprite sprite(kW, kH);
  std::vector<uint16_t> screen(kW * kH, 0x1234);
  const int32_t inset = static_cast<int32_t>(state.range(0));
  AgainstMemcpy(state, screen.size() * 2,
                [&] { fnImageOut(&sprite.view, screen.data(), 0, 0, inset, inset, kW - inset, kH - inset, kW, kH); });
}
// 0: the clip rectangle is the screen; 1: a clip rectangle one pixel inside it on every side.
BENCHMARK(BM_ImageOutFullScreen)->Arg(0)->Arg(1);

void BM_ImageOutSprite100(benchmark::State& state) {
  Use565();
  static Sprite sprite(100, 100);
  std::vector<uint16_t> screen(kW * kH, 0x1234);
  AgainstMemcpy(state, 100 * 100 * 2, [&] { fnImageOut(&sprite.view, screen.data(), 350, 250, 0, 0, kW, kH, kW, kH); });
}
BENCHMARK(BM_ImageOutSprite100);

// A battle map's picture: ground in broad patches with a little noise.
void WriteMapPicture(uint32_t w, uint32_t h) {
  image_writers::SnaPicture p;
  p.width = w;
  p.height = h;
  p.layout = 1;
  p.pixels.resize(static_cast<size_t>(w) * h);
  std::minstd_rand noise(1);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint16_t ground = static_cast<uint16_t>(0x4A69 + ((x / 48 + y / 48) % 5) * 0x0841);
      p.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(ground ^ (noise() & 3));
    }
  }
  const std::vector<uint8_t> bytes = image_writers::WriteSna(p).bytes;
  if (!plat::WriteWholeFile("map.sna", bytes.data(), bytes.size())) std::abort();
}

void BM_LoadSna1600x1200(benchmark::State& state) {
  Use565();
  plat::UseBackend(plat::BackendKind::kHeadless);
  char pattern[] = "/tmp/brevant-bench-sna-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  plat::SetDataFolder(folder);
  WriteMapPicture(1600, 1200);
  AgainstMemcpy(state, 1600 * 1200 * 2, [&] {
    uint16_t* pixels = nullptr;
    int32_t w = 0;
    int32_t h = 0;
    if (fnLoadSnaFile("map.sna", &pixels, &w, &h) != 0) std::abort();
    benchmark::DoNotOptimize(pixels);
    delete[] pixels;
  });
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSna1600x1200);

// fnBlitKeyed of a cell with a third of its pixels 0 (the mini-map's picture is such a cell): a
// 200 x 150 cell inside the screen, and a full-screen cell 3 pixels right of the screen's left
// edge (797 pixels a row drawn), against a memcpy of the cell's bytes; ns_per_pixel of the cell.
void BM_BlitKeyed(benchmark::State& state) {
  const int32_t w = static_cast<int32_t>(state.range(0));
  const int32_t h = static_cast<int32_t>(state.range(1));
  const bool full = w == 800;
  std::vector<uint16_t> cell(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < cell.size(); ++i) cell[i] = i % 3 == 0 ? 0 : static_cast<uint16_t>(i * 37);
  std::vector<uint16_t> screen(800 * 600, 0x1234);
  const double per = AgainstMemcpy(state, cell.size() * sizeof(uint16_t), [&] {
    fnBlitKeyed(full ? 3 : 300, full ? 0 : 200, w, h, cell.data(), screen.data());
  });
  state.counters["ns_per_pixel"] = per / static_cast<double>(cell.size());
}
BENCHMARK(BM_BlitKeyed)->Args({200, 150})->Args({800, 600});

}  // namespace

BENCHMARK_MAIN();

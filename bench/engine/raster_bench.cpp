// Row blends, the whole-screen fade and AGF decoding and drawing, each reported as a ratio ("x_memcpy") against a
// memcpy of the same bytes measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "engine/common/agf.h"
#include "engine/common/blend_row.h"
#include "engine/raster/pixel_ops.h"
#include "tools/image/agf_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs `body` as the benchmark's loop and reports its time per iteration over a memcpy of `bytes`.
template <typename Body>
void RunAgainstMemcpy(benchmark::State& state, size_t bytes, Body body) {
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
}

constexpr int kW = 800;
constexpr int kH = 600;

void BM_BlendRowFullScreen(benchmark::State& state) {
  std::vector<uint16_t> dst(kW * kH, 0x1234), src(kW * kH, 0xF0F0);
  const uint32_t alpha = static_cast<uint32_t>(state.range(0));
  RunAgainstMemcpy(state, dst.size() * 2, [&] {
    for (int y = 0; y < kH; ++y) fnBlendRow565(dst.data() + y * kW, src.data() + y * kW, alpha, kW);
  });
}
BENCHMARK(BM_BlendRowFullScreen)->Arg(16)->Arg(31);

// One fade out: 48 frames scaled from the work copy (and presented; nothing is shown while the
// program is not active).
void BM_FadeScreen(benchmark::State& state) {
  std::vector<uint16_t> buf(kW * kH), work(kW * kH);
  RunAgainstMemcpy(state, 48 * buf.size() * 2, [&] {
    std::fill(buf.begin(), buf.end(), uint16_t{0x7BEF});
    fnFadeScreen(0, work.data(), buf.data());
  });
}
BENCHMARK(BM_FadeScreen);

// An animation of one frame of w x h with alpha runs: a third transparent, a third blended, a
// third opaque, in runs of 8 pixels.
std::vector<uint8_t> SpriteAnim(uint16_t w, uint16_t h) {
  auto frame = image_writers::MakeFrame(
      w, h, [](int x, int y) { return (x * 37 + y * 101) & 0xFFFF; },
      [](int x, int y) {
        const int kind = (x / 8 + y) % 3;
        return kind == 0 ? 0 : (kind == 1 ? 16 : 31);
      });
  return image_writers::WriteAgf({frame}).bytes;
}

void BM_AgfDecode(benchmark::State& state) {
  const auto w = static_cast<uint16_t>(state.range(0)), h = static_cast<uint16_t>(state.range(1));
  const auto bytes = SpriteAnim(w, h);
  AgfAnim anim;
  fnAgfOpenMemory(bytes.data(), bytes.size(), &anim);
  // Each step wraps to frame 0 and unpacks its chunk again.
  RunAgainstMemcpy(state, static_cast<size_t>(w) * h * 2, [&] { fnAgfNextFrame(&anim, 1); });
  fnAgfClose(&anim);
}
BENCHMARK(BM_AgfDecode)->Args({800, 600})->Args({100, 100});

void BM_AgfDraw(benchmark::State& state) {
  const auto w = static_cast<uint16_t>(state.range(0)), h = static_cast<uint16_t>(state.range(1));
  const auto bytes = SpriteAnim(w, h);
  AgfAnim anim;
  fnAgfOpenMemory(bytes.data(), bytes.size(), &anim);
  fnAgfNextFrame(&anim, 0);
  std::vector<uint16_t> screen(kW * kH, 0x4321);
  RunAgainstMemcpy(state, static_cast<size_t>(w) * h * 2,
                   [&] { fnAgfDrawFrame(&anim.sView, screen.data(), 0, 0, kW, kH); });
  fnAgfClose(&anim);
}
BENCHMARK(BM_AgfDraw)->Args({800, 600})->Args({100, 100});

}  // namespace

BENCHMARK_MAIN();

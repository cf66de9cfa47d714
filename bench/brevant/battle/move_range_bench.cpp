// A unit's move range (ShowMoveRange: the marks cleared, the flood, its dirty rectangle) and the
// path to the farthest cell of the range (TracePath) on a 128 x 128 map with one cell in seven
// terrain, for ACT 30 and 254, reported as a ratio ("x_memcpy") against a memcpy of the grid's
// flag words (64 KiB) measured in the same run. The map is written into a temporary data folder by
// the battle-map writer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "brevant/battle/slg_map.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kSide = 128;
constexpr int32_t kCentre = 64;

void BM_MoveRangeAndPath(benchmark::State& state) {
  const int32_t act = static_cast<int32_t>(state.range(0));
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  char pattern[] = "/tmp/brevant-bench-battle-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  plat::SetDataFolder(folder);
  slg_map_writer::SlgMapSource source;
  source.columns = kSide;
  source.rows = kSide;
  source.flags.assign(kSide * kSide, 0);
  std::minstd_rand draws(97531);
  for (uint32_t& f : source.flags) f = draws() % 7 == 0 ? 1 : 0;
  source.flags[kCentre * kSide + kCentre] = 0;
  std::string error;
  if (!slg_map_writer::PutSlgMap("map\\slg\\big.map", source, 64, 64, &error)) std::abort();
  {
    // Without tables the roster is empty; the range needs no unit.
    auto map = std::make_unique<LSlgMap>();
    if (!map->LoadMap("map\\slg\\big.map")) std::abort();
    // The target: the first cell of the largest step count the range reaches.
    map->ShowMoveRange(kCentre, kCentre, act, 1);
    int32_t tx = -1, ty = -1, most = -1;
    for (int32_t y = 0; y < static_cast<int32_t>(kSide); ++y) {
      for (int32_t x = 0; x < static_cast<int32_t>(kSide); ++x) {
        const int32_t steps = map->CellNpc(x, y) >> 8;
        if ((map->CellFlags(x, y) & kCellMarked) != 0 && steps > most) {
          most = steps;
          tx = x;
          ty = y;
        }
      }
    }
    if (most < 1) std::abort();
    const double base = bench::MemcpyNanos(kSide * kSide * sizeof(uint32_t), 2000);
    const auto start = Clock::now();
    for (auto _ : state) {
      map->nDirtyCount = 0;
      map->ShowMoveRange(kCentre, kCentre, act, 1);
      if (!map->TracePath(tx, ty)) std::abort();
      benchmark::DoNotOptimize(map->nPathCount);
      benchmark::ClobberMemory();
    }
    const double per = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                       static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_memcpy"] = per / base;
    state.counters["path_steps"] = most;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_MoveRangeAndPath)->Arg(30)->Arg(254);

void BM_MemcpyFlagWords(benchmark::State& state) {
  std::vector<uint32_t> from(kSide * kSide, 1), to(kSide * kSide);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFlagWords);

}  // namespace

BENCHMARK_MAIN();

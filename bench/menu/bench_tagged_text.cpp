// Benchmark of tagged-text loading: 500, 5,000 and 50,000 keys in one block, and the same keys in
// 100 blocks, parsed into a property tree. Counters:
// - ns_per_key: the load's time per key, flat when the time grows linearly with the keys;
// - x_memcpy: the load's time over a memcpy of the file's bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "menu/property_tree.h"
#include "menu/tagged_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// `keys` keys (numbers and texts in turn) spread evenly over `blocks` container blocks.
std::string MakeFile(int keys, int blocks) {
  std::string text = "[ROOT]\n";
  const int perBlock = keys / blocks;
  for (int b = 0; b < blocks; ++b) {
    const std::string header = "[BLOCK_" + std::to_string(b) + "]\n";
    text += "BLOCK_" + std::to_string(b) + "<CONTAINER>\n" + header;
    for (int k = 0; k < perBlock; ++k) {
      const std::string key = "KEY_" + std::to_string(b) + "_" + std::to_string(k);
      text += k % 2 == 0 ? key + "<VALUE>" + std::to_string(k) + "\n" : key + "<PROPERTY>text " + key + "\n";
    }
    text += header;
  }
  return text + "[ROOT]\n";
}

void BM_LoadTaggedText(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const int blocks = static_cast<int>(state.range(1));
  const std::string file = MakeFile(keys, blocks);
  double seconds = 0;
  for (auto _ : state) {
    CPropertyNode root(PropertyNodeType::CONTAINER, "ROOT", 0);
    const auto start = Clock::now();
    tagged_text::Parse(file, &root);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (root.GetInt() != blocks) state.SkipWithError("the blocks did not load");
    state.PauseTiming();  // the tree's deletion is not part of the load
    root.FreeChildren();
    state.ResumeTiming();
  }
  const double perLoad = seconds / static_cast<double>(state.iterations());
  state.counters["ns_per_key"] = perLoad * 1e9 / keys;
  state.counters["x_memcpy"] = perLoad * 1e9 / bench::MemcpyNanos(file.size());
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_LoadTaggedText)
    ->Args({500, 1})
    ->Args({5000, 1})
    ->Args({50000, 1})
    ->Args({500, 100})
    ->Args({5000, 100})
    ->Args({50000, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

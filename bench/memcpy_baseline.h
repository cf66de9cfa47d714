// The yardstick of the benchmarks: the best time of one memcpy of `bytes` bytes, in nanoseconds,
// over seven batches of `reps` copies each (0: as many copies as make about 64 MB a batch).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

inline double MemcpyNanos(size_t bytes, int reps = 0) {
  if (reps <= 0) reps = std::max<int>(4, static_cast<int>(64e6 / static_cast<double>(bytes + 1)));
  std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
  double best = 1e300;
  for (int batch = 0; batch < 7; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    best = std::min(best, std::chrono::duration<double, std::nano>(elapsed).count() / reps);
  }
  return best;
}

}  // namespace bench

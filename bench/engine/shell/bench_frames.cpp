// The frame step of every game loop (mark, tick, present, wait 50 ms) through the whole shell on
// the headless back end, whose clock jumps over the waits. Reported as virtual seconds played per
// real second ("virtual_per_real"), and as the cost of one frame over a memcpy of the 800 x 600
// frame measured in the same run ("x_memcpy").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/shell/shell_hooks.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kFrameBytes = size_t{kScreenPixels} * sizeof(uint16_t);

void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<uint8_t> from(kFrameBytes, 0x5A), to(kFrameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFrameBytes));
}
BENCHMARK(BM_FrameMemcpy);

void BM_ShellFrame(benchmark::State& state) {
  const double base = bench::MemcpyNanos(kFrameBytes, 100);
  const uint32_t virtualStart = plat::TickCount();
  const auto start = Clock::now();
  uint16_t n = 0;
  for (auto _ : state) {
    fnMarkTime();
    fnFrameTick();
    gFrameBuffer[n % kScreenPixels] = n;
    ++n;
    fnPresentFrame(gFrameBuffer);
    fnWaitSinceMark(50);
  }
  const double realNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  const double virtualMs = static_cast<double>(plat::TickCount() - virtualStart);
  const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["virtual_per_real"] = realNs > 0 ? virtualMs * 1e6 / realNs : 0;
  state.counters["x_memcpy"] = realNs / iterations / base;
}
BENCHMARK(BM_ShellFrame);

int gArgc = 0;
char** gArgv = nullptr;

void RunTheBenchmarks() {
  benchmark::Initialize(&gArgc, gArgv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

}  // namespace

// The benchmarks run as the game would: inside the shell, with its window, display and timers.
int main(int argc, char** argv) {
  gArgc = argc;
  gArgv = argv;
  char folder[] = "/tmp/gorsin-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  plat::SetDataFolder(folder);
  setenv("GORSIN_INSTANCE_DIR", folder, 1);
  plat::UseBackend(plat::BackendKind::kHeadless);
  SetGameStartHook(RunTheBenchmarks);
  const int rc = WinMain(1, 0, "", 1);
  std::system((std::string("rm -rf ") + folder).c_str());
  return rc == kQuitCode ? 0 : rc;
}

// Benchmark of the program's start-up: gorsin as its own process, headless, on a copy of the demo
// data, from its start to the first main-menu frame (the input script closes the window as soon
// as that frame is presented; the window's destruction ends the program), beside a plain read of
// every file of the demo data set measured in the same run (counter startup_over_read). Two data
// sets: the demo's own, whose logo movie plays first (two seconds of movie time, which the
// headless clock skips, so only its decoding costs), and the same without the logo.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "program_run.h"
#include "tagged_text_writer.h"
#include "tree_source.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The demo's system.ini without its logo movie.
constexpr const char* kNoLogo = R"(
调试 = "OFF"
LOGO1_MOVIE = "OFF"
GAME_LOGO = "OFF"
GAME_WIN = "OFF"
)";

size_t ReadEveryFile(const std::string& folder) {
  size_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<char> content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes += content.size();
    benchmark::DoNotOptimize(content.data());
  }
  return bytes;
}

double SecondsOfReading(const std::string& folder, int64_t rounds) {
  const auto start = Clock::now();
  for (int64_t r = 0; r < rounds; ++r) ReadEveryFile(folder);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The frame number of the first main-menu frame of a run of `data`: the first frame whose hash is
// that of the frame a run without the logo presents after its two black ones.
uint64_t FirstMenuFrame(const game_test::DemoCopy& data, uint64_t menuHash) {
  const game_test::ProgramRun run = game_test::RunHeadless(data, "at 10000 close\n");
  for (const game_test::LoggedFrame& f : run.frames) {
    if (f.hash == menuHash) return f.frame;
  }
  return 0;
}

void WriteNoLogoIni(const game_test::DemoCopy& data) {
  CPropertyNode root(PropertyNodeType::CONTAINER, "ROOT", 0);
  std::string error, bytes;
  if (!tagged_text_writer::ParseTreeSource(kNoLogo, &root, &error) ||
      !tagged_text_writer::Write(root, {}, &bytes, &error)) {
    std::abort();
  }
  data.Write("system.ini", bytes);
}

void BM_ReadDemoFiles(benchmark::State& state) {
  game_test::DemoCopy data;
  size_t bytes = 0;
  for (auto _ : state) bytes = ReadEveryFile(data.Folder());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadDemoFiles)->Unit(benchmark::kMillisecond);

void BM_StartUpToMainMenu(benchmark::State& state, bool logo) {
  game_test::DemoCopy data;
  game_test::DemoCopy quiet;
  WriteNoLogoIni(quiet);
  constexpr uint64_t kQuietMenuFrame = 3;
  const game_test::ProgramRun probe = game_test::RunHeadless(quiet, "frame 3 close\n");
  if (probe.frames.size() < kQuietMenuFrame) {
    state.SkipWithError("the start-up presented no main-menu frame");
    return;
  }
  const uint64_t menuHash = probe.frames[kQuietMenuFrame - 1].hash;
  const game_test::DemoCopy& used = logo ? data : quiet;
  const uint64_t menuFrame = logo ? FirstMenuFrame(data, menuHash) : kQuietMenuFrame;
  if (menuFrame == 0) {
    state.SkipWithError("the main menu never showed");
    return;
  }
  const std::string script = "frame " + std::to_string(menuFrame) + " close\n";
  const auto start = Clock::now();
  for (auto _ : state) {
    const game_test::ProgramRun run = game_test::RunHeadless(used, script);
    if (run.frames.size() < menuFrame || run.frames[menuFrame - 1].hash != menuHash) {
      state.SkipWithError("a run did not reach the main menu");
      return;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const int64_t rounds = std::max<int64_t>(1, state.iterations());
  state.counters["startup_over_read"] = seconds / SecondsOfReading(used.Folder(), rounds);
  state.counters["frames"] = static_cast<double>(menuFrame);
}
BENCHMARK_CAPTURE(BM_StartUpToMainMenu, demo_with_logo, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_StartUpToMainMenu, without_logo, false)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();

// A whole battle played by the computer on every side, headless: the world maker's skirmish (the
// party's swordsman and mage, an allied villager, three enemies) from its first frame to the frame
// that decides it, by the battle driver's passes with the AI playing the party's phase too.
// Reported as battle frames a real second ("frames_per_s") and as that against the 33.3 frames a
// second of the 30 ms pace ("x_real_time"). The final prompt is not shown.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "brevant/driver/party.h"
#include "brevant/driver/slg_driver.h"
#include "platform/random.h"
#include "tests/brevant/driver/skirmish_battle.h"

namespace {

constexpr int32_t kWatchdog = 20000;
constexpr double kPaceFramesPerSecond = 1000.0 / 30.0;
// The run's data folder, removed at the end.
std::string gFolder;

// One battle to the frame that decides it; the frames it took.
int32_t PlayBattle() {
  fnSlgNewGame();  // the skirmish's party npc000 to npc006 in roster slots 0-6
  plat::SeedRandom(12345);
  SlgPassPolicy policy;
  policy.party = SlgPartyPlayer::kAi;
  policy.endWhenDecided = true;
  return skirmish_battle::Play(policy, kWatchdog);
}

void BM_AiBattle(benchmark::State& state) {
  // The library is set up once for the run: the benchmark may call this more than once.
  static std::string error;
  static const bool ready = skirmish_battle::SetUp("/tmp/brevant-bench-ai-XXXXXX", &gFolder, &error);
  if (!ready) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) frames += PlayBattle();
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(frames) / kPaceFramesPerSecond, benchmark::Counter::kIsRate);
  state.counters["frames_a_battle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AiBattle)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fnSlgExit();
  if (!gFolder.empty()) std::filesystem::remove_all(gFolder);
  return 0;
}

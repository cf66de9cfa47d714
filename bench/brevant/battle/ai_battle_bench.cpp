// A whole battle played by the computer on every side, headless: the world maker's skirmish (the
// party's swordsman and mage, an allied villager, three enemies) from its first frame to the frame
// that decides it, in the battle driver's order of a pass with the AI stepped in the player phase
// too. Reported as battle frames a real second ("frames_per_s") and as that against the 33.3
// frames a second of the 30 ms pace ("x_real_time"). The final prompt is not shown.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_ai.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/driver/party.h"
#include "brevant/driver/slg_driver.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/services.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/window.h"
#include "tools/battle_data/world/world_maker.h"

namespace {

constexpr int32_t kWatchdog = 20000;
constexpr double kPaceFramesPerSecond = 1000.0 / 30.0;
// The run's data folder, removed at the end.
std::string gFolder;

plat::MsgResult Program(plat::WindowId w, uint32_t kind, plat::WordParam wParam, plat::LongParam lParam) {
  return plat::DefaultWindowProc(w, kind, wParam, lParam);
}

// The data folder of the skirmish and the library set up on a headless window and display.
bool SetUp(std::string* folder, std::string* error) {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  char pattern[] = "/tmp/brevant-bench-ai-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  *folder = pattern;
  plat::SetDataFolder(*folder);
  std::string text;
  if (!battle_world::ReadDescription(GORSIN_SOURCE_DIR "/tools/battle_data/world/skirmish_world.txt", &text, error)) {
    return false;
  }
  battle_world::Options options;
  options.fonts = battle_world::Fonts::kSynthetic;
  if (!battle_world::MakeAndPut(text, options, error)) return false;
  plat::RegisterWindowClass("BrevantBench", Program);
  const plat::WindowId window = plat::CreateMainWindow("BrevantBench", "BrevantBench", 0, 0, 800, 600);
  plat::ShowMainWindow(window, true);
  plat::Display* display = plat::CreateDisplay();
  plat::DisplayCheckInterface(display);
  plat::DisplaySetExclusive(display, window);
  plat::DisplaySetMode(display, 800, 600, 16);
  plat::Surface* primary = plat::DisplayCreateFlipChain(display, true);
  plat::Surface* back = primary == nullptr ? nullptr : plat::SurfaceBackBuffer(primary);
  if (window == 0 || display == nullptr || primary == nullptr || back == nullptr) {
    *error = "no headless window or display";
    return false;
  }
  static bool initFlag = false;
  if (!fnSlgSetPointer(&initFlag, window, 1, display, primary, back)) {
    *error = "the library's set-up failed (see gamelog.txt)";
    return false;
  }
  return true;
}

// One battle to the frame that decides it; the frames it took.
int32_t PlayBattle() {
  fnSlgNewGame();  // the skirmish's party npc000 to npc006 in roster slots 0-6
  plat::SeedRandom(12345);
  LSlgMap& map = *g_pSlgMap;
  const plat::WindowProc program = plat::SetWindowProc(g_hMainWnd, fnSlgWinProc);
  g_pSlgMapLoader->preLoadScenes();
  g_pSlgMapLoader->setScene(&map, 0);
  SlgAi ai(&map);
  SlgScript script(&map);
  map.pScript = &script;
  map.ReloadPartyImages();
  int32_t frames = 0;
  while (frames < kWatchdog) {
    ++frames;
    fnSlgFrameStart();
    map.Tick();
    const int32_t state = map.GetActionState();
    if (state == 0 || state == 46) script.Run(3);
    map.DrawDirty(screen_buff, nMouseX, nMouseY);
    map.Present(nMouseX, nMouseY);
    fnFrameTick();
    fnSlgPollKey();
    const int32_t phase = map.GetPhase();
    if (phase == 11 || phase == 12) break;
    if (phase == 3 || phase == 6 || phase == 9) ai.Step(phase);
    if (phase == 7) fnSlgResetInput();
    fnSlgFrameWait(30);
  }
  map.DelAllNpc();
  map.ClearImages();
  map.pScript = nullptr;
  plat::SetWindowProc(g_hMainWnd, program);
  return frames;
}

void BM_AiBattle(benchmark::State& state) {
  // The library is set up once for the run: the benchmark may call this more than once.
  static std::string error;
  static const bool ready = SetUp(&gFolder, &error);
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

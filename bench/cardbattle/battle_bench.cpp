// The card battle's hot paths, each reported as a ratio ("x_memcpy") against a memcpy of one
// 800 x 600 frame measured in the same run: a whole command-wait frame (background, enemy, chain
// cards, overlay, log, the six icons, the status corner) and fnDarkenBattleArea.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "cardbattle/battle_loop.h"
#include "cardbattle/battle_screens.h"
#include "cardbattle/battle_state.h"
#include "cardbattle/card_party.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/text/text.h"
#include "gorsin/program_hooks.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/card_assets/card_assets.h"
#include "tools/font/font_builder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kFrameBytes = sizeof(uint16_t) * kScreenPixels;

template <typename Body>
void AgainstMemcpy(benchmark::State& state, Body body) {
  // The copy is timed before the clock starts, so its cost stays out of the body's time.
  const double base = bench::MemcpyNanos(kFrameBytes, 50);
  const auto start = Clock::now();
  for (auto _ : state) {
    body();
    benchmark::ClobberMemory();
  }
  // Nanoseconds for one pass; the floor of 1 keeps the division defined should no iteration have
  // run.
  const double per = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                     static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["x_memcpy"] = per / base;
}

// A headless battle set up against enemy row 0, once.
void SetUpBattle() {
  // The library may call a benchmark function several times, and both benchmarks share this global
  // battle, so only the first call does the work.
  static bool done = false;
  if (done) return;
  done = true;
  plat::UseBackend(plat::BackendKind::kHeadless);
  char pattern[] = "/tmp/gorsin-card-bench-XXXXXX";
  plat::SetDataFolder(mkdtemp(pattern));
  plat::headless::Reset();
  fnInstallProgramHooks();
  fnRegisterWndClass(0);
  fnCreateMainWnd(0);
  fnInitDirectDraw(nullptr);
  StorePixelFormatData();
  std::string error;
  // Fonts and card files are written once the data folder is set and before fnLoadFonts and
  // fnSetupCardBattle run.
  font_builder::WriteFonts(font_builder::SyntheticFonts(), &error);
  card_assets::Write({}, &error);
  fnInitSysColors();
  fnInitFixedPalettes();
  fnLoadFonts();
  fnSetDefaultTextColors();
  fnInitCardParty();
  // Member 0 is marked present before the battle is set up; the frame benchmark later draws the
  // status of this same member.
  sCardParty.bPresent[0] = 1;
  fnSetupCardBattle(1, 0, 1);
  // Two cards a side are put straight into the chains after setup, so the frame has chain cards to
  // draw without a turn being played.
  sCardBattle.nChainCount = 2;
  sCardBattle.chainPlayer[0] = sCardBattle.chainEnemy[0] = CardRecord{3, 1, 1};
  sCardBattle.chainPlayer[1] = sCardBattle.chainEnemy[1] = CardRecord{5, 1, 1};
  for (int k = 0; k < 4; ++k) fnBattleLogAdd("远处传来诡异的笑声，便便伞出现了！");
}

void BM_BattleFrame(benchmark::State& state) {
  SetUpBattle();
  AgainstMemcpy(state, [] {
    // Both fields are put back before each step, so whatever a step leaves in them, the next pass
    // starts from the same values.
    sCardBattle.nBattleState = -1;
    sCardBattle.bSlideIn = 0;
    fnCardBattleStep();
    fnDrawBattleCommands();
    fnDrawMemberStatus(0);
  });
}
BENCHMARK(BM_BattleFrame);

void BM_DarkenBattleArea(benchmark::State& state) {
  SetUpBattle();
  // Nothing is redrawn between passes, so each one works on the output of the pass before.
  AgainstMemcpy(state, [] { fnDarkenBattleArea(gFrameBuffer); });
}
BENCHMARK(BM_DarkenBattleArea);

}  // namespace

BENCHMARK_MAIN();

// DrawNpc of 40 standing units (frame and ground shadow, 24 to 38 pixels wide, 40 to 47 high)
// spread over an 800 x 600 frame, reported as a ratio ("x_memcpy") against a memcpy of the frame
// measured in the same run. The units, their tables and sets are written into a temporary data
// folder by the project's writers.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/name_list.h"
#include "brevant/units/lnpc.h"
#include "engine/common/blend_row.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/battle_data/sprites/battle_sprites.h"
#include "tools/battle_data/units/battle_data_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kUnits = 40;
constexpr size_t kFrameBytes = 800 * 600 * 2;

// Writes one file into the data folder and ends the run if that fails, so no timing is taken over
// a half-made set of files.
void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (!plat::WriteWholeFile(name, bytes.data(), bytes.size())) std::abort();
}

void BM_DrawNpc40Shadowed(benchmark::State& state) {
  // The pixel format flag and the row blender are set as a pair, by hand, because no display is
  // set up here to choose them.
  bPixel565 = 1;
  lpfnBlendRow = fnBlendRow565;
  plat::UseBackend(plat::BackendKind::kHeadless);
  // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
  // array.
  char pattern[] = "/tmp/brevant-bench-units-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  plat::SetDataFolder(folder);
  battle_data::Writer writer;
  std::string error;
  char key[16];
  for (int i = 0; i < kUnits; ++i) {
    std::snprintf(key, sizeof key, "npc%03d", i);
    // The rows differ only in their key, npc000 to npc039; all name {knight}, so the four set
    // files written below serve all 40 units.
    const std::string row = std::string("{") + key +
                            "},\"u\",-1,1,10,0,100,20,10,5,5,5,5,5,0,0,0,\"t\",{knight},{swing}," +
                            "\"t\",\"t\",-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
    if (!writer.AddRow(battle_data::Table::kNpcBase, row, &error)) std::abort();
  }
  if (!plat::MakeFolder("npc") || !plat::MakeFolder("npc\\slg") || !battle_data::Put(writer.Files(), &error))
    std::abort();
  const auto sets = battle_sprites::WriteUnitSets({});
  const auto names = battle_sprites::UnitSetNames("knight");
  for (size_t s = 0; s < 4; ++s) Put(names[s], sets[s].bytes);
  if (!fnLoadNameList()) std::abort();
  {
    // Building LNPC reads the tables, so the files and the name list come first; the block ends
    // its life before the list is freed and the folder removed.
    LNPC map;
    for (int i = 0; i < kUnits; ++i) {
      std::snprintf(key, sizeof key, "npc%03d", i);
      NpcUnit* unit = map.GetNpc(map.AddNpc(writer.Find(key)));
      if (unit == nullptr || unit->aSets[0] == nullptr) std::abort();
      // Action and facing both follow i, so even units take action 2 with facings 0 and 2, odd
      // units action 1 with facings 1 and 3.
      unit->nAction = i % 2 ? 1 : 2;
      unit->nFacing = i % 4;
      // Eight columns by five rows: unit 39 stands at x = 40 + 7 * 95 = 705, y = 80 + 4 * 110 =
      // 520, still inside the frame.
      unit->nScreenX = 40 + (i % 8) * 95;
      unit->nScreenY = 80 + (i / 8) * 110;
    }
    std::vector<uint16_t> frame(800 * 600, 0x4A69);
    const double base = bench::MemcpyNanos(kFrameBytes, 200);
    const auto start = Clock::now();
    for (auto _ : state) {
      for (int i = 0; i < kUnits; ++i) map.DrawNpc(i, frame.data(), 0, 0, 800, 600);
      benchmark::ClobberMemory();
    }
    const double per = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                       static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_memcpy"] = per / base;
  }
  fnFreeNameList();
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing after the results are in.
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DrawNpc40Shadowed);

}  // namespace

BENCHMARK_MAIN();

// A whole battle frame (DrawDirty: the map picture, a unit's move range highlighted, 20 units
// with their shadows, sorted by row) reported as a ratio ("x_memcpy") against a memcpy of one
// 800 x 600 frame measured in the same run; the goal is 50 at most. The battle is the world
// maker's skirmish with 14 more enemies, written into a temporary data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/memcpy_baseline.h"
#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/engine/name_list.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/battle_data/world/world_maker.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kFramePixels = 800 * 600;

// The skirmish and 14 enemies e00 .. e13 of their own looks.
std::string Description() {
  std::string text, error;
  if (!battle_world::ReadDescription(std::string(GORSIN_SOURCE_DIR) + "/tools/battle_data/world/skirmish_world.txt",
                                     &text, &error)) {
    std::abort();
  }
  text += "\n[npc_base]\n";
  for (int i = 0; i < 14; ++i) {
    const std::string key = "e" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    text += "{" + key + "}, \"敌\", {job_swordsman}, 1, 99, 0, 90, 20, 14, 8, 6, 4, 3, 4, 10, 10, 8, " +
            "\"(1,0)(-1,0)(0,1)(0,-1)\", {img_" + key + "}, -1, -1, -1, {slash}";
    for (int c = 0; c < 11; ++c) text += ", -1";
    text += "\n";
  }
  return text;
}

void BM_DrawDirtyFullFrame(benchmark::State& state) {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  char pattern[] = "/tmp/brevant-bench-compose-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  plat::SetDataFolder(folder);
  std::string error;
  if (!battle_world::MakeAndPut(Description(), {}, &error) || !fnLoadNameList()) std::abort();
  {
    std::vector<uint16_t> buffer(kFramePixels, 0);
    auto map = std::make_unique<LSlgMap>();
    map->lpBackBuffer = buffer.data();
    slgMapLoader loader;
    if (loader.preLoadScenes() != 1 || !loader.setScene(map.get(), 0)) std::abort();
    // The skirmish's six on their cells, the 14 enemies in two rows above them.
    struct Unit {
      std::string key;
      int32_t side, x, y;
    };
    std::vector<Unit> units = {{"npc000", 1, 5, 20}, {"npc001", 1, 7, 20}, {"ally000", 2, 6, 21},
                               {"foe000", 0, 5, 12}, {"foe001", 0, 7, 12}, {"foe002", 0, 6, 13}};
    for (int i = 0; i < 14; ++i) {
      units.push_back({"e" + std::string(i < 10 ? "0" : "") + std::to_string(i), 0, 1 + (i % 7) * 2, 4 + (i / 7) * 3});
    }
    for (const Unit& u : units) {
      const int32_t id = fnGetStringId(u.key.c_str());
      if (!map->MacAddNpc(id, u.side) || !map->MacNpcSetPos(id, u.x, u.y, 3)) std::abort();
    }
    SlgUnit* swordsman = map->allNpc.First();
    map->pCurUnit = swordsman;
    map->nActSide = 1;
    map->nPhase = kPhasePlayer;
    map->ShowMoveRange(swordsman->nCellX, swordsman->nCellY, 5, 1);
    map->nActionState = kActionUnitSelected;
    map->DrawDirty(buffer.data(), 0, 0);  // the sprites decoded once
    const double base = bench::MemcpyNanos(kFramePixels * 2, 200);
    const auto start = Clock::now();
    for (auto _ : state) {
      map->AddDirtyRect(0, 0, 800, 600, kLayerAll);
      map->DrawDirty(buffer.data(), 0, 0);
      benchmark::ClobberMemory();
    }
    const double per = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                       static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["x_memcpy"] = per / base;
    state.counters["units"] = map->allNpc.GetCount();
    state.counters["frame_us"] = per / 1000.0;
  }
  fnFreeNameList();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DrawDirtyFullFrame)->Unit(benchmark::kMicrosecond);

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint16_t> from(kFramePixels, 1), to(kFramePixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFramePixels * 2);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

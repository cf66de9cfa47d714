// One pass of a scene's event list (SlgScript::Run of kind 3) over 200 events of three conditions
// each (a unit on the map, a side's count, an event that has run: every one holds, so every event
// runs its action each pass), reported as a ratio ("x_memcpy") against a memcpy of one 800 x 600
// frame measured in the same run. The tables, the name list, the map, the scenario list and the
// scene are written into a temporary data folder by the battle-data, battle-map, scene-list and
// scene writers; the scene's first event places the unit.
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
#include "brevant/battle/slg_script.h"
#include "brevant/engine/name_list.h"
#include "brevant/units/scene.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/battle_data/scene/scene_writer.h"
#include "tools/battle_data/scene_list/scene_list_writer.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"
#include "tools/battle_data/units/battle_data_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEvents = 200;
constexpr size_t kFrameBytes = 800 * 600 * 2;

// npc000's npc_base row: 34 cells, level 1, HP 100, no texts, skills or items.
std::string NpcRow() {
  std::string row = "{npc000}, -1, -1, 1, 99, 0, 100, 50";
  for (int c = 8; c < 17; ++c) row += ", 0";
  for (int c = 17; c < 34; ++c) row += ", -1";
  return row;
}

// Event 1 places the party; events 2 .. 201 hold three conditions each and do nothing.
std::string SceneSource() {
  std::string s = "map 0,,,map\\slg\\bench.map\ncoor 3,6,1\ncoor 4,6,1\ncoor 6,5,3\narmy 0,npc000,2,2,2\n";
  s += "event 1,1\n  do 600,,1,,,,\n";
  for (int i = 0; i < kEvents; ++i) {
    s += "event " + std::to_string(i + 2) + ",-1\n";
    s += "  if 300,,npc000,,,,,0\n  if 202,,1,0,,,,0\n  if 1000,,1,,,,,0\n  do 900,,,,,,\n";
  }
  return s;
}

void BM_EventListPass(benchmark::State& state) {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  char pattern[] = "/tmp/brevant-bench-script-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  plat::SetDataFolder(folder);
  std::string error;
  battle_data::Writer writer;
  if (!writer.AddRow(battle_data::Table::kNpcBase, NpcRow(), &error)) std::abort();
  if (!battle_data::Put(writer.Files(), &error)) std::abort();
  slg_map_writer::SlgMapSource map;
  map.columns = 12;
  map.rows = 12;
  map.flags.assign(144, 0);
  if (!slg_map_writer::PutSlgMap("map\\slg\\bench.map", map, 900, 700, &error)) std::abort();
  if (!scene_list_writer::Put({{1, "s01.txt", "bench"}}, {}, &error)) std::abort();
  scene_writer::Scene scene;
  if (!scene_writer::ParseSource(SceneSource(), &scene, &error)) std::abort();
  const std::string text = scene_writer::Write(scene);
  if (!plat::WriteWholeFile("inf\\slg\\gb\\s01.txt", text.data(), text.size())) std::abort();
  if (!fnLoadNameList()) std::abort();
  {
    auto battle = std::make_unique<LSlgMap>();
    slgMapLoader loader;
    if (loader.preLoadScenes() != 1 || !loader.setScene(battle.get(), 0)) std::abort();
    SlgScript script(battle.get());
    // The first pass places npc000; from then on every event of the 200 runs in every pass.
    if (!script.Run(3) || battle->allNpc.GetCount() != 1) std::abort();
    const double base = bench::MemcpyNanos(kFrameBytes, 200);
    const auto start = Clock::now();
    for (auto _ : state) {
      script.Run(3);
      benchmark::ClobberMemory();
    }
    const double per = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                       static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    if (script.GetScene()->events[kEvents].runs < 1) std::abort();
    state.counters["x_memcpy"] = per / base;
    state.counters["events"] = kEvents;
  }
  fnFreeNameList();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_EventListPass);

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint8_t> from(kFrameBytes, 1), to(kFrameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kFrameBytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();

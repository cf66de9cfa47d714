// Building LNPC from the demo's battle tables (five tables read and parsed, the job chains
// linked) against reading the same five files whole.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "brevant/engine/name_list.h"
#include "brevant/units/lnpc.h"
#include "platform/files.h"

namespace {

constexpr const char* kTables[] = {"inf\\slg\\gb\\jobs.txt", "inf\\slg\\gb\\efcs.txt", "inf\\slg\\gb\\prop.txt",
                                   "inf\\slg\\gb\\npc_dblhit.txt", "inf\\slg\\gb\\npc_base.txt"};

void BuildLnpc(benchmark::State& state) {
  plat::SetDataFolder(GORSIN_DEMO_DATA);
  fnLoadNameList();
  for (auto _ : state) {
    LNPC npc;
    benchmark::DoNotOptimize(npc.nAllNpcCount);
  }
  fnFreeNameList();
}
BENCHMARK(BuildLnpc);

void ReadTablesWhole(benchmark::State& state) {
  plat::SetDataFolder(GORSIN_DEMO_DATA);
  std::vector<uint8_t> bytes;
  for (auto _ : state) {
    for (const char* name : kTables) {
      plat::ReadWholeFile(name, &bytes, plat::kAnySize);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
BENCHMARK(ReadTablesWhole);

}  // namespace

BENCHMARK_MAIN();

// The RPG map's hot paths: a full frame (a 100 x 150 view of 8 x 4 tiles, 30 objects, 50 walking
// characters with their shadows and a talk box of text) as a share of the 50 ms frame budget and
// as a ratio against a memcpy of a frame; and the path search on a 200 x 300 map, open and maze,
// as a ratio against one pass over its work grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/raster/raster.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/text/sys_colors.h"
#include "engine/text/text.h"
#include "game/game_state.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/font/font_builder.h"
#include "tools/maps/map_writer.h"
#include "tools/maps/npc_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times five batches of `reps` calls and keeps the lowest mean per call, so a batch slowed by
// other work on the machine doesn't raise the yardstick. `reps` must be above 0, as it is the
// divisor.
template <typename Body>
double BestNanos(Body body, int reps) {
  double best = 1e300;
  for (int batch = 0; batch < 5; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < reps; ++i) {
      body();
      // Makes the compiler treat the body's writes as seen; without it, repeated copies or fills
      // of the same memory could be dropped.
      benchmark::ClobberMemory();
    }
    best = std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / reps);
  }
  return best;
}

// Runs the benchmark's own loop under a second clock, because the counters need the time as a
// number while the benchmark is still running. Unlike BestNanos this is a mean over all
// iterations.
template <typename Body>
double PerIteration(benchmark::State& state, Body body) {
  const auto start = Clock::now();
  for (auto _ : state) {
    body();
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
         static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// A data folder with the town: 120 x 160 cells, 30 objects, sprite sets 1 and 2, the fonts.
void MakeTown() {
  // The library may call a benchmark function several times while it settles the iteration count,
  // and both benchmarks come here; the flag keeps one folder and one set-up for the whole process.
  static bool made = false;
  if (made) return;
  made = true;
  plat::UseBackend(plat::BackendKind::kHeadless);
  char pattern[] = "/tmp/gorsin-map-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  plat::SetDataFolder(folder);
  std::filesystem::create_directories(folder + "/map/rpg");
  std::filesystem::create_directories(folder + "/npc/rpg");
  map_writers::MapSource s;
  for (int y = 0; y < 160; ++y) {
    std::string row(120, '.');
    for (int x = 0; x < 120; ++x) {
      // Tiles change in patches 6 cells wide and 12 high, every fifth patch along a row being ','.
      // Cell (6, 48) gives 1 + 4 = 5, so ','; cell (6, 0) gives 1, so '.'.
      if ((x / 6 + y / 12) % 5 == 0) row[static_cast<size_t>(x)] = ',';
    }
    s.grid.push_back(row);
  }
  s.tiles['.'] = map_writers::TileSpec{false, 0x3666, 0x3686, true};
  s.tiles[','] = map_writers::TileSpec{false, 0x5ACB, 0x4A69, true};
  s.tileOrder = {'.', ','};
  for (int i = 0; i < 30; ++i) {
    // Six columns by five rows: i = 8 is column 2, row 1, giving 200, 270, 130. The 16-bit value
    // stays in range up to i = 29 (0x70DB).
    s.objects.push_back(map_writers::ObjectSpec{(i % 6) * 100, (i % 6) * 130 + 10, (i / 6) * 110 + 20, 40, 50,
                                                static_cast<uint16_t>(0x1000 + i * 0x357), 0});
  }
  auto write = [](const std::string& name, const std::vector<uint8_t>& bytes) {
    plat::WriteWholeFile(name, bytes.data(), bytes.size());
  };
  write("map\\rpg\\town.map", map_writers::WriteMap(s).bytes);
  write("map\\rpg\\town.mgf", map_writers::WriteMgf(s).bytes);
  const auto set = map_writers::WriteNpcSet(map_writers::NpcSetSpec{});
  for (const std::string& f : map_writers::NpcSetFileNames(1)) write("npc\\rpg\\" + f, set.bytes);
  std::string error;
  // The fonts have to be in the data folder before fnLoadFonts below reads them.
  font_builder::WriteFonts(font_builder::SyntheticFonts(), &error);
  fnInitSysColors();
  fnInitFixedPalettes();
  fnLoadFonts();
  fnSetDefaultTextColors();
}

// Reloads the map and resets the clock and the walkers on every call, so a repeated run starts
// from the same cells; only MakeTown's work is done once.
void LoadTownWithWalkers() {
  MakeTown();
  fnLoadRpgMap("town");
  sGameConfig.bCameraOn = 1;
  nFrameTime = 0;
  for (int32_t i = 0; i < 50; ++i) {
    const int32_t slot = 7 + i;
    fnLoadNpcSprites(slot, 1);
    RpgNpc& n = gRpgNpcTable[slot];
    // Ten columns 9 cells apart and five rows 25 apart: i = 23 stands at (32, 60). The farthest
    // walker, at (86, 110), has its goal at (98, 116), still inside the 120 x 160 map.
    n.nCellX = 5 + (i % 10) * 9;
    n.nCellY = 10 + (i / 10) * 25;
    n.nHomeX = n.nCellX;
    n.nHomeY = n.nCellY;
    n.nWander = 1;
    n.nWanderArg = 1;
    n.nWanderRadius = 10;
    if (fnFindPath(slot, n.nCellX + 12, n.nCellY + 6)) n.bOnPath = 1;
  }
}

const char* const kTalkLines[4] = {"The harbour master says the ships", "will not sail before the storm",
                                   "has passed. Come back tomorrow,", "traveller, and ask again."};

void BM_FullRpgFrame(benchmark::State& state) {
  LoadTownWithWalkers();
  // `sizeof` gives the whole frame's size only because gFrameBuffer is an array.
  const double frame = BestNanos([] { std::memcpy(gBackupFrameBuffer, gFrameBuffer, sizeof gFrameBuffer); }, 200);
  const double per = PerIteration(state, [] {
    // Each drawn frame moves the game's time on by one 50 ms budget, so the walkers aren't drawn
    // at a frozen moment.
    nFrameTime += 50;
    fnDrawRpgMapFrame(gFrameBuffer);
    fnDarkenRect(100, 440, 700, 580, gFrameBuffer);
    for (int i = 0; i < 4; ++i) fnDrawText16(120, 452 + 30 * i, kTalkLines[i], 1, gFrameBuffer);
  });
  // `per` is in nanoseconds and 50e6 of them are 50 ms: a frame of 5,000,000 ns gives 0.1.
  state.counters["budget_share"] = per / 50e6;
  state.counters["x_memcpy"] = per / frame;
}
BENCHMARK(BM_FullRpgFrame)->Unit(benchmark::kMicrosecond);

// A 200 x 300 grid: open, or a maze of walls every fourth row with one gap at alternate ends.
struct Grid {
  // One attribute word per cell, 0 being open, and two queue entries per cell as the search's work
  // space.
  explicit Grid(bool maze) : attrs(200 * 300, 0), queue(2 * 200 * 300, 0) {
    if (!maze) return;
    for (int y = 3; y < 300; y += 4) {
      // Row 3 has its gap at x = 198, row 7 at x = 1, so a route must cross nearly the whole width
      // between two walls.
      const int gap = (y / 4) % 2 == 0 ? 198 : 1;
      for (int x = 0; x < 200; ++x) {
        if (x != gap) attrs[static_cast<size_t>(y * 200 + x)] = kCellBlocked;
      }
    }
  }
  // The view points into this Grid's vectors, so the Grid must outlive it and the vectors must not
  // be resized meanwhile.
  MapGridView View() { return MapGridView{200, 300, attrs.data(), queue.data()}; }
  std::vector<uint32_t> attrs;
  std::vector<int32_t> queue;
};

void BM_FindPath(benchmark::State& state) {
  MakeTown();
  Grid grid(state.range(0) == 1);
  // One pass is a fill of all 120,000 queue entries.
  const double pass = BestNanos([&] { std::fill(grid.queue.begin(), grid.queue.end(), 1); }, 50);
  gRpgNpcTable[7].bSlotUsed = 1;
  const double per = PerIteration(state, [&] {
    // The start cell is set again before each search, so every iteration poses the same problem
    // whatever happened to the unit before.
    gRpgNpcTable[7].nCellX = 0;
    gRpgNpcTable[7].nCellY = 0;
    benchmark::DoNotOptimize(fnFindPathOnGrid(grid.View(), 7, 199, 299));
  });
  state.counters["x_grid_pass"] = per / pass;
  state.SetLabel(state.range(0) == 1 ? "maze" : "open");
}
BENCHMARK(BM_FindPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

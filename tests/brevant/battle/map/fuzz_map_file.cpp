// libFuzzer target for the battle map file reader: the input is the map file, beside the two
// pictures its usual image name f.bmp gives (f.sna, fa.sna). The reader either loads a whole grid
// (every flag word read, every cell-unit word 0xFFFF, both pictures there) or gives false with
// the map freed, or, on a signature mismatch, with the previous map untouched.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "brevant/battle/slg_map.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"
#include "tools/battle_data/slg_map/slg_map_writer.h"

namespace {

std::string gFolder;
std::unique_ptr<LSlgMap> gMap;

void Setup() {
  if (gMap != nullptr) return;
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::SetMessageBoxAnswer(plat::BoxAnswer::kIgnore);
  gFolder = test_support::ProcessScratchFolder("brevant-slg-map-fuzz");
  plat::SetDataFolder(gFolder);
  // The game log goes nowhere: a folder stands where the file would be.
  mkdir((gFolder + "/gamelog.txt").c_str(), 0700);
  slg_map_writer::SlgMapSource source;
  source.imageName = "f.bmp";
  source.columns = 3;
  source.rows = 2;
  std::string error;
  if (!slg_map_writer::PutSlgMap("map\\slg\\seed.map", source, 24, 16, &error)) std::abort();
  // Without tables the map has an empty roster; the reader needs none.
  gMap = std::make_unique<LSlgMap>();
}

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  {
    // Test files are written plainly (the fuzzer writes thousands).
    std::ofstream out(gFolder + "/map/slg/f.map", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  LSlgMap& map = *gMap;
  const SlgGrid before = map.grid;
  const uint32_t* flagsBefore = map.pCellFlags;
  if (map.LoadMap("map\\slg\\f.map")) {
    const SlgGrid& g = map.grid;
    if (g.nCellWidth < 1 || g.nCellHeight < 1 || g.nColumns < 1 || g.nRows < 1 || map.pCellFlags == nullptr ||
        map.pCellNpc == nullptr || map.mapImage == nullptr || map.lpCloseUpImage == nullptr ||
        map.GetPhase() != kPhaseStart || map.nDirtyCount < 1) {
      std::abort();
    }
    const int64_t cells = static_cast<int64_t>(g.nColumns) * g.nRows;
    if (cells * 4 > static_cast<int64_t>(size)) std::abort();
    uint32_t sum = 0;
    for (int64_t i = 0; i < cells; ++i) {
      sum += map.pCellFlags[i];
      if (map.pCellNpc[i] != 0xFFFF) std::abort();
    }
    (void)sum;
    // A flood over the grid just read stays inside it.
    map.ClearMarks();
    map.FloodMoveRange(0, 0, 6);
    if (map.nPathCount < 0 || map.nPathCount > kSlgPathCapacity) std::abort();
  } else if (map.pCellFlags != nullptr) {
    // Kept: only a mismatching signature leaves the previous map, and then all of it.
    if (map.pCellFlags != flagsBefore || map.grid.nColumns != before.nColumns || map.grid.nRows != before.nRows ||
        map.grid.nCellWidth != before.nCellWidth || map.grid.nCellHeight != before.nCellHeight) {
      std::abort();
    }
  } else if (map.grid.nColumns != 0 || map.grid.nRows != 0 || map.pCellNpc != nullptr || map.mapImage != nullptr) {
    std::abort();
  }
  map.nDirtyCount = 0;
  return 0;
}

// libFuzzer targets for the three save readers: the first input byte picks the SRB reader, the
// return-point reader or the text-save reader, and the rest is the file. A refused file gives
// false with nothing changed; none may crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/app_shell.h"
#include "game/save/magic_door.h"
#include "game/save/srb_format.h"
#include "game/save/text_save.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"
#include "tools/maps/map_writer.h"

namespace {

struct Ended {};

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::SetEndHook([](int) { throw Ended{}; });
  const std::string folder = test_support::ProcessScratchFolder("gorsin-save-fuzz");
  plat::SetDataFolder(folder);
  std::filesystem::create_directories(folder + "/map/rpg");
  std::filesystem::create_directories(folder + "/save");
  map_writers::MapSource map;
  map.grid = {"...", "..."};
  map.tiles['.'] = map_writers::TileSpec{false, 0x07E0, 0x07E0, false};
  map.tileOrder.push_back('.');
  const auto bytes = map_writers::WriteMap(map).bytes;
  plat::WriteWholeFile("map\\rpg\\town.map", bytes.data(), bytes.size());
}

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  if (size == 0) return 0;
  const uint8_t which = data[0] % 3;
  ++data;
  --size;
  if (which == 0) {
    auto image = std::make_unique<SrbImage>();
    fnParseSrbFile(data, size, image.get());
  } else if (which == 1) {
    fnRestoreMagicDoorFrom(data, size);
  } else {
    plat::WriteWholeFile("save\\rpg_save_0.dat", data, size);
    try {
      fnLoadGame(0);
    } catch (const Ended&) {
    }
  }
  return 0;
}

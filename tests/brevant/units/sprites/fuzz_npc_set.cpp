// libFuzzer target for the units' sprite sets (NAME.npc and the effect sets, AGG image groups):
// the input is the set's file; its entries are read, every frame of its first actions decoded
// and drawn clipped into a small screen, and the set freed. A file or an image that does not
// parse leaves its entries empty (nothing drawn), never read past its end.
// Built only with -DGORSIN_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "brevant/units/sprite_draw.h"
#include "brevant/units/sprite_set.h"
#include "engine/common/agf.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_data_folder.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/battle_data/sprites/battle_sprites.h"

namespace {

// The data folder the set is read from, made once.
void UseDataFolder() {
  static const bool ready = [] {
    std::filesystem::create_directories(FuzzDataFolder("gorsin-npc-fuzz") + "/npc/slg");
    return true;
  }();
  (void)ready;
}

}  // namespace

// The seeds: a unit's four sets as the writer makes them.
std::vector<std::string> IntactFuzzInputs() {
  std::vector<std::string> inputs;
  for (const auto& file : battle_sprites::WriteUnitSets({})) inputs.emplace_back(file.bytes.begin(), file.bytes.end());
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  UseDataFolder();
  if (!plat::WriteWholeFile("npc\\slg\\f.npc", data, size)) return 0;
  static std::vector<uint16_t> screen(96 * 64);
  NpcSpriteSet set;
  set.strFileName = "npc\\slg\\f.npc";
  if (fnNpcSetReadEntries(&set)) {
    for (int32_t group = 0; group < 9; ++group) {
      for (int32_t frame = 0; frame < 24; ++frame) {
        const AgfFrameView* view = fnNpcSetFrame(&set, group, frame);
        if (view == nullptr) continue;
        fnAgfDrawFrame(view, screen.data(), 40 - view->nWidth / 2, 50 - view->nHeight, 96, 64);
      }
    }
  }
  set.FreeFrames();
  return 0;
}

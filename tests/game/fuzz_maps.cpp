// libFuzzer targets for the RPG map loader and the scene loader. The first input byte picks the
// file that the rest of the input replaces; the other files are intact fixtures from the writers.
// A file the loaders refuse ends in their failure result: a message box (answered by a scripted
// key), 0, or the fatal path (observed through the end hook, which throws here).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "game/game_state.h"
#include "game/rpg_map.h"
#include "game/scene_map.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"
#include "tools/maps/map_writer.h"
#include "tools/maps/scene_writer.h"

namespace {

struct Ended {};

std::string gFolder;

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  plat::headless::SetEndHook([](int) { throw Ended{}; });
  gFolder = test_support::ProcessScratchFolder("gorsin-map-fuzz");
  plat::SetDataFolder(gFolder);
  std::filesystem::create_directories(gFolder + "/map/rpg");
  // A window with the program's 5 ms timer, so the message box's wait reaches the scripted key.
  fnRegisterWndClass(0);
  fnCreateMainWnd(0);
  fnInitDirectDraw(nullptr);
  StorePixelFormatData();
  plat::StartTimer(g_hWnd, 1, 5, [](plat::WindowId, uint32_t, uint32_t, uint32_t) {});
}

// Test files are written plainly (the fuzzer writes thousands).
void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string path = gFolder + "/" + name;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

map_writers::MapSource Town() {
  map_writers::MapSource s;
  s.grid = {"....#", ".#..e", "....."};
  s.tiles['.'] = map_writers::TileSpec{false, 0x07E0, 0x07C0, true};
  s.tiles['#'] = map_writers::TileSpec{false, 0x8410, 0x8410, false};
  s.tileOrder = {'.', '#'};
  s.attributes['#'] = 0x80000000u;
  s.attributes['e'] = 0x105;
  s.objects.push_back(map_writers::ObjectSpec{10, 4, 4, 6, 5, 0xF800, 0});
  s.objects.push_back(map_writers::ObjectSpec{20, -3, 2, 4, 4, 0x001F, 0x001F});
  return s;
}

map_writers::SceneSource Scene() {
  map_writers::SceneSource s;
  s.width = 40;
  s.height = 30;
  s.objects.push_back(map_writers::ObjectSpec{0, 3, 3, 5, 5, 0xF800, 0});
  s.objects.push_back(map_writers::ObjectSpec{0, -2, 20, 6, 4, 0x07E0, 0x07E0});
  return s;
}

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  if (size < 1) return 0;
  const std::vector<uint8_t> file(data + 1, data + size);
  static const char* const kNames[6] = {"map\\rpg\\f.map", "map\\rpg\\f.mgf", "map\\s.pos",
                                        "map\\s.map",      "map\\s.obj",      "map\\s.mgf"};
  static std::vector<std::vector<uint8_t>> intact;
  if (intact.empty()) {
    const auto town = Town();
    const auto scene = Scene();
    intact = {map_writers::WriteMap(town).bytes,
              map_writers::WriteMgf(town).bytes,
              map_writers::WriteScenePos(scene).bytes,
              image_writers::WritePcx(map_writers::MakeSceneBackground(40, 30)).bytes,
              map_writers::WriteSceneObj(scene).bytes,
              map_writers::WriteMgfObjects(scene.objects).bytes};
    for (int i = 0; i < 6; ++i) Put(kNames[i], intact[static_cast<size_t>(i)]);
  }
  const int which = data[0] % 6;
  Put(kNames[which], file);
  const uint64_t now = plat::headless::ElapsedVirtualTime();
  std::string error;
  plat::headless::LoadInputScript("gorsin-input 1\nat " + std::to_string(now + 1) + " key press 0x39\n", &error);
  try {
    if (which < 2) {
      if (fnLoadRpgMap("f")) {
        fnDrawRpgMapFrame(gFrameBuffer);
        fnGetCellEvent(4, 1);
      }
      fnFreeRpgMap();
    } else if (fnLoadScenePositions("s")) {
      fnLoadScene("s");
      sGameConfig.nSceneX = -5;
      fnDrawSceneFrame(gFrameBuffer);
      fnFreeScene();
    }
  } catch (const Ended&) {
  }
  Put(kNames[which], intact[static_cast<size_t>(which)]);
  return 0;
}

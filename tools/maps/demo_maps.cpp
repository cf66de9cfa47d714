#include "tools/maps/demo_maps.h"

#include <fstream>
#include <sstream>

#include "macro_asm.h"
#include "tools/image/agf_writer.h"
#include "tools/maps/map_writer.h"
#include "tools/maps/npc_writer.h"
#include "tools/maps/scene_writer.h"

namespace map_writers {

namespace {

bool ReadText(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  *text = s.str();
  return static_cast<bool>(in);
}

// An animation of `frames` w x h frames: a filled shape of `colour` whose size or place changes
// with the frame, with its hot spot as given.
std::vector<uint8_t> Animation(uint16_t w, uint16_t h, int frames, uint16_t colour, int32_t hotX, int32_t hotY,
                               bool bob) {
  std::vector<image_writers::AgfFrame> list;
  for (int f = 0; f < frames; ++f) {
    list.push_back(image_writers::MakeFrame(
        w, h, [&](int x, int y) { return ((x + y + f) % 4 == 0) ? 0xFFFF : colour; },
        [&](int x, int y) {
          if (bob) {
            const int top = f % 4;
            return (y >= top && y < h - 4 + top && x > w / 2 - 1 - (y - top) / 2 && x < w / 2 + 1 + (y - top) / 2) ? 31
                                                                                                          : 0;
          }
          const int r = 2 + (f % 4) * 2;
          const int dx = x - w / 2;
          const int dy = y - h / 2;
          return dx * dx + dy * dy <= r * r ? 24 : 0;
        }));
  }
  image_writers::AgfOptions options;
  options.hotX = hotX;
  options.hotY = hotY;
  return image_writers::WriteAgf(list, options).bytes;
}

std::vector<uint8_t> Button(uint16_t colour) {
  const auto lit = image_writers::MakeFrame(35, 35, [&](int, int) { return 0xFFE0; },
                                            [](int x, int y) { return (x < 2 || y < 2 || x > 32 || y > 32) ? 31 : 20; });
  const auto plain = image_writers::MakeFrame(35, 35, [&](int, int) { return colour; },
                                              [](int x, int y) { return (x < 2 || y < 2 || x > 32 || y > 32) ? 31 : 16; });
  return image_writers::WriteAgf({lit, plain}).bytes;
}

SceneSource Harbour() {
  SceneSource s;
  s.width = 1200;
  s.height = 700;
  s.points.push_back({0, 0, 0, 0, 0, 0, 0, 0});
  s.points.push_back({0, 500, 420, 0, 0, 0, 0, 0});
  s.objects.push_back(ObjectSpec{0, 200, 480, 160, 60, 0x8A22, 0x4000});
  s.objects.push_back(ObjectSpec{0, 700, 520, 220, 70, 0x6B4D, 0x2104});
  s.objects.push_back(ObjectSpec{0, 1000, 300, 60, 200, 0x5AEB, 0x2104});
  return s;
}

}  // namespace

bool WriteDemoMaps(const std::string& sourceFolder,
                   const std::function<bool(const std::string&, const std::vector<uint8_t>&)>& put,
                   std::string* error) {
  // The RPG maps, each with its script: map\rpg\NAME.map and .mgf from NAME.txt, mac\gb\NAME from
  // NAME.mac.
  bool ok = true;
  for (const char* name : {"town", "pass"}) {
    const std::string base = sourceFolder + "/" + name;
    std::string text;
    if (!ReadText(base + ".txt", &text)) {
      *error = "cannot read " + base + ".txt";
      return false;
    }
    MapSource map;
    if (!ParseMapSource(text, &map, error)) {
      *error = std::string(name) + ".txt: " + *error;
      return false;
    }
    ok = ok && put("map\\rpg\\" + std::string(name) + ".map", WriteMap(map).bytes) &&
         put("map\\rpg\\" + std::string(name) + ".mgf", WriteMgf(map).bytes);
    if (!ReadText(base + ".mac", &text)) {
      *error = "cannot read " + base + ".mac";
      return false;
    }
    macro_asm::Assembly assembly;
    if (!macro_asm::Assemble(text, &assembly, error)) {
      *error = std::string(name) + ".mac: " + *error;
      return false;
    }
    ok = ok && put("mac\\gb\\" + std::string(name), assembly.file.bytes);
  }

  // The leader (set 1, red), the villagers (set 2 green, set 3 blue). Set 0 is the hero's own,
  // which the party roster loads when the hero joins at a game's start (the leader's look). Sets 1
  // and 2 are also the two companions the town's smith brings, so they have run and wait sets.
  const NpcSetSpec sets[3] = {NpcSetSpec{16, 24, 8, 22, 0xD000, 0xFE60, 0x0010, 8, 8},
                              NpcSetSpec{14, 22, 7, 20, 0x2600, 0xFE60, 0xFFFF, 8, 8},
                              NpcSetSpec{14, 22, 7, 20, 0x01BF, 0xFE60, 0xFFFF, 8, 8}};
  for (int m = 0; m <= 3; ++m) {
    const auto names = NpcSetFileNames(m);
    for (size_t i = 0; i < names.size(); ++i) {
      if (m > 2 && i > 0) break;  // villagers walk only
      NpcSetSpec spec = sets[m == 0 ? 0 : m - 1];
      if (i == 1) spec.body = static_cast<uint16_t>((spec.body >> 1) & 0x7BEF);
      if (i >= 2) spec.stripe = static_cast<uint16_t>(0x07E0 >> (i - 2));
      ok = ok && put("npc\\rpg\\" + names[i], WriteNpcSet(spec).bytes);
    }
  }

  const SceneSource harbour = Harbour();
  ok = ok && put("map\\harbour.pos", WriteScenePos(harbour).bytes) &&
       put("map\\harbour.map", image_writers::WritePcx(MakeSceneBackground(harbour.width, harbour.height)).bytes) &&
       put("map\\harbour.obj", WriteSceneObj(harbour).bytes) &&
       put("map\\harbour.mgf", WriteMgfObjects(harbour.objects).bytes);

  ok = ok && put("movie\\npc_top_movie\\mark.agf", Animation(12, 16, 8, 0xFFE0, 0, 0, true)) &&
       put("movie\\map_movie\\fountain.agf", Animation(24, 24, 4, 0x5DDF, 0, 0, false)) &&
       put("ITC\\Load.agf", Animation(120, 40, 1, 0x8410, 0, 0, false));
  const uint16_t buttons[4] = {0x8010, 0x0410, 0x8400, 0x4208};
  for (int i = 0; i < 4; ++i) ok = ok && put("ITC\\MapTool" + std::to_string(i) + ".agf", Button(buttons[i]));
  if (!ok) *error = "cannot write";
  return ok;
}

}  // namespace map_writers

#include "tools/maps/demo_maps.h"

#include <fstream>
#include <sstream>

#include "macro_asm.h"
#include "tools/image/agf_writer.h"
#include "tools/image/paint.h"
#include "tools/maps/demo_map_pictures.h"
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

SceneSource Harbour() {
  SceneSource s;
  s.width = 1200;
  s.height = 700;
  s.points.push_back({0, 0, 0, 0, 0, 0, 0, 0});
  s.points.push_back({0, 500, 420, 0, 0, 0, 0, 0});
  // A boat in the left basin, a stack of crates on the quay, a pier in the right basin.
  s.objects.push_back(ObjectSpec{0, 200, 480, 160, 60, 0x8A22, 0xA46B, ObjectKind::kBoat});
  s.objects.push_back(ObjectSpec{0, 700, 520, 220, 70, 0x9346, 0, ObjectKind::kCrates});
  s.objects.push_back(ObjectSpec{0, 1000, 300, 60, 200, 0x9BE9, 0x6225, ObjectKind::kPier});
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

  // The leader (set 1, red shirt, brown hair), the villagers (set 2 green with fair hair, set 3
  // blue with black hair), drawn as people. Set 0 is the hero's own,
  // which the party roster loads when the hero joins at a game's start (the leader's look). Sets 1
  // and 2 are also the two companions the town's smith brings, so they have run and wait sets.
  const uint16_t skin = paint::Rgb565(240, 196, 150);
  const NpcSetSpec sets[3] = {NpcSetSpec{16, 24, 8, 22, paint::Rgb565(200, 40, 30), skin, paint::Rgb565(90, 60, 30), 8,
                                         8, true, paint::Rgb565(100, 60, 30)},
                              NpcSetSpec{14, 22, 7, 20, paint::Rgb565(60, 140, 60), skin, paint::Rgb565(120, 80, 40), 8,
                                         8, true, paint::Rgb565(230, 200, 110)},
                              NpcSetSpec{14, 22, 7, 20, paint::Rgb565(50, 80, 180), skin, paint::Rgb565(120, 80, 40), 8,
                                         8, true, paint::Rgb565(40, 35, 40)}};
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
       put("map\\harbour.map",
           image_writers::WritePcx(HarbourBackground(harbour.width, harbour.height, harbour.objects)).bytes) &&
       put("map\\harbour.obj", WriteSceneObj(harbour).bytes) &&
       put("map\\harbour.mgf", WriteMgfObjects(harbour.objects).bytes);

  ok = ok && put("movie\\npc_top_movie\\mark.agf", MarkerAnimation()) &&
       put("movie\\map_movie\\fountain.agf", FountainAnimation()) && put("ITC\\Load.agf", LoadingPlaque());
  for (int i = 0; i < 4; ++i) ok = ok && put("ITC\\MapTool" + std::to_string(i) + ".agf", ToolbarButton(i));
  if (!ok) *error = "cannot write";
  return ok;
}

}  // namespace map_writers

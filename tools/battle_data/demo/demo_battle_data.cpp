// demo_battle_data: writes the demo's battle files from their readable sources beside it.
//
//   demo_battle_data SOURCE_FOLDER DATA_FOLDER
//
// game_dat.txt gives Game.dat's two texts (UTF-8, '#' lines are comments); names.txt the name
// list inf\slg\gb\slist.txt (see tools/battle_data/names/name_list_writer.h), its texts first;
// tables.txt the battle tables under inf\slg\gb\, whose key names and texts follow them in the
// list (see tools/battle_data/units/battle_data_writer.h). The units' sprite sets, the items'
// pictures and effect sets and hurt.agg follow from the tables (demo_pictures.h), drawn with the
// demo font font\gb\ASCII24.FON already in DATA_FOLDER. slg_map.txt gives the first battle's map
// map\slg\m1.map and its two pictures (demo_map.h). slggame.txt gives the scenario list
// inf\slg\gb\slggame.dat, one scene a line as NUMBER,FILE,SECOND; each scene file FILE is written
// from the source FILE with ".txt" replaced by "_scene.txt" (see tools/battle_data/scene/
// scene_writer.h), its unit, item and skill names checked against the name list, and each chest's
// sprite set npc\slg\IMAGE.npc is drawn as an effect set (tools/battle_data/sprites).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/battle_data/demo/demo_map.h"
#include "tools/battle_data/demo/demo_pictures.h"
#include "tools/battle_data/game_dat/game_dat_writer.h"
#include "tools/battle_data/names/name_list_writer.h"
#include "tools/battle_data/scene/scene_writer.h"
#include "tools/battle_data/scene_list/scene_list_writer.h"
#include "tools/battle_data/sprites/battle_sprites.h"
#include "tools/battle_data/units/battle_data_writer.h"

namespace {

bool ReadSource(const std::string& path, std::string* text) {
  std::ifstream input(path, std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "demo_battle_data: cannot read %s\n", path.c_str());
    return false;
  }
  std::stringstream source;
  source << input.rdbuf();
  *text = source.str();
  return true;
}

bool Put(const char* name, const void* data, size_t size) {
  if (plat::WriteWholeFile(name, data, size)) return true;
  std::fprintf(stderr, "demo_battle_data: cannot write %s\n", name);
  return false;
}

// The entries of slggame.txt: NUMBER,FILE,SECOND a line, '#' lines and empty lines skipped.
bool ParseSceneList(const std::string& source, std::vector<scene_list_writer::Entry>* entries, std::string* error) {
  std::istringstream lines(source);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t first = line.find(',');
    const size_t second = first == std::string::npos ? first : line.find(',', first + 1);
    if (second == std::string::npos) {
      *error = "line " + std::to_string(number) + ": NUMBER,FILE,SECOND wanted";
      return false;
    }
    scene_list_writer::Entry entry;
    entry.number = std::atoi(line.substr(0, first).c_str());
    entry.file = line.substr(first + 1, second - first - 1);
    entry.second = line.substr(second + 1);
    const size_t dot = entry.file.rfind(".txt");
    if (entry.file.empty() || dot != entry.file.size() - 4 || entry.file.find_first_of("/\\") != std::string::npos) {
      *error = "line " + std::to_string(number) + ": a scene file NAME.txt wanted";
      return false;
    }
    entries->push_back(entry);
  }
  return true;
}

// A chest's sprite set: four entries of a brown square (24, 28, 32 and 36 pixels), one a facing.
constexpr uint16_t kChestSize = 24;
constexpr uint16_t kChestColour = 0xA365;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo_battle_data SOURCE_FOLDER DATA_FOLDER\n");
    return 2;
  }
  const std::string sources = argv[1];
  std::string gameDat, names, tables, slgMap, sceneList, error;
  if (!ReadSource(sources + "/game_dat.txt", &gameDat) || !ReadSource(sources + "/names.txt", &names) ||
      !ReadSource(sources + "/tables.txt", &tables) || !ReadSource(sources + "/slg_map.txt", &slgMap) ||
      !ReadSource(sources + "/slggame.txt", &sceneList)) {
    return 1;
  }

  // Game.dat's texts are the source's first two lines that are not comments.
  std::vector<std::string> texts;
  if (!name_list_writer::ParseSource(gameDat, &texts, &error) || texts.size() != 2) {
    std::fprintf(stderr, "game_dat.txt: %s\n", error.empty() ? "two texts wanted" : error.c_str());
    return 1;
  }
  game_dat_writer::GameDatFile record;
  if (!game_dat_writer::Write(texts[0], texts[1], &record, &error)) {
    std::fprintf(stderr, "game_dat.txt: %s\n", error.c_str());
    return 1;
  }

  std::vector<std::string> list;
  if (!name_list_writer::ParseSource(names, &list, &error)) {
    std::fprintf(stderr, "names.txt: %s\n", error.c_str());
    return 1;
  }
  battle_data::Writer writer(list);
  if (!writer.AddSource(tables, &error)) {
    std::fprintf(stderr, "tables.txt: %s\n", error.c_str());
    return 1;
  }

  std::vector<scene_list_writer::Entry> sceneEntries;
  if (!ParseSceneList(sceneList, &sceneEntries, &error)) {
    std::fprintf(stderr, "slggame.txt: %s\n", error.c_str());
    return 1;
  }
  std::vector<scene_writer::Scene> scenes(sceneEntries.size());
  for (size_t i = 0; i < sceneEntries.size(); ++i) {
    const std::string sourceName = sceneEntries[i].file.substr(0, sceneEntries[i].file.size() - 4) + "_scene.txt";
    std::string source;
    if (!ReadSource(sources + "/" + sourceName, &source)) return 1;
    if (!scene_writer::ParseSource(source, &scenes[i], &error)) {
      std::fprintf(stderr, "%s: %s\n", sourceName.c_str(), error.c_str());
      return 1;
    }
    const std::vector<std::string>& known = writer.Names();
    const std::vector<std::string> unknown = scene_writer::UnknownNames(scenes[i], [&](const std::string& name) {
      return std::find(known.begin(), known.end(), name) != known.end();
    });
    for (const std::string& where : unknown) std::fprintf(stderr, "%s: unknown name, %s\n", sourceName.c_str(), where.c_str());
    if (!unknown.empty()) return 1;
  }

  plat::SetDataFolder(argv[2]);
  if (!plat::MakeFolder("inf") || !plat::MakeFolder("inf\\slg") || !plat::MakeFolder("inf\\slg\\gb")) {
    std::fprintf(stderr, "demo_battle_data: cannot make inf/slg/gb in %s\n", argv[2]);
    return 1;
  }
  if (!Put("Game.dat", record.bytes.data(), record.bytes.size())) return 1;
  if (!battle_data::Put(writer.Files(), &error)) {
    std::fprintf(stderr, "demo_battle_data: %s\n", error.c_str());
    return 1;
  }

  demo_pictures::Font font;
  plat::ReadWholeFile("font\\gb\\ASCII24.FON", &font.bytes);
  std::vector<demo_pictures::Picture> pictures;
  if (!demo_pictures::MakePictures(writer, font, &pictures, &error)) {
    std::fprintf(stderr, "demo_battle_data: %s\n", error.c_str());
    return 1;
  }
  if (!demo_map::MakeBattleMap(slgMap, "map\\slg\\m1.map", &pictures, &error)) {
    std::fprintf(stderr, "slg_map.txt: %s\n", error.c_str());
    return 1;
  }
  for (const char* folder : {"npc", "npc\\slg", "image", "image\\prop", "movie", "movie\\slg_movie", "map", "map\\slg"}) {
    if (!plat::MakeFolder(folder)) {
      std::fprintf(stderr, "demo_battle_data: cannot make %s in %s\n", folder, argv[2]);
      return 1;
    }
  }
  for (const demo_pictures::Picture& picture : pictures) {
    if (!Put(picture.name.c_str(), picture.file.bytes.data(), picture.file.bytes.size())) return 1;
  }

  if (!scene_list_writer::Put(sceneEntries, {}, &error)) {
    std::fprintf(stderr, "demo_battle_data: %s\n", error.c_str());
    return 1;
  }
  const image_writers::WrittenFile chest = battle_sprites::WriteEffectSet(kChestSize, 1, kChestColour);
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string text = scene_writer::Write(scenes[i]);
    if (!Put(("inf\\slg\\gb\\" + sceneEntries[i].file).c_str(), text.data(), text.size())) return 1;
    for (const scene_writer::Box& box : scenes[i].boxs) {
      if (box.kind == 1) continue;
      if (!Put(("npc\\slg\\" + box.image + ".npc").c_str(), chest.bytes.data(), chest.bytes.size())) return 1;
    }
  }
  return 0;
}

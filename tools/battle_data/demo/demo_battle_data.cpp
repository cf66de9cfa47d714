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
// map\slg\m1.map and its two pictures (demo_map.h).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/battle_data/demo/demo_map.h"
#include "tools/battle_data/demo/demo_pictures.h"
#include "tools/battle_data/game_dat/game_dat_writer.h"
#include "tools/battle_data/names/name_list_writer.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo_battle_data SOURCE_FOLDER DATA_FOLDER\n");
    return 2;
  }
  const std::string sources = argv[1];
  std::string gameDat, names, tables, slgMap, error;
  if (!ReadSource(sources + "/game_dat.txt", &gameDat) || !ReadSource(sources + "/names.txt", &names) ||
      !ReadSource(sources + "/tables.txt", &tables) || !ReadSource(sources + "/slg_map.txt", &slgMap)) {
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
  return 0;
}

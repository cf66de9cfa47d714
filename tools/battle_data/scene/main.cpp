// battle_scene_writer: writes a scene file from its readable source; with a name list's source,
// every unit, item and skill name of the scene must be one of the list's texts.
//
//   battle_scene_writer SOURCE OUTPUT [NAMES]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "tools/battle_data/names/name_list_writer.h"
#include "tools/battle_data/scene/scene_writer.h"

namespace {

bool ReadFile(const char* path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  *out = bytes.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: battle_scene_writer SOURCE OUTPUT [NAMES]\n");
    return 2;
  }
  std::string source, error;
  if (!ReadFile(argv[1], &source)) {
    std::fprintf(stderr, "battle_scene_writer: cannot read %s\n", argv[1]);
    return 1;
  }
  scene_writer::Scene scene;
  if (!scene_writer::ParseSource(source, &scene, &error)) {
    std::fprintf(stderr, "battle_scene_writer: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (argc == 4) {
    std::string namesSource;
    std::vector<std::string> names;
    if (!ReadFile(argv[3], &namesSource) || !name_list_writer::ParseSource(namesSource, &names, &error)) {
      std::fprintf(stderr, "battle_scene_writer: %s: %s\n", argv[3], error.c_str());
      return 1;
    }
    const auto unknown = scene_writer::UnknownNames(
        scene, [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); });
    for (const std::string& where : unknown)
      std::fprintf(stderr, "battle_scene_writer: unknown name, %s\n", where.c_str());
    if (!unknown.empty()) return 1;
  }
  const std::string bytes = scene_writer::Write(scene);
  // The output is written whole through the data folder of its own directory.
  const std::string output = argv[2];
  const size_t slash = output.rfind('/');
  plat::SetDataFolder(slash == std::string::npos ? "." : output.substr(0, slash + 1));
  const std::string fileName = slash == std::string::npos ? output : output.substr(slash + 1);
  if (!plat::WriteWholeFile(fileName, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "battle_scene_writer: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

// battle_world: writes a battle's whole data folder from its readable description
// (see world_maker.h).
//
//   battle_world DESCRIPTION DATA_FOLDER [--leave-out NAME]... [--fonts synthetic|empty]
//                [--interface LIST]
//
// The pictures' letters and digits are drawn with DATA_FOLDER's font\gb\ASCII24.FON when it holds
// a whole one, else with the built-in letters. --leave-out leaves a file out by its data name
// (inf\slg\gb\skills.txt); --fonts writes the four font files too; --interface makes the
// interface pictures of a list file (tools/battle_data/interface/interface_pictures.txt).
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "tools/battle_data/world/world_maker.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: battle_world DESCRIPTION DATA_FOLDER [--leave-out NAME]... [--fonts synthetic|empty] "
                 "[--interface LIST]\n");
    return 2;
  }
  battle_world::Options options;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--leave-out") == 0 && i + 1 < argc) {
      options.leaveOut.insert(argv[++i]);
    } else if (std::strcmp(argv[i], "--interface") == 0 && i + 1 < argc) {
      std::string error;
      if (!battle_world::ReadDescription(argv[++i], &options.interfaceList, &error)) {
        std::fprintf(stderr, "battle_world: %s\n", error.c_str());
        return 1;
      }
    } else if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc) {
      const std::string kind = argv[++i];
      if (kind == "synthetic") {
        options.fonts = battle_world::Fonts::kSynthetic;
      } else if (kind == "empty") {
        options.fonts = battle_world::Fonts::kEmpty;
      } else {
        std::fprintf(stderr, "battle_world: --fonts synthetic or empty\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "battle_world: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  std::string description, error;
  if (!battle_world::ReadDescription(argv[1], &description, &error)) {
    std::fprintf(stderr, "battle_world: %s\n", error.c_str());
    return 1;
  }
  plat::SetDataFolder(argv[2]);
  plat::ReadWholeFile("font\\gb\\ASCII24.FON", &options.glyphFont, plat::kAnySize);
  plat::ReadWholeFile("font\\gb\\CHINE24.FON", &options.hanziFont, plat::kAnySize);
  if (!battle_world::MakeAndPut(description, options, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}

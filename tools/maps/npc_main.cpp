// npc_writer <folder> <set number> <width> <height> <body> <head> <stripe>: writes the walk set of
// a character with its run and four idle-wait sets into the folder.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/maps/npc_writer.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: npc_writer <folder> <set> <width> <height> <body> <head> <stripe>\n");
    return 2;
  }
  map_writers::NpcSetSpec spec;
  const int set = std::stoi(argv[2]);
  spec.width = static_cast<uint16_t>(std::stoi(argv[3]));
  spec.height = static_cast<uint16_t>(std::stoi(argv[4]));
  spec.hotX = spec.width / 2;
  spec.hotY = spec.height - 2;
  spec.body = static_cast<uint16_t>(std::stoul(argv[5], nullptr, 0));
  spec.head = static_cast<uint16_t>(std::stoul(argv[6], nullptr, 0));
  spec.stripe = static_cast<uint16_t>(std::stoul(argv[7], nullptr, 0));
  const auto names = map_writers::NpcSetFileNames(set);
  for (size_t i = 0; i < names.size(); ++i) {
    map_writers::NpcSetSpec variant = spec;
    // The run set is drawn darker, the idle-wait sets with another stripe, to tell them apart.
    if (i == 1) variant.body = static_cast<uint16_t>((spec.body >> 1) & 0x7BEF);
    if (i >= 2) variant.stripe = static_cast<uint16_t>(spec.stripe ^ (0x0841 * static_cast<uint16_t>(i)));
    const auto file = map_writers::WriteNpcSet(variant);
    std::ofstream out(std::string(argv[1]) + "/" + names[i], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "npc_writer: cannot write %s\n", names[i].c_str());
      return 1;
    }
  }
  return 0;
}

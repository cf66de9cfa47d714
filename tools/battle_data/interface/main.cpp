// interface_pictures <list> <data folder> [--painted]: writes the battle library's interface
// pictures of the list into a data folder (the demo data), captions from the folder's
// font\gb\ASCII24.FON and, for their GB2312 characters, CHINE24.FON; --painted paints them (bevelled, textured panels).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "tools/battle_data/interface/interface_pictures.h"

int main(int argc, char** argv) {
  const bool painted = argc == 4 && std::string(argv[3]) == "--painted";
  if (argc != 3 && !painted) {
    std::fprintf(stderr, "usage: interface_pictures <list> <data folder> [--painted]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "interface_pictures: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<interface_pictures::Entry> entries;
  std::string error;
  if (!interface_pictures::ParseList(source.str(), &entries, &error)) {
    std::fprintf(stderr, "interface_pictures: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  plat::SetDataFolder(argv[2]);
  std::vector<uint8_t> font;
  if (!plat::ReadWholeFile("font\\gb\\ASCII24.FON", &font, plat::kAnySize)) {
    std::fprintf(stderr, "interface_pictures: no font\\gb\\ASCII24.FON in %s: pictures without captions\n", argv[2]);
  }
  std::vector<uint8_t> hanzi;
  if (!plat::ReadWholeFile("font\\gb\\CHINE24.FON", &hanzi, plat::kAnySize)) {
    std::fprintf(stderr, "interface_pictures: no font\\gb\\CHINE24.FON in %s: captions without GB2312 characters\n",
                 argv[2]);
  }
  if (!interface_pictures::Write(interface_pictures::MakePictures(entries, font, painted, hanzi), {}, &error)) {
    std::fprintf(stderr, "interface_pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

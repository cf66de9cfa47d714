// card_assets <data folder>: writes the card battle's files, painted, into a data folder (the demo
// data), the bare-hands button's label drawn with the folder's font\gb\ASCII24.FON and CHINE24.FON.
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/card_assets/card_assets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: card_assets <data folder>\n");
    return 2;
  }
  plat::SetDataFolder(argv[1]);
  std::string error;
  card_assets::Options options;
  options.everything = true;
  options.painted = true;
  if (!plat::ReadWholeFile("font\\gb\\ASCII24.FON", &options.captionFont, plat::kAnySize) ||
      !plat::ReadWholeFile("font\\gb\\CHINE24.FON", &options.captionHanzi, plat::kAnySize)) {
    std::fprintf(stderr,
                 "card_assets: no font\\gb\\ASCII24.FON or CHINE24.FON in %s: a bare-hands button without its label\n",
                 argv[1]);
  }
  if (!card_assets::Write(options, &error)) {
    std::fprintf(stderr, "card_assets: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// font_builder: writes the four raw font files under <data folder>/font/gb/.
//   font_builder synthetic <data folder>
//   font_builder demo <TrueType font> <data folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tools/font/font_builder.h"

// Exit status is 2 for a bad command line, 1 when the font cannot be rasterised or written, 0
// otherwise.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!((mode == "synthetic" && argc == 3) || (mode == "demo" && argc == 4))) {
    std::fprintf(stderr,
                 "usage: font_builder synthetic <data folder>\n"
                 "       font_builder demo <TrueType font> <data folder>\n");
    return 2;
  }
  font_builder::FontSet fonts;
  std::string error;
  if (mode == "synthetic") {
    fonts = font_builder::SyntheticFonts();
  } else if (!font_builder::RasteriseFonts(argv[2], &fonts, &error)) {
    std::fprintf(stderr, "font_builder: %s\n", error.c_str());
    return 1;
  }
  // Both modes take the folder last: argv[2] for synthetic, argv[3] for demo.
  const std::string folder = argv[argc - 1];
  std::error_code ec;
  // The error_code overload reports a filesystem error through ec instead of throwing.
  std::filesystem::create_directories(folder, ec);
  // Has to come before WriteFonts, which is passed no folder of its own.
  plat::SetDataFolder(folder);
  if (!font_builder::WriteFonts(fonts, &error)) {
    std::fprintf(stderr, "font_builder: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

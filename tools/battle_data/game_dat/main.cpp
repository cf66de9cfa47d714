// game_dat_writer: writes Game.dat with its two texts (given as UTF-8, stored as GB2312).
//
//   game_dat_writer OUTPUT TEXT1 TEXT2
#include <cstdio>
#include <string>

#include "game_dat_writer.h"
#include "platform/files.h"
#include "tree_source.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: game_dat_writer OUTPUT TEXT1 TEXT2\n");
    return 2;
  }
  std::string text1, text2, error;
  if (!tagged_text_writer::Utf8ToGb2312(argv[2], &text1) || !tagged_text_writer::Utf8ToGb2312(argv[3], &text2)) {
    std::fprintf(stderr, "game_dat_writer: a text is no UTF-8 or holds a character GB2312 lacks\n");
    return 1;
  }
  game_dat_writer::GameDatFile file;
  if (!game_dat_writer::Write(text1, text2, &file, &error)) {
    std::fprintf(stderr, "game_dat_writer: %s\n", error.c_str());
    return 1;
  }
  // The output is written whole through the data folder of its own directory.
  const std::string output = argv[1];
  const size_t slash = output.rfind('/');
  plat::SetDataFolder(slash == std::string::npos ? "." : output.substr(0, slash + 1));
  const std::string fileName = slash == std::string::npos ? output : output.substr(slash + 1);
  if (!plat::WriteWholeFile(fileName, file.bytes.data(), file.bytes.size())) {
    std::fprintf(stderr, "game_dat_writer: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

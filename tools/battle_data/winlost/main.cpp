// winlost_writer: writes the win/lose conditions file from a readable source (see
// winlost_writer.h for its lines).
//
//   winlost_writer SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/battle_data/winlost/winlost_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: winlost_writer SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "winlost_writer: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream source;
  source << input.rdbuf();
  std::string title, bytes, error;
  std::vector<winlost_writer::Scene> scenes;
  if (!winlost_writer::ParseSource(source.str(), &title, &scenes, &error) ||
      !winlost_writer::Write(title, scenes, {}, &bytes, &error)) {
    std::fprintf(stderr, "winlost_writer: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // The output is written whole through the data folder of its own directory.
  const std::string output = argv[2];
  const size_t slash = output.rfind('/');
  plat::SetDataFolder(slash == std::string::npos ? "." : output.substr(0, slash + 1));
  const std::string fileName = slash == std::string::npos ? output : output.substr(slash + 1);
  if (!plat::WriteWholeFile(fileName, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "winlost_writer: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

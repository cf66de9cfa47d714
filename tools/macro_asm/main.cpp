// macro_asm: assembles a macro source (see macro_asm.h) into a macro file.
//
//   macro_asm SOURCE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "macro_asm.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: macro_asm SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "macro_asm: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream source;
  source << input.rdbuf();
  macro_asm::Assembly assembly;
  std::string error;
  if (!macro_asm::Assemble(source.str(), &assembly, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  // The output is written whole through the data folder of its own directory.
  const std::string output = argv[2];
  const size_t slash = output.rfind('/');
  plat::SetDataFolder(slash == std::string::npos ? "." : output.substr(0, slash + 1));
  const std::string fileName = slash == std::string::npos ? output : output.substr(slash + 1);
  const std::vector<uint8_t>& bytes = assembly.file.bytes;
  if (!plat::WriteWholeFile(fileName, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "macro_asm: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

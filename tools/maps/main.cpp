// map_writer <source.txt> <out.map> <out.mgf>: writes an RPG map and its object graphics.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/maps/map_writer.h"

namespace {
// Binary mode keeps bytes that equal a newline from being translated on platforms that do so.
bool Save(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: map_writer <source.txt> <out.map> <out.mgf>\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  map_writers::MapSource source;
  std::string error;
  // A source that cannot be opened leaves `error` empty, hence the fallback text; an empty one
  // still reaches the parser.
  if (!in || !map_writers::ParseMapSource(text.str(), &source, &error)) {
    std::fprintf(stderr, "map_writer: %s: %s\n", argv[1], error.empty() ? "cannot read" : error.c_str());
    return 1;
  }
  // The map is written first: if that fails the graphics file is not touched, and if the second
  // fails the map stays.
  if (!Save(argv[2], map_writers::WriteMap(source).bytes) || !Save(argv[3], map_writers::WriteMgf(source).bytes)) {
    std::fprintf(stderr, "map_writer: cannot write\n");
    return 1;
  }
  return 0;
}

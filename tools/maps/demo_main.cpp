// demo_maps <source folder> <data folder>: writes the maps' demo data into the data folder.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/maps/demo_maps.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo_maps <source folder> <data folder>\n");
    return 2;
  }
  const std::string data = argv[2];
  // Handed to WriteDemoMaps to store each file; false tells it that opening or writing failed.
  auto put = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = data + "/" + name;
    // Backslashes in a name separate folders, so "a\b.bin" lands in folder a under the data
    // folder.
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    // An ofstream creates no folders, so they must exist before it opens; ones already there are
    // no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  };
  std::string error;
  if (!map_writers::WriteDemoMaps(argv[1], put, &error)) {
    std::fprintf(stderr, "demo_maps: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// demo_manifest: writes the manifest of a built demo folder (see demo_manifest.h).
//
//   demo_manifest DEMO_FOLDER MANIFEST
//
// The manifest is written whole (a temporary file beside it, then renamed over it).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/demo_manifest/demo_manifest.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: demo_manifest DEMO_FOLDER MANIFEST\n");
    return 2;
  }
  std::vector<demo_manifest::Entry> entries;
  std::string error;
  if (!demo_manifest::Scan(argv[1], &entries, &error)) {
    std::fprintf(stderr, "demo_manifest: %s\n", error.c_str());
    return 1;
  }
  const std::string text = demo_manifest::Format(entries);
  const std::string target = argv[2];
  const std::string temporary = target + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "demo_manifest: cannot write %s\n", temporary.c_str());
      std::remove(temporary.c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::fprintf(stderr, "demo_manifest: cannot write %s: %s\n", target.c_str(), ec.message().c_str());
    std::remove(temporary.c_str());
    return 1;
  }
  std::printf("%s: %zu files\n", target.c_str(), entries.size());
  return 0;
}

// tagged_text_writer: turns a readable tree source (see tree_source.h) into a tagged-text file.
//
//   tagged_text_writer [--tags english|gb2312|big5] [--crlf] [--root NAME] SOURCE OUTPUT
//
// The root's name (default ROOT) becomes the file's outermost block. Names and texts are
// written in GB2312.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "tagged_text_writer.h"
#include "tree_source.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tagged_text_writer [--tags english|gb2312|big5] [--crlf] [--root NAME] "
               "SOURCE OUTPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  tagged_text_writer::Style style;
  std::string rootName = "ROOT";
  const char* sourcePath = nullptr;
  const char* outputPath = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--crlf") {
      style.crlf = true;
    } else if (arg == "--tags" && i + 1 < argc) {
      std::string tags = argv[++i];
      if (tags == "english") {
        style.tags = tagged_text::TagSpelling::kEnglish;
      } else if (tags == "gb2312") {
        style.tags = tagged_text::TagSpelling::kGb2312;
      } else if (tags == "big5") {
        style.tags = tagged_text::TagSpelling::kBig5;
      } else {
        return Usage();
      }
    } else if (arg == "--root" && i + 1 < argc) {
      rootName = argv[++i];
    } else if (sourcePath == nullptr) {
      sourcePath = argv[i];
    } else if (outputPath == nullptr) {
      outputPath = argv[i];
    } else {
      return Usage();
    }
  }
  if (sourcePath == nullptr || outputPath == nullptr) return Usage();

  std::ifstream input(sourcePath, std::ios::binary);
  if (!input) {
    std::fprintf(stderr, "tagged_text_writer: cannot read %s\n", sourcePath);
    return 1;
  }
  std::stringstream source;
  source << input.rdbuf();

  std::string rootBytes;
  if (!tagged_text_writer::Utf8ToGb2312(rootName, &rootBytes)) {
    std::fprintf(stderr, "tagged_text_writer: the root name is not GB2312 text\n");
    return 1;
  }
  CPropertyNode root(PropertyNodeType::CONTAINER, rootBytes.c_str(), 0);
  std::string error;
  if (!tagged_text_writer::ParseTreeSource(source.str(), &root, &error)) {
    std::fprintf(stderr, "%s: %s\n", sourcePath, error.c_str());
    return 1;
  }

  // The output is written whole through the data folder of its own directory.
  std::string output = outputPath;
  size_t slash = output.rfind('/');
  plat::SetDataFolder(slash == std::string::npos ? "." : output.substr(0, slash + 1));
  std::string fileName = slash == std::string::npos ? output : output.substr(slash + 1);
  if (!tagged_text_writer::WriteFile(fileName.c_str(), root, style, &error)) {
    std::fprintf(stderr, "tagged_text_writer: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

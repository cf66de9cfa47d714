#include "tests/support/frame_pin.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace frame_pin {
namespace {

std::string Hex(uint64_t v, const char* format) {
  char text[24];
  std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(v));
  return text;
}

// Whether `line` (in lower case) holds "0x" + `digits` not followed by another hex digit.
bool HoldsLiteral(const std::string& line, const std::string& digits) {
  const std::string literal = "0x" + digits;
  for (size_t at = line.find(literal); at != std::string::npos; at = line.find(literal, at + 1)) {
    const size_t end = at + literal.size();
    const bool startsAWord = at == 0 || !std::isalnum(static_cast<unsigned char>(line[at - 1]));
    if (startsAWord && (end == line.size() || !std::isxdigit(static_cast<unsigned char>(line[end])))) return true;
  }
  return false;
}

// A source's path as the compiler was given it (relative to the build folder, where the build
// runs, or absolute), as a path that opens from anywhere.
std::filesystem::path SourcePath(const char* file) {
  std::filesystem::path p(file);
  if (p.is_relative()) p = std::filesystem::path(GORSIN_BUILD_DIR) / p;
  return p.lexically_normal();
}

// The same path as a person reads it: from the top of the source tree (a source compiled from its
// GB2312 copy in the build folder, gorsin_gb2312, is shown as the source it was made from).
std::string ShownPath(const char* file) {
  const std::filesystem::path source = SourcePath(file);
  const std::filesystem::path copy = source.lexically_relative(std::filesystem::path(GORSIN_BUILD_DIR) / "gb2312");
  if (!copy.empty() && *copy.begin() != "..") return copy.string();
  const std::filesystem::path p = source.lexically_relative(GORSIN_SOURCE_DIR);
  return p.empty() || *p.begin() == ".." ? source.string() : p.string();
}

}  // namespace

bool ReviewAsked() {
  const char* v = std::getenv("GORSIN_FRAME_REVIEW");
  return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

int LineOfValue(const std::string& file, uint64_t value, int otherwise) {
  std::ifstream in(SourcePath(file.c_str()));
  const std::string full = Hex(value, "%016llx"), bare = Hex(value, "%llx");
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (HoldsLiteral(line, full) || HoldsLiteral(line, bare)) return n;
  }
  return otherwise;
}

void ExpectPinned(uint64_t hash, uint64_t pinned, const std::string& shot, const char* file, int line) {
  const bool written = std::filesystem::exists(shot);
  if (!written) ADD_FAILURE_AT(file, line) << "the pinned frame's shot " << shot << " was not written";
  if (hash == pinned) return;
  ADD_FAILURE_AT(file, line) << "the frame of " << shot << " has the hash 0x" << Hex(hash, "%016llx") << ", pinned 0x"
                             << Hex(pinned, "%016llx")
                             << (ReviewAsked() ? "" : " (GORSIN_FRAME_REVIEW=1 says where the pin is)");
  if (ReviewAsked()) {
    std::printf("%s:%d 0x%s -> 0x%s  %s\n", ShownPath(file).c_str(), LineOfValue(file, pinned, line),
                Hex(pinned, "%016llx").c_str(), Hex(hash, "%016llx").c_str(), shot.c_str());
    std::fflush(stdout);
  }
}

}  // namespace frame_pin

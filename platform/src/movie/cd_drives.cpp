// The CD-ROM drives movies are looked for on: folders that stand for them, with drive letters.
#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "platform/movie.h"

namespace plat {
namespace {

// The first letter a CD-ROM drive gets (A and B were floppy drives, C the hard disk).
constexpr char kFirstCdLetter = 'D';

std::vector<std::string>& Roots() {
  static std::vector<std::string>* roots = new std::vector<std::string>();
  return *roots;
}

int RootIndex(char letter) {
  int up = std::toupper(static_cast<unsigned char>(letter));
  if (up < kFirstCdLetter || up > 'Z') return -1;
  int i = up - kFirstCdLetter;
  return i < static_cast<int>(Roots().size()) ? i : -1;
}

// Resolves `name` below `folder` with the data folder's rules (each component matched without
// regard to case, nothing outside the folder).
bool ResolveBelow(const std::string& folder, std::string_view name, std::string* path) {
  return ResolveFileIn(folder, name, path);
}

}  // namespace

void SetCdRomRoots(const std::vector<std::string>& roots) {
  constexpr size_t kLetters = 'Z' - kFirstCdLetter + 1;
  Roots().assign(roots.begin(), roots.begin() + static_cast<ptrdiff_t>(std::min(roots.size(), kLetters)));
}

bool IsCdRomDrive(char letter) { return RootIndex(letter) >= 0; }

bool ResolveMovieFile(std::string_view name, std::string* path) {
  if (name.size() >= 3 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':' &&
      (name[2] == '\\' || name[2] == '/')) {
    int i = RootIndex(name[0]);
    return i >= 0 && ResolveBelow(Roots()[static_cast<size_t>(i)], name.substr(3), path);
  }
  return ResolveFile(name, path);
}

}  // namespace plat

// Writes a line through the data folder from an exit handler that runs after the static objects
// of the program are gone, as a library's destructor logs at exit: late_writer FOLDER.
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"

namespace {
void fnWriteLate() {
  FILE* file = plat::OpenStream("late.txt", "ab");
  if (!file) return;
  std::fputs("late\n", file);
  std::fclose(file);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // Registered before the data folder is first used, so it runs after that folder's static
  // objects would be destroyed.
  std::atexit(fnWriteLate);
  plat::SetDataFolder(argv[1]);
  return 0;
}

/*
 * Tests a path by opening it for binary reading and closing it at once; a null path counts as
 * unreadable, and no content is read.
 */
#include "engine/startup/file_checks.h"

#include <cstdio>

#include "platform/files.h"

namespace {

bool OpensForReading(const char* path) {
  if (path == nullptr) return false;
  FILE* f = plat::OpenStream(path, "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

}  // namespace

int32_t fnCheckFile(const char* path) { return OpensForReading(path) ? 0 : -2; }

bool fnIsFileReadable(const char* path) { return OpensForReading(path); }

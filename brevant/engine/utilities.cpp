#include "brevant/engine/utilities.h"

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"

void fnStirRandom() {
  // The seconds as the two digits of the ctime text (characters 17 and 18), 0..59.
  const int seconds = plat::CurrentLocalTime().second;
  for (int i = 0; i < 100 * seconds; ++i) plat::Random();
}

int32_t fnCheckFile(const char* name) {
  if (name == nullptr) return 1;
  // The resolver finds regular files only: a folder, which fopen would open on Linux, is not
  // readable here.
  FILE* f = plat::OpenStream(name, "rb");
  if (f == nullptr) return 1;
  std::fclose(f);
  return 0;
}

bool fnChangeExtension(char* buffer, size_t capacity, const char* extension) {
  if (buffer == nullptr || extension == nullptr) return false;
  const size_t length = strnlen(buffer, capacity);
  if (length == capacity) return false;  // no NUL inside the buffer
  if (length < 2) return true;
  size_t cut = length;
  for (size_t i = length - 1; i >= 1; --i) {
    if (buffer[i] == '.') {
      cut = i;
      break;
    }
    if (buffer[i] == '\\') break;
  }
  const size_t added = std::strlen(extension);
  // The extension is appended only when the buffer holds it.
  if (cut + 1 + added + 1 > capacity) return false;
  buffer[cut] = '.';
  std::memcpy(buffer + cut + 1, extension, added + 1);
  return true;
}

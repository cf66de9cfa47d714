#include "engine/common/font_image.h"

#include <cstring>
#include <vector>

#include "platform/files.h"

bool fnReadFontImage(const char* name, uint8_t* image, size_t bytes, size_t* got) {
  std::vector<uint8_t> file;
  if (!plat::ReadFileStart(name, &file, bytes)) return false;
  // An empty file gives no bytes (and no data pointer to copy from).
  if (!file.empty()) std::memcpy(image, file.data(), file.size());
  std::memset(image + file.size(), 0, bytes - file.size());
  *got = file.size();
  return true;
}

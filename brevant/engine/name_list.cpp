#include "brevant/engine/name_list.h"

#include <cstring>
#include <new>
#include <vector>

#include "brevant/engine/utilities.h"
#include "platform/files.h"

char* lpNameBuffer = nullptr;
char** lpNameList = nullptr;
int32_t nNameCount = 0;

namespace {

constexpr char kNameListFile[] = "inf\\slg\\gb\\slist.txt";

}  // namespace

bool fnNameListExists(const char* szFileName) { return fnCheckFile(szFileName) == 0; }

bool fnLoadNameList() {
  if (!fnNameListExists(kNameListFile)) return false;
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(kNameListFile, &bytes)) return false;
  const size_t size = bytes.size();
  char* buffer = new (std::nothrow) char[size + 1];
  if (buffer == nullptr) return false;
  if (size > 0) std::memcpy(buffer, bytes.data(), size);
  buffer[size] = '\0';

  // Every CR ends a line; LF is dropped. A last line without its line end is a line too.
  size_t count = 0;
  for (size_t i = 0; i < size; ++i) {
    if (buffer[i] == '\r') {
      buffer[i] = '\0';
      ++count;
    } else if (buffer[i] == '\n') {
      buffer[i] = '\0';
    }
  }
  if (count > 0 && bytes[size - 1] != '\r' && bytes[size - 1] != '\n') ++count;
  if (count > static_cast<size_t>(INT32_MAX)) {
    delete[] buffer;
    return false;
  }

  // Entry 0 starts the buffer; after two NULs the next byte starts the next entry. Entries start
  // as the empty text (the NUL closing the buffer), and none starts past the buffer: a file of
  // CR-only line ends counts more lines than it has starts for.
  char** list = nullptr;
  if (count > 0) {
    list = new (std::nothrow) char*[count];
    if (list == nullptr) {
      delete[] buffer;
      return false;
    }
    for (size_t k = 0; k < count; ++k) list[k] = buffer + size;
    list[0] = buffer;
    size_t stored = 1;
    int nuls = 0;
    for (size_t i = 0; i <= size && stored < count; ++i) {
      if (buffer[i] != '\0') continue;
      if (++nuls == 2) {
        if (i + 1 > size) break;
        list[stored++] = buffer + i + 1;
        nuls = 0;
      }
    }
  }

  fnFreeNameList();
  lpNameBuffer = buffer;
  lpNameList = list;
  nNameCount = static_cast<int32_t>(count);
  return true;
}

void fnFreeNameList() {
  delete[] lpNameList;
  lpNameList = nullptr;
  delete[] lpNameBuffer;
  lpNameBuffer = nullptr;
  nNameCount = 0;
}

int32_t fnGetStringId(const char* szText) {
  if (szText == nullptr || nNameCount < 1) return -1;
  for (int32_t i = 0; i < nNameCount; ++i) {
    if (std::strcmp(lpNameList[i], szText) == 0) return i;
  }
  return -1;
}

const char* fnGetNameText(int32_t nId) {
  if (nId < 0 || nId >= nNameCount) return "";
  return lpNameList[nId];
}

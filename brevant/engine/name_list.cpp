#include "brevant/engine/name_list.h"

#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brevant/engine/tables.h"
#include "brevant/engine/utilities.h"
#include "platform/files.h"

char* lpNameBuffer = nullptr;
char** lpNameList = nullptr;
int32_t nNameCount = 0;

namespace {

constexpr char kNameListFile[] = "inf\\slg\\gb\\slist.txt";

// The lowest id of each text of the list.
std::unordered_map<std::string_view, int32_t> gNameIds;

}  // namespace

bool fnNameListExists(const char* szFileName) { return fnCheckFile(szFileName) == 0; }

bool fnLoadNameList() {
  if (!fnNameListExists(kNameListFile)) return false;
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(kNameListFile, &bytes, kTextTableFileLimit)) return false;
  const size_t size = bytes.size();
  char* buffer = new (std::nothrow) char[size + 1];
  if (buffer == nullptr) return false;
  if (size > 0) std::memcpy(buffer, bytes.data(), size);
  buffer[size] = '\0';

  // Every line end (CR LF, or LF or CR alone, as an editor may leave them) becomes NUL and ends
  // one line; a last line without its line end is a line too.
  std::vector<size_t> starts;
  size_t start = 0;
  for (size_t i = 0; i < size; ++i) {
    if (buffer[i] != '\r' && buffer[i] != '\n') continue;
    const bool crLf = buffer[i] == '\r' && i + 1 < size && buffer[i + 1] == '\n';
    buffer[i] = '\0';
    if (crLf) buffer[++i] = '\0';
    starts.push_back(start);
    start = i + 1;
  }
  if (start < size) starts.push_back(start);
  // A list without a single text is no list.
  if (starts.empty() || starts.size() > static_cast<size_t>(INT32_MAX)) {
    delete[] buffer;
    return false;
  }
  char** list = new (std::nothrow) char*[starts.size()];
  if (list == nullptr) {
    delete[] buffer;
    return false;
  }
  for (size_t k = 0; k < starts.size(); ++k) list[k] = buffer + starts[k];

  fnFreeNameList();
  lpNameBuffer = buffer;
  lpNameList = list;
  nNameCount = static_cast<int32_t>(starts.size());
  // The first id of every text, so that a lookup costs the same however long the list is.
  gNameIds.reserve(starts.size());
  for (int32_t id = 0; id < nNameCount; ++id) gNameIds.emplace(lpNameList[id], id);
  return true;
}

void fnFreeNameList() {
  gNameIds.clear();
  delete[] lpNameList;
  lpNameList = nullptr;
  delete[] lpNameBuffer;
  lpNameBuffer = nullptr;
  nNameCount = 0;
}

int32_t fnGetStringId(const char* szText) {
  if (szText == nullptr || nNameCount < 1) return -1;
  const auto found = gNameIds.find(szText);
  return found == gNameIds.end() ? -1 : found->second;
}

const char* fnGetNameText(int32_t nId) {
  if (nId < 0 || nId >= nNameCount) return "";
  return lpNameList[nId];
}

#include "brevant/engine/name_list.h"

char* lpNameBuffer = nullptr;
char** lpNameList = nullptr;
int32_t nNameCount = 0;

bool fnNameListExists(const char* szFileName) {
  (void)szFileName;
  return false;
}

bool fnLoadNameList() { return false; }

void fnFreeNameList() {
  delete[] lpNameList;
  lpNameList = nullptr;
  delete[] lpNameBuffer;
  lpNameBuffer = nullptr;
  nNameCount = 0;
}

int32_t fnGetStringId(const char* szText) {
  (void)szText;
  return -1;
}

const char* fnGetNameText(int32_t nId) {
  (void)nId;
  return "";
}

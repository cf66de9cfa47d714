// libFuzzer target for the name list: the input is slist.txt. The load succeeds exactly when the
// file yields a line, every entry lies inside the buffer, each text's id is at most its own, and
// ids out of range give the empty text; freeing twice is harmless.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "brevant/engine/name_list.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"
#include "tools/battle_data/names/name_list_writer.h"

namespace {

std::string gFolder;

void Setup() {
  if (!gFolder.empty()) return;
  gFolder = test_support::ProcessScratchFolder("brevant-names-fuzz");
  plat::SetDataFolder(gFolder);
  std::filesystem::create_directories(gFolder + "/inf/slg/gb");
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

// The lists the replay damages: CR LF lines with an empty one, GB2312 texts, duplicates.
std::vector<std::string> IntactFuzzInputs() {
  const std::vector<std::string> texts = {"npc000", "", "\xB2\xDD\xD2\xA9", "sword", "npc000", ";x,y"};
  std::string plain;
  std::string open;
  std::string error;
  name_list_writer::Write(texts, {}, &plain, &error);
  name_list_writer::Write(texts, {name_list_writer::LineEnds::kCrLf, false}, &open, &error);
  return {plain, open};
}

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  {
    std::ofstream out(gFolder + "/inf/slg/gb/slist.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const bool loaded = fnLoadNameList();
  const size_t ends = static_cast<size_t>(std::count(data, data + size, '\r') + std::count(data, data + size, '\n'));
  Check(loaded == (nNameCount > 0));
  Check(nNameCount >= 0 && static_cast<size_t>(nNameCount) <= ends + 1);
  Check((nNameCount == 0) == (lpNameList == nullptr));
  for (int32_t i = 0; i < nNameCount; ++i) {
    const char* text = fnGetNameText(i);
    Check(text >= lpNameBuffer && text <= lpNameBuffer + size);
    const int32_t id = fnGetStringId(text);
    Check(id >= 0 && id <= i);
  }
  Check(*fnGetNameText(-1) == '\0' && *fnGetNameText(nNameCount) == '\0');
  fnFreeNameList();
  fnFreeNameList();
  Check(nNameCount == 0 && lpNameBuffer == nullptr && lpNameList == nullptr && fnGetStringId("") == -1);
  return 0;
}

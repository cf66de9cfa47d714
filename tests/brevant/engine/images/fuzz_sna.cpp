// libFuzzer target for the SNA reader: the input is the file. The reader either gives a whole
// picture of the size its header states (freed here) or a failure code with the out arguments
// untouched.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "brevant/engine/images_sna.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string gFolder;

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  gFolder = test_support::ProcessScratchFolder("brevant-sna-fuzz");
  plat::SetDataFolder(gFolder);
  // The game log goes nowhere: a folder stands where the file would be.
  mkdir((gFolder + "/gamelog.txt").c_str(), 0700);
}

}  // namespace

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  {
    // Test files are written plainly (the fuzzer writes thousands).
    std::ofstream out(gFolder + "/m.sna", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  uint16_t sentinel = 0;
  uint16_t* pixels = &sentinel;
  int32_t w = -1;
  int32_t h = -1;
  const int32_t code = fnLoadSnaFile("m.sna", &pixels, &w, &h);
  if (code == 0) {
    if (pixels == &sentinel || w < 1 || h < 1) std::abort();
    // Every pixel of the picture is there to be read.
    uint32_t sum = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(w) * h; ++i) sum += pixels[i];
    (void)sum;
    delete[] pixels;
  } else if (pixels != &sentinel || w != -1 || h != -1) {
    std::abort();
  }
  return 0;
}

// Writes a fuzz target's seed corpus into a folder: the target's own intact inputs (when its harness
// has IntactFuzzInputs), the demo's battle files of the kind asked for (demo_seeds.h), and the
// inputs the target's replay test feeds libFuzzer's entry point, recorded by this program's entry
// point (elsewhere fuzz_entry.cpp's, which runs them through the harness's FuzzOne; fuzz_one.h). The replay's damaged
// copies are many; an even sample of them is kept, so the fuzzer starts from good files and from the damage the replays
// know without spending its time on reading thousands of seeds.
//   NAME_corpus FOLDER [SEEDS-KIND]
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "demo_seeds.h"
#include "tests/fuzz/fuzz_one.h"

// Not every harness has intact inputs of its own.
std::vector<std::string> IntactFuzzInputs() __attribute__((weak));

namespace {

constexpr size_t kReplaySample = 160;

std::vector<std::string> gFed;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gFed.emplace_back(reinterpret_cast<const char*>(data), size);
  return 0;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [SEEDS-KIND]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string kind = argc > 2 ? argv[2] : "";

  std::vector<std::string> seeds;
  if (&IntactFuzzInputs != nullptr) seeds = IntactFuzzInputs();
  if (!kind.empty()) {
    std::string error;
    std::vector<std::string> demo;
    if (!DemoFuzzSeeds(kind, &demo, &error)) {
      std::fprintf(stderr, "demo seeds %s: %s\n", kind.c_str(), error.c_str());
      return 1;
    }
    seeds.insert(seeds.end(), demo.begin(), demo.end());
  }
  // The replay, if linked, feeds the entry point above.
  if (RUN_ALL_TESTS() != 0) return 1;
  const size_t step = gFed.size() / kReplaySample + 1;
  for (size_t i = 0; i < gFed.size(); ++i) {
    if (i % step == 0) seeds.push_back(gFed[i]);
  }

  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::set<std::string> written;
  int n = 0;
  for (const std::string& seed : seeds) {
    if (!written.insert(seed).second) continue;
    char name[32];
    std::snprintf(name, sizeof name, "seed-%04d", n++);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
      return 1;
    }
  }
  std::printf("%d seeds in %s\n", n, folder.c_str());
  return n > 0 ? 0 : 1;
}

// Runs a fuzz target without libFuzzer on damaged copies of its sound inputs (bytes changed, CR,
// LF, comma, quote, tab or backslash put in, bytes cut out, the file cut short), so the damaged-
// input paths run in every build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
std::vector<std::string> SoundFuzzInputs();

namespace {

uint32_t gState = 12345;
uint32_t Next() {
  gState = gState * 1103515245u + 12345u;
  return gState >> 8;
}

void Feed(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(FuzzReplay, DamagedFilesReadWithinTheirBytes) {
  const char special[] = {'\r', '\n', ',', '"', '\t', '\\', ';', '-', '\0'};
  for (const std::string& sound : SoundFuzzInputs()) {
    Feed(sound);
    Feed(std::string(1, '\0') + sound);
    Feed("");
    for (int round = 0; round < 300; ++round) {
      std::string input = sound;
      const int edits = 1 + static_cast<int>(Next() % 4);
      for (int e = 0; e < edits && !input.empty(); ++e) {
        const size_t at = Next() % input.size();
        switch (Next() % 5) {
          case 0: input[at] = static_cast<char>(Next()); break;
          case 1: input[at] = special[Next() % sizeof special]; break;
          case 2:
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), special[Next() % sizeof special]);
            break;
          case 3: input.erase(at, 1 + Next() % 3); break;
          default: input.resize(at); break;
        }
      }
      Feed(input);
    }
  }
  SUCCEED();
}

}  // namespace

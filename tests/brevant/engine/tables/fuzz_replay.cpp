// Runs a fuzz target without libFuzzer on damaged copies of its intact inputs, made by the fuzz
// inputs' damage routine (tests/fuzz/damage.h: bytes changed, a CR, LF, comma, quote, tab,
// backslash, semicolon, minus or NUL written or put in, bytes taken out, the file cut short), so
// the damaged-input paths run in every build, the sanitized one included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/damage.h"
#include "tests/fuzz/fuzz_one.h"

namespace {

void Feed(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(FuzzReplay, DamagedFilesReadWithinTheirBytes) {
  using namespace std::string_view_literals;
  fuzz::Draws draws(12345);
  fuzz::DamageRules rules;
  rules.longestRun = 3;
  rules.specials = "\r\n,\"\t\\;-\0"sv;
  for (const std::string& intact : IntactFuzzInputs()) {
    Feed(intact);
    Feed(std::string(1, '\0') + intact);
    Feed("");
    for (int round = 0; round < 300; ++round) {
      std::string input = intact;
      fuzz::Damage(&input, rules, &draws);
      Feed(input);
    }
  }
  SUCCEED();
}

}  // namespace

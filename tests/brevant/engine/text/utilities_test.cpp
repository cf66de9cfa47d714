// The small utilities: a file name's extension replaced inside its buffer, whether a file can be
// read, and the generator stirred by the seconds of the clock.
#include "brevant/engine/utilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "tests/brevant/engine/text/text_world.h"

namespace {

TEST(Utilities, ChangeExtensionTable) {
  const struct {
    const char* name;
    const char* extension;
    size_t capacity;
    const char* result;
    bool ok;
  } cases[] = {
      {"m01.map", "sna", 64, "m01.sna", true},
      {"map\\slg\\m01.map", "sna", 64, "map\\slg\\m01.sna", true},
      {"a.b\\c", "x", 64, "a.b\\c.x", true},  // no dot in the last element
      {"a.b.c", "x", 64, "a.b.x", true},      // the last dot
      {"a", "x", 64, "a", true},              // shorter than 2 bytes
      {"", "x", 64, "", true},
      {".x", "y", 64, ".x.y", true},  // the first byte is never scanned
      {"ab", "", 64, "ab.", true},
      {"m01.map", "sna", 8, "m01.sna", true},  // exactly fits: 7 bytes and the NUL
      {"m01.map", "snap", 8, "m01.map", false},
      {"abc", "x", 6, "abc.x", true},
      {"abc", "xy", 6, "abc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " + " + c.extension);
    // The buffer ends where its capacity does, so that a write past it shows under the sanitizer.
    std::vector<char> storage(c.capacity + 4, '#');
    char* buf = storage.data();
    std::strcpy(buf, c.name);
    EXPECT_EQ(fnChangeExtension(buf, c.capacity, c.extension), c.ok);
    EXPECT_STREQ(buf, c.result);
    for (size_t i = c.capacity; i < storage.size(); ++i) EXPECT_EQ(storage[i], '#');
  }
  // A buffer with no NUL inside its capacity is refused untouched.
  char full[4] = {'a', '.', 'b', 'c'};
  EXPECT_FALSE(fnChangeExtension(full, sizeof full, "x"));
  EXPECT_EQ(std::memcmp(full, "a.bc", 4), 0);
}

TEST(Utilities, CheckFileOnFilesFoldersAndMissingNames) {
  slg_text_test::TextWorld world;
  std::filesystem::create_directories(world.path() + "/Map/SLG");
  std::ofstream(world.path() + "/Map/SLG/m01.map") << "x";
  EXPECT_EQ(fnCheckFile("map\\slg\\M01.MAP"), 0);
  EXPECT_EQ(fnCheckFile("map\\slg"), 1);
  EXPECT_EQ(fnCheckFile("map"), 1);
  EXPECT_EQ(fnCheckFile("map\\slg\\m02.map"), 1);
  EXPECT_EQ(fnCheckFile(""), 1);
  EXPECT_EQ(fnCheckFile(nullptr), 1);
}

// The generator's rule, stepped by hand.
uint32_t Step(uint32_t state, int draws) {
  for (int i = 0; i < draws; ++i) state = state * 214013u + 2531011u;
  return state;
}
int Draw(uint32_t* state) {
  *state = *state * 214013u + 2531011u;
  return static_cast<int>((*state >> 16) & 0x7FFF);
}

TEST(Utilities, StirRandomDrawsOneHundredPerSecond) {
  for (int seconds : {0, 1, 37, 59}) {
    SCOPED_TRACE(seconds);
    slg_text_test::TextWorld world;
    plat::headless::AdvanceClock(static_cast<uint32_t>(60000 + seconds * 1000 + 999));
    ASSERT_EQ(plat::CurrentLocalTime().second, seconds);
    plat::SeedRandom(12345);
    fnStirRandom();
    uint32_t state = Step(12345, 100 * seconds);
    const int want = Draw(&state);
    EXPECT_EQ(plat::Random(), want);
  }
}

}  // namespace

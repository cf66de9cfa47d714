// The check of a pinned frame: a frame of another hash, or one whose shot was not written, fails
// the test; with the review switch the failure says where the pin stands, the old value and the
// new one and the shot, and never at all when the frame is the pinned one.
#include "tests/support/frame_pin.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Pins as tests write them, each with the line it stands on.
constexpr uint64_t kPinFull = 0x07d1fe10f15fe1d2;
constexpr int kPinFullLine = __LINE__ - 1;
constexpr uint64_t kPinUpper = 0xCC52A5219B2058DDull;
constexpr int kPinUpperLine = __LINE__ - 1;
constexpr uint64_t kPinShort = 0x5a;
constexpr int kPinShortLine = __LINE__ - 1;

class FramePin : public ::testing::Test {
 protected:
  void SetUp() override {
    shot_ = (std::filesystem::temp_directory_path() / ("frame_pin_" + std::to_string(getpid()) + ".bmp")).string();
    std::ofstream(shot_) << "BM";
  }
  void TearDown() override {
    std::filesystem::remove(shot_);
    unsetenv("GORSIN_FRAME_REVIEW");
  }
  std::string shot_;
};

TEST_F(FramePin, TheLineOfAPinnedValueIsFoundAsItIsWritten) {
  struct Case {
    const char* what;
    uint64_t value;
    int line;
  } const cases[] = {
      {"16 digits with a leading zero", kPinFull, kPinFullLine},
      {"upper case with a suffix", kPinUpper, kPinUpperLine},
      {"two digits", kPinShort, kPinShortLine},
      {"a value written nowhere", 0x1234567890abcdefull ^ 0xffffffffffffffffull, -7},
      // Its digits begin the literal of kPinUpper, whose value it is not.
      {"the head of a longer literal", 0xcc00 + 0x52, -7},
  };
  for (const Case& c : cases) EXPECT_EQ(frame_pin::LineOfValue(__FILE__, c.value, -7), c.line) << c.what;
  EXPECT_EQ(frame_pin::LineOfValue("/nonexistent/source.cpp", kPinFull, -7), -7);
}

TEST_F(FramePin, AFrameOfAnotherHashFailsAndWithTheSwitchSaysWhereThePinIs) {
  struct Case {
    const char* review;
    bool printed;
  } const cases[] = {{nullptr, false}, {"0", false}, {"", false}, {"1", true}};
  for (const Case& c : cases) {
    if (c.review != nullptr) {
      setenv("GORSIN_FRAME_REVIEW", c.review, 1);
    } else {
      unsetenv("GORSIN_FRAME_REVIEW");
    }
    ::testing::internal::CaptureStdout();
    EXPECT_NONFATAL_FAILURE(frame_pin::ExpectPinned(0x00000000000000abull, kPinFull, shot_), "0x07d1fe10f15fe1d2");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string line = "tests/support/frame_pin_test.cpp:" + std::to_string(kPinFullLine) +
                             " 0x07d1fe10f15fe1d2 -> 0x00000000000000ab  " + shot_ + "\n";
    EXPECT_EQ(out, c.printed ? line : "") << (c.review ? c.review : "unset");
  }
}

TEST_F(FramePin, ThePinnedFrameWithItsShotPassesAndPrintsNothing) {
  setenv("GORSIN_FRAME_REVIEW", "1", 1);
  ::testing::internal::CaptureStdout();
  frame_pin::ExpectPinned(kPinFull, kPinFull, shot_);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  // Without its shot the pinned frame fails all the same: nobody could look at it.
  std::filesystem::remove(shot_);
  EXPECT_NONFATAL_FAILURE(frame_pin::ExpectPinned(kPinFull, kPinFull, shot_), "was not written");
}

}  // namespace

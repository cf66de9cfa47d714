// The VQItem split: P, S and the two refusal messages.
#include <gtest/gtest.h>

#include "vqitem.h"

namespace {

using tresmol::SplitVQItems;
using tresmol::VqItemSplit;

struct SplitCase {
  int64_t width;
  int64_t height;
  uint32_t items;  // 0: refused
  uint32_t itemPixels;
  const char* message;  // printed on refusal
};

constexpr char kTooSmall[] = "The image is too small to compress.Check your filesize.\n";
constexpr char kNoSplit[] = "Can't split the image to VQItem.Check your filesize.\n";

class SplitRule : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRule, GivesItemsOrRefuses) {
  const SplitCase& c = GetParam();
  VqItemSplit split;
  testing::internal::CaptureStdout();
  const bool ok = SplitVQItems(c.width, c.height, &split);
  const std::string out = testing::internal::GetCapturedStdout();
  if (c.items == 0) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, c.message);
  } else {
    ASSERT_TRUE(ok);
    EXPECT_EQ(split.items, c.items);
    EXPECT_EQ(split.itemPixels, c.itemPixels);
    EXPECT_EQ(out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplitRule,
                         ::testing::Values(
                             // V = 19200: hi 4, lo 2, 2 divides.
                             SplitCase{320, 240, 2, 38400, ""},
                             // V = 76800: hi 13, lo 7, 7 does not divide, 8 does.
                             SplitCase{640, 480, 8, 38400, ""}, SplitCase{16, 16, 1, 256, ""},
                             SplitCase{800, 600, 10, 48000, ""},
                             // V = 27000: hi 5, lo 3; an item of 36000 pixels ends 144 pixels into a row.
                             SplitCase{432, 250, 3, 36000, ""},
                             // V = 48004 = 4 x 12001 (12001 = 11 x 1091): no divisor in 5 .. 9.
                             SplitCase{16, 12001, 0, 0, kNoSplit}, SplitCase{0, 240, 0, 0, kTooSmall},
                             SplitCase{320, 0, 0, 0, kTooSmall}, SplitCase{-16, 16, 0, 0, kTooSmall},
                             // Larger than any frame the library takes (the decode block would pass 4 GiB).
                             SplitCase{65520, 65535, 0, 0, kNoSplit}, SplitCase{70000, 16, 0, 0, kNoSplit}));

}  // namespace

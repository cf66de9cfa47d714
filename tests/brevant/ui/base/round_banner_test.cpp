// The round banner on the headless clock: which digit pictures it loads and where it puts them,
// Draw's result, the word animation ending it, a missing word file, and a round of 0 refused.
#include "brevant/ui/round_banner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "brevant/ui/anim_widget.h"
#include "platform/backend.h"
#include "tests/brevant/engine/images/images_test_support.h"
#include "tools/image/agf_writer.h"

namespace {

using test_images::DataFolder;

constexpr int kWordFrames = 3;
constexpr uint16_t kWordColour = 0x07E0;

// Digit d is one frame 10 + d wide and 20 high, so a slot's width tells which digit it holds; the
// word is three frames of 30 x 10 in one colour.
void WriteBannerFiles(DataFolder& folder, bool withWord) {
  std::filesystem::create_directories(folder.path() + "/movie/slg_movie");
  for (int d = 0; d < 10; ++d) {
    const image_writers::AgfFrame frame = image_writers::MakeFrame(
        static_cast<uint16_t>(10 + d), 20, [d](int, int) { return 0x1000 + d; }, [](int, int) { return 31; });
    folder.Write("movie\\slg_movie\\slg_r" + std::to_string(d) + ".agf", image_writers::WriteAgf({frame}).bytes);
  }
  if (withWord) {
    std::vector<image_writers::AgfFrame> frames;
    for (int i = 0; i < kWordFrames; ++i) {
      frames.push_back(image_writers::MakeFrame(
          30, 10, [](int, int) { return kWordColour; }, [](int, int) { return 31; }));
    }
    folder.Write("movie\\slg_movie\\slg_round.agf", image_writers::WriteAgf(frames).bytes);
  }
}

struct Case {
  int32_t round;
  int32_t shown;
  std::vector<int32_t> digits;  // slot 0 (units) first
  std::vector<int32_t> xs;      // the slots' left edges
};

void PrintTo(const Case& c, std::ostream* os) { *os << "round " << c.round; }

class RoundBannerRound : public ::testing::TestWithParam<Case> {};

// Slot i is centred at x 480 + (count - i - 1) x 40 and y 285: a digit d picture (10 + d wide,
// 20 high) has its left edge at that centre less (10 + d) / 2 and its top at 275.
TEST_P(RoundBannerRound, ShowsItsDigitsAndEnds) {
  const Case& c = GetParam();
  DataFolder folder;
  WriteBannerFiles(folder, true);
  LRoundBanner& banner = g_RoundBanner;
  ASSERT_TRUE(banner.Start(c.round));
  EXPECT_EQ(banner.GetRound(), c.shown);
  ASSERT_EQ(banner.GetDigitCount(), static_cast<int32_t>(c.digits.size()));
  for (size_t i = 0; i < c.digits.size(); ++i) {
    const LAnimWidget* slot = banner.GetSlot(static_cast<int32_t>(i));
    EXPECT_EQ(slot->GetW(), 10 + c.digits[i]) << "slot " << i;
    EXPECT_EQ(slot->GetX(), c.xs[i]) << "slot " << i;
    EXPECT_EQ(slot->GetY(), 275) << "slot " << i;
  }
  const LAnimWidget* word = banner.GetSlot(kRoundBannerWordSlot);
  EXPECT_EQ(word->GetX(), 350);
  EXPECT_EQ(word->GetY(), 300);
  EXPECT_EQ(word->GetW(), 30);
  EXPECT_EQ(word->GetH(), 10);

  test_images::GuardedBuffer screen(800, 600, 0);
  EXPECT_TRUE(banner.Draw(screen.data()));
  EXPECT_EQ(screen.At(351, 301), kWordColour);
  EXPECT_EQ(screen.At(c.xs[0], 275), 0x1000 + c.digits[0]);
  EXPECT_FALSE(banner.IsDone());
  // The word advances one frame a draw once more than 40 ms have passed; at its third frame it ends.
  for (int i = 1; i <= kWordFrames; ++i) {
    plat::headless::AdvanceClock(41);
    EXPECT_TRUE(banner.Draw(screen.data()));
    EXPECT_EQ(banner.IsDone(), i == kWordFrames) << "draw " << i;
  }
  EXPECT_TRUE(screen.GuardsIntact());
  EXPECT_TRUE(banner.Reset());
  EXPECT_EQ(banner.GetDigitCount(), 0);
  EXPECT_FALSE(banner.Draw(screen.data()));
}

INSTANTIATE_TEST_SUITE_P(Rounds, RoundBannerRound,
                         ::testing::Values(Case{7, 7, {7}, {472}}, Case{12, 12, {2, 1}, {514, 475}},
                                           Case{9999, 9999, {9, 9, 9, 9}, {591, 551, 511, 471}},
                                           // Past four digits the round is shown modulo 10000.
                                           Case{10000, 0, {0}, {475}}, Case{100000, 0, {0}, {475}},
                                           Case{12345, 2345, {5, 4, 3, 2}, {593, 553, 514, 474}}));

TEST(RoundBanner, AMissingWordFileIsDoneAtOnce) {
  DataFolder folder;
  WriteBannerFiles(folder, false);
  LRoundBanner banner(350, 480, 300, 40);
  ASSERT_TRUE(banner.Start(3));
  EXPECT_TRUE(banner.IsDone());
  const std::vector<std::string> log = test_images::LogLines(folder);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "movie\\slg_movie\\slg_round.agf no exists, please check");
}

TEST(RoundBanner, RoundZeroIsRefused) {
  DataFolder folder;
  WriteBannerFiles(folder, true);
  LRoundBanner banner(350, 480, 300, 40);
  std::vector<uint16_t> screen(800 * 600, 0);
  EXPECT_FALSE(banner.Draw(screen.data()));  // nothing started
  ASSERT_TRUE(banner.Start(12));
  EXPECT_FALSE(banner.Start(0));
  EXPECT_FALSE(banner.Start(-5));
  EXPECT_EQ(banner.GetDigitCount(), 2);
  EXPECT_EQ(banner.GetRound(), 12);
  EXPECT_EQ(banner.GetSlot(1)->GetW(), 11);
}

}  // namespace

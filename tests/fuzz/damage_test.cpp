// The fuzz inputs' generator and damage routine: the minimal-standard sequence, edits only past
// the kept bytes and within their count, and each kind of edit in its share of the copies.
#include "tests/fuzz/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <vector>

namespace {

// The C++ standard's own check of minstd_rand: its 10,000th draw from the default seed (1) is
// 399268537. Its rule is state x 48271 mod (2^31 - 1): from 1, the first draws are 48271 and
// 48271^2 mod (2^31 - 1) = 182605794.
TEST(FuzzDraws, AreTheMinimalStandardSequence) {
  fuzz::Draws draws(1);
  uint32_t draw = 0;
  for (int i = 0; i < 10000; ++i) draw = draws.Next();
  EXPECT_EQ(draw, 399268537u);
  fuzz::Draws again(1);
  EXPECT_EQ(again.Next(), 48271u);
  EXPECT_EQ(again.Below(1000), 794u);
}

// However a copy is damaged, its first `keep` bytes stay and it grows by one byte an edit at the
// most.
TEST(FuzzDamage, EditsOnlyPastTheKeptBytesAndWithinTheirCount) {
  struct Case {
    size_t keep;
    int maxEdits;
    size_t longestRun;
  };
  const Case cases[] = {{0, 1, 1}, {1, 4, 4}, {5, 8, 64}, {40, 3, 4}, {48, 2, 2}};
  std::vector<uint8_t> intact(48);
  for (size_t i = 0; i < intact.size(); ++i) intact[i] = static_cast<uint8_t>(0x30 + i);
  for (const Case& c : cases) {
    fuzz::DamageRules rules;
    rules.keep = c.keep;
    rules.maxEdits = c.maxEdits;
    rules.longestRun = c.longestRun;
    fuzz::Draws draws(7);
    for (int round = 0; round < 2000; ++round) {
      std::vector<uint8_t> copy = intact;
      fuzz::Damage(&copy, rules, &draws);
      ASSERT_GE(copy.size(), c.keep) << "keep " << c.keep << ", round " << round;
      ASSERT_TRUE(std::equal(intact.begin(), intact.begin() + static_cast<std::ptrdiff_t>(c.keep), copy.begin()))
          << "keep " << c.keep << ", round " << round;
      ASSERT_LE(copy.size(), intact.size() + static_cast<size_t>(c.maxEdits)) << "keep " << c.keep;
    }
  }
}

// One edit a copy of 32 bytes of 0x55, 7000 copies: each of the seven kinds comes about 1000
// times, so each sign of a kind shows in well over 500 copies: one bit flipped (a flip; a byte set
// to any value flips one bit only 8 times in 256), two or more fill bytes (a run of the fill, 5
// times in 6 longer than one byte), a longer copy (a byte put in), a shorter one (a run taken out
// or a cut: twice the share) and a special byte (half of the bytes set and put in).
TEST(FuzzDamage, MakesEachKindOfEditInItsShare) {
  const std::vector<uint8_t> intact(32, 0x55);
  fuzz::DamageRules rules;
  rules.maxEdits = 1;
  rules.longestRun = 6;
  rules.fill = 0xFF;
  rules.specials = "\n";
  fuzz::Draws draws(11);
  int flipped = 0, filled = 0, grown = 0, shrunk = 0, special = 0;
  for (int round = 0; round < 7000; ++round) {
    std::vector<uint8_t> copy = intact;
    fuzz::Damage(&copy, rules, &draws);
    grown += copy.size() > intact.size();
    shrunk += copy.size() < intact.size();
    filled += std::count(copy.begin(), copy.end(), uint8_t{0xFF}) >= 2;
    special += std::count(copy.begin(), copy.end(), uint8_t{'\n'}) == 1;
    if (copy.size() == intact.size() && std::count(copy.begin(), copy.end(), uint8_t{0x55}) == 31) {
      const auto odd = std::find_if(copy.begin(), copy.end(), [](uint8_t b) { return b != 0x55; });
      flipped += std::bitset<8>(*odd ^ 0x55u).count() == 1;
    }
  }
  EXPECT_GT(flipped, 500);
  EXPECT_GT(filled, 500);
  EXPECT_GT(grown, 500);
  EXPECT_GT(shrunk, 1000);
  EXPECT_GT(special, 500);
}

}  // namespace

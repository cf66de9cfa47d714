// The party roster's slots and their invariants: NPC 0 only in slot 0, each id once, the filled
// slots contiguous from slot 0 after removals.
#include <gtest/gtest.h>

#include <vector>

#include "partymenu/party_roster.h"

namespace {

std::vector<int32_t> Members(const CPartyRoster& r) {
  std::vector<int32_t> m;
  for (int32_t i = 1; i <= 7; ++i) m.push_back(r.GetMember(i));
  return m;
}

TEST(PartyRosterTest, TheHeroTakesSlotZeroAndNoOtherDoes) {
  CPartyRoster r;
  EXPECT_FALSE(r.Add(3));
  EXPECT_TRUE(r.Add(0));
  EXPECT_TRUE(r.Add(3));
  EXPECT_FALSE(r.Add(3));
  EXPECT_FALSE(r.Add(0));
  EXPECT_FALSE(r.Add(7));
  EXPECT_FALSE(r.Add(-1));
  EXPECT_EQ(Members(r), (std::vector<int32_t>{0, 3, -1, -1, -1, -1, -1}));
  EXPECT_EQ(r.GetMember(0), -1);
  EXPECT_EQ(r.GetMember(8), -1);
  EXPECT_TRUE(r.Contains(3));
  EXPECT_FALSE(r.Contains(2));
  EXPECT_FALSE(r.Contains(-1));
}

TEST(PartyRosterTest, ARemovedMemberLeavesNoGap) {
  CPartyRoster r;
  for (int32_t n : {0, 2, 5, 6}) ASSERT_TRUE(r.Add(n));
  EXPECT_TRUE(r.Remove(2));
  EXPECT_EQ(Members(r), (std::vector<int32_t>{0, 5, 6, -1, -1, -1, -1}));
  EXPECT_FALSE(r.Remove(2));
  EXPECT_FALSE(r.Remove(9));
  for (int32_t n : {1, 2, 3, 4}) ASSERT_TRUE(r.Add(n));
  EXPECT_FALSE(r.Add(2));  // already there
  EXPECT_EQ(Members(r), (std::vector<int32_t>{0, 5, 6, 1, 2, 3, 4}));
  // The start of a game: members 1..6 out, then 0, then 0 again.
  for (int32_t n = 1; n <= 6; ++n) EXPECT_TRUE(r.Remove(n));
  EXPECT_TRUE(r.Remove(0));
  EXPECT_EQ(Members(r), (std::vector<int32_t>(7, -1)));
  EXPECT_TRUE(r.Add(0));
  EXPECT_EQ(Members(r), (std::vector<int32_t>{0, -1, -1, -1, -1, -1, -1}));
}

}  // namespace

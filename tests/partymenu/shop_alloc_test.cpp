// Opening and closing a shop while allocations fail, at every point in turn: the player's goods
// are never lost, whether the shop opens or not.
#include <gtest/gtest.h>

#include <algorithm>

#include "failing_allocations.h"
#include "party_test.h"
#include "party_world.h"
#include "partymenu/shop.h"
#include "partymenu/slg_bridge.h"
#include "tools/party_data/shop_writer.h"

namespace party_test {
namespace {

namespace pw = party_world;

using ShopAllocationTest = PartyTest;

TEST_F(ShopAllocationTest, NoFailureLosesTheBag) {
  party_data::ShopFile file;
  file.shops.push_back({"S", "", false, {{"SWORD", "2"}}});
  std::string error;
  ASSERT_TRUE(party_data::WriteShopIni("shop.ini", file, &error)) << error;
  int opened = 0;
  for (int n = 0; n < 400 && opened < 3; ++n) {
    SCOPED_TRACE(n);
    pw::Reset();
    for (const char* key : {"SWORD", "HERB", "ROPE", "GEM"}) pw::DefineItem(pw::MakeItem(key, key, 0, 1));
    pw::PutStack("HERB", 3);
    pw::PutStack("ROPE", 1);
    pw::PutStack("GEM", 7);
    ASSERT_NO_FATAL_FAILURE(pw::Start());
    ASSERT_TRUE(gShop.LoadShops("shop.ini"));
    failing_allocations::FailNothrowAllocationsAfter(n);
    const bool open = gShop.Open("S");
    failing_allocations::FailNothrowAllocationsAfter(-1);
    if (open) {
      ++opened;
      gShop.Close();
    } else {
      EXPECT_FALSE(gShop.IsOpen());
    }
    // The same goods (a stack that went and came back stands last).
    std::vector<std::string> stacks = pw::Stacks();
    std::sort(stacks.begin(), stacks.end());
    EXPECT_EQ(stacks, (std::vector<std::string>{"GEM x7", "HERB x3", "ROPE x1"}));
  }
  EXPECT_EQ(opened, 3);
}

}  // namespace
}  // namespace party_test

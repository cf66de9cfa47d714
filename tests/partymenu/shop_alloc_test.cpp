// Opening and closing a shop while allocations fail, at every point in turn: the player's goods
// are never lost, whether the shop opens or not.
#include <gtest/gtest.h>

#include <algorithm>

#include "brevant_standin.h"
#include "failing_allocations.h"
#include "party_test.h"
#include "partymenu/shop.h"
#include "partymenu/slg_bridge.h"
#include "tools/party_data/shop_writer.h"

namespace party_test {
namespace {

namespace bs = brevant_standin;

using ShopAllocationTest = PartyTest;

TEST_F(ShopAllocationTest, NoFailureLosesTheBag) {
  party_data::ShopFile file;
  file.shops.push_back({"S", "", false, {{"SWORD", "2"}}});
  std::string error;
  ASSERT_TRUE(party_data::WriteShopIni("shop.ini", file, &error)) << error;
  int opened = 0;
  for (int n = 0; n < 400 && opened < 3; ++n) {
    SCOPED_TRACE(n);
    bs::Reset();
    for (const char* key : {"SWORD", "HERB", "ROPE", "GEM"}) bs::DefineItem(bs::MakeItem(key, key, 0, 1));
    bs::PutStack("HERB", 3);
    bs::PutStack("ROPE", 1);
    bs::PutStack("GEM", 7);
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
    std::vector<std::string> stacks = bs::Stacks();
    std::sort(stacks.begin(), stacks.end());
    EXPECT_EQ(stacks, (std::vector<std::string>{"GEM x7", "HERB x3", "ROPE x1"}));
  }
  EXPECT_EQ(opened, 3);
}

}  // namespace
}  // namespace party_test

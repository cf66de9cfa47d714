// The bridge to the battle library: the bag into a tree, item names, readable files, battles.
#include "partymenu/slg_bridge.h"

#include <gtest/gtest.h>

#include <cstring>

#include "brevant_standin.h"
#include "party_test.h"
#include "platform/files.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"

namespace party_test {
namespace {

namespace bs = brevant_standin;

using BridgeTest = PartyTest;

TEST_F(BridgeTest, TheBagWithoutPetsMovesIntoATree) {
  for (const char* key : {"A", "B", "C"}) bs::DefineItem(bs::MakeItem(key, key, 0, 1));
  bs::DefineItem(bs::MakeItem("PET", "Pet", 10, 1));
  bs::PutStack("A", 3);
  bs::PutStack("PET", 1);
  bs::PutStack("B", 1);
  bs::PutStack("C", 5);
  CPropertyNode tree(PropertyNodeType::CONTAINER, "T", 0);
  ASSERT_TRUE(fnInventoryToTree(&tree));
  EXPECT_EQ(tagged_text_writer::DumpContent(tree), "OBJECT \"A\" = 3\nOBJECT \"B\" = 1\nOBJECT \"C\" = 5\n");
  EXPECT_EQ(bs::Stacks(), std::vector<std::string>{"PET x1"});
  CPropertyNode empty(PropertyNodeType::CONTAINER, "E", 0);
  EXPECT_TRUE(fnInventoryToTree(&empty));  // only pets left: nothing to do
  EXPECT_EQ(empty.GetInt(), 0);
}

TEST_F(BridgeTest, NamesFilesAndBattles) {
  bs::DefineItem(bs::MakeItem("A", "Apple", 0, 1));
  char name[kPropertyTextSize] = "unchanged";
  EXPECT_FALSE(fnGetObjectName("NONE", name));
  EXPECT_STREQ(name, "unchanged");
  EXPECT_TRUE(fnGetObjectName("A", name));
  EXPECT_STREQ(name, "Apple");
  ASSERT_TRUE(plat::MakeFolder("save"));
  EXPECT_FALSE(fnFileReadable("save"));
  EXPECT_FALSE(fnFileReadable("save\\none.dat"));
  WriteFile("save\\x.dat", "1");
  EXPECT_TRUE(fnFileReadable("SAVE\\X.DAT"));
  for (const int32_t result : {0, 1, 2, 3, -1}) {
    bs::SetBattleResult(result);
    EXPECT_EQ(gSlgBridge.EnterSlgGame(2), result != -1) << result;
    EXPECT_EQ(gSlgBridge.GetResult(), result);
  }
}

// Scenarios count from 1: 0 and below never reach the library and leave -1 (no battle ran), not
// the result of the battle before (here 0, won).
TEST_F(BridgeTest, AScenarioBelowOneRunsNoBattle) {
  for (const int32_t scenario : {0, -1, -7}) {
    SCOPED_TRACE(scenario);
    bs::SetBattleResult(0);
    ASSERT_TRUE(gSlgBridge.EnterSlgGame(1));
    ASSERT_EQ(gSlgBridge.GetResult(), 0);
    bs::Calls().clear();
    EXPECT_FALSE(gSlgBridge.EnterSlgGame(scenario));
    EXPECT_EQ(gSlgBridge.GetResult(), kSlgNotRun);
    EXPECT_TRUE(bs::Calls().empty());
  }
}

}  // namespace
}  // namespace party_test

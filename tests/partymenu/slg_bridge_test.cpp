// The bridge to the battle library: the bag into a tree, item names, readable files, battles.
#include "partymenu/slg_bridge.h"

#include <gtest/gtest.h>

#include <cstring>

#include "party_test.h"
#include "party_world.h"
#include "platform/files.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"

namespace party_test {
namespace {

namespace pw = party_world;

using BridgeTest = PartyTest;

// The battle entry in place of the library's: the scenarios it was asked for, and the result it
// gives.
std::vector<int32_t> gScenarios;
int32_t gBattleResult = kSlgNotRun;
int32_t RecordBattle(int32_t scenario) {
  gScenarios.push_back(scenario);
  return gBattleResult;
}

TEST_F(BridgeTest, TheBagWithoutPetsMovesIntoATree) {
  for (const char* key : {"A", "B", "C"}) pw::DefineItem(pw::MakeItem(key, key, 0, 1));
  pw::DefineItem(pw::MakeItem("PET", "Pet", 10, 1));
  pw::PutStack("A", 3);
  pw::PutStack("PET", 1);
  pw::PutStack("B", 1);
  pw::PutStack("C", 5);
  ASSERT_NO_FATAL_FAILURE(pw::Start());
  CPropertyNode tree(PropertyNodeType::CONTAINER, "T", 0);
  ASSERT_TRUE(fnInventoryToTree(&tree));
  EXPECT_EQ(tagged_text_writer::DumpContent(tree), "OBJECT \"A\" = 3\nOBJECT \"B\" = 1\nOBJECT \"C\" = 5\n");
  EXPECT_EQ(pw::Stacks(), std::vector<std::string>{"PET x1"});
  CPropertyNode empty(PropertyNodeType::CONTAINER, "E", 0);
  EXPECT_TRUE(fnInventoryToTree(&empty));  // only pets left: nothing to do
  EXPECT_EQ(empty.GetInt(), 0);
}

TEST_F(BridgeTest, NamesFilesAndBattles) {
  pw::DefineItem(pw::MakeItem("A", "Apple", 0, 1));
  ASSERT_NO_FATAL_FAILURE(pw::Start());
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
  fnSetSlgEnterGame(RecordBattle);
  gScenarios.clear();
  for (const int32_t result : {0, 1, 2, 3, -1}) {
    gBattleResult = result;
    EXPECT_EQ(gSlgBridge.EnterSlgGame(2), result != -1) << result;
    EXPECT_EQ(gSlgBridge.GetResult(), result);
  }
  EXPECT_EQ(gScenarios, (std::vector<int32_t>{2, 2, 2, 2, 2}));
}

// Scenarios count from 1: 0 and below never reach the library and leave -1 (no battle ran), not
// the result of the battle before (here 0, won).
TEST_F(BridgeTest, AScenarioBelowOneRunsNoBattle) {
  fnSetSlgEnterGame(RecordBattle);
  for (const int32_t scenario : {0, -1, -7}) {
    SCOPED_TRACE(scenario);
    gBattleResult = 0;
    ASSERT_TRUE(gSlgBridge.EnterSlgGame(1));
    ASSERT_EQ(gSlgBridge.GetResult(), 0);
    gScenarios.clear();
    EXPECT_FALSE(gSlgBridge.EnterSlgGame(scenario));
    EXPECT_EQ(gSlgBridge.GetResult(), kSlgNotRun);
    EXPECT_TRUE(gScenarios.empty());
  }
}

}  // namespace
}  // namespace party_test

// Smithing: recipes in either order, one unit on both sides, forging and its refusals, resets,
// and damaged recipe files.
#include "partymenu/smithing.h"

#include <gtest/gtest.h>

#include "menu/config_trees.h"
#include "menu/menu_codes.h"
#include "party_test.h"
#include "party_world.h"
#include "tools/party_data/recipe_writer.h"

namespace party_test {
namespace {

namespace pw = party_world;
using party_data::MakeRecipe;

// Control paths join their parts with ":=:". The lists, images and property texts below are all
// reached by appending to this table's path.
constexpr const char* kTable = "RPG_MENU:=:MM6_TABLE";
const std::string kLeftList = std::string(kTable) + ":=:LEFT_LIST";
const std::string kRightList = std::string(kTable) + ":=:RIGHT_LIST";

// Each test starts with four known items, an empty bag and a loaded recipe file. The stacks are
// left to the tests, since how many units are held decides which picks and forgings go through.
class SmithingTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    Items();
    // A fatal assertion inside Start() leaves only Start(), so the macro is needed to end SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(pw::Start());
    // BLADE_RECIPE names COAL first, while the tests mostly pick ORE on the left, so a match there
    // has to ignore the order. PHANTOM is not among Items(), which gives a recipe whose result the
    // library does not know.
    std::vector<party_data::Recipe> recipes = {
        MakeRecipe("HALF", "ORE", "", "ALLOY"),  // no SOURCE2: no recipe
        MakeRecipe("BLADE_RECIPE", "COAL", "ORE", "BLADE"),
        MakeRecipe("ALLOY_RECIPE", "ORE", "ORE", "ALLOY"),
        MakeRecipe("GHOST_RECIPE", "COAL", "COAL", "PHANTOM"),
    };
    // HALF has to lack the SOURCE2 line itself. It shares ORE with ALLOY_RECIPE, so a pick of ORE
    // alone must not be taken for a match.
    party_data::DropLine(&recipes[0], "SOURCE2");
    WriteRecipes(recipes);
  }
  // Defines items but puts no stacks. It is apart from SetUp because a test that calls pw::Reset()
  // for each case has to define them again before Start().
  static void Items() {
    pw::Item ore = pw::MakeItem("ORE", "Ore", 0, 3);
    // ORE has a negative, a percent and a plain bonus and leaves the others at 0, so one item
    // covers each form of the property texts.
    ore.at = -2;
    ore.hp = 5;
    ore.hpPercent = true;
    ore.move = 1;
    pw::DefineItem(ore);
    pw::DefineItem(pw::MakeItem("COAL", "Coal", 0, 1));
    pw::DefineItem(pw::MakeItem("BLADE", "Blade", 4, 50));
    pw::DefineItem(pw::MakeItem("ALLOY", "Alloy", 0, 9));
  }
  // The load has to replace the recipes read before: DamagedRecipesAreSkipped expects no result
  // for ORE with ORE, which ALLOY_RECIPE from SetUp would otherwise give.
  void WriteRecipes(const std::vector<party_data::Recipe>& recipes) {
    std::string error;
    ASSERT_TRUE(party_data::WriteObjectIni("object.ini", recipes, &error)) << error;
    ASSERT_TRUE(gObjectIni.LoadFile("object.ini"));
  }
  // Rows for the keys in both lists, as the page fills them.
  static void FillLists(std::initializer_list<const char*> keys) {
    // Both lists get the same keys in the same order, so a row number is the key's place in the
    // argument: with {"ORE", "COAL"}, ROW1 is COAL on either side. Clearing first makes the count
    // start at ROW0 again.
    for (const std::string& list : {kLeftList, kRightList}) {
      Send(list, menu_cmd::kListClear);
      for (const char* key : keys) {
        Send(list, menu_cmd::kListAdd, key);
        Send(list, menu_cmd::kListSetId, key);
      }
    }
  }
  // A picked row reads DOWN_STATE, a released or refused one NORMAL_STATE.
  static std::string RowState(const std::string& list, int row) {
    return Text(list + ":=:ROW" + std::to_string(row), "BUTTON_STATE");
  }
  static std::string Property(const char* side, const char* name) {
    return Caption(std::string(kTable) + ":=:" + side + ":=:" + name);
  }
};

TEST_F(SmithingTest, SourcesMatchInEitherOrder) {
  pw::PutStack("ORE", 1);
  pw::PutStack("COAL", 1);
  EXPECT_TRUE(gSmithing.PickLeft("ORE"));
  EXPECT_EQ(Image(std::string(kTable) + ":=:LEFT_IMAGE"), "image\\prop\\ORE.agf");
  EXPECT_EQ(Property("LEFT_PROPERTY", "AT"), "AT:-2");
  // A bonus of 0 is still written with a plus sign, and the text is not left empty; empty is how a
  // cleared side looks after forging.
  EXPECT_EQ(Property("LEFT_PROPERTY", "DF"), "DF:+0");
  EXPECT_EQ(Property("LEFT_PROPERTY", "HP"), "HP:+5%");
  EXPECT_EQ(Property("LEFT_PROPERTY", "MP"), "MP:+0");
  EXPECT_EQ(Property("LEFT_PROPERTY", "MOVE_POINT"), "ACT:+1");
  EXPECT_EQ(Property("LEFT_PROPERTY", "LUCK"), "LK:+0");
  // One source alone gives no result, also with HALF in the file, which names ORE and nothing
  // else.
  EXPECT_STREQ(gSmithing.Result(), "");
  // A picked side no longer follows the mouse.
  gSmithing.ShowLeftItem("COAL");
  EXPECT_EQ(Image(std::string(kTable) + ":=:LEFT_IMAGE"), "image\\prop\\ORE.agf");
  // The right side has no pick yet, so hovering still changes its image.
  gSmithing.ShowRightItem("COAL");
  EXPECT_EQ(Image(std::string(kTable) + ":=:RIGHT_IMAGE"), "image\\prop\\COAL.agf");
  EXPECT_TRUE(gSmithing.PickRight("COAL"));
  EXPECT_STREQ(gSmithing.Result(), "BLADE");
  EXPECT_EQ(Image(std::string(kTable) + ":=:MIDDLE_IMAGE"), "image\\prop\\BLADE.agf");
}

TEST_F(SmithingTest, OneUnitCannotBeBothSources) {
  pw::PutStack("ORE", 1);
  FillLists({"ORE"});
  // A row's press is the pick (the list hands it on with the key).
  Send(kLeftList + ":=:ROW0", menu_cmd::kPress);
  EXPECT_TRUE(gSmithing.Picked1());
  Send(kRightList + ":=:ROW0", menu_cmd::kPress);
  // The refused press must not leave the row down, or the list would show a pick that Picked2()
  // denies.
  EXPECT_EQ(RowState(kRightList, 0), "NORMAL_STATE");
  EXPECT_FALSE(gSmithing.Picked2());
  EXPECT_FALSE(gSmithing.PickRight("ORE"));
  // With two units the same item serves on both sides.
  pw::PutStack("ORE", 1);
  // The left pick still stands and claims one of the now two units, which leaves one for this
  // side. Forging then uses both: 2 - 1 - 1 = 0.
  EXPECT_TRUE(gSmithing.PickRight("ORE"));
  EXPECT_STREQ(gSmithing.Result(), "ALLOY");
  EXPECT_TRUE(gSmithing.Forge());
  EXPECT_EQ(pw::Count("ORE"), 0);
  EXPECT_EQ(pw::Count("ALLOY"), 1);
}

TEST_F(SmithingTest, ForgingTurnsTwoUnitsIntoOne) {
  pw::PutStack("ORE", 3);
  pw::PutStack("COAL", 1);
  FillLists({"ORE", "COAL"});
  EXPECT_FALSE(gSmithing.Forge());  // nothing picked
  Send(kLeftList + ":=:ROW0", menu_cmd::kPress);
  Send(kRightList + ":=:ROW1", menu_cmd::kPress);
  ASSERT_TRUE(gSmithing.Forge());
  // ORE 3 - 1 = 2, COAL 1 - 1 = 0, BLADE 0 + 1 = 1.
  EXPECT_EQ(pw::Count("ORE"), 2);
  EXPECT_EQ(pw::Count("COAL"), 0);
  EXPECT_EQ(pw::Count("BLADE"), 1);
  // A forging also ends both picks: rows go up, images and texts are emptied, and the next one
  // needs new picks.
  EXPECT_EQ(RowState(kLeftList, 0), "NORMAL_STATE");
  EXPECT_EQ(RowState(kRightList, 1), "NORMAL_STATE");
  EXPECT_EQ(Image(std::string(kTable) + ":=:MIDDLE_IMAGE"), "");
  EXPECT_EQ(Image(std::string(kTable) + ":=:LEFT_IMAGE"), "");
  EXPECT_EQ(Property("RIGHT_PROPERTY", "LUCK"), "");
  EXPECT_FALSE(gSmithing.Picked1() || gSmithing.Picked2());
  EXPECT_STREQ(gSmithing.Source1(), "");
}

// The sources go into the forge and the result comes out of it, also when the result is one of its
// sources: sources - 1 each, result + 1.
TEST_F(SmithingTest, ForgingCountsSourcesAndResult) {
  // Where the result is also a source, its count takes both steps: ORE 2 - 1 + 1 = 2. In those
  // rows resultAfter repeats the source's own figure, as both count the same item.
  struct Case {
    const char* what;
    const char* result;
    int ore, coal;  // held before
    int oreAfter, coalAfter, resultAfter;
  } cases[] = {
      {"a new item", "BLADE", 2, 1, 1, 0, 1},
      {"the result is a source", "ORE", 2, 1, 2, 0, 2},
      {"the result is the other source", "COAL", 1, 2, 0, 2, 2},
      {"the last unit of the source comes back as the result", "ORE", 1, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pw::Reset();
    Items();
    pw::PutStack("ORE", c.ore);
    pw::PutStack("COAL", c.coal);
    ASSERT_NO_FATAL_FAILURE(pw::Start());
    // The result differs from case to case, so the file is written and loaded anew before the
    // picks look for a match.
    WriteRecipes({MakeRecipe("R", "ORE", "COAL", c.result)});
    gSmithing.Reset(0);
    gSmithing.PickLeft("ORE");
    gSmithing.PickRight("COAL");
    ASSERT_STREQ(gSmithing.Result(), c.result);
    EXPECT_TRUE(gSmithing.Forge());
    EXPECT_EQ(pw::Count("ORE"), c.oreAfter);
    EXPECT_EQ(pw::Count("COAL"), c.coalAfter);
    EXPECT_EQ(pw::Count(c.result), c.resultAfter);
  }
}

// The bag also holds one ALLOY, its last stack: a full bag's last stack holds one unit, as a full
// bag takes no more units, also none for a stack it holds.
TEST_F(SmithingTest, ARefusedForgeKeepsItsSources) {
  // Two units of each source keep a shortage from being the reason for a refusal, even with COAL
  // on both sides. They also matter for the full bag: taking one ORE and one COAL empties neither
  // stack, so ORE, COAL and ALLOY still fill all 3 places and BLADE finds none.
  struct Case {
    const char* what;
    const char* left;
    const char* right;
    int bladesHeld;
    int capacity;
  } cases[] = {
      {"result unknown to the library", "COAL", "COAL", 0, 500},
      {"a full stack of the result", "ORE", "COAL", 99, 500},
      {"no room in the bag", "ORE", "COAL", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pw::Reset();
    Items();
    pw::PutStack("ORE", 2);
    pw::PutStack("COAL", 2);
    // With no blades held, no stack is put, so the last case has exactly the three stacks its
    // capacity allows.
    if (c.bladesHeld > 0) pw::PutStack("BLADE", c.bladesHeld);
    pw::PutStack("ALLOY", 1);
    pw::SetBagCapacity(c.capacity);
    ASSERT_NO_FATAL_FAILURE(pw::Start());
    gSmithing.Reset(0);
    gSmithing.PickLeft(c.left);
    gSmithing.PickRight(c.right);
    EXPECT_FALSE(gSmithing.Forge());
    EXPECT_EQ(pw::Count("ORE"), 2);
    EXPECT_EQ(pw::Count("COAL"), 2);
    EXPECT_EQ(pw::Count("BLADE"), c.bladesHeld);
  }
}

TEST_F(SmithingTest, PickingAgainAndResettingReleaseTheRows) {
  pw::PutStack("ORE", 1);
  pw::PutStack("COAL", 1);
  FillLists({"ORE", "COAL"});
  Send(kLeftList + ":=:ROW0", menu_cmd::kPress);
  // A second pick on the same side replaces the first, whose row must come up again.
  Send(kLeftList + ":=:ROW1", menu_cmd::kPress);
  EXPECT_STREQ(gSmithing.Source1(), "COAL");
  EXPECT_EQ(RowState(kLeftList, 0), "NORMAL_STATE");
  EXPECT_EQ(RowState(kLeftList, 1), "DOWN_STATE");
  // The only ORE is free for the right side because the left has moved on to COAL. Had the first
  // pick kept its claim, this press would be refused.
  Send(kRightList + ":=:ROW0", menu_cmd::kPress);
  EXPECT_STREQ(gSmithing.Result(), "BLADE");
  // Reset(1) releases the left side and Reset(2) the right. The result needs both sources, so it
  // goes with either, while the other side keeps its pick and its pressed row.
  gSmithing.Reset(1);
  EXPECT_FALSE(gSmithing.Picked1());
  EXPECT_TRUE(gSmithing.Picked2());
  EXPECT_STREQ(gSmithing.Result(), "");
  EXPECT_STREQ(gSmithing.Source2(), "ORE");
  EXPECT_EQ(RowState(kLeftList, 1), "NORMAL_STATE");
  EXPECT_EQ(RowState(kRightList, 0), "DOWN_STATE");
  gSmithing.Reset(2);
  EXPECT_EQ(RowState(kRightList, 0), "NORMAL_STATE");
  EXPECT_STREQ(gSmithing.Source2(), "");
}

TEST_F(SmithingTest, DamagedRecipesAreSkipped) {
  pw::PutStack("ORE", 2);
  pw::PutStack("COAL", 1);
  std::vector<party_data::Recipe> recipes = {
      MakeRecipe("A", "COAL", "ORE", "BLADE"), MakeRecipe("B", "ORE", "", "ALLOY"),  // SOURCE2 dropped below
      MakeRecipe("C", "ORE", "ORE", "ALLOY"),                                        // SOURCE2 given as a number
  };
  party_data::DropLine(&recipes[1], "SOURCE2");
  // lines[1] is the SOURCE2 line. Its text stays ORE and just the tag changes, so reading it
  // without regard to the tag would wrongly match ORE with ORE.
  recipes[2].lines[1].tag = "<VALUE>";
  recipes[2].lines.push_back({"SOURCE3", "junk", "<NOPE>"});
  WriteRecipes(recipes);
  gSmithing.PickLeft("ORE");
  gSmithing.PickRight("ORE");
  // B's missing SOURCE2 is no leftover "ORE" of A, and C's SOURCE2 is no text.
  EXPECT_STREQ(gSmithing.Result(), "");
  EXPECT_EQ(Image(std::string(kTable) + ":=:MIDDLE_IMAGE"), "");
  // The right side changes from ORE to COAL without a reset, and the intact recipe A is still
  // found beside the damaged ones.
  gSmithing.PickRight("COAL");
  EXPECT_STREQ(gSmithing.Result(), "BLADE");
  // A file cut short keeps the recipes before the damage.
  WriteFile("object.ini", "[Smith]\nA<CONTAINER>\n[A]\nSOURCE1<PROPERTY>COAL\nSOURCE2<PROPERTY>ORE\nSMITH");
  // A file that breaks off in the middle of a line still counts as loaded.
  ASSERT_TRUE(gObjectIni.LoadFile("object.ini"));
  gSmithing.Reset(0);
  gSmithing.PickLeft("ORE");
  gSmithing.PickRight("COAL");
  // Both sources of A are there, but its SMITH line ends before any tag or value, so the picks
  // give an empty result.
  EXPECT_STREQ(gSmithing.Result(), "");
}

}  // namespace
}  // namespace party_test

// The RPG menu pages: item lists and details, member status and equipment pictures, the skill
// filter, using and unequipping per page, the pet page, and the member choice.
#include "partymenu/rpg_menu_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "menu/menu_codes.h"
#include "party_test.h"
#include "party_world.h"
#include "partymenu/party_roster.h"
#include "partymenu/slg_bridge.h"

namespace party_test {
namespace {

namespace pw = party_world;

// Each test gets a fresh page object and the same made world: seven items and a hero wearing HELM,
// AXE and CAT. Tests add stacks to the bag, open a page by its tab number, then read the widget
// nodes for what is shown and the library (Count, Equipped) for what really changed.
class PagesTest : public PartyTest {
 protected:
  // The order matters: items and members must be described before Start() builds the library's
  // world from them, while money has to follow Start(), which loads a party with money 0.
  void SetUp() override {
    PartyTest::SetUp();
    gRpgMenuPages = CRpgMenuPages{};
    pw::Item sword = pw::MakeItem("SWORD", "Sword", 4, 30);
    sword.at = 5;
    sword.df = -1;
    sword.hp = 10;
    // The percent flag changes only how the number reads: 10 is shown as "+10%" and -3 as "-3%",
    // while AT 5 without a flag is "+5".
    sword.hpPercent = true;
    sword.mp = -3;
    sword.mpPercent = true;
    sword.readme = "a blade";
    pw::DefineItem(sword);
    pw::DefineItem(pw::MakeItem("HERB", "Herb", 9, 5));
    pw::Item ring = pw::MakeItem("RING", "Ring", 2, 40);
    // Members 0 and 1 may wear the ring, so the hero, member 0, can put it on in the unequip test.
    ring.allowed = "npc000,npc001";
    pw::DefineItem(ring);
    // The hero's LK -2 is its own 0 and the helm's -2 (the library holds a member's own LK at 0
    // or more).
    pw::Item helm = pw::MakeItem("HELM", "Helm", 1, 20);
    helm.luck = -2;
    pw::DefineItem(helm);
    pw::DefineItem(pw::MakeItem("AXE", "Axe", 7, 25));
    pw::Item cat = pw::MakeItem("CAT", "Cat", 10, 100);
    cat.readme = "purrs";
    pw::DefineItem(cat);
    pw::DefineItem(pw::MakeItem("DOG", "Dog", 10, 100));

    pw::Member hero;
    hero.base.lLevel = 3;
    hero.base.lExp = 120;
    hero.base.lHp = 40;
    hero.base.lMaxHp = 50;
    hero.base.lMp = 5;
    hero.base.lMaxMp = 10;
    hero.base.lAt = 12;
    hero.base.lDf = 8;
    hero.base.lMovePoint = 4;
    hero.base.lLuck = 0;
    std::snprintf(hero.base.szReadme, sizeof hero.base.szReadme, "the hero");
    hero.equip[0] = "HELM";
    hero.equip[6] = "AXE";  // slot 3 empty: the hand shows slot 6
    hero.equip[7] = "CAT";
    // The first of the values separates the three skills: Fire has 0, Slash 1 and Odd 2. The skill
    // page lists Slash in its opening mode and Fire under MAGIC, and Odd in neither.
    pw::Skill fire{"FIRE", "Fire", "burns", {0, 5}};
    pw::Skill slash{"SLASH", "Slash", "cuts", {1, 2}};
    pw::Skill odd{"ODD", "Odd", "", {2}};
    hero.skills = {fire, slash, odd};
    pw::SetMember(0, hero);
    // Member 2 knows no skills, which gives the skill page an empty list to show.
    pw::SetMember(2, pw::Member{});
    ASSERT_NO_FATAL_FAILURE(pw::Start());
    gBrevant.SetMoney(1234);
  }
  // A failed ASSERT here leaves only this helper; the calling test runs on, so later failures may
  // stem from a page that did not open.
  static void Open(int tab) {
    ASSERT_TRUE(gRpgMenuPages.SetTab(tab));
    ASSERT_TRUE(gRpgMenuPages.Refresh());
  }
};

// The stacks are put in after Start(), so they pass through the library's AddObject. DOG is a pet
// (type 10) and must stay out of the item list although it is in the bag.
TEST_F(PagesTest, ItemRowsCarryNameCountAndKey) {
  pw::PutStack("SWORD", 3);
  pw::PutStack("HERB", 1);
  pw::PutStack("DOG", 1);
  Open(1);
  EXPECT_EQ(Caption("RPG_MENU:=:NPC:=:MONEY"), "1234");
  EXPECT_EQ(Rows("RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST"), (std::vector<std::string>{"SwordX3|SWORD", "HerbX1|HERB"}));
  Event("RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST", menu_event::kMouseEnter, "SWORD");
  const std::string t = "RPG_MENU:=:MM2_TABLE:=:";
  EXPECT_EQ(Image(t + "OBJECT_IMAGE"), "image\\prop\\SWORD.agf");
  EXPECT_EQ(Caption(t + "OBJECT_AT"), "+5");
  EXPECT_EQ(Caption(t + "OBJECT_DF"), "-1");
  EXPECT_EQ(Caption(t + "OBJECT_HP"), "+10%");
  EXPECT_EQ(Caption(t + "OBJECT_MP"), "-3%");
  EXPECT_EQ(Caption(t + "OBJECT_MOVE"), "+0");
  EXPECT_EQ(Caption(t + "OBJECT_README"), "a blade");
  Event("RPG_MENU:=:MM2_TABLE:=:OBJECT_LIST", menu_event::kMouseEnter, "NOTHING");  // unknown: kept
  EXPECT_EQ(Caption(t + "OBJECT_AT"), "+5");
  // Sorted, the items leave the unsorted list for their own categories.
  Event(t + "SORT_BUTTON", menu_event::kClick);
  // The list is still on the unsorted category, which sorting has just emptied, and the details of
  // the item last pointed at are cleared with it.
  EXPECT_TRUE(Rows(t + "OBJECT_LIST").empty());
  EXPECT_EQ(Caption(t + "OBJECT_AT"), "");
  Send(t + "SORT_TABLE:=:WEAPON", menu_cmd::kPress);
  EXPECT_EQ(gRpgMenuPages.GetCategory(), 4);
  // Pressing one category button releases the one pressed before, so a single category stays
  // selected.
  EXPECT_EQ(State(t + "SORT_TABLE:=:UNSORT"), "NORMAL_STATE");
  EXPECT_EQ(Rows(t + "OBJECT_LIST"), std::vector<std::string>{"SwordX3|SWORD"});
  Send(t + "SORT_TABLE:=:MEDICINE", menu_cmd::kPress);
  EXPECT_EQ(Rows(t + "OBJECT_LIST"), std::vector<std::string>{"HerbX1|HERB"});
  EXPECT_EQ(State(t + "SORT_TABLE:=:WEAPON"), "NORMAL_STATE");
  // Refused categories leave the current one alone: MEDICINE, category 5, is still selected
  // afterwards.
  EXPECT_FALSE(gRpgMenuPages.SetCategory(8));
  EXPECT_FALSE(gRpgMenuPages.SetCategory(-1));
  EXPECT_EQ(gRpgMenuPages.GetCategory(), 5);
}

// Status numbers carry no plus sign, unlike item details, and include the equipment: LUCK is the
// hero's 0 plus the helm's -2.
TEST_F(PagesTest, StatusAndEquipmentShowTheMember) {
  Open(0);
  const std::string p = "RPG_MENU:=:MM1_TABLE:=:NPC_PROPERTY:=:";
  EXPECT_EQ(Caption(p + "LEVEL"), "3");
  EXPECT_EQ(Caption(p + "EXP"), "120");
  EXPECT_EQ(Caption(p + "HP"), "40/50");
  EXPECT_EQ(Caption(p + "MP"), "5/10");
  EXPECT_EQ(Caption(p + "AT"), "12");
  EXPECT_EQ(Caption(p + "LUCK"), "-2");
  EXPECT_EQ(Caption("RPG_MENU:=:MM1_TABLE:=:NPC_README"), "the hero");
  const std::string arm = "RPG_MENU:=:MM1_TABLE:=:NPC_ARM:=:";
  // The picture is checked in all three image groups, since a widget changing state would
  // otherwise show an old or missing one. Nothing is worn at the neck, so its name is empty.
  for (const char* group : {"NORMAL_IMAGE", "ACTIVE_IMAGE", "ACTION_IMAGE"}) {
    EXPECT_EQ(Image(arm + "HEAD", group), "image\\prop\\HELM.agf");
    EXPECT_EQ(Image(arm + "HAND", group), "image\\prop\\AXE.agf");
    EXPECT_EQ(Image(arm + "NECK", group), "");
  }
  Open(2);
  const std::string s = "RPG_MENU:=:MM3_TABLE:=:NPC_SIMPLE_PROPERTY:=:";
  EXPECT_EQ(Caption(s + "HP"), "HP:40/50");
  EXPECT_EQ(Caption(s + "MP"), "MP:5/10");
  EXPECT_EQ(Caption(s + "AT"), "AT:12");
  EXPECT_EQ(Caption(s + "DF"), "DF:8");
  EXPECT_EQ(Caption(s + "MOVE_POINT"), "ACT:4");
  EXPECT_EQ(Caption(s + "LUCK"), "LK:-2");
  EXPECT_EQ(Image("RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:HEAD"), "image\\prop\\HELM.agf");
  // Another member shows its own numbers (the library always holds all seven).
  EXPECT_TRUE(gRpgMenuPages.SelectNpc(4));
  EXPECT_TRUE(gRpgMenuPages.Refresh());
  // Member 4 was never set by the fixture and has the default numbers, HP 30 of 30 and LK 1,
  // without the hero's helm.
  EXPECT_EQ(Caption(s + "HP"), "HP:30/30");
  EXPECT_EQ(Caption(s + "LUCK"), "LK:1");
}

TEST_F(PagesTest, TheSkillListFollowsTheMode) {
  Open(4);
  const std::string list = "RPG_MENU:=:MM5_TABLE:=:OBJECT_LIST";
  EXPECT_EQ(Rows(list), std::vector<std::string>{"Slash|SLASH"});
  Send("RPG_MENU:=:MM5_TABLE:=:MAGIC", menu_cmd::kPress);
  EXPECT_EQ(State("RPG_MENU:=:MM5_TABLE:=:UNIQUE"), "NORMAL_STATE");
  EXPECT_EQ(Rows(list), std::vector<std::string>{"Fire|FIRE"});
  Event(list, menu_event::kMouseEnter, "FIRE");
  EXPECT_EQ(Caption("RPG_MENU:=:MM5_TABLE:=:README"), "burns");
  // ODD is not in the list, but the hero knows it, so its empty readme replaces "burns" instead of
  // the old text being kept.
  Event(list, menu_event::kMouseEnter, "ODD");
  EXPECT_EQ(Caption("RPG_MENU:=:MM5_TABLE:=:README"), "");
  ASSERT_TRUE(gRpgMenuPages.SelectNpc(2));
  EXPECT_TRUE(gRpgMenuPages.Refresh());
  EXPECT_TRUE(Rows(list).empty());
  EXPECT_EQ(Caption("RPG_MENU:=:MM5_TABLE:=:README"), "");
  EXPECT_FALSE(gRpgMenuPages.SetSkillMode(2));
  EXPECT_EQ(gRpgMenuPages.GetSkillMode(), 1);
}

// The same calls act differently by page: tab 1 accepts them without effect, tab 2 handles
// equipment but not the pet, and tab 6 handles the pet but not equipment.
TEST_F(PagesTest, UsingAndUnequippingDependOnThePage) {
  pw::PutStack("HERB", 2);
  pw::PutStack("RING", 1);
  Open(1);
  // True here does not mean that something was used; the counts and slots below show that nothing
  // moved.
  EXPECT_TRUE(gRpgMenuPages.UseItem("HERB"));  // the item page uses nothing
  EXPECT_TRUE(gRpgMenuPages.Unequip("HEAD"));
  EXPECT_EQ(pw::Count("HERB"), 2);
  EXPECT_EQ(pw::Equipped(0, 0), "HELM");
  Open(2);
  Event("RPG_MENU:=:MM3_TABLE:=:OBJECT_LIST", menu_event::kListChosen, "RING");
  EXPECT_EQ(pw::Equipped(0, 1), "RING");  // type 2 is worn in slot 1
  // The ring has left the bag for slot 1, and the list shows this without the page being opened
  // again.
  EXPECT_EQ(Rows("RPG_MENU:=:MM3_TABLE:=:OBJECT_LIST"), std::vector<std::string>{"HerbX2|HERB"});
  EXPECT_FALSE(gRpgMenuPages.UseItem("HELM"));  // not in the bag
  EXPECT_FALSE(gRpgMenuPages.Unequip("PET"));
  EXPECT_FALSE(gRpgMenuPages.Unequip("ELBOW"));
  // With slot 3 empty, HAND stands for slot 6, so the click takes off the axe and returns it to
  // the bag.
  Event("RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:HAND", menu_event::kClick);
  EXPECT_EQ(pw::Equipped(0, 6), "");
  EXPECT_EQ(pw::Count("AXE"), 1);
  EXPECT_EQ(Image("RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:HAND"), "");
  Open(6);
  Event("RPG_MENU:=:MM7_TABLE:=:PET_IMAGE", menu_event::kClick);
  EXPECT_EQ(pw::Equipped(0, 7), "");
  EXPECT_EQ(pw::Count("CAT"), 1);
  // The helm is still worn, so the refusal comes from the page and not from an empty slot.
  EXPECT_FALSE(gRpgMenuPages.Unequip("HEAD"));
}

// The readme and picture belong to the pet worn, not to a list row. Choosing DOG swaps the two:
// CAT returns to the bag and takes its place in the list, while SWORD never appears there.
TEST_F(PagesTest, ThePetPageShowsThePetWorn) {
  pw::PutStack("DOG", 1);
  pw::PutStack("SWORD", 1);
  Open(6);
  EXPECT_EQ(Rows("RPG_MENU:=:MM7_TABLE:=:OBJECT_LIST"), std::vector<std::string>{"DogX1|DOG"});
  EXPECT_EQ(Image("RPG_MENU:=:MM7_TABLE:=:PET_IMAGE", "ACTION_IMAGE"), "image\\prop\\CAT.agf");
  EXPECT_EQ(Caption("RPG_MENU:=:MM7_TABLE:=:OBJECT_README"), "purrs");
  Event("RPG_MENU:=:MM7_TABLE:=:OBJECT_LIST", menu_event::kListChosen, "DOG");
  EXPECT_EQ(pw::Equipped(0, 7), "DOG");
  EXPECT_EQ(Rows("RPG_MENU:=:MM7_TABLE:=:OBJECT_LIST"), std::vector<std::string>{"CatX1|CAT"});
  EXPECT_EQ(Image("RPG_MENU:=:MM7_TABLE:=:PET_IMAGE"), "image\\prop\\DOG.agf");
}

TEST_F(PagesTest, TheSmithingPageListsTheBagTwice) {
  pw::PutStack("SWORD", 2);
  pw::PutStack("HERB", 1);
  // A leftover picture is planted first, so the empty name checked below proves that opening the
  // page clears it.
  Send("RPG_MENU:=:MM6_TABLE:=:LEFT_IMAGE", menu_cmd::kSetNormalImage, "old.agf");
  Open(5);
  const std::vector<std::string> rows{"SwordX2|SWORD", "HerbX1|HERB"};
  EXPECT_EQ(Rows("RPG_MENU:=:MM6_TABLE:=:LEFT_LIST"), rows);
  EXPECT_EQ(Rows("RPG_MENU:=:MM6_TABLE:=:RIGHT_LIST"), rows);
  EXPECT_EQ(Image("RPG_MENU:=:MM6_TABLE:=:LEFT_IMAGE"), "");
  EXPECT_EQ(Caption("RPG_MENU:=:MM6_TABLE:=:RIGHT_PROPERTY:=:LUCK"), "");
}

// Members run from 0 to 6. A refused choice keeps the previous member, and the name picture
// follows an accepted choice without a Refresh().
TEST_F(PagesTest, OnlySevenMembersCanBeChosen) {
  EXPECT_TRUE(gRpgMenuPages.SelectNpc(3));
  EXPECT_EQ(Image("RPG_MENU:=:NPC:=:NPC_NAME:=:NPC_NAME_LABEL"), "image\\interface\\npc003_name.agf");
  EXPECT_FALSE(gRpgMenuPages.SelectNpc(7));
  EXPECT_FALSE(gRpgMenuPages.SelectNpc(-1));
  EXPECT_EQ(gRpgMenuPages.GetNpc(), 3);
  EXPECT_FALSE(gRpgMenuPages.SetTab(8));
  // Tab 7 is the highest accepted; refreshing it succeeds and still leaves the money caption at
  // 1234.
  EXPECT_TRUE(gRpgMenuPages.SetTab(7));
  EXPECT_TRUE(gRpgMenuPages.Refresh());
  EXPECT_EQ(Caption("RPG_MENU:=:NPC:=:MONEY"), "1234");
}

}  // namespace
}  // namespace party_test

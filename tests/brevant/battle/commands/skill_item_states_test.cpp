// The skill and item lists: the refusal of a skill the unit cannot pay for, in the order HP, MP,
// SP, and the explanations of a hovered skill or item.
#include <string>

#include "commands_world.h"

namespace commands_test {
namespace {

// Each case forces its state and right-clicks once. A list closes to the command menu and keeps
// the marks, while a target state goes back to its list and clears them, so two right clicks lead
// from a target to the menu.
TEST_F(Commands, TheRightButtonBacksOutOfTheListsAndTargets) {
  ExpectBackOuts({
      {kActionSkillList, kActionCommandMenu, nullptr, &LSlgMap::pSkillList, false},
      {kActionSkillTarget, kActionSkillList, &LSlgMap::pSkillList, nullptr, true},
      {kActionItemList, kActionCommandMenu, nullptr, &LSlgMap::pItemList, false},
      {kActionItemTarget, kActionItemList, &LSlgMap::pItemList, nullptr, true},
  });
}

// HP must stay above the cost, but MP and SP may be spent to zero: with HP 100 a cost of 100 is
// refused and 99 passes, while MP 50 pays 50 and SP 20 pays 20. Where several costs are too high,
// only the HP prompt appears.
TEST_F(Commands, ASkillTheUnitCannotPayForIsRefusedHpFirst) {
  struct Case {
    const char* what;
    int32_t hp, mp, sp;  // costs
    std::string prompt;
  };
  // The unit: HP 100, MP 50, SP 20.
  const Case cases[] = {
      {"HP above the unit's", 150, 0, 0, kNoHp},
      {"HP above, MP and SP too", 150, 60, 30, kNoHp},
      {"all the unit's HP", 100, 0, 0, kNoHp},
      {"MP above", 99, 51, 0, kNoMp},
      {"SP above", 0, 50, 21, kNoSp},
      {"everything just paid for", 99, 50, 20, ""},
      {"nothing to pay", 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is rebuilt by hand because all the cases share one test body; otherwise a prompt
    // or state from the last case would carry over.
    TearDown();
    SetUp();
    Start();
    NpcUnit* npc = Unit('@')->pNpc;
    npc->nHp = 100;
    npc->nMp = 50;
    npc->nSp = 20;
    // The second record is written directly below, so the array must have room for it.
    ASSERT_GE(npc->nSkillCapacity, 2);
    npc->nSkillCount = 2;
    npc->pSkills[1] = SkillRecord{};
    npc->pSkills[1].nHpCost = c.hp;
    npc->pSkills[1].nMpCost = c.mp;
    npc->pSkills[1].nSpCost = c.sp;
    SelectMover();
    Key("0x1F");  // S
    ASSERT_EQ(map_->nActionState, kActionSkillList);
    const LListBox* list = ChildOf<LListBox>(map_->pSkillList, 0);
    ASSERT_EQ(list->GetEntryCount(), 2);
    // A value no entry has, so that a refused click can be seen to leave the choice untouched.
    map_->nChosenEntry = -1;
    // Entries are 30 pixels high, so 30 + 15 is the middle of the second one, index 1.
    ClickAt(list->GetX() + 20, list->GetY() + 30 + 15);  // the second entry
    EXPECT_EQ(Prompt(), c.prompt);
    if (c.prompt.empty()) {
      EXPECT_EQ(map_->nActionState, kActionSkillTarget);
      EXPECT_EQ(map_->nChosenEntry, 1);
      EXPECT_FALSE(map_->pSkillList->IsVisible());
      EXPECT_EQ(npc->nHp, 100);  // paid only when cast
    } else {
      EXPECT_EQ(map_->nActionState, kActionSkillList);
      EXPECT_EQ(map_->nChosenEntry, -1);
      EXPECT_EQ(list->GetSelectedIndex(), -1);
    }
  }
}

TEST_F(Commands, HoveringASkillExplainsItsKindTargetAndCosts) {
  struct Case {
    int32_t physical, support;
    std::string kind, target;
  };
  // Any nonzero physical value gives the art, zero gives magic. Support 0 names enemies and 1 the
  // own side; 2 and 7 both give all, so other values share that text.
  const Case cases[] = {{0, 0, kMagic, kEnemies}, {1, 1, kArt, kOwn}, {0, 2, kMagic, kAll}, {2, 7, kArt, kAll}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.support);
    TearDown();
    SetUp();
    Start(kField, 1000, 900, {"burns all it meets"});
    NpcUnit* npc = Unit('@')->pNpc;
    npc->nSkillCount = 1;
    npc->pSkills[0] = SkillRecord{};
    npc->pSkills[0].aTexts[0] = Id("burns all it meets");
    npc->pSkills[0].nPhysical = c.physical;
    npc->pSkills[0].nSupport = c.support;
    npc->pSkills[0].nHpCost = 5;
    npc->pSkills[0].nMpCost = 6;
    npc->pSkills[0].nSpCost = 7;
    // The unit and state are set by hand, so the command opens the list without a selecting click.
    map_->pCurUnit = Unit('@');
    map_->nActionState = kActionCommandMenu;
    map_->DoCommand(1);
    ASSERT_EQ(map_->nActionState, kActionSkillList);
    const LListBox* list = ChildOf<LListBox>(map_->pSkillList, 0);
    const LTextArea* text = ChildOf<LTextArea>(ChildOf<LPanel>(map_->pSkillList, 1), 0);
    MoveTo(list->GetX() + 20, list->GetY() + 15);
    // The explanation wrapped to the text area (340 pixels: 42 columns), then the line.
    EXPECT_EQ(text->GetText(), "burns all it meets\n" + kKindLine + c.kind + kTargetLine + c.target + "\n" + kNeedHp +
                                   "5  " + kNeedMp + "6  " + kNeedSp + "7");
    // 150 pixels down is past the single 30-pixel entry, and the old explanation must not linger
    // there.
    MoveTo(list->GetX() + 20, list->GetY() + 30 * 5);  // below the only entry
    EXPECT_EQ(text->GetText(), "");
  }
}

TEST_F(ItemCommands, HoveringAnItemExplainsItAndShowsItsPicture) {
  StartWithItems();
  map_->pCurUnit = Unit('@');
  map_->nActionState = kActionCommandMenu;
  map_->DoCommand(2);
  ASSERT_EQ(map_->nActionState, kActionItemList);
  const LListBox* list = ChildOf<LListBox>(map_->pItemList, 0);
  ASSERT_EQ(list->GetEntryCount(), 2);  // the herb and the bomb, not the sword
  const LTextArea* text = ChildOf<LTextArea>(ChildOf<LPanel>(map_->pItemList, 1), 0);
  const LWidget* picture = ChildOf<LPanel>(map_->pItemList, 2)->GetChild(0);
  MoveTo(list->GetX() + 20, list->GetY() + 15);
  // An item's explanation ends after its target, with no line of costs as a skill has.
  EXPECT_EQ(text->GetText(), "heals a little\n" + kKindLine + kMedicine + kTargetLine + kOwn);
  EXPECT_TRUE(picture->IsVisible());
  MoveTo(list->GetX() + 20, list->GetY() + 45);
  EXPECT_EQ(text->GetText(), "bursts\n" + kKindLine + kWeapon + kTargetLine + kEnemies);
  // 180 pixels down is past both entries, which end at 60, so the text empties and the picture
  // hides.
  MoveTo(list->GetX() + 20, list->GetY() + 30 * 6);
  EXPECT_EQ(text->GetText(), "");
  EXPECT_FALSE(picture->IsVisible());
  // A click on an entry chooses it and marks the item's range.
  ClickAt(list->GetX() + 20, list->GetY() + 45);
  EXPECT_EQ(map_->nActionState, kActionItemTarget);
  // The choice is checked against the bomb's stack in the bag, not its row in the list, which
  // leaves out the sword.
  EXPECT_EQ(map_->nChosenEntry, map_->FindBagStack(Id("bomb")));
  EXPECT_FALSE(map_->pItemList->IsVisible());
}

}  // namespace
}  // namespace commands_test

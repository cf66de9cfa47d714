// FillInfoPanel: the status bar (numbers, wearable items, equipment pictures, pet line), the item
// and skill lists, the property bar for both sides, the settings sliders and the win/lose text,
// with exact texts and GB2312 bytes; kinds that do nothing.
#include <gtest/gtest.h>

#include <string>

#include "brevant/engine/services.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/panel.h"
#include "brevant/ui/slider.h"
#include "brevant/ui/text_area.h"
#include "brevant/units/equip_rule.h"
#include "platform/files.h"
#include "tests/brevant/battle/panels/panels_world.h"
#include "tools/battle_data/winlost/winlost_writer.h"

namespace panels_test {
namespace {

// GB2312 bytes of the texts used.
constexpr char kHerb[] = "\xB2\xDD\xD2\xA9";                   // 草药
constexpr char kFox[] = "\xC1\xE9\xBA\xFC";                    // 灵狐
constexpr char kBandit[] = "\xC9\xBD\xD4\xF4";                 // 山贼
constexpr char kFire[] = "\xBB\xF0\xC7\xF2";                   // 火球
constexpr char kPet[] = "\xB3\xE8\xCE\xEF:";                   // 宠物:
constexpr char kTerms[] = "\xCA\xA4\xC0\xFB\xCC\xF5\xBC\xFE";  // 胜利条件

// Each test gets its own fixture and so its own world. The g_nSlg settings are globals and do pass
// from one test to the next.
class Fill : public ::testing::Test {
 protected:
  void SetUp() override {
    world.BuildAll();
    NpcUnit& u = *world.member->pNpc;
    for (const char* key :
         {"herb", "herb", "herb", "bomb", "gloves", "gloves", "cape", "boots", "ore", "tonic", "fox"}) {
      // Equal objects share one bag place, so these eleven adds give eight places, numbered by
      // first arrival from herb 0 to fox 7. The item lists checked below carry these numbers as
      // values, so another order here changes the expected texts.
      ASSERT_EQ(world.map->AddObjectToBag(world.Id(key)), 1) << key;
    }
    ASSERT_EQ(world.map->EquipObject(world.member->nRosterIndex, world.Id("dagger"), 0), 1);
    ASSERT_EQ(world.map->EquipObject(world.member->nRosterIndex, world.Id("ring"), 3), 1);
    u.nLevel = 3;
    u.nMaxLevel = 99;
    u.nExp = 40;
    u.nNextLevelExp = 100;
    u.nHp = 90;
    u.nMaxHp = 100;
    u.nMp = 20;
    u.nMaxMp = 50;
    u.nSp = 55;
    u.nAt = 14;
    u.nDf = 10;
    u.nMdf = 8;
    u.nAct = 5;
    u.nMx = 4;
    u.nLk = 3;
  }
  LPanel& Status() { return *world.map->pStatusBar; }
  // Child numbers are places in the built layout and the casts are unchecked: if the layout's
  // order changes, a child would be read as the wrong class.
  std::string StatusText() { return static_cast<LTextArea*>(Status().GetChild(2))->GetText(); }
  std::string ListText(LPanel& panel, int32_t child) {
    return static_cast<LListBox*>(panel.GetChild(child))->GetText();
  }
  int32_t Index() const { return world.member->nRosterIndex; }

  PanelWorld world;
};

// A bonus above zero is written with a plus, zero without a sign. The blanks after the colons are
// uneven (EXP:, MDF: and ACT: have none) and are part of the exact text. Once nLevel reaches
// nMaxLevel, 99 in this fixture, the "/100" after the experience is dropped.
TEST_F(Fill, StatusNumbersWithSignedBonuses) {
  world.map->FillInfoPanel(1, world.member);
  EXPECT_EQ(StatusText(),
            "LEVEL: 3\nEXP:40/100\nHP: 90/100\nMP: 20/50\nSP: 55/100\nAT: 14(+3)\nDF: 10(0)\nMDF:8(-2)\nACT:5(0)\n"
            "MX: 4(0)\nLK: 3(0)\n");
  world.member->pNpc->nLevel = 99;
  world.map->FillInfoPanel(1, world.member);
  EXPECT_EQ(StatusText(),
            "LEVEL: 99\nEXP:40\nHP: 90/100\nMP: 20/50\nSP: 55/100\nAT: 14(+3)\nDF: 10(0)\nMDF:8(-2)\nACT:5(0)\n"
            "MX: 4(0)\nLK: 3(0)\n");
}

// Bag: 0 herb x3 (type 9), 1 bomb (2), 2 gloves x2 (2, "all"), 3 cape (5, npc001 and npc002 only),
// 4 boots (7, "xnpc000y"), 5 ore (0), 6 tonic (3), 7 fox (10).
TEST_F(Fill, StatusListsTheItemsTheMemberMayWear) {
  // An entry takes two lines, its text and then its value, which is the bag place. Places 0, 3 and
  // 5 are left out, so the values are not a running count. Names are padded to 14 bytes: the
  // four-byte fox name gets ten blanks, as Bomb does.
  world.map->FillInfoPanel(1, world.member);
  EXPECT_EQ(ListText(Status(), 4), std::string("Bomb          x1\n1\nGloves        x2\n2\nBoots         x1\n4\n"
                                               "Tonic         x1\n6\n") +
                                       kFox + "          x1\n7\n");
  EXPECT_EQ(static_cast<LListBox*>(Status().GetChild(4))->GetEntryCount(), 5);
}

TEST(MayEquip, ColumnTwentySevenNamesTheMembers) {
  PanelWorld world;
  ASSERT_TRUE(world.map->MacAddNpc(world.Id("npc001"), 1));
  const NpcUnit& ada = *world.member->pNpc;
  const NpcUnit& lin = *world.map->allNpc.FindByAlias(world.Id("npc001"))->pNpc;
  auto prop = [&](const char* key) { return *world.map->FindPropRecord(world.Id(key)); };
  // An empty cell and "all" both admit a member they do not name. Otherwise the alias is searched
  // for anywhere in the cell and need not stand as a separate word.
  EXPECT_TRUE(fnMayEquip(prop("bomb"), ada));    // empty
  EXPECT_TRUE(fnMayEquip(prop("gloves"), ada));  // "all"
  EXPECT_FALSE(fnMayEquip(prop("cape"), ada));   // "npc001 npc002"
  EXPECT_TRUE(fnMayEquip(prop("cape"), lin));
  EXPECT_TRUE(fnMayEquip(prop("boots"), ada));  // "xnpc000y" holds npc000
  EXPECT_FALSE(fnMayEquip(prop("boots"), lin));
  EXPECT_STREQ(fnEquipListText(prop("cape")), "npc001 npc002");
}

// A picture is centred on its slot's point. The dagger's 30 x 40 at (388, 123) has its centre at
// (403, 143), which is (342, 98) from the bar's corner.
TEST_F(Fill, EquipmentPicturesCentredAtTheirSlots) {
  world.PutItemPicture("dagger", 30, 40, 0xF800);
  world.PutItemPicture("ring", 20, 20, 0x07E0);
  world.map->FillInfoPanel(1, world.member);
  // The status bar stands at (61, 45).
  EXPECT_EQ(Describe(Status().GetChild(6)), "LWidget 388 123 30 40 1 cmd 2");
  // Nothing is worn in the slots these children show, and an empty slot hides its child.
  for (int32_t child : {7, 8, 10, 11}) EXPECT_FALSE(Status().GetChild(child)->IsVisible()) << child;
  EXPECT_EQ(Describe(Status().GetChild(9)), "LWidget 324 247 20 20 1 cmd 5");
}

// The two slots share the child and also the centre: 20 x 20 at (324, 247) and 24 x 16 at (322,
// 249) both centre on (334, 257). A fill changes the widget in place, so one pointer serves for
// all three cases.
TEST_F(Fill, ChildNineShowsSlotThreeOrSlotSix) {
  world.PutItemPicture("ring", 20, 20, 0x07E0);
  world.PutItemPicture("boots", 24, 16, 0x001F);
  LWidget* nine = Status().GetChild(9);
  // Slot 3 only: the slot-6 pass hides the child, the last step shows it again.
  world.map->FillInfoPanel(1, world.member);
  EXPECT_EQ(Describe(nine), "LWidget 324 247 20 20 1 cmd 5");
  // Neither.
  world.map->UnequipObject(Index(), 3);
  world.map->FillInfoPanel(1, world.member);
  EXPECT_FALSE(nine->IsVisible());
  // Slot 6 only: its picture at (273, 212) from the bar's corner.
  ASSERT_EQ(world.map->EquipObject(Index(), world.Id("boots"), 6), 1);
  world.map->FillInfoPanel(1, world.member);
  EXPECT_EQ(Describe(nine), "LWidget 322 249 24 16 1 cmd 5");
}

// The pet line is a list entry with a value: -1 when no pet is worn, 7 with the fox in slot 7.
TEST_F(Fill, PetLineWithAndWithoutAPet) {
  world.map->FillInfoPanel(1, world.member);
  EXPECT_EQ(ListText(Status(), 12), std::string(kPet) + "\n-1\n");
  EXPECT_EQ(std::string(kPet), "\xB3\xE8\xCE\xEF\x3A");
  ASSERT_EQ(world.map->EquipObject(Index(), world.Id("fox"), 7), 1);
  world.map->FillInfoPanel(1, world.member);
  EXPECT_EQ(ListText(Status(), 12), std::string(kPet) + kFox + "\n7\n");
}

TEST_F(Fill, ItemListHoldsUsableItemsAndEmptiesTheExplanation) {
  LPanel& list = *world.map->pItemList;
  auto* explanation = static_cast<LTextArea*>(static_cast<LPanel*>(list.GetChild(1))->GetChild(0));
  explanation->SetText("old");
  auto* box = static_cast<LListBox*>(list.GetChild(0));
  // Puts in an entry of value 5 and selects it by a click 10 pixels inside the box. The ASSERT
  // proves that the selection took, so the -1 read later can only come from the fill.
  box->SetText("x\n5\n");
  box->HandleMouse(MouseRecord{box->GetX() + 10, box->GetY() + 10, 0});
  ASSERT_EQ(box->GetSelectedValue(), 5);
  // The values are bag places again, but names are padded to 16 bytes here, not to the status
  // bar's 14.
  world.map->FillInfoPanel(2, world.member);
  // Type 9 whatever its column 23; the bomb (type 2) by column 23 = 1; the tonic's 2 does not count.
  EXPECT_EQ(box->GetText(), std::string(kHerb) + "            x3\n0\nBomb            x1\n1\n");
  EXPECT_EQ(box->GetSelectedValue(), -1);
  EXPECT_EQ(explanation->GetText(), "");
}

TEST_F(Fill, SkillListHoldsTheUnitsSkills) {
  NpcUnit& u = *world.member->pNpc;
  // LearnSkill returns the place the skill took, 0 and then 1, and the list carries the same
  // numbers as its entries' values.
  ASSERT_EQ(u.LearnSkill(world.Id("slash")), 0);
  ASSERT_EQ(u.LearnSkill(world.Id("fire")), 1);
  LPanel& list = *world.map->pSkillList;
  auto* explanation = static_cast<LTextArea*>(static_cast<LPanel*>(list.GetChild(1))->GetChild(0));
  explanation->SetText("old");
  world.map->FillInfoPanel(3, world.member);
  EXPECT_EQ(ListText(list, 0), std::string("Slash\n0\n") + kFire + "\n1\n");
  EXPECT_EQ(explanation->GetText(), "");
}

// The member's text has the bracketed class, EXP and SP; the enemy's leaves all three out. "EXP:
// 40" has a blank after the colon here, unlike the status bar's "EXP:40", so the expected texts
// cannot be shared.
TEST_F(Fill, PropertyBarForThePlayerSideAndTheEnemy) {
  auto* text = static_cast<LTextArea*>(world.map->pPropertyBar->GetChild(0));
  world.map->FillInfoPanel(7, world.member);
  EXPECT_EQ(
      text->GetText(),
      "Ada(Knight)\nLEVEL: 3\nEXP: 40/100\nHP: 90/100\nMP: 20/50\nSP: 55/100\nAT: 14(+3)\nDF: 10(0)\nMDF:8(-2)\n");
  world.member->pNpc->nLevel = 99;
  world.map->FillInfoPanel(7, world.member);
  EXPECT_EQ(text->GetText(),
            "Ada(Knight)\nLEVEL: 99\nEXP: 40\nHP: 90/100\nMP: 20/50\nSP: 55/100\nAT: 14(+3)\nDF: 10(0)\nMDF:8(-2)\n");
  NpcUnit& e = *world.enemy->pNpc;
  e.nLevel = 5;
  e.nHp = 70;
  e.nMaxHp = 100;
  e.nMp = 0;
  e.nMaxMp = 50;
  e.nAt = 12;
  e.nDf = 6;
  e.nMdf = 4;
  e.aBonus[kBonusDf] = 2;
  world.map->FillInfoPanel(7, world.enemy);
  EXPECT_EQ(text->GetText(),
            std::string(kBandit) + "\nLEVEL: 5\nHP: 70/100\nMP: 0/50\nAT: 12(0)\nDF: 6(+2)\nMDF:4(0)\n");
}

TEST_F(Fill, SettingsSlidersFromTheSettings) {
  auto slider = [&](int32_t k) { return static_cast<LSlider*>(world.map->pSettingsBar->GetChild(k)); };
  // The volumes go ten to a position, 80 to 8 and 100 to 10. The pace runs the other way: 120
  // stands at 0 and the smaller 60 at 5.
  g_nSlgPace = 120;
  g_nSlgMusicVolume = 80;
  g_nSlgSoundVolume = 80;
  world.map->FillInfoPanel(9, nullptr);
  EXPECT_EQ(slider(0)->GetPosition(), 0);
  EXPECT_EQ(slider(1)->GetPosition(), 8);
  EXPECT_EQ(slider(2)->GetPosition(), 8);
  g_nSlgPace = 60;
  g_nSlgMusicVolume = 100;
  g_nSlgSoundVolume = 0;
  world.map->FillInfoPanel(9, nullptr);
  EXPECT_EQ(slider(0)->GetPosition(), 5);
  EXPECT_EQ(slider(1)->GetPosition(), 10);
  EXPECT_EQ(slider(2)->GetPosition(), 0);
  // Globals outlive the fixture, so they go back to the values this test began with. The checks
  // above are EXPECTs, so a failed one still reaches these lines.
  g_nSlgPace = 120;
  g_nSlgMusicVolume = 80;
  g_nSlgSoundVolume = 80;
}

class WinLose : public Fill {
 protected:
  // The file is read anew at each fill, so a test may rewrite it between two calls. The scene must
  // be set before the fill, which picks its lines by it.
  std::string Text(int32_t scene) {
    world.map->sceneIndex = scene;
    world.map->FillInfoPanel(10, nullptr);
    return static_cast<LTextArea*>(world.map->pWinLoseBar->GetChild(0))->GetText();
  }
  void PutFile(const std::string& bytes) {
    ASSERT_TRUE(plat::WriteWholeFile("inf\\slg\\gb\\winlost.txt", bytes.data(), bytes.size()));
  }
  // Line k reads "L<k>", CR LF after each.
  void PutNumberedLines(int32_t count) {
    std::string bytes;
    for (int32_t k = 0; k < count; ++k) bytes += "L" + std::to_string(k) + "\r\n";
    PutFile(bytes);
  }
};

TEST_F(WinLose, LinesSkippedByScene) {
  PutNumberedLines(120);
  EXPECT_EQ(Text(0), "L1\nL2\nL3\nL4\n");
  EXPECT_EQ(Text(1), "L6\nL7\nL8\nL9\n");
  EXPECT_EQ(Text(17), "L86\nL87\nL88\nL89\n");
  EXPECT_EQ(Text(18), "L91\nL92\nL93\nL94\nL95\n");
  EXPECT_EQ(Text(19), "L97\nL98\nL99\nL100\n");
  EXPECT_EQ(Text(20), "L102\nL103\nL104\nL105\n");
}

TEST_F(WinLose, TheWritersFileInGb2312) {
  std::vector<winlost_writer::Scene> scenes(20);
  for (int32_t n = 0; n < 20; ++n) {
    for (int32_t j = 0; j < winlost_writer::TextLines(n); ++j) {
      scenes[static_cast<size_t>(n)].lines.push_back("S" + std::to_string(n) + "L" + std::to_string(j));
    }
    scenes[static_cast<size_t>(n)].note = "N" + std::to_string(n);
  }
  // Given as plain source text and expected back as the GB2312 bytes of kTerms, so this also
  // checks the writer's recoding.
  scenes[18].lines[0] = "胜利条件";
  std::string bytes, error;
  ASSERT_TRUE(winlost_writer::Write("Title", scenes, {}, &bytes, &error)) << error;
  PutFile(bytes);
  EXPECT_EQ(Text(18), std::string(kTerms) + "\nS18L1\nS18L2\nS18L3\nS18L4\n");
  EXPECT_EQ(Text(19), "S19L0\nS19L1\nS19L2\nS19L3\n");
  EXPECT_EQ(Text(5), "S5L0\nS5L1\nS5L2\nS5L3\n");
  // Cut after line 92 (the title is line 0): the lines past the end read empty.
  winlost_writer::Options cut;
  cut.keepLines = 93;
  ASSERT_TRUE(winlost_writer::Write("Title", scenes, cut, &bytes, &error)) << error;
  PutFile(bytes);
  EXPECT_EQ(Text(18), std::string(kTerms) + "\nS18L1\n\n\n\n");
  EXPECT_EQ(Text(19), "\n\n\n\n");
}

TEST_F(WinLose, AMissingFileShowsTheErrorText) {
  EXPECT_EQ(Text(0), "Error:\ninf\\slg\\gb\\winlost.txt\nno find\nPlease Check!!!\n");
}

TEST_F(Fill, OtherKindsAndMissingUnitsChangeNothing) {
  world.map->FillInfoPanel(1, world.member);
  // The dump describes the layout, so the texts are added to it; otherwise a fill that changed
  // only a text would go unseen.
  const std::string before = DumpGroups(*world.map) + StatusText() + ListText(Status(), 4);
  for (int32_t kind : {-1, 0, 4, 5, 6, 8, 11, 100}) world.map->FillInfoPanel(kind, world.member);
  for (int32_t kind : {1, 2, 3, 7}) world.map->FillInfoPanel(kind, nullptr);
  // Its pNpc is not set here, and such a unit must be treated like a null one.
  SlgUnit noRecord;
  for (int32_t kind : {1, 2, 3, 7}) world.map->FillInfoPanel(kind, &noRecord);
  EXPECT_EQ(DumpGroups(*world.map) + StatusText() + ListText(Status(), 4), before);
  EXPECT_EQ(ListText(*world.map->pItemList, 0), "");
  EXPECT_EQ(static_cast<LTextArea*>(world.map->pPropertyBar->GetChild(0))->GetText(), "");
}

// Without its panel a kind does nothing: only the status bar exists, and only kind 1 reaches it.
TEST(FillWithoutPanels, OnlyTheBuiltPanelIsFilled) {
  PanelWorld world;
  world.map->BuildPanelGroup(1);
  for (int32_t kind : {2, 3, 7, 9, 10}) world.map->FillInfoPanel(kind, world.member);
  auto* text = static_cast<LTextArea*>(world.map->pStatusBar->GetChild(2));
  EXPECT_EQ(text->GetText(), "");
  world.map->FillInfoPanel(1, world.member);
  // A search backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the level line. Fill's SetUp does not run here, which leaves the member at level
  // 1.
  EXPECT_EQ(text->GetText().rfind("LEVEL: 1\n", 0), 0u) << text->GetText();
}

}  // namespace
}  // namespace panels_test

// The bars: the system bar's buttons and backing out of it, the end of the turn, the status bar's
// paging, its explanations and its equipment taken off and worn, the quit confirmation, and the
// settings sliders.
#include <algorithm>
#include <string>
#include <vector>

#include "brevant/engine/lifecycle.h"
#include "brevant/engine/message_list.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/pixels.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/engine/text.h"
#include "commands_world.h"
#include "platform/sound.h"
#include "tools/font/font_builder.h"

namespace commands_test {
namespace {

TEST_F(Commands, TheRightButtonBacksOutOfTheBars) {
  ExpectBackOuts({
      {kActionSystemBar, kActionUnitSelected, nullptr, &LSlgMap::pSystemBar, false},
      {kActionStatusBar, kActionSystemBar, &LSlgMap::pSystemBar, &LSlgMap::pStatusBar, false},
      {kActionQuitConfirmation, kActionSystemBar, &LSlgMap::pSystemBar, &LSlgMap::pOkCancelBar, false},
      {kActionWinLoseConditions, kActionSystemBar, &LSlgMap::pSystemBar, &LSlgMap::pWinLoseBar, false},
      {kActionSettings, kActionSystemBar, &LSlgMap::pSystemBar, &LSlgMap::pSettingsBar, false},
  });
}

TEST_F(Commands, TheSystemBarsBackOutFindsTheNextUnitOrStaysIdle) {
  Start();
  // The selected unit comes back with its range.
  map_->pCurUnit = Unit('@');
  map_->nActionState = kActionSystemBar;
  map_->pSystemBar->SetVisible(true);
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, kActionUnitSelected);
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  EXPECT_EQ(Marked(), 12);
  EXPECT_FALSE(map_->pSystemBar->IsVisible());
  // Without one, the first player unit (in the order they were added) that has not acted.
  map_->pCurUnit = nullptr;
  Unit('1')->bActed = 1;
  map_->nActionState = kActionSystemBar;
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, kActionUnitSelected);
  EXPECT_EQ(map_->pCurUnit, Unit('2'));
  // A selected unit that has acted is passed over too: it never gets a second move.
  Unit('2')->bActed = 1;
  map_->nActionState = kActionSystemBar;
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, kActionUnitSelected);
  EXPECT_EQ(map_->pCurUnit, Unit('@'));
  // Nobody left: the state stays idle.
  map_->pCurUnit = nullptr;
  map_->SetSideActed(1, 1);
  map_->nActionState = kActionSystemBar;
  ClickAt(300, 20, "right");
  EXPECT_EQ(map_->nActionState, kActionIdle);
  EXPECT_EQ(map_->pCurUnit, nullptr);
}

TEST_F(Commands, TheSystemBarsButtonsRunTheirCommands) {
  Start();
  LPanel* bar = map_->pSystemBar;
  auto open = [&] {
    map_->nActionState = kActionSystemBar;
    bar->SetVisible(true);
  };
  // 1: the win and lose conditions.
  open();
  ClickWidget(bar->GetChild(1));
  EXPECT_EQ(map_->nActionState, kActionWinLoseConditions);
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_TRUE(map_->pWinLoseBar->IsVisible());
  EXPECT_EQ(ChildOf<LTextArea>(map_->pWinLoseBar, 0)->GetText().rfind("Error:\n", 0), 0u);
  // 2: the small map on and off.
  open();
  ClickWidget(bar->GetChild(2));
  EXPECT_TRUE(map_->pSmallMap->IsVisible());
  ClickWidget(bar->GetChild(2));
  EXPECT_FALSE(map_->pSmallMap->IsVisible());
  EXPECT_EQ(map_->nActionState, kActionSystemBar);
  // 3: the status of the first player unit; paging wraps at both ends.
  ClickWidget(bar->GetChild(3));
  EXPECT_EQ(map_->nActionState, kActionStatusBar);
  EXPECT_TRUE(map_->pStatusBar->IsVisible());
  EXPECT_EQ(map_->nPathHead, 0);
  EXPECT_EQ(ChildOf<LTextArea>(map_->pStatusBar, 2)->GetText().rfind("LEVEL: 1\n", 0), 0u);
  map_->DoCommand(0);
  EXPECT_EQ(map_->nPathHead, 2);
  map_->DoCommand(1);
  EXPECT_EQ(map_->nPathHead, 0);
  map_->DoCommand(1);
  EXPECT_EQ(map_->nPathHead, 1);
  // 4: the settings with the sliders at the settings' values.
  open();
  g_nSlgPace = 60;
  ClickWidget(bar->GetChild(4));
  EXPECT_EQ(map_->nActionState, kActionSettings);
  EXPECT_TRUE(map_->pSettingsBar->IsVisible());
  EXPECT_EQ(ChildOf<LSlider>(map_->pSettingsBar, 0)->GetValue(), 60);
  // 5: quit asks first; cancel goes back to the system bar, OK ends the battle.
  open();
  ClickWidget(bar->GetChild(5));
  EXPECT_EQ(map_->nActionState, kActionQuitConfirmation);
  EXPECT_TRUE(map_->pOkCancelBar->IsVisible());
  ClickWidget(map_->pOkCancelBar->GetChild(1));
  EXPECT_EQ(map_->nActionState, kActionSystemBar);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_FALSE(map_->pOkCancelBar->IsVisible());
  ClickWidget(bar->GetChild(5));
  ClickWidget(map_->pOkCancelBar->GetChild(0));
  EXPECT_EQ(map_->nResult, 3);
  EXPECT_EQ(map_->nPhase, kPhaseBattleOver);
  EXPECT_FALSE(map_->pOkCancelBar->IsVisible());
}

TEST_F(Commands, EndTurnGivesSpOnlyToUnitsThatHadNotActed) {
  Start();
  SelectMover();
  Unit('1')->bActed = 1;
  for (char c : std::string("@12")) Unit(c)->pNpc->nSp = 0;
  Key("0x12");  // E
  EXPECT_EQ(map_->nPhase, kPhasePlayerEnd);
  EXPECT_EQ(map_->nActionState, kActionSystemBar);
  for (char c : std::string("@2")) {
    EXPECT_GE(Unit(c)->pNpc->nSp, 10) << c;  // 10 to 14 for a unit that did not rest
    EXPECT_LE(Unit(c)->pNpc->nSp, 14) << c;
  }
  EXPECT_EQ(Unit('1')->pNpc->nSp, 0);
  for (char c : std::string("@12")) {
    EXPECT_EQ(Unit(c)->bActed, 1) << c;
    EXPECT_EQ(Unit(c)->pNpc->nAction, 2) << c;  // done
  }
}

TEST_F(Commands, TheSettingsSlidersReachThePaceAndTheChannels) {
  gMessageList.Clear();
  Start();
  // The message list's lines need the fonts: the font builder's synthetic ones.
  std::string error;
  ASSERT_TRUE(font_builder::WriteFonts(font_builder::SyntheticFonts(), &error)) << error;
  ASSERT_EQ(fnLoadFonts(), 0);
  PutWav("music\\battle.wav");
  PutWav("wav\\hit.wav");
  ASSERT_TRUE(fnSlgPlayMusic("music\\battle.wav"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(fnSlgPlayEffect("wav\\hit.wav", 0));
  map_->nActionState = kActionSystemBar;
  map_->pSystemBar->SetVisible(true);
  ClickWidget(map_->pSystemBar->GetChild(4));
  ASSERT_EQ(map_->nActionState, kActionSettings);
  // A press dx pixels into a slider 200 wide with a thumb of 20: position 10 x dx / 180.
  const LPanel* bar = map_->pSettingsBar;
  auto press = [&](int k, int dx) {
    const LWidget* s = bar->GetChild(k);
    ClickAt(s->GetX() + dx, s->GetY() + 10);
  };
  press(0, 180);  // position 10: value 120, pace 0
  EXPECT_EQ(g_nSlgPace, 0);
  press(0, 36);  // position 2: value 24, pace 96
  EXPECT_EQ(g_nSlgPace, 96);
  press(1, 90);  // position 5: volume 50
  EXPECT_EQ(g_nSlgMusicVolume, 50);
  EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[3]), (50 * 3 - 300) * 10);
  const CMessageList::Entry& music =
      gMessageList.EntryAt((gMessageList.Next() + CMessageList::kLines - 1) % CMessageList::kLines);
  EXPECT_STREQ(music.szText, "Music Vol: 50");
  press(2, 36);  // position 2: volume 20
  EXPECT_EQ(g_nSlgSoundVolume, 20);
  for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[ch]), (20 * 3 - 300) * 10) << ch;
  EXPECT_EQ(plat::SoundVolume(lpSoundChannels.aBuffers[3]), (50 * 3 - 300) * 10);
  const CMessageList::Entry& sound =
      gMessageList.EntryAt((gMessageList.Next() + CMessageList::kLines - 1) % CMessageList::kLines);
  EXPECT_STREQ(sound.szText, "Sound Vol: 20");
  std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "50"), log.end());
  // Both lines reach the screen: the list is drawn over rows 300..599 of the battle's frame, each
  // lit pixel of its overlay as it is, the newest line (slot 1) cyan in its row 20 x 1.
  std::vector<uint16_t> frame(800 * 600, 0x1234);
  map_->AddDirtyRect(0, 0, 800, 600, 0xFF);
  map_->DrawDirty(frame.data(), 0, 0);
  const uint16_t* overlay = gMessageList.Overlay();
  const uint16_t cyan = fnMakePixelRGB(0, 255, 255);
  int32_t lit = 0, differing = 0, cyanInRow1 = 0;
  for (int32_t y = 0; y < 300; ++y) {
    for (int32_t x = 0; x < 800; ++x) {
      const uint16_t p = overlay[y * 800 + x];
      if (p == 0) continue;
      ++lit;
      differing += frame[static_cast<size_t>((300 + y) * 800 + x)] != p;
      cyanInRow1 += p == cyan && y >= 20 && y < 40;
    }
  }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(cyanInRow1, 0);
  gMessageList.Clear();
}

// A slider's thumb dragged and let go off its 20-pixel track sets the value where the drag ended:
// the music slider (200 wide, thumb 20: position 10 x dx / 180 with dx held to 0..180, volume
// 10 x position), pressed at dx 165, dragged and released between it and the next slider, or
// beyond its right end.
TEST_F(Commands, ASliderDraggedAndReleasedOffItsTrackSetsTheValue) {
  gMessageList.Clear();
  Start();
  map_->nActionState = kActionSystemBar;
  map_->pSystemBar->SetVisible(true);
  ClickWidget(map_->pSystemBar->GetChild(4));
  ASSERT_EQ(map_->nActionState, kActionSettings);
  const LWidget* s = map_->pSettingsBar->GetChild(1);
  const int32_t x = s->GetX();
  const int32_t y = s->GetY() + 10;
  auto at = [](int32_t px, int32_t py) { return " " + std::to_string(px) + " " + std::to_string(py) + "\n"; };
  auto drag = [&](int32_t dxEnd, int32_t yEnd) {
    Script("at 1 mouse move" + at(x + 165, y) + "at 3 mouse left down" + at(x + 165, y) + "at 20 mouse move" +
           at(x + 90, y) + "at 40 mouse move" + at(x + dxEnd, yEnd) + "at 60 mouse left up" + at(x + dxEnd, yEnd));
    Run(80);
  };
  drag(54, y + 20);  // 20 pixels below the track's middle, between two sliders: 10 x 54 / 180 = 3
  EXPECT_EQ(g_nSlgMusicVolume, 30);
  const CMessageList::Entry& line =
      gMessageList.EntryAt((gMessageList.Next() + CMessageList::kLines - 1) % CMessageList::kLines);
  EXPECT_STREQ(line.szText, "Music Vol: 30");
  drag(250, y);  // past the right end: held to 180, the full range
  EXPECT_EQ(g_nSlgMusicVolume, 100);
  drag(-40, y - 20);  // past the left end, above the track: held to 0
  EXPECT_EQ(g_nSlgMusicVolume, 0);
  g_nSlgMusicVolume = 80;
  gMessageList.Clear();
}

TEST_F(ItemCommands, TheStatusBarExplainsWornItemsAndTakesThemOffAndOn) {
  StartWithItems();
  SlgUnit* hero = Unit('@');
  ASSERT_NE(map_->EquipFromBag(hero->nRosterIndex, Id("sword"), -1), 0);
  ASSERT_NE(hero->pNpc->aEquip[0].pProp, nullptr);
  map_->nActionState = kActionSystemBar;
  map_->pSystemBar->SetVisible(true);
  ClickWidget(map_->pSystemBar->GetChild(3));
  ASSERT_EQ(map_->nActionState, kActionStatusBar);
  // The first player unit in the order the units were added: npc001, then npc002, then npc000.
  map_->DoCommand(0);
  ASSERT_EQ(map_->nPathHead, 2);
  const LPanel* bar = map_->pStatusBar;
  const LTextArea* text = ChildOf<LTextArea>(bar, 3);
  // Slot 0's area, measured from the bar's corner.
  MoveTo(bar->GetX() + 342, bar->GetY() + 98);
  EXPECT_EQ(text->GetText(), "sharp\n");
  MoveTo(bar->GetX() + 405, bar->GetY() + 130);  // slot 1: empty
  EXPECT_EQ(text->GetText(), "");
  // Command 2 takes slot 0 off; the bag list then offers the sword, and a click on it wears it.
  map_->DoCommand(2);
  EXPECT_EQ(hero->pNpc->aEquip[0].pProp, nullptr);
  const LListBox* bag = ChildOf<LListBox>(bar, 4);
  ASSERT_EQ(bag->GetEntryCount(), 2);  // the bomb (type 2) and the sword, in bag order
  int32_t row = 0;
  for (int32_t i = 0; i < map_->FindBagStack(Id("sword")); ++i) row += map_->lpBag[i].pProp->nType != 9;
  MoveTo(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  EXPECT_EQ(text->GetText(), "sharp\n");
  ClickAt(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  ASSERT_NE(hero->pNpc->aEquip[0].pProp, nullptr);
  EXPECT_EQ(hero->pNpc->aEquip[0].pProp->nPropId, Id("sword"));
  EXPECT_EQ(ChildOf<LListBox>(bar, 4)->GetEntryCount(), 1);
  // Command 5 with slot 3 and slot 6 empty does nothing.
  map_->DoCommand(5);
  EXPECT_EQ(hero->pNpc->aEquip[0].pProp->nPropId, Id("sword"));
}

TEST_F(ItemCommands, TheStatusBarsItemPictureStandsBesideTheExplanationAndGoesWhenTheItemIsWorn) {
  StartWithItems();
  SlgUnit* hero = Unit('@');
  map_->nActionState = kActionSystemBar;
  map_->DoCommand(3);
  map_->DoCommand(0);  // npc000 is the last of the three player units
  ASSERT_EQ(map_->nPathHead, 2);
  const LPanel* bar = map_->pStatusBar;
  const LWidget* picture = bar->GetChild(5);
  const LWidget* status = bar->GetChild(2);
  const LWidget* explanation = bar->GetChild(3);
  EXPECT_FALSE(picture->IsVisible());
  const LListBox* bag = ChildOf<LListBox>(bar, 4);
  int32_t row = 0;
  for (int32_t i = 0; i < map_->FindBagStack(Id("sword")); ++i) row += map_->lpBag[i].pProp->nType != 9;
  MoveTo(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  ASSERT_EQ(ChildOf<LTextArea>(bar, 3)->GetText(), "sharp\n");
  EXPECT_TRUE(picture->IsVisible());
  // Clear of the status text, right of the explanation, inside the bar.
  auto overlaps = [](const LWidget* a, const LWidget* b) {
    return a->GetX() < b->GetX() + b->GetW() && b->GetX() < a->GetX() + a->GetW() &&
           a->GetY() < b->GetY() + b->GetH() && b->GetY() < a->GetY() + a->GetH();
  };
  EXPECT_FALSE(overlaps(picture, status));
  EXPECT_FALSE(overlaps(picture, explanation));
  EXPECT_GE(picture->GetX(), bar->GetX());
  EXPECT_LE(picture->GetX() + picture->GetW(), bar->GetX() + bar->GetW());
  EXPECT_LE(picture->GetY() + picture->GetH(), bar->GetY() + bar->GetH());
  // A click wears it: the entry is gone, and so is its picture, the mouse not moved.
  ClickAt(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  ASSERT_NE(hero->pNpc->aEquip[0].pProp, nullptr);
  EXPECT_FALSE(picture->IsVisible());
  // Hovering the worn sword shows it again; taking it off hides it.
  MoveTo(bar->GetX() + 342, bar->GetY() + 98);
  EXPECT_TRUE(picture->IsVisible());
  map_->DoCommand(2);
  EXPECT_EQ(hero->pNpc->aEquip[0].pProp, nullptr);
  EXPECT_FALSE(picture->IsVisible());
  // Nothing hovered hides it too.
  MoveTo(bag->GetX() + 20, bag->GetY() + 30 * row + 15);
  EXPECT_TRUE(picture->IsVisible());
  MoveTo(bar->GetX() + 600, bar->GetY() + 480);
  EXPECT_FALSE(picture->IsVisible());
}

TEST_F(ItemCommands, AreaThreeStandsForSlotSixWhenSlotThreeIsEmpty) {
  std::string error;
  const std::string zeros17 = "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ";
  ASSERT_TRUE(writer_.AddRow(
      battle_data::Table::kProp,
      "{ring}, \"ring\", {ring}, 7, 0, 5, " + zeros17 + "0, -1, -1, -1, -1, -1, 0, 0, \"shines\"", &error))
      << error;
  StartWithItems();
  SlgUnit* hero = Unit('@');
  ASSERT_NE(map_->AddObjectToBag(Id("ring")), 0);
  ASSERT_NE(map_->EquipFromBag(hero->nRosterIndex, Id("ring"), -1), 0);
  ASSERT_NE(hero->pNpc->aEquip[6].pProp, nullptr);
  map_->nActionState = kActionSystemBar;
  map_->DoCommand(3);
  map_->DoCommand(0);  // npc000 is the last of the three player units
  const LPanel* bar = map_->pStatusBar;
  MoveTo(bar->GetX() + 273, bar->GetY() + 212);
  EXPECT_EQ(ChildOf<LTextArea>(bar, 3)->GetText(), "shines\n");
  map_->DoCommand(5);  // slot 3, or slot 6 when slot 3 is empty
  EXPECT_EQ(hero->pNpc->aEquip[6].pProp, nullptr);
  EXPECT_NE(map_->FindBagStack(Id("ring")), -1);
}

}  // namespace
}  // namespace commands_test

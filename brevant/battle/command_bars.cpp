// The bars of the player's commands: the system bar and the bars it opens (the status bar, the
// quit confirmation, the win and lose conditions, the settings), their hover and clicks, backing
// out of them, and their numbered commands. The status bar shows one player unit at a time, the
// one at the status index (the head of the target/path list): its name picture, its sprite, its
// numbers, and the explanation and picture of a hovered item; a click wears a chosen bag entry or
// takes the pet off.
#include <cstdio>
#include <string>

#include "brevant/battle/command_handlers.h"
#include "brevant/battle/command_layout.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/message_list.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/slider.h"
#include "brevant/ui/text_area.h"
#include "brevant/units/slg_states.h"

namespace slg_commands {

namespace {

namespace layout = slg_layout;

// The player unit the status bar shows: the one at the status index in the player list.
SlgUnit* StatusUnit(const LSlgMap& m) {
  int32_t i = 0;
  for (SlgUnit* u = m.sideNpc[1].First(); u != nullptr; u = m.sideNpc[1].Next(u), ++i) {
    if (i == m.nPathHead) return u;
  }
  return nullptr;
}

// The status bar's picture of the hovered item hidden, until an item is hovered again.
void HideStatusPicture(LSlgMap& m) {
  m.nShownPropId = -1;
  LWidget* picture = m.pStatusBar == nullptr ? nullptr : m.pStatusBar->GetChild(layout::kStatusItemPicture);
  if (picture == nullptr || !picture->IsVisible()) return;
  picture->SetVisible(false);
  Dirty(m, picture);
}

// The status texts for a unit (also after its equipment changed), the item picture hidden.
void RefillStatusTexts(LSlgMap& m, SlgUnit* u) {
  HideStatusPicture(m);
  m.FillInfoPanel(kPanelStatusBar, u);
  Dirty(m, m.pStatusBar);
}

// The status bar's pictures and texts for the unit at the status index.
void FillStatus(LSlgMap& m, const layout::StatusPlaces& places) {
  LPanel* bar = m.pStatusBar;
  SlgUnit* u = StatusUnit(m);
  if (bar == nullptr || u == nullptr || u->pNpc == nullptr) return;
  if (LWidget* name = bar->GetChild(layout::kStatusNamePicture)) {
    const std::string path = std::string("image\\interface\\") + fnGetNameText(u->npcAliasNo) + "_name.agf";
    name->LoadImage(path.c_str());
    name->FitToImage();
    name->SetCenter(bar->GetX() + places.nameX, bar->GetY() + places.nameY);
  }
  if (LAnimWidget* sprite = Child<LAnimWidget>(bar, layout::kStatusSprite)) {
    const std::string path = std::string("npc\\slg\\") + fnGetNameText(u->pNpc->nImageName) + ".npc";
    sprite->Load(path.c_str(), 1, 2);
    sprite->FitToImage();
    sprite->SetCenter(bar->GetX() + places.spriteX, bar->GetY() + places.spriteY);
    sprite->Play();
  }
  RefillStatusTexts(m, u);
}

}  // namespace

void FeedOpenBar(LSlgMap& m, const CommandPoint& p) { Feed(m, OpenPanel(m, m.nActionState), p.record); }

// An equipment area or a bag entry hovered shows the item's explanation and picture.
void StatusBarMove(LSlgMap& m, const CommandPoint& p) {
  LPanel* bar = m.pStatusBar;
  Feed(m, bar, p.record);
  SlgUnit* u = StatusUnit(m);
  if (bar == nullptr || u == nullptr || u->pNpc == nullptr) return;
  LTextArea* text = Child<LTextArea>(bar, layout::kStatusTextArea);
  int32_t slot = layout::EquipAreaAt(p.x - bar->GetX(), p.y - bar->GetY());
  if (slot == 3 && u->pNpc->aEquip[3].pProp == nullptr) slot = 6;
  if (slot < 0) {
    const LListBox* pets = Child<LListBox>(bar, layout::kStatusPetLine);
    slot = pets == nullptr ? -1 : pets->GetSelectedValue();
  }
  const PropRecord* item = slot >= 0 && slot < kEquipSlots ? u->pNpc->aEquip[slot].pProp : nullptr;
  if (item == nullptr) {
    const LListBox* bag = Child<LListBox>(bar, layout::kStatusBagList);
    if (bag != nullptr) item = BagItem(m, bag->GetSelectedValue());
  }
  if (item == nullptr) {
    SetText(m, text, "");
    HideStatusPicture(m);
    return;
  }
  SetText(m, text, Wrapped(fnGetNameText(item->nDescription), text));
  LAnimWidget* picture = Child<LAnimWidget>(bar, layout::kStatusItemPicture);
  if (picture == nullptr || m.nShownPropId == item->nPropId) return;
  m.nShownPropId = item->nPropId;
  Dirty(m, picture);
  const std::string base = std::string("image\\prop\\") + fnGetNameText(item->nImageName);
  if (item->nType == 10) {
    picture->Load((base + ".agg").c_str(), 1, 2);
    picture->SetLoop(true);
  } else {
    picture->Load((base + ".agf").c_str(), 0, 0);
  }
  picture->Play();
  // Beside the explanation, clear of the status text and the equipment.
  picture->FitToImage();
  picture->SetCenter(bar->GetX() + layout::kStatusPictureX, bar->GetY() + layout::kStatusPictureY);
  picture->SetVisible(true);
  Dirty(m, picture);
}

// After the click: a chosen bag entry is worn, or a chosen pet line takes the pet off.
void StatusBarClick(LSlgMap& m, const CommandPoint& p) {
  Feed(m, m.pStatusBar, p.record);
  SlgUnit* u = StatusUnit(m);
  if (u == nullptr) return;
  const LListBox* bag = Child<LListBox>(m.pStatusBar, layout::kStatusBagList);
  const LListBox* pets = Child<LListBox>(m.pStatusBar, layout::kStatusPetLine);
  const PropRecord* item = bag == nullptr ? nullptr : BagItem(m, bag->GetSelectedValue());
  int32_t done = 0;
  if (item != nullptr) {
    done = m.EquipFromBag(u->nRosterIndex, item->nPropId, -1);
  } else if (pets != nullptr && pets->GetSelectedIndex() >= 0) {
    done = m.EquipFromBag(u->nRosterIndex, -1, 7);
  }
  if (done != 0) RefillStatusTexts(m, u);
}

// The selected unit, or else the first player unit that has not acted, is offered its range
// again; with nobody left the state stays idle.
void SystemBarBack(LSlgMap& m, const CommandPoint& /*p*/) {
  Show(m, m.pSystemBar, false);
  // A selected unit that has acted is not offered its range again.
  SlgUnit* u = m.pCurUnit != nullptr && m.pCurUnit->bActed == 0 ? m.pCurUnit : m.sideNpc[1].FirstIdle();
  m.nActionState = kActionIdle;
  if (u != nullptr) {
    Select(m, u);
    m.nActionState = kActionUnitSelected;
  }
}

void BarBack(LSlgMap& m, const CommandPoint& /*p*/) {
  Show(m, OpenPanel(m, m.nActionState), false);
  Show(m, m.pSystemBar, true);
  m.nActionState = kActionSystemBar;
}

void DoSystemCommand(LSlgMap& m, int32_t nCommand) {
  switch (nCommand) {
    case kSystemEndTurn:
      for (SlgUnit* u = m.sideNpc[1].First(); u != nullptr; u = m.sideNpc[1].Next(u)) {
        if (u->bActed == 0 && u->pNpc != nullptr) u->pNpc->AddSp(u->bRested != 0 ? 0 : 1);
      }
      for (SlgUnit* u = m.sideNpc[1].First(); u != nullptr; u = m.sideNpc[1].Next(u)) {
        u->bActed = 1;
        if (u->pNpc != nullptr) u->pNpc->SetActionDone();
      }
      m.nPhase = kPhasePlayerEnd;
      Show(m, m.pSystemBar, false);
      break;
    case kSystemWinLose:
      m.nActionState = kActionWinLoseConditions;
      Show(m, m.pSystemBar, false);
      Show(m, m.pWinLoseBar, true);
      m.FillInfoPanel(kPanelWinLoseBar, nullptr);
      break;
    case kSystemSmallMap:
      if (m.pSmallMap != nullptr) Show(m, m.pSmallMap, !m.pSmallMap->IsVisible());
      break;
    case kSystemStatus:
      m.nActionState = kActionStatusBar;
      Show(m, m.pSystemBar, false);
      Show(m, m.pStatusBar, true);
      m.nPathHead = 0;
      FillStatus(m, layout::kStatusOpened);
      break;
    case kSystemSettings:
      m.nActionState = kActionSettings;
      Show(m, m.pSystemBar, false);
      Show(m, m.pSettingsBar, true);
      m.FillInfoPanel(kPanelSettingsBar, nullptr);
      break;
    case kSystemQuit:
      m.nActionState = kActionQuitConfirmation;
      Show(m, m.pSystemBar, false);
      Show(m, m.pOkCancelBar, true);
      break;
    default: break;
  }
}

// 0 and 1 page through the player units; 2 to 8 take an item off the shown unit.
void DoStatusCommand(LSlgMap& m, int32_t nCommand) {
  const int32_t count = m.sideNpc[1].GetCount();
  if (nCommand == 0 || nCommand == 1) {
    if (count == 0) return;
    m.nPathHead = (m.nPathHead + (nCommand == 0 ? count - 1 : 1)) % count;
    FillStatus(m, layout::kStatusPaged);
    return;
  }
  static constexpr int32_t kSlotOf[] = {0, 1, 2, 3, 4, 5, 7};  // commands 2 to 8
  SlgUnit* u = StatusUnit(m);
  if (nCommand < 2 || nCommand > 8 || u == nullptr || u->pNpc == nullptr) return;
  int32_t slot = kSlotOf[nCommand - 2];
  if (slot == 3 && u->pNpc->aEquip[3].pProp == nullptr) slot = 6;
  if (u->pNpc->aEquip[slot].pProp != nullptr && m.EquipFromBag(u->nRosterIndex, -1, slot) != 0) {
    RefillStatusTexts(m, u);
  }
}

void DoQuitCommand(LSlgMap& m, int32_t nCommand) {
  if (nCommand == 0) {
    m.nResult = kSlgQuit;
    Show(m, m.pOkCancelBar, false);
    m.nPhase = kPhaseBattleOver;
  } else if (nCommand == 1) {
    m.OnRButtonUp(1, 1);
  }
}

void DoSettingsCommand(LSlgMap& m, int32_t nCommand) {
  const LSlider* slider = Child<LSlider>(m.pSettingsBar, nCommand);
  if (slider == nullptr || nCommand < 0 || nCommand > 2) return;
  const int32_t value = slider->GetValue();
  char line[64];
  if (nCommand == 0) {
    g_nSlgPace = 120 - value;
  } else if (nCommand == 1) {
    g_nSlgMusicVolume = value;
    std::snprintf(line, sizeof line, "Music Vol: %d", value);
    gMessageList.AddLine(line);
    std::snprintf(line, sizeof line, "%d", value);
    fnGameLog(line);
    fnSetChannelVolume(g_nSlgMusicChannel, value);
  } else {
    g_nSlgSoundVolume = value;
    std::snprintf(line, sizeof line, "Sound Vol: %d", value);
    gMessageList.AddLine(line);
    for (int32_t ch = 0; ch < 3; ++ch) fnSetChannelVolume(ch, value);
  }
}

}  // namespace slg_commands

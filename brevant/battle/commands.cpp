// Player commands by keyboard and mouse in the player phase, and the numbered commands of the open
// bar. Every mouse handler turns the point into a cell (checked against the grid before any cell
// is read) and a mouse record for the widgets: the left button held for a press, released for a
// release, as the buttons stand for a move and the right button, so that a press and its release
// handled in one frame still make a click. Every widget handed a record or shown, hidden or moved
// here has its rectangle marked dirty with the panel layers.
#include <algorithm>
#include <cstdio>
#include <string>

#include "brevant/battle/command_layout.h"
#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/input_queue.h"
#include "brevant/engine/message_list.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/engine/sound.h"
#include "brevant/engine/word_wrap.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/list_box.h"
#include "brevant/ui/panel.h"
#include "brevant/ui/slider.h"
#include "brevant/ui/text_area.h"
#include "brevant/units/scene.h"

namespace {

namespace layout = slg_layout;

constexpr uint8_t kPanelLayers = 0x0F;
constexpr int32_t kTextFont = 16;

// Windows virtual-key codes as fnReadKey gives them.
enum : int32_t {
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
};

constexpr char kNoHp[] = "HP值不够";
constexpr char kNoMp[] = "MP值不够";
constexpr char kNoSp[] = "SP值不够";
constexpr char kOwnSide[] = "~CFFFFFF不能~CFF0000攻击~CFFFFFF自己人";
constexpr char kMovedAlready[] = "~CFFFFFF行动后无法合击";
constexpr char kNoPartner[] = "~CFFFFFF找不到可以合击的对象";

MouseRecord Record(int32_t x, int32_t y, bool bHeld) {
  MouseRecord r;
  r.x = x;
  r.y = y;
  r.button = bHeld ? 1 : 0;
  return r;
}

bool LeftHeld() { return (nMouseButtons & kSlgMouseLeft) != 0; }

void Dirty(LSlgMap& m, const LWidget* w) {
  if (w != nullptr) m.AddDirtyRect(w->GetX(), w->GetY(), w->GetX() + w->GetW(), w->GetY() + w->GetH(), kPanelLayers);
}

void Feed(LSlgMap& m, LWidget* w, const MouseRecord& r) {
  if (w == nullptr) return;
  w->HandleMouse(r);
  Dirty(m, w);
}

void Show(LSlgMap& m, LWidget* w, bool bVisible) {
  if (w == nullptr) return;
  w->SetVisible(bVisible);
  Dirty(m, w);
}

void WholeScreen(LSlgMap& m) { m.AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll); }

// The panel open in an action state: the bars, the status bar, the command menu and the lists.
LPanel* OpenPanel(const LSlgMap& m, int32_t nState) {
  switch (nState) {
    case 1: return m.pSystemBar;
    case 2: return m.pStatusBar;
    case 3: return m.pOkCancelBar;
    case 4: return m.pWinLoseBar;
    case 5: return m.pSettingsBar;
    case 9: return m.pCommandMenu;
    case 10: return m.pSkillList;
    case 19: return m.pItemList;
    default: return nullptr;
  }
}

template <typename T>
T* Child(const LPanel* panel, int32_t index) {
  return panel == nullptr ? nullptr : dynamic_cast<T*>(panel->GetChild(index));
}

// The small map takes every mouse record while it is visible (not in the close-up view); true
// when the point lies in its inner area, which ends the event.
bool SmallMapTakes(LSlgMap& m, const MouseRecord& r) {
  LPanel* sm = m.pSmallMap;
  if (sm == nullptr || !sm->IsVisible() || m.bCloseUp) return false;
  Feed(m, sm, r);
  const int32_t dx = r.x - sm->GetX();
  const int32_t dy = r.y - sm->GetY();
  return dx > layout::kSmallMapInset && dy > layout::kSmallMapInset && dx < sm->GetW() && dy < sm->GetH();
}

// The cell under a screen point; false when it lies off the grid (or no grid is loaded).
bool CellAt(const LSlgMap& m, int32_t x, int32_t y, int32_t* cx, int32_t* cy) {
  if (m.pCellFlags == nullptr || m.grid.nCellWidth <= 0 || m.grid.nCellHeight <= 0) return false;
  int32_t wx = 0;
  int32_t wy = 0;
  m.ScreenToWorld(x, y, &wx, &wy);
  m.WorldToCell(wx, wy, cx, cy);
  return m.grid.Contains(*cx, *cy);
}

SlgUnit* UnitOn(LSlgMap& m, int32_t cx, int32_t cy) {
  const uint16_t index = m.CellNpc(cx, cy) & 0xFF;
  return index == kCellNoUnit ? nullptr : m.allNpc.FindById(index);
}

// A unit standing on a marked cell.
SlgUnit* MarkedUnitOn(LSlgMap& m, int32_t cx, int32_t cy) {
  return (m.CellFlags(cx, cy) & kCellMarked) == 0 ? nullptr : UnitOn(m, cx, cy);
}

int32_t MoveSteps(const SlgUnit* u) { return u->pNpc == nullptr ? 0 : u->pNpc->nAct + u->pNpc->aBonus[kBonusAct]; }

// The unit becomes the selected one and its move range is shown.
void Select(LSlgMap& m, SlgUnit* u) {
  m.pCurUnit = u;
  m.ShowMoveRange(u->nCellX, u->nCellY, MoveSteps(u), u->nSide);
}

void SaveCell(LSlgMap& m) {
  m.nSavedCellX = m.pCurUnit->nCellX;
  m.nSavedCellY = m.pCurUnit->nCellY;
  m.nSavedFacing = m.pCurUnit->pNpc == nullptr ? 0 : m.pCurUnit->pNpc->nFacing;
}

// The unit command menu beside the selected unit, shown, as at the end of a walk.
void ShowCommandMenu(LSlgMap& m) {
  if (m.pCommandMenu == nullptr || m.pCurUnit == nullptr) return;
  m.PlaceCommandMenu(*m.pCurUnit);
  m.pCommandMenu->SetVisible(true);
}

// The player unit the status bar shows: the one at the status index (the head of the target/path
// list) in the player list.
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
  HideStatusPicture(m);
  m.FillInfoPanel(1, u);
  Dirty(m, bar);
}

const PropRecord* BagItem(const LSlgMap& m, int32_t nIndex) {
  return nIndex >= 0 && nIndex < m.nBagCount ? m.lpBag[nIndex].pProp : nullptr;
}

std::string Wrapped(const char* text, const LTextArea* area) {
  std::string out;
  if (area != nullptr) fnSlgWrapText(text, kTextFont, area->GetW() - 2 * area->GetMargin(), &out);
  return out;
}

void SetText(LSlgMap& m, LTextArea* area, const std::string& text) {
  if (area == nullptr) return;
  area->SetTextString(text);
  Dirty(m, area);
}

// Status bar hover: an equipment area or a bag entry shows the item's explanation and picture.
void HoverStatus(LSlgMap& m, int32_t x, int32_t y) {
  LPanel* bar = m.pStatusBar;
  SlgUnit* u = StatusUnit(m);
  if (bar == nullptr || u == nullptr || u->pNpc == nullptr) return;
  LTextArea* text = Child<LTextArea>(bar, layout::kStatusTextArea);
  int32_t slot = layout::EquipAreaAt(x - bar->GetX(), y - bar->GetY());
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

LTextArea* ExplanationText(const LPanel* list) {
  return Child<LTextArea>(Child<LPanel>(list, layout::kListExplanation), 0);
}

void HoverSkill(LSlgMap& m) {
  const LListBox* list = Child<LListBox>(m.pSkillList, layout::kListBox);
  LTextArea* text = ExplanationText(m.pSkillList);
  const NpcUnit* npc = m.pCurUnit == nullptr ? nullptr : m.pCurUnit->pNpc;
  const int32_t entry = list == nullptr ? -1 : list->GetSelectedValue();
  if (npc == nullptr || entry < 0 || entry >= npc->nSkillCount || npc->pSkills == nullptr) {
    SetText(m, text, "");
    return;
  }
  const SkillRecord& s = npc->pSkills[entry];
  const std::string explained = Wrapped(fnGetNameText(s.aTexts[0]), text);
  const char* target = s.nSupport == 0 ? "敌人" : s.nSupport == 1 ? "自己人" : "全部";
  char line[2048];
  std::snprintf(line, sizeof line, "%s类型: %s  使用对象: %s\n需要HP:%d  需要MP:%d  需要SP:%d", explained.c_str(),
                s.nPhysical != 0 ? "绝招" : "魔法", target, s.nHpCost, s.nMpCost, s.nSpCost);
  SetText(m, text, line);
}

void HoverItem(LSlgMap& m) {
  const LListBox* list = Child<LListBox>(m.pItemList, layout::kListBox);
  LTextArea* text = ExplanationText(m.pItemList);
  LPanel* frame = Child<LPanel>(m.pItemList, layout::kItemListPicture);
  LWidget* picture = frame == nullptr ? nullptr : frame->GetChild(0);
  const PropRecord* item = list == nullptr ? nullptr : BagItem(m, list->GetSelectedValue());
  if (item == nullptr) {
    Show(m, picture, false);
    SetText(m, text, "");
    return;
  }
  const bool usable = item->nType == 9;
  const std::string explained = Wrapped(fnGetNameText(item->nDescription), text);
  char line[2048];
  std::snprintf(line, sizeof line, "%s类型: %s  使用对象: %s", explained.c_str(), usable ? "药" : "可攻击道具",
                usable ? "自己人" : "敌人");
  SetText(m, text, line);
  if (picture != nullptr) {
    const std::string path = std::string("image\\prop\\") + fnGetNameText(item->nImageName) + ".agf";
    picture->LoadImage(path.c_str());
    picture->FitToImage();
    picture->SetCenter(frame->GetX() + frame->GetW() / 2, frame->GetY() + frame->GetH() / 2);
    Show(m, picture, true);
  }
}

// The skill or item range marked again, and the area round a marked target under the mouse.
void PreviewRange(LSlgMap& m, int32_t x, int32_t y, int32_t nRangeMode) {
  if (m.pCurUnit == nullptr) return;
  m.MarkRange(m.pCurUnit, nRangeMode);
  int32_t cx = 0;
  int32_t cy = 0;
  if (CellAt(m, x, y, &cx, &cy) && m.PickTarget(cx, cy)) m.MarkRange(m.pCurUnit, nRangeMode + 2);
}

// Sides 1, 2 and 3 are one camp against side 0.
bool SameCamp(const SlgUnit* a, const SlgUnit* b) { return (a->nSide == 0) == (b->nSide == 0); }

// The skill list's entry as the chosen skill, once its costs are paid for.
void ChooseSkill(LSlgMap& m) {
  LListBox* list = Child<LListBox>(m.pSkillList, layout::kListBox);
  const NpcUnit* npc = m.pCurUnit == nullptr ? nullptr : m.pCurUnit->pNpc;
  const int32_t entry = list == nullptr ? -1 : list->GetSelectedValue();
  if (npc == nullptr || entry < 0 || entry >= npc->nSkillCount || npc->pSkills == nullptr) return;
  const SkillRecord& s = npc->pSkills[entry];
  // A caster never pays itself down to 0 HP.
  const char* refusal = s.nHpCost > 0 && npc->nHp <= s.nHpCost ? kNoHp
                        : npc->nMp < s.nMpCost                 ? kNoMp
                        : npc->nSp < s.nSpCost                 ? kNoSp
                                                               : nullptr;
  if (refusal != nullptr) {
    m.ShowPrompt(refusal, 1);
    list->ClearSelection();
    return;
  }
  m.nChosenEntry = entry;
  Show(m, m.pSkillList, false);
  m.MarkRange(m.pCurUnit, 1);
  m.nActionState = 11;
  WholeScreen(m);
}

void ChooseItem(LSlgMap& m) {
  const LListBox* list = Child<LListBox>(m.pItemList, layout::kListBox);
  const int32_t entry = list == nullptr ? -1 : list->GetSelectedValue();
  if (m.pCurUnit == nullptr || BagItem(m, entry) == nullptr) return;
  m.nChosenEntry = entry;
  Show(m, m.pItemList, false);
  m.MarkRange(m.pCurUnit, 2);
  m.nActionState = 20;
  WholeScreen(m);
}

// The status bar after a click: a chosen bag entry is worn, or a chosen pet line takes the pet off.
void StatusClick(LSlgMap& m) {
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
  if (done != 0) {
    HideStatusPicture(m);
    m.FillInfoPanel(1, u);
    Dirty(m, m.pStatusBar);
  }
}

// The selected unit back on its saved cell with its saved facing, its range shown again.
void PutBack(LSlgMap& m) {
  SlgUnit* u = m.pCurUnit;
  if (u == nullptr) return;
  m.ResetWalker();
  m.PutUnitOnCell(u, m.nSavedCellX, m.nSavedCellY, m.nSavedFacing);
  if (u->pNpc != nullptr) {
    u->pNpc->nFrame = 0;
    u->pNpc->SetActionIdle(u->pNpc->nAction);
  }
  Select(m, u);
  m.nActionState = 7;
}

SkillRecord* ChosenSkill(const LSlgMap& m) {
  NpcUnit* npc = m.pCurUnit == nullptr ? nullptr : m.pCurUnit->pNpc;
  if (npc == nullptr || npc->pSkills == nullptr || m.nChosenEntry < 0 || m.nChosenEntry >= npc->nSkillCount)
    return nullptr;
  return &npc->pSkills[m.nChosenEntry];
}

// Whether the scene gives the three close-up places a combined attack needs.
bool HasCloseUpPlaces(LSlgMap& m) {
  if (m.pSceneLoader == nullptr) return false;
  const SlgScene* scene = m.pSceneLoader->getScene(m.sceneIndex);
  return scene != nullptr && scene->coors.size() >= 3;
}

}  // namespace

void LSlgMap::OnKey(int32_t nKey) {
  if (bCloseUp || nActSide != 1) return;
  if (nKey == nScrollKey) {
    nScrollStep += layout::kKeyStepGrowth;
  } else {
    nScrollKey = nKey;
    nScrollStep = layout::kKeyStepFirst;
  }
  const bool selectedIn7 = pCurUnit != nullptr && nActionState == 7;
  switch (nKey) {
    case kKeySpace:
      if (selectedIn7) CentreOnUnit(pCurUnit);
      break;
    case kKeyPageUp:
      grid.scrollX = ScrollLimitX();
      grid.scrollY = 0;
      break;
    case kKeyPageDown:
      grid.scrollX = ScrollLimitX();
      grid.scrollY = ScrollLimitY();
      break;
    case kKeyEnd:
      grid.scrollX = 0;
      grid.scrollY = ScrollLimitY();
      break;
    case kKeyHome:
      grid.scrollX = 0;
      grid.scrollY = 0;
      break;
    case kKeyLeft: grid.scrollX = std::max(0, grid.scrollX - nScrollStep); break;
    case kKeyUp: grid.scrollY = std::max(0, grid.scrollY - nScrollStep); break;
    case kKeyRight: grid.scrollX = std::min(ScrollLimitX(), grid.scrollX + nScrollStep); break;
    case kKeyDown: grid.scrollY = std::min(ScrollLimitY(), grid.scrollY + nScrollStep); break;
    case 'A':
    case 'S':
    case 'W':
    case 'F':
    case 'R':
    case 'G':
      if (pCurUnit != nullptr && (nActionState == 7 || nActionState == 9)) {
        if (nActionState == 7) {
          SaveCell(*this);
          bNotMoved = 1;
        }
        nActionState = 9;
        const int32_t command = nKey == 'A'   ? 0
                                : nKey == 'S' ? 1
                                : nKey == 'W' ? 2
                                : nKey == 'F' ? 3
                                : nKey == 'R' ? 4
                                              : 5;
        DoCommand(command);
      }
      break;
    case 'D':
      if (selectedIn7) {
        SlgUnit* next = sideNpc[1].Next(pCurUnit);
        while (next != nullptr && next->bActed != 0) next = sideNpc[1].Next(next);
        if (next == nullptr) next = sideNpc[1].FirstIdle();
        if (next != nullptr) {
          Select(*this, next);
          nActionState = 7;
          CentreOnUnit(next);
        }
      }
      break;
    case 'E':
      if (nActionState == 7) {
        nActionState = 1;
        DoCommand(0);
      }
      break;
    case 'Z':
      if (selectedIn7) {
        nActionState = 1;
        DoCommand(3);
      }
      break;
    default: break;
  }
  ApplyScroll();
}

void LSlgMap::RefreshHoverInfo() {
  if (bPropertyBarShown == 0) return;
  SlgUnit* hovered = allNpc.FindById(nHoveredUnit);
  if (hovered == nullptr) {
    nHoveredUnit = -1;
    bPropertyBarShown = 0;
  } else {
    FillInfoPanel(7, hovered);
  }
  if (const LWidget* bar = pPropertyBar) {
    AddDirtyRect(bar->GetX(), bar->GetY(), bar->GetX() + bar->GetW(), bar->GetY() + bar->GetH(), kLayerAll);
  }
}

void LSlgMap::OnMouseMove(int32_t x, int32_t y) {
  const MouseRecord record = Record(x, y, LeftHeld());
  if (SmallMapTakes(*this, record)) {
    nHoveredUnit = -1;
    bPropertyBarShown = 0;
    return;
  }

  int32_t cx = 0;
  int32_t cy = 0;
  SlgUnit* hovered = CellAt(*this, x, y, &cx, &cy) ? UnitOn(*this, cx, cy) : nullptr;
  if (hovered != nullptr && !bCloseUp && nActSide == 1) {
    FillInfoPanel(7, hovered);
    nHoveredUnit = hovered->nRosterIndex;
    bPropertyBarShown = 1;
    if (LPanel* bar = pPropertyBar) {
      Dirty(*this, bar);
      const int32_t top = layout::kPropertyBarBottom - bar->GetH();
      if (x < bar->GetW() + layout::kPropertyBarMargin && y > top) {
        bar->SetPos(layout::kPropertyBarRight - bar->GetW(), layout::kPropertyBarMargin);
      } else {
        bar->SetPos(layout::kPropertyBarMargin, top);
      }
      Dirty(*this, bar);
    }
  } else {
    nHoveredUnit = -1;
    bPropertyBarShown = 0;
  }

  switch (nActionState) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 9: Feed(*this, OpenPanel(*this, nActionState), record); break;
    case 2:
      Feed(*this, pStatusBar, record);
      HoverStatus(*this, x, y);
      break;
    case 10:
      Feed(*this, pSkillList, record);
      HoverSkill(*this);
      break;
    case 19:
      Feed(*this, pItemList, record);
      HoverItem(*this);
      break;
    case 11:
    case 20: PreviewRange(*this, x, y, nActionState == 11 ? 1 : 2); break;
    default: break;
  }
}

void LSlgMap::OnLButtonDown(int32_t x, int32_t y) {
  const MouseRecord record = Record(x, y, true);
  if (SmallMapTakes(*this, record)) return;
  Feed(*this, OpenPanel(*this, nActionState), record);
}

void LSlgMap::OnLButtonUp(int32_t x, int32_t y) {
  const MouseRecord record = Record(x, y, false);
  if (SmallMapTakes(*this, record)) return;
  int32_t cx = 0;
  int32_t cy = 0;
  const bool onGrid = CellAt(*this, x, y, &cx, &cy);
  SlgUnit* clicked = onGrid ? UnitOn(*this, cx, cy) : nullptr;

  switch (nActionState) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 9: Feed(*this, OpenPanel(*this, nActionState), record); break;
    case 2:
      Feed(*this, pStatusBar, record);
      StatusClick(*this);
      break;
    case 6:
      if (clicked != nullptr && clicked->nSide == nActSide) {
        pCurUnit = clicked;
        if (clicked->bActed == 0) {
          Select(*this, clicked);
          nActionState = 7;
        }
      }
      break;
    case 7:
      if (!onGrid || pCurUnit == nullptr) break;
      if (clicked == pCurUnit) {
        ClearMarks();
        nActionState = 9;
        SaveCell(*this);
        ShowCommandMenu(*this);
        bNotMoved = 1;
      } else if (clicked != nullptr) {
        if (clicked->nSide == nActSide && clicked->bActed == 0) Select(*this, clicked);
      } else if ((CellFlags(cx, cy) & kCellMarked) != 0) {
        SaveCell(*this);
        TracePath(cx, cy);
        ClearMarks();
        nActionState = 8;
        bNotMoved = 0;
      }
      break;
    case 10:
      Feed(*this, pSkillList, record);
      ChooseSkill(*this);
      break;
    case 11:
      if (pCurUnit == nullptr) break;
      MarkRange(pCurUnit, 1);
      if (onGrid && PickTarget(cx, cy)) {
        if (const SkillRecord* skill = ChosenSkill(*this)) CastSkill(pCurUnit, skill);
      }
      break;
    case 19:
      Feed(*this, pItemList, record);
      ChooseItem(*this);
      break;
    case 20:
      if (pCurUnit == nullptr) break;
      MarkRange(pCurUnit, 2);
      if (onGrid && PickTarget(cx, cy)) {
        if (const PropRecord* item = BagItem(*this, nChosenEntry)) UseProp(pCurUnit, item);
      }
      break;
    case 28:
    case 38: {
      SlgUnit* target = onGrid ? MarkedUnitOn(*this, cx, cy) : nullptr;
      if (target == nullptr || pCurUnit == nullptr) break;
      if (SameCamp(pCurUnit, target)) {
        ShowPrompt(kOwnSide, 1);
      } else if (nActionState == 28) {
        StartAttack(pCurUnit, target);
      } else if (SlgUnit* partner = allNpc.FindById(aCombinedSaves[1].nRosterIndex)) {
        StartDblhit(pCurUnit, partner, target);
      }
      break;
    }
    case 37: {
      SlgUnit* partner = onGrid ? MarkedUnitOn(*this, cx, cy) : nullptr;
      if (partner == nullptr || pCurUnit == nullptr) break;
      aCombinedSaves[0].nRosterIndex = pCurUnit->nRosterIndex;
      aCombinedSaves[1].nRosterIndex = partner->nRosterIndex;
      MarkRange(pCurUnit, 0);
      WholeScreen(*this);
      nActionState = 38;
      break;
    }
    default: break;
  }
}

// A double click and a right press (or right double click) act on nothing.
void LSlgMap::OnLButtonDblClk(int32_t /*x*/, int32_t /*y*/) {}

void LSlgMap::OnRButtonDown(int32_t /*x*/, int32_t /*y*/) {}

void LSlgMap::OnRButtonUp(int32_t x, int32_t y) {
  const MouseRecord record = Record(x, y, LeftHeld());
  if (SmallMapTakes(*this, record)) return;
  switch (nActionState) {
    case 1: {
      Show(*this, pSystemBar, false);
      // A selected unit that has acted is not offered its range again.
      SlgUnit* u = pCurUnit != nullptr && pCurUnit->bActed == 0 ? pCurUnit : sideNpc[1].FirstIdle();
      nActionState = 6;
      if (u != nullptr) {
        Select(*this, u);
        nActionState = 7;
      }
      break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
      Show(*this, OpenPanel(*this, nActionState), false);
      Show(*this, pSystemBar, true);
      nActionState = 1;
      break;
    case 6:
    case 7:
      if (nActionState == 7) ClearMarks();
      Show(*this, pSystemBar, true);
      nActionState = 1;
      break;
    case 8:
    case 9: PutBack(*this); break;
    case 10:
      Show(*this, pSkillList, false);
      ShowCommandMenu(*this);
      nActionState = 9;
      break;
    case 11:
      Show(*this, pSkillList, true);
      ClearMarks();
      nActionState = 10;
      break;
    case 19:
      ShowCommandMenu(*this);
      Show(*this, pItemList, false);
      nActionState = 9;
      break;
    case 20:
      Show(*this, pItemList, true);
      ClearMarks();
      nActionState = 19;
      break;
    case 28:
    case 37:
      ShowCommandMenu(*this);
      ClearMarks();
      nActionState = 9;
      break;
    case 38:
      if (pCurUnit != nullptr) MarkDblhitPartners(pCurUnit);
      nActionState = 37;
      break;
    default: break;
  }
  WholeScreen(*this);
}

void LSlgMap::DoCommand(int32_t nCommand) {
  switch (nActionState) {
    case 1:
      switch (nCommand) {
        case 0:
          for (SlgUnit* u = sideNpc[1].First(); u != nullptr; u = sideNpc[1].Next(u)) {
            if (u->bActed == 0 && u->pNpc != nullptr) u->pNpc->AddSp(u->bRested != 0 ? 0 : 1);
          }
          for (SlgUnit* u = sideNpc[1].First(); u != nullptr; u = sideNpc[1].Next(u)) {
            u->bActed = 1;
            if (u->pNpc != nullptr) u->pNpc->SetActionDone();
          }
          nPhase = 4;
          Show(*this, pSystemBar, false);
          break;
        case 1:
          nActionState = 4;
          Show(*this, pSystemBar, false);
          Show(*this, pWinLoseBar, true);
          FillInfoPanel(10, nullptr);
          break;
        case 2:
          if (pSmallMap != nullptr) Show(*this, pSmallMap, !pSmallMap->IsVisible());
          break;
        case 3:
          nActionState = 2;
          Show(*this, pSystemBar, false);
          Show(*this, pStatusBar, true);
          nPathHead = 0;
          FillStatus(*this, layout::kStatusOpened);
          break;
        case 4:
          nActionState = 5;
          Show(*this, pSystemBar, false);
          Show(*this, pSettingsBar, true);
          FillInfoPanel(9, nullptr);
          break;
        case 5:
          nActionState = 3;
          Show(*this, pSystemBar, false);
          Show(*this, pOkCancelBar, true);
          break;
        default: break;
      }
      break;
    case 2: {
      const int32_t count = sideNpc[1].GetCount();
      if (nCommand == 0 || nCommand == 1) {
        if (count == 0) break;
        nPathHead = (nPathHead + (nCommand == 0 ? count - 1 : 1)) % count;
        FillStatus(*this, layout::kStatusPaged);
        break;
      }
      static constexpr int32_t kSlotOf[] = {0, 1, 2, 3, 4, 5, 7};  // commands 2 to 8
      SlgUnit* u = StatusUnit(*this);
      if (nCommand < 2 || nCommand > 8 || u == nullptr || u->pNpc == nullptr) break;
      int32_t slot = kSlotOf[nCommand - 2];
      if (slot == 3 && u->pNpc->aEquip[3].pProp == nullptr) slot = 6;
      if (u->pNpc->aEquip[slot].pProp != nullptr && EquipFromBag(u->nRosterIndex, -1, slot) != 0) {
        HideStatusPicture(*this);
        FillInfoPanel(1, u);
        Dirty(*this, pStatusBar);
      }
      break;
    }
    case 3:
      if (nCommand == 0) {
        nResult = 3;
        Show(*this, pOkCancelBar, false);
        nPhase = 12;
      } else if (nCommand == 1) {
        OnRButtonUp(1, 1);
      }
      break;
    case 5: {
      const LSlider* slider = Child<LSlider>(pSettingsBar, nCommand);
      if (slider == nullptr || nCommand < 0 || nCommand > 2) break;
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
      break;
    }
    case 9:
      if (pCurUnit == nullptr) break;
      switch (nCommand) {
        case 0:
          nActionState = 28;
          MarkRange(pCurUnit, 0);
          WholeScreen(*this);
          break;
        case 1:
          nActionState = 10;
          FillInfoPanel(3, pCurUnit);
          Show(*this, pSkillList, true);
          break;
        case 2:
          nActionState = 19;
          FillInfoPanel(2, pCurUnit);
          Show(*this, pItemList, true);
          break;
        case 3:
          nActionState = 46;
          if (pScript != nullptr) {
            pScript->Run(1);
            pScript->Run(2);
          }
          break;
        case 4:
          nActionState = 46;
          if (bNotMoved == 1) pCurUnit->bRested = 1;
          if (pScript != nullptr) pScript->Run(2);
          break;
        case 5:
          if (bNotMoved == 0) {
            ShowPrompt(kMovedAlready, 1);
          } else if (!HasCloseUpPlaces(*this)) {
            // A scene without three close-up places cannot show a combined attack.
            ShowPrompt(kNoPartner, 1);
          } else {
            MarkDblhitPartners(pCurUnit);
            if (nPathCount == 0) {
              ShowPrompt(kNoPartner, 1);
            } else {
              nActionState = 37;
            }
          }
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void LSlgMap::PlaceCommandMenu(const SlgUnit& unit) {
  LPanel* menu = pCommandMenu;
  if (menu == nullptr) return;
  Dirty(*this, menu);
  const int32_t w = menu->GetW();
  const int32_t h = menu->GetH();
  int32_t x = unit.nScreenX - w / 2;
  int32_t y = unit.nScreenY - unit.nAnchorY - h / 2;
  const LPanel* sm = pSmallMap;
  if (sm != nullptr && sm->IsVisible() && (x + w > sm->GetX() || y + h > sm->GetY())) {
    x = sm->GetX() - w;
    y = sm->GetY() - h;
  }
  // Kept as the rule is written: the menu's y is compared with the mouse's x, and its width added
  // to its y.
  if (y < nMouseX && y + w > nMouseY) y = nMouseY - h;
  x = std::max(0, std::min(x, kSlgScreenWidth - w));
  y = std::max(0, std::min(y, kSlgScreenHeight - h));
  menu->SetPos(x, y);
  Dirty(*this, menu);
}

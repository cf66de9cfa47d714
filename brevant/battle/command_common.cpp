// The helpers the player's command handlers share: mouse records, dirty widgets, the panel open in
// an action state, the cell and unit under a point, the selection of a unit and the command menu.
#include "brevant/battle/command_handlers.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/word_wrap.h"
#include "brevant/ui/text_area.h"
#include "brevant/units/slg_states.h"

namespace slg_commands {

namespace {

constexpr int32_t kTextFont = 16;

}  // namespace

MouseRecord Record(int32_t x, int32_t y, bool bHeld) {
  MouseRecord r;
  r.x = x;
  r.y = y;
  r.button = bHeld ? 1 : 0;
  return r;
}

// The rectangle is taken from where the widget stands now, so one that moves or changes size is
// marked both before and after, as StatusBarMove does with the item picture.
void Dirty(LSlgMap& m, const LWidget* w) {
  if (w != nullptr) m.AddDirtyRect(w->GetX(), w->GetY(), w->GetX() + w->GetW(), w->GetY() + w->GetH(), kPanelLayers);
}

void Feed(LSlgMap& m, LWidget* w, const MouseRecord& r) {
  if (w == nullptr) return;
  w->HandleMouse(r);
  Dirty(m, w);
}

// Hiding marks the rectangle as well, so that what lay under the widget is drawn again.
void Show(LSlgMap& m, LWidget* w, bool bVisible) {
  if (w == nullptr) return;
  w->SetVisible(bVisible);
  Dirty(m, w);
}

void WholeScreen(LSlgMap& m) { m.AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll); }

// The answer follows the state passed in, so BarBack asks for the panel before it changes
// nActionState.
LPanel* OpenPanel(const LSlgMap& m, int32_t nState) {
  switch (nState) {
    case kActionSystemBar: return m.pSystemBar;
    case kActionStatusBar: return m.pStatusBar;
    case kActionQuitConfirmation: return m.pOkCancelBar;
    case kActionWinLoseConditions: return m.pWinLoseBar;
    case kActionSettings: return m.pSettingsBar;
    case kActionCommandMenu: return m.pCommandMenu;
    case kActionSkillList: return m.pSkillList;
    case kActionItemList: return m.pItemList;
    default: return nullptr;
  }
}

// With no grid loaded cx and cy stay untouched; off the grid they are still written, so only a
// true result makes them usable.
bool CellAt(const LSlgMap& m, int32_t x, int32_t y, int32_t* cx, int32_t* cy) {
  if (m.pCellFlags == nullptr || m.grid.nCellWidth <= 0 || m.grid.nCellHeight <= 0) return false;
  int32_t wx = 0;
  int32_t wy = 0;
  m.ScreenToWorld(x, y, &wx, &wy);
  m.WorldToCell(wx, wy, cx, cy);
  return m.grid.Contains(*cx, *cy);
}

SlgUnit* UnitOn(LSlgMap& m, int32_t cx, int32_t cy) {
  // Only the low byte names the unit: a word of 0x0305 looks up id 5.
  const uint16_t index = m.CellNpc(cx, cy) & 0xFF;
  return index == kCellNoUnit ? nullptr : m.allNpc.FindById(index);
}

// An nAct of 5 with a bonus of 2 gives 7 steps; the AI's CollectCandidates counts nAct alone.
int32_t MoveSteps(const SlgUnit* u) { return u->pNpc == nullptr ? 0 : u->pNpc->nAct + u->pNpc->aBonus[kBonusAct]; }

void Select(LSlgMap& m, SlgUnit* u) {
  m.pCurUnit = u;
  m.ShowMoveRange(u->nCellX, u->nCellY, MoveSteps(u), u->nSide);
}

// Needs a selected unit, and must run before its cell or facing changes.
void SaveCell(LSlgMap& m) {
  m.nSavedCellX = m.pCurUnit->nCellX;
  m.nSavedCellY = m.pCurUnit->nCellY;
  m.nSavedFacing = m.pCurUnit->pNpc == nullptr ? 0 : m.pCurUnit->pNpc->nFacing;
}

// The action state is left to the caller; TargetBack sets it itself.
void ShowCommandMenu(LSlgMap& m) {
  if (m.pCommandMenu == nullptr || m.pCurUnit == nullptr) return;
  m.PlaceCommandMenu(*m.pCurUnit);
  m.pCommandMenu->SetVisible(true);
}

const PropRecord* BagItem(const LSlgMap& m, int32_t nIndex) {
  return nIndex >= 0 && nIndex < m.nBagCount ? m.lpBag[nIndex].pProp : nullptr;
}

std::string Wrapped(const char* text, const LTextArea* area) {
  std::string out;
  // The margin counts on both sides: a width of 200 with a margin of 8 wraps at 184.
  if (area != nullptr) fnSlgWrapText(text, kTextFont, area->GetW() - 2 * area->GetMargin(), &out);
  return out;
}

void SetText(LSlgMap& m, LTextArea* area, const std::string& text) {
  if (area == nullptr) return;
  area->SetTextString(text);
  Dirty(m, area);
}

}  // namespace slg_commands

// Player commands by keyboard and mouse in the player phase, and the numbered commands of the open
// bar. Every mouse handler turns the point into a cell (checked against the grid before any cell
// is read) and a mouse record for the widgets: the left button held for a press, released for a
// release, as the buttons stand for a move and the right button, so that a press and its release
// handled in one frame still make a click. The small map comes first; then a mouse move, a left
// release and a right release go to the handler of the action state, from one table; the numbered
// commands go to the function of the state whose bar is open (command_handlers.h).
#include <algorithm>
#include <array>

#include "brevant/battle/command_handlers.h"
#include "brevant/battle/command_layout.h"
#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/input_queue.h"
#include "brevant/units/slg_states.h"

using slg_commands::CellAt;
using slg_commands::CommandHandler;
using slg_commands::CommandPoint;
using slg_commands::Dirty;
using slg_commands::Feed;
using slg_commands::OpenPanel;
using slg_commands::Record;
using slg_commands::SaveCell;
using slg_commands::Select;
using slg_commands::StateHandlers;
using slg_commands::UnitOn;
using slg_commands::WholeScreen;

namespace {

namespace layout = slg_layout;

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

// The mouse handlers by action state.
constexpr std::array<StateHandlers, kActionStateCount> MakeHandlers() {
  using namespace slg_commands;
  std::array<StateHandlers, kActionStateCount> h{};
  h[kActionSystemBar] = {FeedOpenBar, FeedOpenBar, SystemBarBack};
  h[kActionStatusBar] = {StatusBarMove, StatusBarClick, BarBack};
  h[kActionQuitConfirmation] = {FeedOpenBar, FeedOpenBar, BarBack};
  h[kActionWinLoseConditions] = {FeedOpenBar, FeedOpenBar, BarBack};
  h[kActionSettings] = {FeedOpenBar, FeedOpenBar, BarBack};
  h[kActionIdle] = {nullptr, IdleClick, IdleBack};
  h[kActionUnitSelected] = {nullptr, UnitSelectedClick, UnitSelectedBack};
  h[kActionWalking] = {nullptr, nullptr, WalkBack};
  h[kActionCommandMenu] = {FeedOpenBar, FeedOpenBar, WalkBack};
  h[kActionSkillList] = {SkillListMove, SkillListClick, SkillListBack};
  h[kActionSkillTarget] = {SkillTargetMove, SkillTargetClick, SkillTargetBack};
  h[kActionItemList] = {ItemListMove, ItemListClick, ItemListBack};
  h[kActionItemTarget] = {ItemTargetMove, ItemTargetClick, ItemTargetBack};
  h[kActionAttackTarget] = {nullptr, AttackTargetClick, TargetBack};
  h[kActionCombinedPartner] = {nullptr, CombinedPartnerClick, TargetBack};
  h[kActionCombinedTarget] = {nullptr, CombinedTargetClick, CombinedTargetBack};
  return h;
}

constexpr std::array<StateHandlers, kActionStateCount> kHandlers = MakeHandlers();

// The handlers of the map's action state; none for a state outside the table.
StateHandlers HandlersOf(const LSlgMap& m) {
  if (m.nActionState < 0 || m.nActionState >= kActionStateCount) return {};
  return kHandlers[static_cast<size_t>(m.nActionState)];
}

bool LeftHeld() { return (nMouseButtons & kSlgMouseLeft) != 0; }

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

// The point of a mouse event with its record; false when the small map took the event.
bool Take(LSlgMap& m, int32_t x, int32_t y, bool bHeld, CommandPoint* p) {
  p->x = x;
  p->y = y;
  p->record = Record(x, y, bHeld);
  if (SmallMapTakes(m, p->record)) return false;
  p->onGrid = CellAt(m, x, y, &p->cx, &p->cy);
  p->unit = p->onGrid ? UnitOn(m, p->cx, p->cy) : nullptr;
  return true;
}

}  // namespace

void LSlgMap::OnKey(int32_t nKey) {
  if (bCloseUp || nActSide != kSidePlayer) return;
  if (nKey == nScrollKey) {
    nScrollStep += layout::kKeyStepGrowth;
  } else {
    nScrollKey = nKey;
    nScrollStep = layout::kKeyStepFirst;
  }
  const bool selected = pCurUnit != nullptr && nActionState == kActionUnitSelected;
  switch (nKey) {
    case kKeySpace:
      if (selected) CentreOnUnit(pCurUnit);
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
      if (pCurUnit != nullptr && (nActionState == kActionUnitSelected || nActionState == kActionCommandMenu)) {
        if (nActionState == kActionUnitSelected) {
          SaveCell(*this);
          bNotMoved = 1;
        }
        nActionState = kActionCommandMenu;
        const SlgUnitCommand command = nKey == 'A'   ? kUnitHit
                                       : nKey == 'S' ? kUnitSkill
                                       : nKey == 'W' ? kUnitProp
                                       : nKey == 'F' ? kUnitSearch
                                       : nKey == 'R' ? kUnitRest
                                                     : kUnitCombined;
        DoCommand(command);
      }
      break;
    case 'D':
      if (selected) {
        SlgUnit* next = sideNpc[1].Next(pCurUnit);
        while (next != nullptr && next->bActed != 0) next = sideNpc[1].Next(next);
        if (next == nullptr) next = sideNpc[1].FirstIdle();
        if (next != nullptr) {
          Select(*this, next);
          nActionState = kActionUnitSelected;
          CentreOnUnit(next);
        }
      }
      break;
    case 'E':
      if (nActionState == kActionUnitSelected) {
        nActionState = kActionSystemBar;
        DoCommand(kSystemEndTurn);
      }
      break;
    case 'Z':
      if (selected) {
        nActionState = kActionSystemBar;
        DoCommand(kSystemStatus);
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
    FillInfoPanel(kPanelPropertyBar, hovered);
  }
  if (const LWidget* bar = pPropertyBar) {
    AddDirtyRect(bar->GetX(), bar->GetY(), bar->GetX() + bar->GetW(), bar->GetY() + bar->GetH(), kLayerAll);
  }
}

void LSlgMap::OnMouseMove(int32_t x, int32_t y) {
  CommandPoint p;
  if (!Take(*this, x, y, LeftHeld(), &p)) {
    nHoveredUnit = -1;
    bPropertyBarShown = 0;
    return;
  }

  SlgUnit* hovered = p.unit;
  if (hovered != nullptr && !bCloseUp && nActSide == kSidePlayer) {
    FillInfoPanel(kPanelPropertyBar, hovered);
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

  if (const CommandHandler handler = HandlersOf(*this).onMove) handler(*this, p);
}

void LSlgMap::OnLButtonDown(int32_t x, int32_t y) {
  const MouseRecord record = Record(x, y, true);
  if (SmallMapTakes(*this, record)) return;
  Feed(*this, OpenPanel(*this, nActionState), record);
}

void LSlgMap::OnLButtonUp(int32_t x, int32_t y) {
  CommandPoint p;
  if (!Take(*this, x, y, false, &p)) return;
  if (const CommandHandler handler = HandlersOf(*this).onLeftUp) handler(*this, p);
}

// A double click and a right press (or right double click) act on nothing.
void LSlgMap::OnLButtonDblClk(int32_t /*x*/, int32_t /*y*/) {}

void LSlgMap::OnRButtonDown(int32_t /*x*/, int32_t /*y*/) {}

// Backs out one step; every case ends with the whole screen dirty.
void LSlgMap::OnRButtonUp(int32_t x, int32_t y) {
  CommandPoint p;
  if (!Take(*this, x, y, LeftHeld(), &p)) return;
  if (const CommandHandler handler = HandlersOf(*this).onRightUp) handler(*this, p);
  WholeScreen(*this);
}

void LSlgMap::DoCommand(int32_t nCommand) {
  switch (nActionState) {
    case kActionSystemBar: slg_commands::DoSystemCommand(*this, nCommand); break;
    case kActionStatusBar: slg_commands::DoStatusCommand(*this, nCommand); break;
    case kActionQuitConfirmation: slg_commands::DoQuitCommand(*this, nCommand); break;
    case kActionSettings: slg_commands::DoSettingsCommand(*this, nCommand); break;
    case kActionCommandMenu: slg_commands::DoUnitCommand(*this, nCommand); break;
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

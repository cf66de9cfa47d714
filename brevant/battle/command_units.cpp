// The acting unit's selection, its walk and its command menu: clicks while the player side is idle
// or a unit is selected with its move range, backing out of them and of a walk or the command
// menu (the unit back on the cell and with the facing it had), and the command menu's numbered
// commands.
#include "brevant/battle/command_handlers.h"
#include "brevant/battle/slg_script.h"
#include "brevant/units/slg_states.h"

namespace slg_commands {

void IdleClick(LSlgMap& m, const CommandPoint& p) {
  SlgUnit* clicked = p.unit;
  if (clicked == nullptr || clicked->nSide != m.nActSide) return;
  m.pCurUnit = clicked;
  if (clicked->bActed == 0) {
    Select(m, clicked);
    m.nActionState = kActionUnitSelected;
  }
}

void IdleBack(LSlgMap& m, const CommandPoint& /*p*/) {
  Show(m, m.pSystemBar, true);
  m.nActionState = kActionSystemBar;
}

// The selected unit's own cell opens its command menu where it stands; another unit of the acting
// side that has not acted is selected instead; a marked free cell is walked to.
void UnitSelectedClick(LSlgMap& m, const CommandPoint& p) {
  if (!p.onGrid || m.pCurUnit == nullptr) return;
  SlgUnit* clicked = p.unit;
  if (clicked == m.pCurUnit) {
    m.ClearMarks();
    m.nActionState = kActionCommandMenu;
    SaveCell(m);
    ShowCommandMenu(m);
    m.bNotMoved = 1;
  } else if (clicked != nullptr) {
    if (clicked->nSide == m.nActSide && clicked->bActed == 0) Select(m, clicked);
  } else if ((m.CellFlags(p.cx, p.cy) & kCellMarked) != 0) {
    SaveCell(m);
    m.TracePath(p.cx, p.cy);
    m.ClearMarks();
    m.nActionState = kActionWalking;
    m.bNotMoved = 0;
  }
}

void UnitSelectedBack(LSlgMap& m, const CommandPoint& p) {
  m.ClearMarks();
  IdleBack(m, p);
}

// The selected unit back on its saved cell with its saved facing, its range shown again.
void WalkBack(LSlgMap& m, const CommandPoint& /*p*/) {
  SlgUnit* u = m.pCurUnit;
  if (u == nullptr) return;
  m.ResetWalker();
  m.PutUnitOnCell(u, m.nSavedCellX, m.nSavedCellY, m.nSavedFacing);
  if (u->pNpc != nullptr) {
    u->pNpc->nFrame = 0;
    u->pNpc->SetActionIdle(u->pNpc->nAction);
  }
  Select(m, u);
  m.nActionState = kActionUnitSelected;
}

// An SlgUnitCommand: hit, skill, prop, search, rest, combined attack.
void DoUnitCommand(LSlgMap& m, int32_t nCommand) {
  if (m.pCurUnit == nullptr) return;
  switch (nCommand) {
    case kUnitHit:
      m.nActionState = kActionAttackTarget;
      m.MarkRange(m.pCurUnit, 0);
      WholeScreen(m);
      break;
    case kUnitSkill:
      m.nActionState = kActionSkillList;
      m.FillInfoPanel(kPanelSkillList, m.pCurUnit);
      Show(m, m.pSkillList, true);
      break;
    case kUnitProp:
      m.nActionState = kActionItemList;
      m.FillInfoPanel(kPanelItemList, m.pCurUnit);
      Show(m, m.pItemList, true);
      break;
    case kUnitSearch:
      m.nActionState = kActionEnded;
      if (m.pScript != nullptr) {
        m.pScript->Run(1);
        m.pScript->Run(2);
      }
      break;
    case kUnitRest:
      m.nActionState = kActionEnded;
      if (m.bNotMoved == 1) m.pCurUnit->bRested = 1;
      if (m.pScript != nullptr) m.pScript->Run(2);
      break;
    case kUnitCombined: OfferCombinedAttack(m); break;
    default: break;
  }
}

}  // namespace slg_commands

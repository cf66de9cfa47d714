// The targets of a normal attack and of a combined attack: the click on a marked unit that starts
// the attack, or picks the partner and then the target of a combined attack; the refusal of an
// attack on the own camp (sides 1, 2 and 3 are one camp against side 0); backing out; and the
// offer of a combined attack from the command menu.
#include "brevant/battle/command_handlers.h"
#include "brevant/battle/scene_loader.h"
#include "brevant/units/scene.h"
#include "brevant/units/slg_states.h"

namespace slg_commands {

namespace {

constexpr char kOwnSide[] = "~CFFFFFF不能~CFF0000攻击~CFFFFFF自己人";
constexpr char kMovedAlready[] = "~CFFFFFF行动后无法合击";
constexpr char kNoPartner[] = "~CFFFFFF找不到可以合击的对象";

// A unit standing on the point's cell when the cell is marked.
SlgUnit* MarkedUnit(LSlgMap& m, const CommandPoint& p) {
  if (!p.onGrid || (m.CellFlags(p.cx, p.cy) & kCellMarked) == 0) return nullptr;
  return p.unit;
}

bool SameCamp(const SlgUnit* a, const SlgUnit* b) { return (a->nSide == 0) == (b->nSide == 0); }

// The marked unit clicked as the target of the selected unit; null, with the refusal told, for a
// unit of the own camp.
SlgUnit* OpposingTarget(LSlgMap& m, const CommandPoint& p) {
  SlgUnit* target = MarkedUnit(m, p);
  if (target == nullptr || m.pCurUnit == nullptr) return nullptr;
  if (!SameCamp(m.pCurUnit, target)) return target;
  m.ShowPrompt(kOwnSide, 1);
  return nullptr;
}

// Whether the scene gives the three close-up places a combined attack needs.
bool HasCloseUpPlaces(LSlgMap& m) {
  if (m.pSceneLoader == nullptr) return false;
  const SlgScene* scene = m.pSceneLoader->getScene(m.sceneIndex);
  return scene != nullptr && scene->coors.size() >= 3;
}

}  // namespace

void AttackTargetClick(LSlgMap& m, const CommandPoint& p) {
  if (SlgUnit* target = OpposingTarget(m, p)) m.StartAttack(m.pCurUnit, target);
}

// The partner clicked: the first attacker's and the partner's roster indexes saved, the first
// attacker's attack pattern marked.
void CombinedPartnerClick(LSlgMap& m, const CommandPoint& p) {
  SlgUnit* partner = MarkedUnit(m, p);
  if (partner == nullptr || m.pCurUnit == nullptr) return;
  m.aCombinedSaves[0].nRosterIndex = m.pCurUnit->nRosterIndex;
  m.aCombinedSaves[1].nRosterIndex = partner->nRosterIndex;
  m.MarkRange(m.pCurUnit, 0);
  WholeScreen(m);
  m.nActionState = kActionCombinedTarget;
}

void CombinedTargetClick(LSlgMap& m, const CommandPoint& p) {
  SlgUnit* target = OpposingTarget(m, p);
  if (target == nullptr) return;
  if (SlgUnit* partner = m.allNpc.FindById(m.aCombinedSaves[1].nRosterIndex)) {
    m.StartDblhit(m.pCurUnit, partner, target);
  }
}

void TargetBack(LSlgMap& m, const CommandPoint& /*p*/) {
  ShowCommandMenu(m);
  m.ClearMarks();
  m.nActionState = kActionCommandMenu;
}

void CombinedTargetBack(LSlgMap& m, const CommandPoint& /*p*/) {
  if (m.pCurUnit != nullptr) m.MarkDblhitPartners(m.pCurUnit);
  m.nActionState = kActionCombinedPartner;
}

void OfferCombinedAttack(LSlgMap& m) {
  if (m.bNotMoved == 0) {
    m.ShowPrompt(kMovedAlready, 1);
  } else if (!HasCloseUpPlaces(m)) {
    // A scene without three close-up places cannot show a combined attack.
    m.ShowPrompt(kNoPartner, 1);
  } else {
    m.MarkDblhitPartners(m.pCurUnit);
    if (m.nPathCount == 0) {
      m.ShowPrompt(kNoPartner, 1);
    } else {
      m.nActionState = kActionCombinedPartner;
    }
  }
}

}  // namespace slg_commands

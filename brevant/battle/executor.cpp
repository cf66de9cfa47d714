// The action-state executor: one timed step of the acting unit's action each frame, by action
// state, from a table of small handlers (the numbers no action uses, and those that wait for the
// player, do nothing): the choice of the next player unit (6), walking (8), the skill steps
// (12-17), the item steps (21-25), the normal attack (30-33), the combined attack (29, 39-42) and
// the end of every action (46), which leads back to 0 and 6.
//
// The acting unit is pCurUnit. It may leave the map during its own action (a caster struck down by
// its own skill, a unit an event removes): the map then forgets it, and the steps that would use
// it (growth, its acted byte, SP and pose) are skipped; the end of the action still runs the end
// check. Every struck unit is killed once: its entry of the target list gets -1 after the kill,
// and entries whose unit is no longer on the map are passed over.
//
// Kills by the player side bring loot: money (half the victim's MaxHP, h, plus a draw modulo h;
// none when h is 0 or less; the party's money stays at most 999999) and, except after a combined
// attack, n = a draw modulo 3 items of the loot table's entry r = a draw modulo 100 (one item from
// entry 80 on). Every draw comes after the generator is stirred and reseeded with the multimedia
// time. A party member killed keeps its roster slot with 1 HP; other units leave the roster.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/services.h"
#include "brevant/engine/utilities.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/panel.h"
#include "brevant/units/combat.h"
#include "brevant/units/slg_states.h"

namespace {

constexpr char kMovieFolder[] = "movie\\slg_movie\\";
// The walk counter's step every frame.
constexpr int32_t kWalkStep = 10;

// The loot table: entry r of 100 by ranges of r.
const char* LootKey(int32_t r) {
  if (r < 50) return "item291";
  if (r < 65) return "item296";
  if (r < 80) return "item306";
  if (r < 89) return "item304";
  if (r < 98) return "item293";
  if (r < 99) return "item294";
  return "item297";
}

void WholeScreenDirty(LSlgMap& m) { m.AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll); }

// The unit of a target-list entry: null for an entry already killed (-1) or whose unit left the map.
SlgUnit* ListedUnit(LSlgMap& m, const SlgPathNode& entry) {
  if (entry.nWord < 0) return nullptr;
  SlgUnit* unit = m.allNpc.FindById(entry.nWord);
  return unit != nullptr && unit->pNpc != nullptr ? unit : nullptr;
}

SlgUnit* UnitOnTargetCell(LSlgMap& m) {
  if (m.pCellNpc == nullptr || !m.grid.Contains(m.nTargetX, m.nTargetY)) return nullptr;
  const int32_t index = m.CellNpc(m.nTargetX, m.nTargetY) & 0xFF;
  if (index == kCellNoUnit) return nullptr;
  SlgUnit* unit = m.allNpc.FindById(index);
  return unit != nullptr && unit->pNpc != nullptr ? unit : nullptr;
}

// A unit of the combined attack by its save (0 first attacker, 1 partner, 2 target); null when it
// left the map.
SlgUnit* CombinedUnit(LSlgMap& m, int32_t nSave) {
  SlgUnit* unit = m.allNpc.FindById(m.aCombinedSaves[nSave].nRosterIndex);
  return unit != nullptr && unit->pNpc != nullptr ? unit : nullptr;
}

// A unit that is gone counts as done.
bool Done(const SlgUnit* unit) { return unit == nullptr || unit->pNpc == nullptr || unit->pNpc->IsActionDone(); }

bool AnimationDone(const LSlgMap& m) { return m.pAnimPlayer == nullptr || m.pAnimPlayer->IsDone(); }

void HideAnimation(LSlgMap& m) {
  if (m.pAnimPlayer != nullptr) m.pAnimPlayer->SetVisible(false);
}

// The end check of the event script; true when the battle is decided (the event list has then
// run too).
bool EndCheck(LSlgMap& m) {
  if (m.pScript == nullptr || !m.pScript->Run(0)) return false;
  m.pScript->Run(3);
  return true;
}

// Level-ups of a unit of the player side, each followed by a job change when one is due.
void Growth(LSlgMap& m, SlgUnit* unit) {
  if (m.nActSide != kSidePlayer || unit == nullptr || unit->pNpc == nullptr) return;
  while (unit->pNpc->LevelUp(m) > 0) m.ChangeJob(unit->nRosterIndex, 0);
}

// The money loot of a victim of MaxHP nMaxHp.
void MoneyLoot(LSlgMap& m, int32_t nMaxHp) {
  const int32_t h = nMaxHp >> 1;
  int32_t gain = 0;
  if (h > 0) gain = fnStirredDraw() % h + h;
  gain = std::clamp(gain, 0, std::max(kMoneyLimit - m.nMoney, 0));
  m.nMoney += gain;
  char text[128];
  std::snprintf(text, sizeof text, "得到金钱 ~CFFFF00%d~I", gain);
  m.ShowPrompt(text, 1);
}

void ItemLoot(LSlgMap& m) {
  int32_t n = fnStirredDraw() % 3;
  const int32_t r = fnStirredDraw() % 100;
  if (n == 0) return;
  if (r >= 80) n = 1;
  const int32_t item = fnGetStringId(LootKey(r));
  int32_t added = 0;
  for (int32_t i = 0; i < n; ++i) added = m.AddObjectToBag(item);
  if (added != 1 || m.FindBagStack(item) < 0) return;
  const PropRecord* prop = m.FindPropRecord(item);
  char text[512];
  std::snprintf(text, sizeof text, "得到 ~CFFFF00%s~I %d个", fnGetNameText(prop != nullptr ? prop->nDisplayName : -1),
                n);
  m.ShowPrompt(text, 1);
}

// The kill of a unit whose HP is gone: loot when the player side acted, 1 HP for a party member,
// and the unit leaves the map.
void Kill(LSlgMap& m, SlgUnit* victim, bool bItemLoot) {
  if (victim == nullptr || victim->pNpc == nullptr) return;
  if (m.nActSide == kSidePlayer) {
    MoneyLoot(m, victim->pNpc->nMaxHp);
    if (bItemLoot) ItemLoot(m);
  }
  if (victim->nRosterIndex >= 0 && victim->nRosterIndex < kPartySlots) victim->pNpc->nHp = 1;
  m.MacDelNpc(victim->npcAliasNo);
}

// The struck units: a defender's effect animation for those whose effect kind is 1, the hurt
// pose for the others.
void StrikeTargets(LSlgMap& m) {
  for (int32_t i = 0; i < m.nPathCount; ++i) {
    SlgUnit* unit = ListedUnit(m, m.aPath[i]);
    if (unit == nullptr) continue;
    if (unit->pNpc->nEffectKind == 1) {
      unit->pNpc->StartEffect();
    } else {
      unit->pNpc->SetActionHurt();
    }
  }
}

bool TargetsDone(LSlgMap& m) {
  for (int32_t i = 0; i < m.nPathCount; ++i) {
    if (!Done(ListedUnit(m, m.aPath[i]))) return false;
  }
  return true;
}

void ShowHitResults(LSlgMap& m) {
  for (int32_t i = 0; i < m.nPathCount; ++i) {
    SlgUnit* unit = ListedUnit(m, m.aPath[i]);
    if (unit != nullptr) unit->pNpc->ShowHitResult(m);
  }
}

// Kills the struck units that are done and have no HP left; true when every struck unit is done.
bool KillTargets(LSlgMap& m) {
  bool allDone = true;
  for (int32_t i = 0; i < m.nPathCount; ++i) {
    SlgUnit* unit = ListedUnit(m, m.aPath[i]);
    if (unit == nullptr) continue;
    if (!unit->pNpc->IsActionDone()) {
      allDone = false;
    } else if (unit->pNpc->nHp <= 0) {
      m.aPath[i].nWord = -1;
      Kill(m, unit, true);
    }
  }
  return allDone;
}

// --- The handlers, one a state or family. ---

void StateReady(LSlgMap& m) { m.nActionState = kActionIdle; }

// The player side's next unit: the first that has not acted and stands on a cell.
void StateIdle(LSlgMap& m) {
  if (m.nActSide != kSidePlayer) return;
  if (m.pCurUnit != nullptr && m.pCurUnit->bActed == 0) return;
  SlgUnit* next = nullptr;
  for (SlgUnit* u = m.sideNpc[1].First(); u != nullptr; u = m.sideNpc[1].Next(u)) {
    if (u->bActed == 0 && m.grid.Contains(u->nCellX, u->nCellY)) {
      next = u;
      break;
    }
  }
  if (next == nullptr) return;
  m.pCurUnit = next;
  const int32_t steps =
      next->pNpc == nullptr ? 0 : fnAddClamped(ClampKind::kStat, next->pNpc->nAct, next->pNpc->aBonus[kBonusAct]);
  m.ShowMoveRange(next->nCellX, next->nCellY, steps, next->nSide);
  m.nActionState = kActionUnitSelected;
  m.CentreOnUnit(next);
}

// The direction from a cell to its neighbour; -1 when the other cell is no neighbour.
int32_t NeighbourDirection(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  for (int32_t direction = 0; direction < 4; ++direction) {
    int32_t nx = x;
    int32_t ny = y;
    fnCellStep(direction, &nx, &ny);
    if (nx == tx && ny == ty) return direction;
  }
  return -1;
}

// One walking frame along the path: sub-steps while the counter is below the pace, then the walker
// stands on the next cell and turns towards the one after it.
void StateWalk(LSlgMap& m) {
  SlgUnit* walker = m.pCurUnit;
  if (walker == nullptr || walker->pNpc == nullptr) {
    m.nActionState = kActionEnded;
    return;
  }
  if (m.nPathHead == 0) walker->pNpc->SetActionIdle(walker->pNpc->nPrevAction);
  if (m.nWalkCounter < g_nSlgPace && m.nPathHead != 0 && m.nPathHead < m.nPathCount) {
    const SlgPathNode& to = m.aPath[m.nPathHead];
    m.MoveStep(walker, g_nSlgPace / 10, NeighbourDirection(walker->nCellX, walker->nCellY, to.x, to.y));
  } else if (m.nPathHead < m.nPathCount) {
    m.nWalkCounter = 0;
    const SlgPathNode at = m.aPath[m.nPathHead];
    m.MacNpcSetPos(walker->npcAliasNo, at.x, at.y, walker->pNpc->nFacing);
    ++m.nPathHead;
    if (m.nPathHead < m.nPathCount) {
      const SlgPathNode& next = m.aPath[m.nPathHead];
      const int32_t facing = m.GetFacing(walker->nCellX, walker->nCellY, next.x, next.y);
      m.MacNpcSetPos(walker->npcAliasNo, walker->nCellX, walker->nCellY, facing);
    }
  }
  if (m.nPathHead >= m.nPathCount) {
    if (EndCheck(m)) return;
    // The end check may have removed the walker.
    if (m.pCurUnit == walker) {
      walker->pNpc->SetActionDone();
      m.PlaceCommandMenu(*walker);
    }
    m.nActionState = kActionCommandMenu;
    m.nWalkCounter = 0;
  }
  m.nWalkCounter += kWalkStep;
}

// Magic: the animation prepared over the target plays once the cast pose has ended.
void StateCast(LSlgMap& m) {
  if (!Done(m.pCurUnit)) return;
  if (m.pAnimPlayer != nullptr) m.pAnimPlayer->Play();
  m.nActionState = kActionSkillAnimation;
  const std::string sound = std::string("wav\\") + fnGetNameText(m.sActionSkill.nName) + ".wav";
  if (fnCheckFile(sound.c_str()) == 0) fnSlgPlayEffect(sound.c_str(), 0);
}

// The end of a skill's or item's animation: an action on the own camp shows its results at once,
// any other strikes the listed units first.
void EndAnimation(LSlgMap& m, bool bOwnCamp, int32_t nResultsState, int32_t nStruckState) {
  HideAnimation(m);
  if (bOwnCamp) {
    WholeScreenDirty(m);
    m.nActionState = nResultsState;
    return;
  }
  StrikeTargets(m);
  m.nActionState = nStruckState;
}

void StateSkillAnimation(LSlgMap& m) {
  if (!AnimationDone(m)) return;
  if (m.pCurUnit != nullptr) m.pCurUnit->bSpriteVisible = 1;
  EndAnimation(m, m.sActionSkill.nSupport == 1, kActionSkillHitResults, kActionSkillStruck);
}

// The struck units' poses end (after a skill or an item).
void StateTargetsStruck(LSlgMap& m) {
  if (!TargetsDone(m)) return;
  WholeScreenDirty(m);
  m.nActionState = m.nActionState == kActionSkillStruck ? kActionSkillHitResults : kActionItemHitResults;
}

// The struck units' hit results (after a skill or an item).
void StateHitResults(LSlgMap& m) {
  ShowHitResults(m);
  m.nActionState = m.nActionState == kActionSkillHitResults ? kActionSkillKills : kActionItemKills;
}

void StateSkillKills(LSlgMap& m) {
  if (KillTargets(m)) m.nActionState = kActionSkillGrowth;
}

void StateSkillGrowth(LSlgMap& m) {
  Growth(m, m.pCurUnit);
  m.nActionState = kActionEnded;
}

void StateItemCast(LSlgMap& m) {
  if (!Done(m.pCurUnit)) return;
  if (m.pAnimPlayer != nullptr && m.pActionProp != nullptr) {
    // The item's animation name carries its own extension.
    const std::string path = std::string(kMovieFolder) + fnGetNameText(m.pActionProp->aTexts[0]);
    m.pAnimPlayer->Load(path.c_str(), 0, 0);
    m.pAnimPlayer->FitToImage();
    int32_t x = 0;
    int32_t y = 0;
    m.CellToScreen(m.nTargetX, m.nTargetY, &x, &y);
    m.pAnimPlayer->SetCenter(x, y);
    m.pAnimPlayer->SetLoop(false);
    m.pAnimPlayer->Play();
    m.pAnimPlayer->SetVisible(true);
  }
  m.nActionState = kActionItemAnimation;
}

void StateItemAnimation(LSlgMap& m) {
  if (AnimationDone(m))
    EndAnimation(m, m.pActionProp != nullptr && m.pActionProp->nType == 9, kActionItemHitResults, kActionItemStruck);
}

void StateItemKills(LSlgMap& m) {
  if (!KillTargets(m)) return;
  if (m.pActionProp != nullptr) m.RemoveObjectFromBag(m.pActionProp->nPropId);
  m.nActionState = kActionEnded;
}

void StateRunIn(LSlgMap& m) {
  SlgUnit* first = CombinedUnit(m, 0);
  SlgUnit* partner = CombinedUnit(m, 1);
  if (m.nPathHead < m.nPathCount) {
    const SlgPathNode& at = m.aPath[m.nPathHead];
    m.MoveUnitSprite(first, at.x - 20, at.y + 20);
    m.MoveUnitSprite(partner, at.x + 20, at.y - 20);
    ++m.nPathHead;
    return;
  }
  if (first != nullptr) first->pNpc->SetActionAttack();
  if (partner != nullptr) partner->pNpc->SetActionAttack();
  m.nActionState = kActionCombinedBlow;
}

void StateAttackBlow(LSlgMap& m) {
  if (!Done(m.pCurUnit)) return;
  SlgUnit* target = UnitOnTargetCell(m);
  if (target == nullptr) {
    m.nActionState = kActionAttackGrowth;
    return;
  }
  if (target->pNpc->nEffectKind == 1) {
    target->pNpc->StartEffect();
  } else {
    target->pNpc->SetActionHurt();
  }
  m.nActionState = kActionAttackStruck;
}

void StateAttackStruck(LSlgMap& m) {
  SlgUnit* target = UnitOnTargetCell(m);
  if (!Done(target)) return;
  SlgUnit* attacker = m.pCurUnit;
  if (attacker != nullptr && attacker->pNpc != nullptr && attacker->pNpc->nEffectKind == 0) {
    attacker->pNpc->StartEffect();
    // Cleared here, so the blow is struck again once only, also when the effect image is missing
    // (the effect then ends at once and would leave the kind as it was).
    attacker->pNpc->nEffectKind = -1;
    m.nActionState = kActionAttackBlow;
    return;
  }
  if (target != nullptr) target->pNpc->ShowHitResult(m);
  m.nActionState = kActionAttackKill;
}

void StateAttackKill(LSlgMap& m) {
  SlgUnit* target = UnitOnTargetCell(m);
  if (!Done(target)) return;
  if (target != nullptr && target->pNpc->nHp <= 0) Kill(m, target, true);
  m.nActionState = kActionAttackGrowth;
}

void StateAttackGrowth(LSlgMap& m) {
  Growth(m, m.pCurUnit);
  m.nActionState = kActionEnded;
}

void StateCombinedBlow(LSlgMap& m) {
  if (!Done(CombinedUnit(m, 0)) || !Done(CombinedUnit(m, 1))) return;
  SlgUnit* target = CombinedUnit(m, 2);
  if (target != nullptr) target->pNpc->SetActionHurt();
  m.nActionState = kActionCombinedStruck;
}

void StateCombinedStruck(LSlgMap& m) {
  SlgUnit* target = CombinedUnit(m, 2);
  if (!Done(target)) return;
  if (target != nullptr) target->pNpc->ShowHitResult(m);
  m.nActionState = kActionCombinedResult;
}

void StateCombinedResult(LSlgMap& m) {
  if (Done(CombinedUnit(m, 2))) m.nActionState = kActionCombinedEnd;
}

// Back from the close-up view: the three units on their saved cells with their saved facings.
void StateCombinedEnd(LSlgMap& m) {
  SlgUnit* first = CombinedUnit(m, 0);
  SlgUnit* partner = CombinedUnit(m, 1);
  Growth(m, first);
  Growth(m, partner);
  m.grid.scrollX = m.nAppliedScrollX;
  m.grid.scrollY = m.nAppliedScrollY;
  m.closeUpNpc.Clear();
  for (int32_t e = 0; e < 3; ++e) {
    SlgUnit* unit = CombinedUnit(m, e);
    if (unit == nullptr) continue;
    const LSlgMap::CombinedSave& save = m.aCombinedSaves[e];
    unit->nCellX = save.x;
    unit->nCellY = save.y;
    int32_t x = 0;
    int32_t y = 0;
    m.CellToScreen(save.x, save.y, &x, &y);
    m.MoveUnitSprite(unit, x, y);
    m.FaceUnit(unit->nRosterIndex, save.nFacing);
  }
  WholeScreenDirty(m);
  m.bCloseUp = 0;
  if (partner != nullptr) {
    partner->bActed = 1;
    partner->pNpc->SetActionDone();
  }
  SlgUnit* target = CombinedUnit(m, 2);
  if (target != nullptr && target->pNpc->nHp <= 0) Kill(m, target, false);
  m.nActionState = kActionEnded;
}

// The end of every action: the acting unit has acted, gains SP and stands done; the end check.
void StateEnded(LSlgMap& m) {
  if (SlgUnit* unit = m.pCurUnit; unit != nullptr && unit->pNpc != nullptr) {
    unit->bActed = 1;
    unit->pNpc->AddSp(unit->bRested != 0 ? 0 : 1);
    unit->pNpc->SetActionDone();
  }
  m.RefreshHoverInfo();
  if (EndCheck(m)) return;
  m.nActionState = kActionReady;
}

using StateHandler = void (*)(LSlgMap&);

constexpr std::array<StateHandler, kActionStateCount> MakeHandlers() {
  std::array<StateHandler, kActionStateCount> h{};
  h[kActionReady] = StateReady;
  h[kActionIdle] = StateIdle;
  h[kActionWalking] = StateWalk;
  h[kActionSkillCast] = StateCast;
  h[kActionSkillAnimation] = StateSkillAnimation;
  h[kActionSkillStruck] = StateTargetsStruck;
  h[kActionSkillHitResults] = StateHitResults;
  h[kActionSkillKills] = StateSkillKills;
  h[kActionSkillGrowth] = StateSkillGrowth;
  h[kActionItemUse] = StateItemCast;
  h[kActionItemAnimation] = StateItemAnimation;
  h[kActionItemStruck] = StateTargetsStruck;
  h[kActionItemHitResults] = StateHitResults;
  h[kActionItemKills] = StateItemKills;
  h[kActionCombinedRunIn] = StateRunIn;
  h[kActionAttackBlow] = StateAttackBlow;
  h[kActionAttackStruck] = StateAttackStruck;
  h[kActionAttackKill] = StateAttackKill;
  h[kActionAttackGrowth] = StateAttackGrowth;
  h[kActionCombinedBlow] = StateCombinedBlow;
  h[kActionCombinedStruck] = StateCombinedStruck;
  h[kActionCombinedResult] = StateCombinedResult;
  h[kActionCombinedEnd] = StateCombinedEnd;
  h[kActionEnded] = StateEnded;
  return h;
}

constexpr std::array<StateHandler, kActionStateCount> kHandlers = MakeHandlers();

}  // namespace

void LSlgMap::RunAction() {
  if (nActionState < 0 || nActionState >= kActionStateCount) return;
  if (const StateHandler handler = kHandlers[static_cast<size_t>(nActionState)]) handler(*this);
}

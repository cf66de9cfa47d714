// The computer AI of the enemy and allied sides: its states, the choice of the unit, the plan and
// the choice of the action, and the walking path. The searches are in ai_search.cpp, the
// candidates and their scores in ai_score.cpp.
#include "brevant/battle/slg_ai.h"

#include <algorithm>
#include <cstring>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/name_list.h"
#include "brevant/units/slg_states.h"

namespace {

// What a unit's job adds to its distance from the nearest opponent.
int32_t JobPenalty(const NpcUnit& npc) {
  const char* job = fnGetNameText(npc.nJobId);
  for (const char* name : {"job022", "job023", "job024"}) {
    if (std::strcmp(job, name) == 0) return 100;
  }
  for (const char* name : {"job012", "job013", "job014"}) {
    if (std::strcmp(job, name) == 0) return 50;
  }
  return 0;
}

}  // namespace

SlgAi::SlgAi(LSlgMap* map) : pMap(map) { Init(); }

SlgAi::~SlgAi() = default;

bool SlgAi::Init() {
  if (bAllocated != 0) return true;
  if (pMap == nullptr || pMap->pCellFlags == nullptr || pMap->grid.nColumns <= 0 || pMap->grid.nRows <= 0) {
    fnGameLog("ai init error");
    return false;
  }
  const size_t cells = static_cast<size_t>(pMap->grid.nColumns) * static_cast<size_t>(pMap->grid.nRows);
  queue.assign(cells, SlgAiCell{});
  visited.assign(cells, 0);
  tableA.assign(cells, SlgAiPathCell{});
  tableB.assign(cells, SlgAiPathCell{});
  candidates.reserve(cells);
  bAllocated = 1;
  return true;
}

int32_t SlgAi::OwnLists(const LList* lists[2]) const {
  switch (nPhase) {
    case kPhasePlayer: lists[0] = &pMap->sideNpc[1]; return 1;
    case kPhaseEnemy: lists[0] = &pMap->sideNpc[0]; return 1;
    case kPhaseAllied: lists[0] = &pMap->sideNpc[2]; return 1;
    default: return 0;
  }
}

int32_t SlgAi::OpponentLists(const LList* lists[2]) const {
  switch (nPhase) {
    case kPhaseEnemy:
      lists[0] = &pMap->sideNpc[1];
      lists[1] = &pMap->sideNpc[2];
      return 2;
    case kPhasePlayer:
    case kPhaseAllied: lists[0] = &pMap->sideNpc[0]; return 1;
    default: return 0;
  }
}

int32_t SlgAi::ComradeLists(const LList* lists[2]) const {
  switch (nPhase) {
    case kPhaseEnemy: lists[0] = &pMap->sideNpc[0]; return 1;
    case kPhasePlayer:
    case kPhaseAllied:
      lists[0] = &pMap->sideNpc[2];
      lists[1] = &pMap->sideNpc[1];
      return 2;
    default: return 0;
  }
}

bool SlgAi::Step(int32_t phase) {
  if (bAllocated == 0) return false;
  nPhase = phase;
  switch (nState) {
    case kAiStart: nState = kAiChoose; break;
    case kAiChoose: nState = ChooseUnit() ? kAiPlan : kAiEndTurn; break;
    case kAiPlan:
      if (!Plan()) {
        nState = kAiEndTurn;
      } else if (!ChooseAction()) {
        nState = nNext;
      } else {
        WriteMovePath(nBestX, nBestY);
        nState = kAiWalking;
        pMap->SetActionState(kActionWalking);
      }
      break;
    case kAiWalking:
      // A walk ends in the command menu.
      if (pMap->GetActionState() == kActionCommandMenu) nState = nNext;
      break;
    case kAiAct:
      // An action that does not start would leave nothing to wait for: the unit's turn ends.
      nState = StartChosen() ? kAiActing : kAiEndTurn;
      break;
    case kAiActing: {
      const int32_t action = pMap->GetActionState();
      if (action == kActionReady || action == kActionIdle) nState = kAiStart;
      break;
    }
    case kAiSkip: nState = kAiEndTurn; break;
    case kAiEndTurn: {
      // With no unit selected (it left the map) only the action state is reset.
      SlgUnit* unit = pMap->pCurUnit;
      if (unit != nullptr) {
        unit->bActed = 1;
        if (unit->pNpc != nullptr) unit->pNpc->SetActionDone();
      }
      pMap->SetActionState(kActionReady);
      nState = kAiStart;
      break;
    }
    default: break;
  }
  return true;
}

bool SlgAi::ChooseUnit() {
  const LList* own[2] = {};
  const int32_t lists = OwnLists(own);
  bool taken = false;
  for (int32_t l = 0; l < lists; ++l) {
    for (SlgUnit* unit = own[l]->First(); unit != nullptr; unit = own[l]->Next(unit)) {
      if (unit->bActed != 0) continue;
      // A unit standing on no cell can do nothing: it counts as acted, so the phase can end.
      if (IndexOf(unit->nCellX, unit->nCellY) < 0 || unit->pNpc == nullptr) {
        unit->bActed = 1;
        continue;
      }
      FloodFrom(unit->nCellX, unit->nCellY);
      int32_t cost = -1;
      int32_t x = -1;
      int32_t y = -1;
      NearestOpponent(tableA, &cost, &x, &y);
      cost += JobPenalty(*unit->pNpc);
      // A cost of -1 (no opponent reached) is taken over any earlier unit, as the lowest is
      // otherwise; the first wins ties.
      if (!taken || nBestCost < 0 || cost < nBestCost) {
        taken = true;
        pMap->pCurUnit = unit;
        nBestCost = cost;
        nBestX = x;
        nBestY = y;
      }
    }
  }
  const SlgUnit* current = pMap->pCurUnit;
  if (current != nullptr && current->bActed == 0) return true;
  fnGameLog("ai error : can't find moveable npc");
  return false;
}

bool SlgAi::Plan() {
  const SlgUnit* unit = pMap->pCurUnit;
  if (unit == nullptr || unit->pNpc == nullptr || IndexOf(unit->nCellX, unit->nCellY) < 0) return false;
  SearchToward(unit->nCellX, unit->nCellY, -1, -1);
  CollectCandidates();
  const bool damage =
      std::any_of(candidates.begin(), candidates.end(), [](const SlgAiCandidate& c) { return c.nScore < 0; });
  nNext = damage ? kAiAct : kAiEndTurn;
  return true;
}

bool SlgAi::ChooseAction() {
  if (nNext == kAiAct) {
    nChosen = -1;
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (nChosen < 0 || candidates[i].nScore < candidates[static_cast<size_t>(nChosen)].nScore) {
        nChosen = static_cast<int32_t>(i);
      }
    }
    if (nChosen < 0) return false;
    const SlgAiCandidate& best = candidates[static_cast<size_t>(nChosen)];
    if (best.nScore > 0) return false;
    // Standing on the stand cell already: act at once.
    if (CostB(best.nStandX, best.nStandY) == 0) return false;
    nBestX = best.nStandX;
    nBestY = best.nStandY;
    return true;
  }
  // Nothing to attack: one step of table B towards the nearest opponent it reaches.
  FindNearestOpponent(tableB);
  if (nBestCost >= 0) {
    const SlgAiPathCell& cell = tableB[static_cast<size_t>(IndexOf(nBestX, nBestY))];
    nBestX = cell.nPrevX;
    nBestY = cell.nPrevY;
  } else {
    // Table B reaches no opponent: towards the comrade standing nearest the opponent this unit
    // was chosen for. A unit that reached no opponent even with units passable (cut off by
    // terrain) has no such opponent cell, and its turn ends.
    if (IndexOf(nBestX, nBestY) < 0) return false;
    FloodFrom(nBestX, nBestY);
    const LList* comrades[2] = {};
    const int32_t lists = ComradeLists(comrades);
    const SlgUnit* nearest = nullptr;
    int32_t nearestCost = -1;
    for (int32_t l = 0; l < lists; ++l) {
      for (const SlgUnit* unit = comrades[l]->First(); unit != nullptr; unit = comrades[l]->Next(unit)) {
        const SlgAiPathCell* a = CellOf(tableA, unit->nCellX, unit->nCellY);
        if (a == nullptr || a->nCost < 1 || CostB(unit->nCellX, unit->nCellY) < 0) continue;
        if (nearest == nullptr || a->nCost < nearestCost) {
          nearest = unit;
          nearestCost = a->nCost;
        }
      }
    }
    if (nearest != nullptr) {
      const SlgAiPathCell& cell = tableB[static_cast<size_t>(IndexOf(nearest->nCellX, nearest->nCellY))];
      nBestX = cell.nPrevX;
      nBestY = cell.nPrevY;
    }
  }
  return CostB(nBestX, nBestY) > 0;
}

void SlgAi::WriteMovePath(int32_t x, int32_t y) {
  const SlgUnit* unit = pMap->pCurUnit;
  if (unit == nullptr || unit->pNpc == nullptr) return;
  int32_t cost = CostB(x, y);
  if (cost < 0) {
    // A cell the search never reached: the path holds the unit's own cell only.
    x = unit->nCellX;
    y = unit->nCellY;
    cost = 0;
  }
  // At most ACT steps, and no more entries than the path list holds.
  const int32_t limit = std::clamp(unit->pNpc->nAct, 0, kSlgPathCapacity - 1);
  while (cost > limit) {
    const SlgAiPathCell& cell = tableB[static_cast<size_t>(IndexOf(x, y))];
    x = cell.nPrevX;
    y = cell.nPrevY;
    cost = CostB(x, y);
  }
  pMap->nPathHead = 0;
  pMap->nPathCount = cost + 1;
  for (int32_t i = cost; i >= 0; --i) {
    pMap->aPath[i] = SlgPathNode{x, y, 0};
    const int32_t index = IndexOf(x, y);
    if (index < 0) break;
    x = tableB[static_cast<size_t>(index)].nPrevX;
    y = tableB[static_cast<size_t>(index)].nPrevY;
  }
  pMap->aPath[0] = SlgPathNode{unit->nCellX, unit->nCellY, 0};
}

bool SlgAi::StartChosen() {
  SlgUnit* unit = pMap->pCurUnit;
  if (nChosen < 0 || static_cast<size_t>(nChosen) >= candidates.size() || unit == nullptr || unit->pNpc == nullptr) {
    return false;
  }
  const SlgAiCandidate& chosen = candidates[static_cast<size_t>(nChosen)];
  if (chosen.nKind == 0) {
    SlgUnit* target = UnitAt(chosen.nTargetX, chosen.nTargetY);
    return target != nullptr && pMap->StartAttack(unit, target);
  }
  const NpcUnit& npc = *unit->pNpc;
  const int32_t skill = chosen.nKind - 100;
  if (chosen.nKind >= 100 && skill < npc.nSkillCount && npc.pSkills != nullptr) {
    pMap->nTargetX = chosen.nTargetX;
    pMap->nTargetY = chosen.nTargetY;
    pMap->nChosenEntry = skill;
    return pMap->CastSkill(unit, &npc.pSkills[skill]);
  }
  nNext = kAiEndTurn;
  return false;
}

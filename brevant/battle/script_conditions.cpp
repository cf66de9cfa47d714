// The conditions of the scene's scripts: phases and rounds, the sides' phases and counts, the units'
// presence, neighbours, equipment, attributes, skills and cells, and the events that have run.
#include <string>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/battle/slg_script.h"
#include "brevant/engine/name_list.h"
#include "brevant/units/scene.h"
#include "brevant/units/slg_states.h"

namespace {

int32_t Number(const std::string& text) { return fnSceneNumber(text); }

// The phase in which a side's phase begins (200) or ends (201); -1 for another side.
int32_t SidePhase(int32_t side, bool bEnd) {
  // The enemy's end is taken as the round's end and the player's start as the round's start; the
  // allied side has a start and an end phase of its own.
  switch (side) {
    case 0: return bEnd ? kPhaseRoundEnd : kPhaseEnemyStart;
    case 1: return bEnd ? kPhasePlayerEnd : kPhaseRoundStart;
    case 2: return bEnd ? kPhaseAlliedEnd : kPhaseAlliedStart;
    default: return -1;
  }
}

// B on one of A's four neighbour cells: on an odd row of A the columns x - 1 and x, on an even row
// x and x + 1, each in the rows above and below.
bool Neighbours(const SlgUnit& a, const SlgUnit& b) {
  // Two units in the same row never count as neighbours. With A at (5, 3) the row is odd, so B
  // matches at columns 4 and 5 of rows 2 and 4; with A at (5, 4) it matches at columns 5 and 6 of
  // rows 3 and 5.
  if (b.nCellY != a.nCellY - 1 && b.nCellY != a.nCellY + 1) return false;
  const int32_t first = (a.nCellY & 1) != 0 ? a.nCellX - 1 : a.nCellX;
  return b.nCellX == first || b.nCellX == first + 1;
}

bool Equipped(const NpcUnit& unit, const std::string& item) {
  for (const NpcEquipSlot& slot : unit.aEquip) {
    if (slot.pProp != nullptr && item == fnGetNameText(slot.pProp->nName)) return true;
  }
  return false;
}

bool Knows(const NpcUnit& unit, const std::string& skill) {
  for (int32_t i = 0; i < unit.nSkillCount && unit.pSkills != nullptr; ++i) {
    if (skill == fnGetNameText(unit.pSkills[i].nName)) return true;
  }
  return false;
}

}  // namespace

// True when the current scene has an event of this id whose run state equals bRun. An id the scene
// does not hold gives false for both values, so condition 1001 is not the plain opposite of 1000.
bool SlgScript::EventRun(int32_t nId, bool bRun) const {
  if (map == nullptr || map->pSceneLoader == nullptr) return false;
  const SlgScene* current = map->pSceneLoader->getScene(map->sceneIndex);
  if (current == nullptr) return false;
  for (const SceneEvent& event : current->events) {
    if (event.id == nId && (event.runs > 0) == bRun) return true;
  }
  return false;
}

bool SlgScript::EvalCondition(const SceneCondition& c) {
  if (map == nullptr) return false;
  const int32_t phase = map->GetPhase();
  const int32_t round = map->nRound;
  SlgUnit* unit = nullptr;
  // Only conditions 300 to 313 carry a unit's name in text2; elsewhere text2 is read as a number
  // or not at all, so no lookup is made.
  if (c.number >= 300 && c.number <= 313) unit = map->allNpc.FindByName(c.text2.c_str());
  NpcUnit* npc = unit == nullptr ? nullptr : unit->pNpc;

  switch (c.number) {
    case 100: return phase == kPhaseOpening;
    case 101: return phase == kPhaseBattleOver && map->nResult == kSlgWon;
    case 102: return phase == kPhaseBattleOver && map->nResult == kSlgLost;
    case 103: return phase == kPhasePlayer && round == Number(c.text2);
    case 104: return phase == kPhaseRoundEnd && round == Number(c.text2);
    // Strict on both sides: for the number 3, condition 105 holds before round 3 and 106 from
    // round 4 on. Neither looks at the phase, while 103 and 104 do.
    case 105: return round < Number(c.text2);
    case 106: return round > Number(c.text2);
    case 107: return phase == kPhaseBattleOver;
    case 200:
    case 201: {
      const int32_t wanted = SidePhase(Number(c.text2), c.number == 201);
      // The test for -1 keeps an unknown side from ever matching a phase.
      return wanted >= 0 && phase == wanted;
    }
    case 202:
    case 203:
    case 204: {
      const int32_t side = Number(c.text2);
      // The side comes from the script's text and indexes sideNpc, so it is checked first.
      if (side < 0 || side > 2) return false;
      const int32_t count = map->sideNpc[side].GetCount();
      const int32_t m = Number(c.text3);
      return c.number == 202 ? count > m : c.number == 203 ? count == m : count < m;
    }
    case 300: return unit != nullptr;
    case 301: return unit == nullptr;
    case 302: {
      const SlgUnit* other = map->allNpc.FindByName(c.text3.c_str());
      return unit != nullptr && other != nullptr && Neighbours(*unit, *other);
    }
    case 303: return npc != nullptr && Equipped(*npc, c.text3);
    // A unit that is not on the map fails 303 and 304 alike: "does not have the item" is only true
    // of a unit that was found. 308 and 309, and 312 and 313, work the same way.
    case 304: return npc != nullptr && !Equipped(*npc, c.text3);
    case 305:
    case 306:
    case 307: {
      if (npc == nullptr) return false;
      const int32_t* field = fnScriptKeywordField(*npc, c.text3, ScriptKeywordUse::kCondition);
      // A keyword that names no field makes all three comparisons false, the "less than" one
      // included.
      if (field == nullptr) return false;
      const int32_t value = Number(c.text4);
      return c.number == 305 ? *field > value : c.number == 306 ? *field == value : *field < value;
    }
    case 308: return npc != nullptr && npc->nSkillCount > 0 && Knows(*npc, c.text3);
    case 309: return npc != nullptr && !Knows(*npc, c.text3);
    case 310:
    case 311: return false;
    case 312: return unit != nullptr && unit->nCellX == Number(c.text3) && unit->nCellY == Number(c.text4);
    case 313: return unit != nullptr && (unit->nCellX != Number(c.text3) || unit->nCellY != Number(c.text4));
    case 1000: return EventRun(Number(c.text2), true);
    case 1001: return EventRun(Number(c.text2), false);
    default: return false;
  }
}

// The AI's candidate actions: the stand cells within the unit's ACT, the normal attacks and skills
// from each, the range patterns' cells and the predicted HP change of a struck unit.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "brevant/battle/patterns.h"
#include "brevant/battle/slg_ai.h"
#include "brevant/battle/slg_map.h"
#include "brevant/engine/name_list.h"
#include "brevant/units/combat.h"
#include "brevant/units/held_values.h"

bool SlgAi::ParsePattern(int32_t x, int32_t y, const char* szText, int32_t nList) {
  if (nList < 0 || nList > 1 || pMap == nullptr) return false;
  std::vector<SlgAiCell>& list = patterns[nList];
  list.clear();
  if (szText == nullptr) return false;
  // A text of one character lists nothing.
  if (std::strlen(szText) == 1) return true;
  const char* p = szText;
  int32_t dx = 0;
  int32_t dy = 0;
  while (fnNextPatternPair(&p, &dx, &dy)) {
    int32_t cx = x;
    int32_t cy = y;
    if (fnPatternCell(dx, dy, pMap->grid.nColumns, pMap->grid.nRows, &cx, &cy) && IndexOf(cx, cy) >= 0)
      list.push_back(SlgAiCell{cx, cy});
  }
  return true;
}

int32_t SlgAi::Score(const SlgUnit* pTarget, int32_t nKind) const {
  const SlgUnit* acting = pMap->pCurUnit;
  if (acting == nullptr || acting->pNpc == nullptr || pTarget == nullptr || pTarget->pNpc == nullptr) return 0;
  const NpcUnit& a = *acting->pNpc;
  const NpcUnit& t = *pTarget->pNpc;
  if (nKind == 0) {
    const int64_t d = int64_t{a.aBonus[kBonusAt]} - t.aBonus[kBonusDf] - t.nDf + a.nAt;
    return fnClamp32(-int64_t{fnAttackDamage(a.nLevel, d, t.nHp)});
  }
  const int32_t i = nKind - 100;
  if (nKind < 100 || i >= a.nSkillCount || a.pSkills == nullptr) return 0;
  const SkillRecord& skill = a.pSkills[i];
  const int32_t power = fnFlaggedValue(skill.nHp, skill.bHpPercent, t.nHp);
  // A prediction, kept as it is: a magic skill's difference takes the MDF bonus sums with the base
  // AT and DF (the skill's own rule compares MDF throughout), and support skills get the factor too.
  const int64_t bonus = skill.nPhysical == 1 ? int64_t{a.aBonus[kBonusAt]} - t.aBonus[kBonusDf]
                                             : int64_t{a.aBonus[kBonusMdf]} - t.aBonus[kBonusMdf];
  const int64_t d = bonus - t.nDf + a.nAt;
  return fnSkillChange(power, fnLevelFactor(d), t.nHp, t.nMaxHp);
}

void SlgAi::CollectCandidates() {
  candidates.clear();
  nChosen = -1;
  const SlgUnit* unit = pMap->pCurUnit;
  if (unit == nullptr || unit->pNpc == nullptr) return;
  const int64_t mp = unit->pNpc->nAct;
  const int64_t x = unit->nCellX;
  const int64_t y = unit->nCellY;
  const int64_t halfWidth = (mp + 1) / 2;
  const int64_t top = std::max<int64_t>(y - mp, 0);
  const int64_t bottom = std::min<int64_t>(y + mp, pMap->grid.nRows - 1);
  const int64_t left = std::max<int64_t>(x - halfWidth, 0);
  const int64_t right = std::min<int64_t>(x + halfWidth, pMap->grid.nColumns - 1);
  for (int64_t row = top; row <= bottom; ++row) {
    for (int64_t column = left; column <= right; ++column) {
      const int32_t cx = static_cast<int32_t>(column);
      const int32_t cy = static_cast<int32_t>(row);
      const int32_t cost = CostB(cx, cy);
      if (cost < 0 || cost > mp) continue;
      // A stand cell is free, or the unit's own.
      if (cost != 0 && (pMap->CellFlags(cx, cy) & kCellOccupied) != 0) continue;
      AddAttackCandidates(cx, cy);
      AddSkillCandidates(cx, cy);
    }
  }
}

void SlgAi::AddAttackCandidates(int32_t x, int32_t y) {
  const SlgUnit* unit = pMap->pCurUnit;
  if (unit == nullptr || unit->pNpc == nullptr) return;
  ParsePattern(x, y, fnGetNameText(unit->pNpc->nText1), 0);
  for (const SlgAiCell& cell : patterns[0]) {
    if (CostB(cell.x, cell.y) < 0) continue;
    const SlgUnit* target = UnitAt(cell.x, cell.y);
    if (target == nullptr || !LSlgMap::IsTargetSide(0, pMap->nActSide, target->nSide)) continue;
    candidates.push_back(SlgAiCandidate{x, y, cell.x, cell.y, 0, Score(target, 0)});
  }
}

void SlgAi::AddSkillCandidates(int32_t x, int32_t y) {
  const SlgUnit* unit = pMap->pCurUnit;
  if (unit == nullptr || unit->pNpc == nullptr || unit->pNpc->pSkills == nullptr) return;
  const NpcUnit& npc = *unit->pNpc;
  for (int32_t i = 0; i < npc.nSkillCount; ++i) {
    const SkillRecord& skill = npc.pSkills[i];
    // Own-camp skills are never the AI's; nor skills the unit cannot pay for, nor one whose HP cost
    // would leave it with no HP.
    const int32_t kind = skill.nSupport;
    if (kind == 1) continue;
    if (skill.nHpCost > npc.nHp || skill.nMpCost > npc.nMp || skill.nSpCost > npc.nSp) continue;
    if (skill.nHpCost > 0 && skill.nHpCost >= npc.nHp) continue;
    ParsePattern(x, y, fnGetNameText(skill.aTexts[4]), 0);
    for (const SlgAiCell& aim : patterns[0]) {
      ParsePattern(aim.x, aim.y, fnGetNameText(skill.aTexts[5]), 1);
      int64_t sum = 0;
      int32_t struck = 0;
      // A cell the area names twice counts twice, as the skill strikes it twice.
      for (const SlgAiCell& cell : patterns[1]) {
        const SlgUnit* target = UnitAt(cell.x, cell.y);
        if (target == nullptr || !LSlgMap::IsTargetSide(kind, pMap->nActSide, target->nSide)) continue;
        sum += Score(target, 100 + i);
        ++struck;
      }
      if (struck == 0) continue;
      const int32_t score = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
      candidates.push_back(SlgAiCandidate{x, y, aim.x, aim.y, 100 + i, score});
    }
  }
}

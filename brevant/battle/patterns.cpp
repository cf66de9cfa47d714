// Range patterns: the parser and the marking of their cells.
#include "brevant/battle/patterns.h"

#include <cstdlib>
#include <cstring>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/name_list.h"

namespace {

// One number up to `end` (',' or ')'); false when the text ends first.
bool ReadNumber(const char** pp, char end, int32_t* value) {
  const char* p = *pp;
  int64_t v = 0;
  bool negative = false;
  for (; *p != '\0' && *p != end; ++p) {
    if (*p == '-') {
      negative = true;
    } else if (*p >= '1' && *p <= '9') {
      // Kept within 32 bits: a longer number cannot name a cell of any map.
      if (v < 100000000) v = v * 10 + (*p - '0');
    }
  }
  if (*p != end) return false;
  *pp = p + 1;
  *value = static_cast<int32_t>(negative ? -v : v);
  return true;
}

}  // namespace

bool fnNextPatternPair(const char** ppText, int32_t* pDx, int32_t* pDy) {
  const char* p = *ppText;
  if (p == nullptr) return false;
  p = std::strchr(p, '(');
  if (p == nullptr) {
    *ppText = *ppText + std::strlen(*ppText);
    return false;
  }
  ++p;
  int32_t dx = 0;
  int32_t dy = 0;
  if (!ReadNumber(&p, ',', &dx) || !ReadNumber(&p, ')', &dy)) {
    *ppText = p + std::strlen(p);
    return false;
  }
  *ppText = p;
  *pDx = dx;
  *pDy = dy;
  return true;
}

bool fnPatternCell(int32_t dx, int32_t dy, int32_t columns, int32_t rows, int32_t* x, int32_t* y) {
  // With X = 2x + (1 on an even row), a step down-right or up-right adds 1 to X and one down-left
  // or up-left takes 1: the pair ends at row y + dx + dy and X + dx - dy, so on the map
  // |dx + dy| < rows + |y| and |dx - dy| <= 2 columns + 2|x|, and neither |dx| nor |dy| exceeds
  // their half sum.
  const int64_t reach = int64_t{columns} + rows + std::llabs(*x) + std::llabs(*y);
  if (std::llabs(dx) > reach || std::llabs(dy) > reach) return false;
  for (int32_t k = 0; k < std::abs(dx); ++k) fnCellStep(dx > 0 ? 2 : 0, x, y);
  for (int32_t k = 0; k < std::abs(dy); ++k) fnCellStep(dy > 0 ? 3 : 1, x, y);
  return *x >= 0 && *y >= 0 && *x < columns && *y < rows;
}

void LSlgMap::MarkPattern(const char* szPattern, int32_t cx, int32_t cy, bool bSkipCentre, int32_t nPartner) {
  // A text of one character holds no pair.
  if (szPattern == nullptr) return;
  const char* p = szPattern;
  int32_t dx = 0;
  int32_t dy = 0;
  while (nPathCount < kSlgPathCapacity && fnNextPatternPair(&p, &dx, &dy)) {
    int32_t x = cx;
    int32_t y = cy;
    if (!fnPatternCell(dx, dy, grid.nColumns, grid.nRows, &x, &y) || !grid.Contains(x, y)) continue;
    if (bSkipCentre && x == cx && y == cy) continue;
    if (nPartner >= 0) {
      const SlgUnit* u = sideNpc[1].FindById(CellNpc(x, y) & 0xFF);
      if ((CellNpc(x, y) & 0xFF) == kCellNoUnit || u == nullptr || u->npcAliasNo != nPartner ||
          !(u->bActed == 0 || u->bRested != 0)) {
        continue;
      }
    }
    CellFlags(x, y) |= kCellMarked;
    aPath[nPathCount++] = SlgPathNode{x, y, 1};
  }
}

bool LSlgMap::MarkRange(SlgUnit* pUnit, int32_t nMode) {
  if (nMode < 0 || nMode > 4 || pUnit == nullptr) return false;
  ClearMarks();
  nPathHead = 0;
  nPathCount = 0;
  const NpcUnit* npc = pUnit->pNpc;
  int32_t text = -1;
  const bool skill = nMode == 1 || nMode == 3;
  const bool item = nMode == 2 || nMode == 4;
  if (nMode == 0 && npc != nullptr) {
    text = npc->nText1;
  } else if (skill && npc != nullptr && npc->pSkills != nullptr && nChosenEntry >= 0 &&
             nChosenEntry < npc->nSkillCount) {
    // Words 7 and 8 of the skill record: its range and area patterns.
    const SkillRecord& s = npc->pSkills[nChosenEntry];
    text = nMode == 1 ? s.aTexts[4] : s.aTexts[5];
  } else if (item && lpBag != nullptr && nChosenEntry >= 0 && nChosenEntry < nBagCount &&
             lpBag[nChosenEntry].pProp != nullptr) {
    // Words 6 and 7 of the item record.
    const PropRecord& prop = *lpBag[nChosenEntry].pProp;
    text = nMode == 2 ? prop.aTexts[1] : prop.aTexts[2];
  }
  const bool aroundTarget = nMode == 3 || nMode == 4;
  const int32_t cx = aroundTarget ? nTargetX : pUnit->nCellX;
  const int32_t cy = aroundTarget ? nTargetY : pUnit->nCellY;
  if (text >= 0 && pCellFlags != nullptr) MarkPattern(fnGetNameText(text), cx, cy, nMode == 0, -1);
  return true;
}

bool LSlgMap::MarkDblhitPartners(SlgUnit* pUnit) {
  if (pUnit == nullptr) return false;
  ClearMarks();
  nPathHead = 0;
  nPathCount = 0;
  if (pCellFlags == nullptr || pDblhit == nullptr) return true;
  for (int32_t i = 0; i < nDblhitCount; ++i) {
    const DoubleHitRecord& r = pDblhit[i];
    if (r.nNpcA < 0 || r.nNpcB < 0) continue;
    int32_t partner = -1;
    if (pUnit->npcAliasNo == r.nNpcA) {
      partner = r.nNpcB;
    } else if (pUnit->npcAliasNo == r.nNpcB) {
      partner = r.nNpcA;
    } else {
      continue;
    }
    MarkPattern(fnGetNameText(r.nText), pUnit->nCellX, pUnit->nCellY, false, partner);
  }
  return true;
}

// Unit actions: attacks, skills, items and combined attacks started on the chosen target. Each
// turns the units, finds the units struck, pays the costs, lets LNPC work out the results, starts
// the poses, sounds and animations, and hands over to the action-state executor by setting the
// action state.
//
// Target kinds (a skill's word 10; an item of type 9 is kind 1, every other item kind 0), by the
// acting side: kind 0 strikes the opposing camp (sides 1 and 2 for side 0, side 0 for any other
// side), kind 1 the own camp (side 0 for side 0, sides 1 and 2 for any other), kind 2 every unit,
// and any other kind nobody. A unit of side 3 is thus struck by kind 2 only.
#include <algorithm>
#include <string>

#include "brevant/battle/scene_loader.h"
#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/music_effects.h"
#include "brevant/engine/name_list.h"
#include "brevant/engine/utilities.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/units/scene.h"
#include "brevant/units/slg_states.h"

namespace {

constexpr char kMovieFolder[] = "movie\\slg_movie\\";
// The close-up entries of the first attacker, the partner and the target.
constexpr int32_t kCloseUpEntries = 3;
// The run-in path: ten steps from the first attacker to the point before the target.
constexpr int32_t kRunInSteps = 10;

// Plays wav\NAME.wav as an effect when the file exists.
void PlaySkillSound(int32_t nName) {
  const std::string sound = std::string("wav\\") + fnGetNameText(nName) + ".wav";
  if (fnCheckFile(sound.c_str()) == 0) fnSlgPlayEffect(sound.c_str(), 0);
}

// The unit standing on a cell; null when none.
SlgUnit* UnitOnCell(LSlgMap& map, int32_t x, int32_t y) {
  if (map.pCellNpc == nullptr || !map.grid.Contains(x, y)) return nullptr;
  const int32_t index = map.CellNpc(x, y) & 0xFF;
  if (index == kCellNoUnit) return nullptr;
  return map.allNpc.FindById(index);
}

}  // namespace

bool LSlgMap::IsTargetSide(int32_t nTargetKind, int32_t nActingSide, int32_t nUnitSide) {
  const bool enemy = nUnitSide == 0;
  const bool friendly = nUnitSide == 1 || nUnitSide == 2;
  switch (nTargetKind) {
    case 0: return nActingSide == 0 ? friendly : enemy;
    case 1: return nActingSide == 0 ? enemy : friendly;
    case 2: return true;
    default: return false;
  }
}

void LSlgMap::FaceUnit(int32_t nRosterIndex, int32_t nFacing) {
  SlgUnit* unit = allNpc.FindById(nRosterIndex);
  if (unit == nullptr || unit->pNpc == nullptr) return;
  unit->pNpc->SetFacing(nFacing);
  unit->pNpc->nFrame = 0;
  unit->pNpc->GetFrameRect(&unit->nFrameWidth, &unit->nFrameHeight, &unit->nAnchorX, &unit->nAnchorY);
  AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll);
}

void LSlgMap::MoveUnitSprite(SlgUnit* pUnit, int32_t x, int32_t y) {
  if (pUnit == nullptr) return;
  const int32_t oldLeft = pUnit->nScreenX - pUnit->nAnchorX;
  const int32_t oldTop = pUnit->nScreenY - pUnit->nAnchorY;
  const int32_t oldRight = oldLeft + pUnit->nFrameWidth;
  const int32_t oldBottom = oldTop + pUnit->nFrameHeight;
  pUnit->nScreenX = x;
  pUnit->nScreenY = y;
  SetNpcScreenPos(pUnit->nRosterIndex, x, y);
  if (pUnit->pNpc != nullptr) {
    pUnit->pNpc->GetFrameRect(&pUnit->nFrameWidth, &pUnit->nFrameHeight, &pUnit->nAnchorX, &pUnit->nAnchorY);
  }
  const int32_t left = x - pUnit->nAnchorX;
  const int32_t top = y - pUnit->nAnchorY;
  AddDirtyRect(std::min(oldLeft, left), std::min(oldTop, top), std::max(oldRight, left + pUnit->nFrameWidth),
               std::max(oldBottom, top + pUnit->nFrameHeight), kLayerMap | kLayerUnits);
  bDrawOrderDirty = 1;
}

void LSlgMap::RequestRecentre(const SlgUnit* pUnit) {
  if (pUnit == nullptr) return;
  if (pUnit->nScreenX < grid.nCellWidth || pUnit->nScreenY < grid.nCellHeight || pUnit->nScreenX > kSlgScreenWidth ||
      pUnit->nScreenY > kSlgScreenHeight) {
    bRecentre = 1;
  }
}

namespace {

// The unit turns towards a cell (nothing when the direction is undefined).
void TurnTowards(LSlgMap& map, const SlgUnit& unit, int32_t x, int32_t y) {
  const int32_t facing = map.GetFacing(unit.nCellX, unit.nCellY, x, y);
  if (facing != -1) map.FaceUnit(unit.nRosterIndex, facing);
}

// The third word of every listed cell: the roster index of the unit standing there when the
// target kind strikes it, else -1. The number of units struck.
int32_t ListTargets(LSlgMap& map, int32_t nTargetKind) {
  int32_t struck = 0;
  for (int32_t i = 0; i < map.nPathCount; ++i) {
    SlgPathNode& entry = map.aPath[i];
    const SlgUnit* unit = UnitOnCell(map, entry.x, entry.y);
    if (unit != nullptr && LSlgMap::IsTargetSide(nTargetKind, map.nActSide, unit->nSide)) {
      entry.nWord = unit->nRosterIndex;
      ++struck;
    } else {
      entry.nWord = -1;
    }
  }
  return struck;
}

// Loads an animation into the player, sized to it, centred on a screen point, loop off, shown.
void PrepareAnimation(LSlgMap& map, const std::string& path, int32_t nMode, int32_t nEntry, int32_t x, int32_t y) {
  LAnimWidget* player = map.pAnimPlayer;
  if (player == nullptr) return;
  player->Load(path.c_str(), nMode, nEntry);
  player->FitToImage();
  player->SetCenter(x, y);
  player->SetLoop(false);
  player->SetVisible(true);
}

}  // namespace

bool LSlgMap::StartAttack(SlgUnit* pAttacker, SlgUnit* pTarget) {
  if (pAttacker == nullptr || pTarget == nullptr) return false;
  TurnTowards(*this, *pAttacker, pTarget->nCellX, pTarget->nCellY);
  nTargetX = pTarget->nCellX;
  nTargetY = pTarget->nCellY;
  RequestRecentre(pAttacker);
  RequestRecentre(pTarget);
  Attack(pAttacker->nRosterIndex, pTarget->nRosterIndex);
  if (pAttacker->pNpc != nullptr) pAttacker->pNpc->SetActionAttack();
  nActionState = kActionAttackBlow;
  return true;
}

bool LSlgMap::CastSkill(SlgUnit* pCaster, const SkillRecord* pSkill) {
  if (pCaster == nullptr || pSkill == nullptr || pCaster->pNpc == nullptr) return false;
  NpcUnit& caster = *pCaster->pNpc;
  // The area is the chosen skill's: a skill of the caster's own list becomes the chosen entry.
  if (caster.pSkills != nullptr && pSkill >= caster.pSkills && pSkill < caster.pSkills + caster.nSkillCount) {
    nChosenEntry = static_cast<int32_t>(pSkill - caster.pSkills);
  }
  const SkillRecord skill = *pSkill;
  MarkRange(pCaster, 3);
  if (ListTargets(*this, skill.nSupport) == 0) return false;
  sActionSkill = skill;
  TurnTowards(*this, *pCaster, nTargetX, nTargetY);
  caster.AddHp(fnClamp32(-int64_t{skill.nHpCost}));
  caster.AddMp(fnClamp32(-int64_t{skill.nMpCost}));
  caster.nSp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{caster.nSp} - skill.nSpCost, 0, 100));
  for (int32_t i = 0; i < nPathCount; ++i) {
    if (aPath[i].nWord < 0) continue;
    SkillAttack(pCaster->nRosterIndex, aPath[i].nWord, skill);
    RequestRecentre(allNpc.FindById(aPath[i].nWord));
  }
  RequestRecentre(pCaster);
  const std::string animation = std::string(kMovieFolder) + fnGetNameText(skill.aTexts[2]);
  if (skill.nPhysical != 0) {
    // The animation stands in for the caster: an entry of an AGG group by its facing.
    pCaster->bSpriteVisible = 0;
    PrepareAnimation(*this, animation + ".agg", 1, caster.nFacing, pCaster->nScreenX, pCaster->nScreenY);
    if (pAnimPlayer != nullptr) pAnimPlayer->Play();
    PlaySkillSound(skill.nName);
    nActionState = kActionSkillAnimation;
  } else {
    // The animation plays over the target cell once the cast pose ends (state 12).
    caster.SetActionCast();
    int32_t x = 0;
    int32_t y = 0;
    CellToScreen(nTargetX, nTargetY, &x, &y);
    PrepareAnimation(*this, animation + ".agf", 0, 0, x, y);
    nActionState = kActionSkillCast;
  }
  return true;
}

bool LSlgMap::UseProp(SlgUnit* pUser, const PropRecord* pItem) {
  if (pUser == nullptr || pItem == nullptr || pUser->pNpc == nullptr) return false;
  // The area is the chosen item's: the bag's stack of the item becomes the chosen entry.
  const int32_t stack = FindBagStack(pItem->nPropId);
  if (stack >= 0) nChosenEntry = stack;
  MarkRange(pUser, 4);
  if (ListTargets(*this, pItem->nType == 9 ? 1 : 0) == 0) return false;
  pActionProp = pItem;
  TurnTowards(*this, *pUser, nTargetX, nTargetY);
  for (int32_t i = 0; i < nPathCount; ++i) {
    if (aPath[i].nWord < 0) continue;
    ApplyItem(pUser->nRosterIndex, aPath[i].nWord, *pItem);
    RequestRecentre(allNpc.FindById(aPath[i].nWord));
  }
  RequestRecentre(pUser);
  nActionState = kActionItemUse;
  pUser->pNpc->SetActionCast();
  return true;
}

namespace {

// Moves a unit to a cell of the close-up view (the scroll is 0 there); the cell flags stay those
// of the map.
void MoveToCell(LSlgMap& map, SlgUnit& unit, int32_t x, int32_t y) {
  unit.nCellX = x;
  unit.nCellY = y;
  int32_t sx = 0;
  int32_t sy = 0;
  map.CellToScreen(x, y, &sx, &sy);
  map.MoveUnitSprite(&unit, sx, sy);
}

// A close-up entry's facing; one outside 0-3 counts as 0.
int32_t CloseUpFacing(const SceneCoordinate& c) { return c.facing >= 0 && c.facing <= 3 ? c.facing : 0; }

}  // namespace

bool LSlgMap::StartDblhit(SlgUnit* pFirst, SlgUnit* pPartner, SlgUnit* pTarget) {
  if (pFirst == nullptr || pPartner == nullptr || pTarget == nullptr) return false;
  // The close-up view needs three places of the scene; a scene without them has no combined attack.
  const SlgScene* scene = pSceneLoader == nullptr ? nullptr : pSceneLoader->getScene(sceneIndex);
  if (scene == nullptr || static_cast<int32_t>(scene->coors.size()) < kCloseUpEntries) return false;
  const SceneCoordinate places[kCloseUpEntries] = {scene->coors[0], scene->coors[1], scene->coors[2]};

  TurnTowards(*this, *pFirst, pTarget->nCellX, pTarget->nCellY);
  TurnTowards(*this, *pPartner, pTarget->nCellX, pTarget->nCellY);
  nAppliedScrollX = grid.scrollX;
  nAppliedScrollY = grid.scrollY;
  grid.scrollX = 0;
  grid.scrollY = 0;
  closeUpNpc.Clear();

  SlgUnit* const units[kCloseUpEntries] = {pFirst, pPartner, pTarget};
  // The target first, then the first attacker and the partner.
  for (const int32_t e : {2, 0, 1}) {
    SlgUnit& unit = *units[e];
    aCombinedSaves[e] =
        CombinedSave{unit.nRosterIndex, unit.nCellX, unit.nCellY, unit.pNpc != nullptr ? unit.pNpc->nFacing : 0};
    MoveToCell(*this, unit, places[e].x, places[e].y);
    FaceUnit(unit.nRosterIndex, CloseUpFacing(places[e]));
    closeUpNpc.Add(&unit);
  }

  // The run-in: from the first attacker to the target's neighbour in the target's facing.
  int32_t ex = places[2].x;
  int32_t ey = places[2].y;
  fnCellStep(CloseUpFacing(places[2]), &ex, &ey);
  int32_t endX = 0;
  int32_t endY = 0;
  CellToScreen(ex, ey, &endX, &endY);
  const int32_t startX = pFirst->nScreenX;
  const int32_t startY = pFirst->nScreenY;
  for (int32_t i = 0; i < kRunInSteps; ++i) {
    aPath[i] =
        SlgPathNode{startX + i * ((endX - startX) / kRunInSteps), startY + i * ((endY - startY) / kRunInSteps), i};
  }
  aPath[kRunInSteps] = SlgPathNode{endX, endY, kRunInSteps};
  nPathHead = 0;
  nPathCount = kRunInSteps + 1;

  nActionState = kActionCombinedRunIn;
  bCloseUp = 1;
  DoubleHit(pFirst->nRosterIndex, pPartner->nRosterIndex, pTarget->nRosterIndex);
  return true;
}

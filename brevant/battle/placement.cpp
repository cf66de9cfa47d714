// Units on the battle map: adding, placing, moving and removing them.
#include <algorithm>
#include <cstdio>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/name_list.h"

namespace {

// Keeps a unit consistent in the three places that know it: the unit lists, the map cell it stands
// on and its screen position. MacAddNpc creates the record and lists it, MacNpcSetPos then gives
// it a cell through PutUnitOnCell, and MacDelNpc takes it out of all three before FreeUnit deletes
// it. A cell holds the unit's roster index in its low byte, so adding, moving and removing must
// keep the lists and cells in agreement. Sprite boxes, as left, top, right and bottom, tell the
// drawing code which area to repaint.
struct Box {
  int32_t x1, y1, x2, y2;
};

// The anchor is the point of the frame that sits on the screen position: position (300, 200),
// anchor (20, 50) and a 40 by 60 frame give the box (280, 150) to (320, 210).
Box SpriteBox(const SlgUnit& u) {
  const int32_t left = u.nScreenX - u.nAnchorX;
  const int32_t top = u.nScreenY - u.nAnchorY;
  return Box{left, top, left + u.nFrameWidth, top + u.nFrameHeight};
}

// Without an NpcUnit the sizes stored earlier stay in use.
void ReadFrameRect(SlgUnit* u) {
  if (u->pNpc == nullptr) return;
  u->pNpc->GetFrameRect(&u->nFrameWidth, &u->nFrameHeight, &u->nAnchorX, &u->nAnchorY);
}

}  // namespace

void LSlgMap::DirtySprite(const SlgUnit& unit) {
  const Box b = SpriteBox(unit);
  AddDirtyRect(b.x1, b.y1, b.x2, b.y2, kLayerMap | kLayerUnits);
}

bool LSlgMap::MacAddNpc(int32_t nAlias, int32_t nSide) {
  // A unit already on the map is not added again: a second record would share its NpcUnit.
  if (allNpc.FindByAlias(nAlias) != nullptr) return false;
  // Compared after AddNpc to tell a roster entry made by this call from one that already existed,
  // which must stay.
  const int32_t countBefore = nNpcCount;
  const int32_t index = AddNpc(nAlias);
  // A cell names its unit in one byte whose 0xFF means none: a unit in roster slot 255 or later
  // could never stand on a cell, so it is refused (and a roster entry made for it alone removed).
  const bool placeable = index >= 0 && index < kCellNoUnit;
  if (!placeable) {
    if (index >= 0 && nNpcCount > countBefore) RemoveNpc(index);
    char line[512];
    std::snprintf(line, sizeof line, "%s npcAliasNo:%d npcAlias:%s", "LSlgMap::MacAddNpc() false", nAlias,
                  fnGetNameText(nAlias));
    fnGameLog(line);
    return false;
  }
  SlgUnit* unit = new SlgUnit;
  unit->nRosterIndex = index;
  unit->npcAliasNo = nAlias;
  unit->pNpc = GetNpc(index);
  // Only the low byte is kept: -1 becomes 255, which puts the unit in allNpc but in no side list.
  unit->nSide = static_cast<uint8_t>(nSide & 0xFF);
  allNpc.Add(unit);
  if (unit->nSide <= 3) sideNpc[unit->nSide].Add(unit);
  drawOrder.assign(static_cast<size_t>(allNpc.GetCount()), 0);
  bDrawOrderDirty = 1;
  return true;
}

bool LSlgMap::MacNpcSetPos(int32_t nAlias, int32_t x, int32_t y, int32_t nFacing) {
  SlgUnit* unit = allNpc.FindByAlias(nAlias);
  if (unit == nullptr) return false;
  const bool ownCell = unit->nCellX == x && unit->nCellY == y;
  if (ownCell && unit->pNpc != nullptr && unit->pNpc->nFacing == nFacing) return false;
  return PutUnitOnCell(unit, x, y, nFacing);
}

// All refusals come before the first change, so a false result leaves unit and cells as they were.
bool LSlgMap::PutUnitOnCell(SlgUnit* unit, int32_t x, int32_t y, int32_t nFacing) {
  if (unit == nullptr || !grid.Contains(x, y) || pCellFlags == nullptr) return false;
  const bool ownCell = unit->nCellX == x && unit->nCellY == y;
  const uint32_t flags = CellFlags(x, y);
  if ((flags & kCellTerrain) != 0) return false;
  // The unit's own cell is allowed although occupied, which lets it turn on the spot.
  if ((flags & kCellOccupied) != 0 && !ownCell) return false;

  // The old cell is released before the new one is taken. On a turn in place both are the same
  // cell, and the reverse order would leave it empty.
  if (grid.Contains(unit->nCellX, unit->nCellY)) {
    CellFlags(unit->nCellX, unit->nCellY) &= ~kCellOccupied;
    // The high byte belongs to other data and is kept: 0x0305 becomes 0x03FF here, and roster
    // index 7 would later make it 0x0307.
    CellNpc(unit->nCellX, unit->nCellY) =
        static_cast<uint16_t>((CellNpc(unit->nCellX, unit->nCellY) & 0xFF00) | kCellNoUnit);
  }
  unit->nCellX = x;
  unit->nCellY = y;
  if (unit->pNpc != nullptr) unit->pNpc->SetFacing(nFacing);
  CellFlags(x, y) |= kCellOccupied;
  CellNpc(x, y) = static_cast<uint16_t>((CellNpc(x, y) & 0xFF00) | (unit->nRosterIndex & 0xFF));

  ReadFrameRect(unit);
  const Box before = SpriteBox(*unit);
  CellToScreen(x, y, &unit->nScreenX, &unit->nScreenY);
  if (unit->pNpc != nullptr) {
    unit->pNpc->nScreenX = unit->nScreenX;
    unit->pNpc->nScreenY = unit->nScreenY;
  }
  ReadFrameRect(unit);
  const Box after = SpriteBox(*unit);
  // One rectangle spans both boxes, so the place the unit left is repainted together with the one
  // it reached.
  AddDirtyRect(std::min(before.x1, after.x1), std::min(before.y1, after.y1), std::max(before.x2, after.x2),
               std::max(before.y2, after.y2), kLayerMap | kLayerUnits);
  bDrawOrderDirty = 1;
  return true;
}

void LSlgMap::FreeUnit(SlgUnit* pUnit) {
  // Both pointers may refer to this unit and would dangle after the delete.
  if (pCurUnit == pUnit) pCurUnit = nullptr;
  if (pWalker_ == pUnit) ResetWalker();
  delete pUnit;
}

bool LSlgMap::MacDelNpc(int32_t nAlias) {
  SlgUnit* unit = allNpc.FindByAlias(nAlias);
  if (unit == nullptr) return false;
  allNpc.Remove(unit);
  if (unit->nSide <= 3) sideNpc[unit->nSide].Remove(unit);
  DirtySprite(*unit);
  // Roster slots below kPartySlots keep their NpcUnit when the unit leaves the map; later slots
  // are given up with it.
  if (unit->nRosterIndex > kPartySlots - 1) RemoveNpc(unit->nRosterIndex);
  if (pCellFlags != nullptr && grid.Contains(unit->nCellX, unit->nCellY)) {
    CellFlags(unit->nCellX, unit->nCellY) &= ~kCellOccupied;
    CellNpc(unit->nCellX, unit->nCellY) =
        static_cast<uint16_t>((CellNpc(unit->nCellX, unit->nCellY) & 0xFF00) | kCellNoUnit);
  }
  // Freed only now because the steps above still read its side, roster index, cell and sprite box.
  FreeUnit(unit);
  drawOrder.assign(static_cast<size_t>(allNpc.GetCount()), 0);
  SortUnitsByRow();
  RefreshHoverInfo();
  return true;
}

void LSlgMap::DelAllNpc() {
  if (allNpc.GetCount() > 0) {
    for (SlgUnit* unit = allNpc.First(); unit != nullptr;) {
      // Fetched before the unit is deleted, since its link cannot be read afterwards.
      SlgUnit* next = allNpc.Next(unit);
      if (unit->nRosterIndex > kPartySlots - 1) RemoveNpc(unit->nRosterIndex);
      FreeUnit(unit);
      unit = next;
    }
  }
  allNpc.Clear();
  for (LList& side : sideNpc) side.Clear();
  pCurUnit = nullptr;
}

int32_t LSlgMap::GetNpcSide(int32_t nRosterIndex) const {
  const SlgUnit* unit = allNpc.FindById(nRosterIndex);
  return unit == nullptr ? -1 : unit->nSide;
}

// Changes the NpcUnit only; the copy in SlgUnit, which SpriteBox reads, stays as it was.
void LSlgMap::SetNpcScreenPos(int32_t nRosterIndex, int32_t x, int32_t y) {
  NpcUnit* npc = GetNpc(nRosterIndex);
  if (npc == nullptr) return;
  npc->nScreenX = x;
  npc->nScreenY = y;
}

void LSlgMap::GetNpcRect(int32_t nRosterIndex, int32_t* pWidth, int32_t* pHeight, int32_t* pAnchorX,
                         int32_t* pAnchorY) const {
  const NpcUnit* npc = GetNpc(nRosterIndex);
  // Zeros let a caller go on with an empty frame at the unit's position.
  if (npc == nullptr) {
    *pWidth = *pHeight = *pAnchorX = *pAnchorY = 0;
    return;
  }
  npc->GetFrameRect(pWidth, pHeight, pAnchorX, pAnchorY);
}

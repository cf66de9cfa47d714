// The battle map's object: its unit lists, construction, reset, release and destruction.
#include "brevant/battle/slg_map.h"

#include "brevant/battle/mini_map.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/name_list.h"
#include "brevant/units/slg_states.h"

// Keeps units in singly linked lists that own their nodes but not the units, and takes the battle
// map object through construction, reset, release and destruction. FreeMap releases the units and
// buffers and then calls ResetMap, which nulls the pointers, so the same object can take another
// map. The destructor also goes through FreeMap before it drops the panels and the remaining list
// nodes.
void LList::Add(SlgUnit* pUnit) {
  Node* node = new Node{pUnit, nullptr};
  Node** link = &pHead;
  while (*link != nullptr) link = &(*link)->pNext;
  *link = node;
  ++nCount;
}

void LList::Remove(SlgUnit* pUnit) {
  // link is the address of the pointer that leads to the current node, so unlinking the head needs
  // no case of its own.
  for (Node** link = &pHead; *link != nullptr; link = &(*link)->pNext) {
    if ((*link)->pUnit == pUnit) {
      Node* gone = *link;
      *link = gone->pNext;
      delete gone;
      --nCount;
      return;
    }
  }
}

void LList::Clear() {
  while (pHead != nullptr) {
    Node* gone = pHead;
    pHead = gone->pNext;
    delete gone;
  }
  nCount = 0;
}

// Reads through each node's unit pointer, so a unit must leave the list before its record is
// freed.
SlgUnit* LList::FindById(int32_t nRosterIndex) const {
  for (Node* n = pHead; n != nullptr; n = n->pNext) {
    if (n->pUnit->nRosterIndex == nRosterIndex) return n->pUnit;
  }
  return nullptr;
}

SlgUnit* LList::FindByAlias(int32_t nAlias) const {
  for (Node* n = pHead; n != nullptr; n = n->pNext) {
    if (n->pUnit->npcAliasNo == nAlias) return n->pUnit;
  }
  return nullptr;
}

SlgUnit* LList::FindByName(const char* szName) const {
  return FindByAlias(fnGetStringId(szName == nullptr ? "" : szName));
}

SlgUnit* LList::FirstIdle() const {
  for (Node* n = pHead; n != nullptr; n = n->pNext) {
    if (n->pUnit->bActed == 0) return n->pUnit;
  }
  return nullptr;
}

// To walk a list while removing from it, fetch the next unit first: once a unit's node is gone,
// this returns null for it.
SlgUnit* LList::Next(const SlgUnit* pUnit) const {
  for (Node* n = pHead; n != nullptr; n = n->pNext) {
    if (n->pUnit == pUnit) return n->pNext == nullptr ? nullptr : n->pNext->pUnit;
  }
  return nullptr;
}

LSlgMap::LSlgMap() {
  ResetMap();
  dirtyList.assign(kSlgDirtyGrowth, SlgDirtyRect{});
  nDirtyCount = 0;
  lpBackBuffer = screen_buff;
  nPathCapacity = kSlgPathCapacity;
}

LSlgMap::~LSlgMap() {
  FreeMap();
  DestroyPanelGroup(0);
  for (int32_t group = 1; group <= 10; ++group) DestroyPanelGroup(group);
  closeUpNpc.Clear();
  for (int32_t side = 3; side >= 0; --side) sideNpc[side].Clear();
  allNpc.Clear();
}

// Frees nothing: called directly on a loaded map it would lose the buffers, which is why FreeMap
// deletes them first. Panels and unit lists are left alone.
void LSlgMap::ResetMap() {
  nPhase = kPhaseStart;
  nActionState = kActionReady;
  drawOrder.clear();
  bDrawOrderDirty = 0;
  grid = SlgGrid{};
  pCellFlags = nullptr;
  pCellNpc = nullptr;
  pCurUnit = nullptr;
  nScrollDeltaX = nScrollDeltaY = 0;
  nAppliedScrollX = nAppliedScrollY = 0;
  mapImage = nullptr;
  lpCloseUpImage = nullptr;
  mapWidth = mapHeight = 0;
  nCloseUpWidth = nCloseUpHeight = 0;
  nDirtyCount = 0;
  pBX = nullptr;
  sceneIndex = -1;
  pSceneLoader = nullptr;
  pScript = nullptr;
  for (int32_t& edge : aMergedBox) edge = 0;
  nMergedLayers = 0;
  bCloseUp = 0;
  bPropertyBarShown = 0;
  nHoveredUnit = -1;
}

void LSlgMap::FreeMap() {
  DelAllNpc();
  delete[] pCellFlags;
  delete[] pCellNpc;
  delete[] mapImage;
  delete[] lpCloseUpImage;
  delete[] pBX;
  floodQueue_.clear();
  ResetMap();
}

void LSlgMap::RebuildSmallMap() {
  // The small map is child 0 of its panel; nothing to rebuild while no small-map panel exists.
  if (pSmallMap == nullptr) return;
  if (auto* pMini = dynamic_cast<LMiniMap*>(pSmallMap->GetChild(0))) pMini->BuildImage();
}

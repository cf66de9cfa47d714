// Battle screen composition: the frame drawn in layers inside the merged dirty box, the cell
// highlights, unit animation and the shifting of the units when the view scrolls.
//
// The merged box covers the columns x1..x2 (x2 at most 799) and the rows y1..y2 - 1 of the back
// buffer; every layer keeps to it. It is cleared only by ResetMap and every frame's rectangles
// extend it, so after a map load every frame redraws the whole screen with all layers (which
// also erases the cursor Present drew into the back buffer).
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/engine/message_list.h"
#include "brevant/engine/pixels.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/ui/panel.h"
#include "brevant/units/slg_states.h"

namespace {

// The selected unit's spot under it, a 16-bit value whatever the layout.
constexpr uint16_t kSpotColour = 0x40A0;
// The half-and-half blend's masks: each channel halved, its top bit cleared.
constexpr uint16_t kHalfMask565 = 0x7BEF;
constexpr uint16_t kHalfMask555 = 0x3DEF;

bool InStates(int32_t state, std::initializer_list<int32_t> states) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// The action states whose cells in range are highlighted (with the close-up view off).
bool ShowsRange(int32_t state) {
  return InStates(state, {kActionUnitSelected, kActionSkillTarget, kActionSkillCast, kActionItemTarget,
                          kActionAttackTarget, kActionCombinedPartner, kActionCombinedTarget});
}

// The action states in which the property bar of a hovered unit is drawn.
bool ShowsPropertyBar(int32_t state) {
  return InStates(state, {kActionIdle, kActionUnitSelected, kActionSkillTarget, kActionItemTarget, kActionAttackTarget,
                          kActionCombinedPartner, kActionCombinedTarget});
}

// Copies rows y1..y2-1, columns x1..x2 of a picture seen from (scrollX, scrollY) into the buffer;
// what lies outside the picture (or all of it, without one) becomes `outside`.
void CopyPicture(uint16_t* buffer, const uint16_t* picture, int32_t width, int32_t height, int32_t scrollX,
                 int32_t scrollY, const int32_t box[4], uint16_t outside) {
  const int32_t x1 = box[0];
  const int32_t x2 = box[2];
  for (int32_t y = box[1]; y < box[3]; ++y) {
    uint16_t* row = buffer + static_cast<size_t>(y) * kSlgScreenWidth;
    const int64_t py = int64_t{scrollY} + y;
    if (picture == nullptr || py < 0 || py >= height) {
      std::fill(row + x1, row + x2 + 1, outside);
      continue;
    }
    // The columns whose picture column lies inside 0..width-1.
    const int64_t first = std::clamp<int64_t>(-int64_t{scrollX}, x1, int64_t{x2} + 1);
    const int64_t last = std::clamp<int64_t>(int64_t{width} - scrollX, first, int64_t{x2} + 1);
    std::fill(row + x1, row + first, outside);
    if (last > first) {
      std::memcpy(row + first, picture + py * width + (scrollX + first), static_cast<size_t>(last - first) * 2);
    }
    std::fill(row + last, row + x2 + 1, outside);
  }
}

}  // namespace

void LSlgMap::DrawDirty(uint16_t* pBackBuffer, int32_t /*nMouseX*/, int32_t /*nMouseY*/) {
  for (int32_t i = nDirtyCount - 1; i >= 0; --i) {
    const SlgDirtyRect& r = dirtyList[static_cast<size_t>(i)];
    aMergedBox[0] = std::min(aMergedBox[0], r.x1);
    aMergedBox[1] = std::min(aMergedBox[1], r.y1);
    aMergedBox[2] = std::max(aMergedBox[2], r.x2);
    aMergedBox[3] = std::max(aMergedBox[3], r.y2);
    nMergedLayers |= r.nLayers;
  }
  nDirtyCount = 0;
  aMergedBox[0] = std::clamp(aMergedBox[0], 0, kSlgScreenWidth - 1);
  aMergedBox[1] = std::clamp(aMergedBox[1], 0, kSlgScreenHeight - 1);
  aMergedBox[2] = std::clamp(aMergedBox[2], 0, kSlgScreenWidth - 1);

  lpComposeTarget = pBackBuffer != nullptr ? pBackBuffer : lpBackBuffer;
  if (lpComposeTarget == nullptr) return;
  // Both colours follow the screen's layout, which a test may change between frames.
  nPathColour = fnMakePixelRGB(0, 255, 0);
  nRangeColour = fnMakePixelRGB(74, 214, 247);

  if ((nMergedLayers & kLayerMap) != 0) {
    DrawMapLayer();
    if (bCloseUp == 0 && ShowsRange(nActionState)) DrawRangeLayer();
  }
  if (nActionState == kActionWalking) {
    for (int32_t i = 0; i < nPathCount && i < kSlgPathCapacity; ++i) {
      DrawCellHighlight(aPath[i].x, aPath[i].y, nPathColour, 0);
    }
  }
  if (bCloseUp == 0 && pBX != nullptr) {
    for (int32_t i = 0; i < nBX; ++i) {
      if (pBX[i].bx_img != nullptr) pBX[i].bx_img->Draw(lpComposeTarget);
    }
  }
  if ((nMergedLayers & (kLayerMap | kLayerUnits)) != 0) DrawUnitLayer();
  if ((nMergedLayers & 0x0F) != 0) DrawPanelLayer();
  if (bPropertyBarShown != 0 && ShowsPropertyBar(nActionState) && nActSide == kSidePlayer && bCloseUp == 0 &&
      pPropertyBar != nullptr) {
    pPropertyBar->Draw(lpComposeTarget);
  }
  // The message list over the lower half of the frame, above everything else but the cursor.
  if (gMessageList.Count() > 0) gMessageList.Draw(lpComposeTarget);
}

void LSlgMap::Present(int32_t nMouseX, int32_t nMouseY) {
  uint16_t* buffer = lpBackBuffer != nullptr ? lpBackBuffer : screen_buff;
  if (buffer == nullptr) return;
  if (pMouseCursor != nullptr) {
    pMouseCursor->SetPos(nMouseX, nMouseY);
    pMouseCursor->Draw(buffer);
  }
  fnPresentFrame(buffer);
}

void LSlgMap::DrawMapLayer() {
  uint16_t* buffer = lpComposeTarget != nullptr ? lpComposeTarget : lpBackBuffer;
  if (buffer == nullptr) return;
  if (bCloseUp != 0) {
    CopyPicture(buffer, lpCloseUpImage, nCloseUpWidth, nCloseUpHeight, grid.scrollX, grid.scrollY, aMergedBox, 0xFFFF);
    return;
  }
  CopyPicture(buffer, mapImage, mapWidth, mapHeight, grid.scrollX, grid.scrollY, aMergedBox, 0);
  if (pCurUnit != nullptr) DrawCellHighlight(pCurUnit->nScreenX, pCurUnit->nScreenY, kSpotColour, 1);
}

void LSlgMap::DrawRangeLayer() {
  if (pCellFlags == nullptr || grid.nCellWidth <= 0 || grid.nCellHeight <= 0) return;
  int32_t fx = 0, fy = 0, lx = 0, ly = 0;
  GetFirstDirtyCell(&fx, &fy);
  GetLastDirtyCell(&lx, &ly);
  for (int32_t y = fy; y <= ly; ++y) {
    for (int32_t x = fx; x <= lx; ++x) {
      if ((CellFlags(x, y) & kCellMarked) != 0) DrawCellHighlight(x, y, nRangeColour, 0);
    }
  }
}

void LSlgMap::DrawCellHighlight(int32_t x, int32_t y, uint16_t nColour, int32_t nMode) {
  uint16_t* buffer = lpComposeTarget != nullptr ? lpComposeTarget : lpBackBuffer;
  const int32_t w = grid.nCellWidth;
  const int32_t h = grid.nCellHeight;
  if (buffer == nullptr || w <= 0 || h <= 0) return;
  int32_t sx = x;
  int32_t sy = y;
  if (nMode == 0) CellToScreen(x, y, &sx, &sy);
  const int32_t left = sx - (w >> 1) + 1;
  const int32_t top = sy - (h >> 1) + 1;
  const int32_t boxLeft = aMergedBox[0];
  const int32_t boxRight = aMergedBox[2];  // inclusive
  if (left > boxRight || left + w <= boxLeft || top >= aMergedBox[3] || top + h <= aMergedBox[1]) return;
  const uint16_t mask = bPixel565 != 0 ? kHalfMask565 : kHalfMask555;
  const uint16_t half = static_cast<uint16_t>((nColour >> 1) & mask);
  const int32_t rowFirst = std::max(top, aMergedBox[1]);
  const int32_t rowEnd = std::min(top + h, aMergedBox[3]);
  for (int32_t r = rowFirst; r < rowEnd; ++r) {
    const int32_t inset = std::abs(sy - r) * w / h + 2;
    int32_t first = std::max(left + inset, boxLeft);
    const int32_t end = std::min(left + w - inset, boxRight + 1);
    int32_t step = 1;
    if (nMode == 0) {
      first += first & 1;
      step = 2;
    }
    uint16_t* row = buffer + static_cast<size_t>(r) * kSlgScreenWidth;
    for (int32_t px = first; px < end; px += step) {
      row[px] = static_cast<uint16_t>(((row[px] >> 1) & mask) + half);
    }
  }
}

void LSlgMap::DrawUnitLayer() {
  uint16_t* buffer = lpComposeTarget != nullptr ? lpComposeTarget : lpBackBuffer;
  if (buffer == nullptr) return;
  // The units' clip rectangle: the merged box, its right and bottom edges exclusive.
  const int32_t clip[4] = {aMergedBox[0], aMergedBox[1], aMergedBox[2] + 1, aMergedBox[3]};
  if (bCloseUp != 0) {
    for (const SlgUnit* u = closeUpNpc.First(); u != nullptr; u = closeUpNpc.Next(u)) {
      DrawNpc(u->nRosterIndex, buffer, clip[0], clip[1], clip[2], clip[3]);
    }
    return;
  }
  if (bDrawOrderDirty != 0) SortUnitsByRow();
  const bool magicSkill = nActionState == kActionSkillAnimation && sActionSkill.nPhysical == 0;
  bool firstStruck = true;
  for (const int32_t index : drawOrder) {
    const SlgUnit* u = allNpc.FindById(index);
    if (u == nullptr || !grid.Contains(u->nCellX, u->nCellY)) continue;
    if (u->bSpriteVisible == 0 && nActionState == kActionSkillAnimation) {
      // A physical skill: the animation stands in for its hidden caster.
      if (pAnimPlayer != nullptr && pCurUnit != nullptr) {
        pAnimPlayer->SetCenter(pCurUnit->nScreenX, pCurUnit->nScreenY);
        pAnimPlayer->Draw(buffer);
      }
    } else if (u->bSpriteVisible != 0) {
      DrawNpc(index, buffer, clip[0], clip[1], clip[2], clip[3]);
    }
    const bool overStruck = nActionState == kActionItemAnimation || (magicSkill && u->bSpriteVisible != 0);
    if (!overStruck || pAnimPlayer == nullptr) continue;
    bool struck = false;
    for (int32_t i = 0; i < nPathCount && i < kSlgPathCapacity && !struck; ++i) struck = aPath[i].nWord == index;
    if (!struck) continue;
    // One frame step a frame: only the first struck unit advances the animation.
    pAnimPlayer->SetCenter(u->nScreenX, u->nScreenY);
    pAnimPlayer->DrawEx(buffer, firstStruck ? 1 : 0);
    firstStruck = false;
  }
}

void LSlgMap::DrawPanelLayer() {
  uint16_t* buffer = lpComposeTarget != nullptr ? lpComposeTarget : lpBackBuffer;
  if (buffer == nullptr) return;
  if (bCloseUp == 0 && pSmallMap != nullptr) pSmallMap->Draw(buffer);
  LWidget* panel = nullptr;
  switch (nActionState) {
    case kActionSystemBar: panel = pSystemBar; break;
    case kActionStatusBar: panel = pStatusBar; break;
    case kActionQuitConfirmation: panel = pOkCancelBar; break;
    case kActionWinLoseConditions: panel = pWinLoseBar; break;
    case kActionSettings: panel = pSettingsBar; break;
    case kActionCommandMenu: panel = nPhase == kPhasePlayer ? pCommandMenu : nullptr; break;
    case kActionSkillList: panel = pSkillList; break;
    case kActionItemList: panel = pItemList; break;
    default: break;
  }
  if (panel != nullptr) panel->Draw(buffer);
}

void LSlgMap::ShiftUnits() {
  for (SlgUnit* u = allNpc.First(); u != nullptr; u = allNpc.Next(u)) {
    u->nScreenX -= nScrollDeltaX;
    u->nScreenY -= nScrollDeltaY;
    if (u->pNpc != nullptr) {
      u->pNpc->nScreenX = u->nScreenX;
      u->pNpc->nScreenY = u->nScreenY;
    }
  }
}

void LSlgMap::AnimateUnits() {
  for (SlgUnit* u = allNpc.First(); u != nullptr; u = allNpc.Next(u)) {
    // Unsigned: the clock may wrap.
    if (nGameTime - u->nLastAnimTime <= static_cast<uint32_t>(u->nInterval) || u->pNpc == nullptr) continue;
    u->pNpc->NextFrame();
    u->nLastAnimTime = nGameTime;
    u->pNpc->GetFrameRect(&u->nFrameWidth, &u->nFrameHeight, &u->nAnchorX, &u->nAnchorY);
    DirtySprite(*u);
  }
}

void LSlgMap::ApplyScroll() {
  if ((grid.scrollX == nAppliedScrollX && grid.scrollY == nAppliedScrollY) || bCloseUp != 0) return;
  nScrollDeltaX = grid.scrollX - nAppliedScrollX;
  nScrollDeltaY = grid.scrollY - nAppliedScrollY;
  if (pAnimPlayer != nullptr)
    pAnimPlayer->SetPos(pAnimPlayer->GetX() - nScrollDeltaX, pAnimPlayer->GetY() - nScrollDeltaY);
  if (pBX != nullptr) {
    for (int32_t i = 0; i < nBX; ++i) {
      LAnimWidget* box = pBX[i].bx_img;
      if (box != nullptr) box->SetPos(box->GetX() - nScrollDeltaX, box->GetY() - nScrollDeltaY);
    }
  }
  nAppliedScrollX = grid.scrollX;
  nAppliedScrollY = grid.scrollY;
  AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll);
  ShiftUnits();
}

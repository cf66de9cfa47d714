/*
 * Draws a shrunken copy of the battle map's picture with unit markers and a view frame, and turns
 * clicks and drags on it into a new scroll position. BuildImage samples the picture and sets the
 * two steps; marker and frame drawing divide by the same steps, so the overlays line up with the
 * copy. The two classes meet in the battle map's grid scroll values, which CentreView writes and
 * the drawing methods read. Centring uses the exact ratio of map size to widget size, not the
 * rounded-down steps.
 */
#include "brevant/battle/mini_map.h"

#include <algorithm>
#include <new>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/engine_state.h"
#include "brevant/engine/pixels.h"
#include "engine/common/fills.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;  // in both pixel layouts
constexpr int32_t kMarkerHalf = 3;

int32_t ClampX(int32_t x) { return std::clamp(x, 0, kSlgScreenWidth - 1); }
int32_t ClampY(int32_t y) { return std::clamp(y, 0, kSlgScreenHeight - 1); }

// The view's edge for a click at `offset` pixels into a small map `size` pixels across, on a map
// picture `mapSize` pixels across with a screen `screen` pixels across: never below 0.
int32_t ViewEdge(int64_t offset, int64_t size, int64_t mapSize, int32_t screen) {
  // Scales the click to map pixels, then goes back half a screen. With a screen of 800, offset 50
  // of 100 on a map 2000 wide gives 1000 - 400 = 600; offset 90 gives 1400, which is not below
  // 1200, so the edge becomes 1199.
  const int64_t v = std::max<int64_t>(offset * mapSize / size - screen / 2, 0);
  const int64_t edge = v < mapSize - screen ? v : mapSize - screen - 1;
  return static_cast<int32_t>(std::clamp<int64_t>(edge, 0, INT32_MAX));
}

}  // namespace

LMiniMap::LMiniMap(int32_t x, int32_t y, int32_t w, int32_t h, LSlgMap* pMap) : LPanel(x, y, w, h), m_pMap(pMap) {}

LMiniMap::~LMiniMap() { FreeScaled(); }

void LMiniMap::FreeScaled() {
  delete[] m_pScaled;
  m_pScaled = nullptr;
  m_nScaledW = 0;
  m_nScaledH = 0;
  // The steps go back to 1, not 0, because they are divisors when drawing, and a build for a
  // widget larger than the map leaves them unchanged.
  m_nStepX = 1;
  m_nStepY = 1;
}

bool LMiniMap::BuildImage() {
  FreeScaled();
  if (m_pMap == nullptr || m_nW <= 0 || m_nH <= 0) {
    return false;
  }
  const size_t w = static_cast<size_t>(m_nW);
  const size_t h = static_cast<size_t>(m_nH);
  m_pScaled = new (std::nothrow) uint16_t[w * h]();
  if (m_pScaled == nullptr) {
    return false;
  }
  m_nScaledW = m_nW;
  m_nScaledH = m_nH;
  const int32_t nMapW = m_pMap->mapImage != nullptr ? std::max(m_pMap->mapWidth, 0) : 0;
  const int32_t nMapH = m_pMap->mapImage != nullptr ? std::max(m_pMap->mapHeight, 0) : 0;
  // Both sides must fit, or both steps stay 1. The division rounds down: a map side of 1000 in a
  // widget of 300 gives step 3, so the last sample is pixel 897 and the remainder of the picture
  // is not shown.
  if (m_nW <= nMapW && m_nH <= nMapH) {
    m_nStepX = nMapW / m_nW;
    m_nStepY = nMapH / m_nH;
  }
  // Only the map's part: with steps of 1 on a smaller map the copy ends at the map's edge.
  const size_t columns = std::min(w, static_cast<size_t>(nMapW));
  const size_t rows = std::min(h, static_cast<size_t>(nMapH));
  for (size_t r = 0; r < rows; ++r) {
    const uint16_t* src = m_pMap->mapImage + r * static_cast<size_t>(m_nStepY) * static_cast<size_t>(nMapW);
    uint16_t* dst = m_pScaled + r * w;
    for (size_t c = 0; c < columns; ++c) {
      dst[c] = src[c * static_cast<size_t>(m_nStepX)];
    }
  }
  return true;
}

bool LMiniMap::Draw(uint16_t* buffer) {
  if (!LPanel::Draw(buffer)) {
    return false;
  }
  // A failed build leaves the pointer null, so the next Draw tries again. A copy exists only if
  // the battle map was there, which is why the marker and frame methods use m_pMap unchecked.
  if (m_pScaled == nullptr) {
    BuildImage();
  }
  if (m_pScaled != nullptr) {
    fnBlitKeyed(m_nX, m_nY, m_nScaledW, m_nScaledH, m_pScaled, buffer);
    DrawMarkers(buffer);
    DrawViewFrame(buffer);
  }
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    if (LWidget* pChild = GetChild(i)) {
      pChild->Draw(buffer);
    }
  }
  return true;
}

void LMiniMap::DrawMarkers(uint16_t* buffer) const {
  // The order decides overlaps: enemy markers cover the player's, and allied ones cover both.
  const struct {
    int32_t nSide;
    uint16_t colour;
  } sides[] = {{1, kMiniMapPlayerColour}, {0, kMiniMapEnemyColour}, {2, kMiniMapAlliedColour}};
  for (const auto& side : sides) {
    const LList& units = m_pMap->sideNpc[side.nSide];
    for (const SlgUnit* pUnit = units.First(); pUnit != nullptr; pUnit = units.Next(pUnit)) {
      // Screen position plus scroll is the map pixel: 300 + 500 at step 10 is 80, plus the
      // widget's x. Clamping is to the screen, not to the widget.
      const int64_t px = (int64_t{pUnit->nScreenX} + m_pMap->grid.scrollX) / m_nStepX + m_nX;
      const int64_t py = (int64_t{pUnit->nScreenY} + m_pMap->grid.scrollY) / m_nStepY + m_nY;
      const int32_t x0 = static_cast<int32_t>(std::clamp<int64_t>(px - kMarkerHalf, 0, kSlgScreenWidth - 1));
      const int32_t y0 = static_cast<int32_t>(std::clamp<int64_t>(py - kMarkerHalf, 0, kSlgScreenHeight - 1));
      const int32_t x1 = static_cast<int32_t>(std::clamp<int64_t>(px + kMarkerHalf, 0, kSlgScreenWidth - 1));
      const int32_t y1 = static_cast<int32_t>(std::clamp<int64_t>(py + kMarkerHalf, 0, kSlgScreenHeight - 1));
      fnFillRect(x0, y0, x1 + 1, y1 + 1, side.colour, buffer);
      fnDrawRectClipped(x0, y0, x1, y1, kWhite, buffer);
    }
  }
}

void LMiniMap::DrawViewFrame(uint16_t* buffer) const {
  const int32_t left = m_pMap->grid.scrollX / m_nStepX + m_nX;
  const int32_t top = m_pMap->grid.scrollY / m_nStepY + m_nY;
  const int32_t x0 = ClampX(left);
  const int32_t y0 = ClampY(top);
  const int32_t x1 = ClampX(left + kSlgScreenWidth / m_nStepX);
  const int32_t y1 = ClampY(top + kSlgScreenHeight / m_nStepY);
  fnDrawLine(x0, y0, x1, y0, kWhite, buffer);
  fnDrawLine(x1, y0, x1, y1, kWhite, buffer);
  fnDrawLine(x0, y1, x1, y1, kWhite, buffer);
  fnDrawLine(x0, y0, x0, y1, kWhite, buffer);
}

LMiniMapListener::LMiniMapListener(LSlgMap* pMap, LMiniMap* pMiniMap) : m_pMap(pMap), m_pMiniMap(pMiniMap) {}

bool LMiniMapListener::OnClick(const MouseRecord& record) { return CentreView(record); }

bool LMiniMapListener::OnDrag(const MouseRecord& record) { return CentreView(record); }

bool LMiniMapListener::CentreView(const MouseRecord& record) {
  if (m_pMap == nullptr || m_pMiniMap == nullptr || m_pMiniMap->GetW() <= 0 || m_pMiniMap->GetH() <= 0) {
    return false;
  }
  m_pMap->grid.scrollX =
      ViewEdge(int64_t{record.x} - m_pMiniMap->GetX(), m_pMiniMap->GetW(), m_pMap->mapWidth, kSlgScreenWidth);
  m_pMap->grid.scrollY =
      ViewEdge(int64_t{record.y} - m_pMiniMap->GetY(), m_pMiniMap->GetH(), m_pMap->mapHeight, kSlgScreenHeight);
  m_pMap->AddDirtyRect(0, 0, kSlgScreenWidth, kSlgScreenHeight, kLayerAll);
  return true;
}

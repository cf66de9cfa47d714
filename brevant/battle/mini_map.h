// LMiniMap: the small map, a panel that shows a scaled copy of the battle map's picture with a
// 7 x 7 marker for every unit of the player (0x001F), enemy (0xF800) and allied (0x03E0) sides and
// a white frame around the part of the map on screen. LMiniMapListener centres the battle view on
// the point clicked or dragged in the small map.
//
// The scaled copy (w x h pixels, built on first use and after every map load): for a widget no
// larger than the map picture (W x H) the steps are W / w and H / h, otherwise both 1, and pixel
// (c, r) of the copy is map pixel (c x step x, r x step y). Only the map's part is copied: where
// the widget is larger than the map, the rest of the copy stays 0, which is transparent. A widget
// of size 0 builds no copy, and without a copy no marker or view frame is drawn.
//
// A click at (mx, my): vx = (mx - x) x W / w - 400 and vy = (my - y) x H / h - 300; the view's x is
// max(vx, 0) while that is below W - 800, else W - 801, the same for y with H - 600 and H - 601,
// and never below 0 (on a map narrower than 801 or lower than 601 pixels the view stays at 0). The
// whole screen is marked dirty. A small map of size 0 moves nothing.
#pragma once

#include <cstdint>

#include "brevant/ui/panel.h"

class LSlgMap;

inline constexpr uint16_t kMiniMapPlayerColour = 0x001F;
inline constexpr uint16_t kMiniMapEnemyColour = 0xF800;
inline constexpr uint16_t kMiniMapAlliedColour = 0x03E0;

class LMiniMap : public LPanel {
 public:
  // The battle map is not owned.
  LMiniMap(int32_t x, int32_t y, int32_t w, int32_t h, LSlgMap* pMap);
  // Frees the scaled copy (the panel deletes its children).
  ~LMiniMap() override;

  // (Re)builds the scaled copy of the map's picture; false (no copy) without a battle map, for a
  // size of 0 or when the copy cannot be allocated.
  bool BuildImage();
  // False when hidden; else the panel with its children, the scaled copy (built when there is
  // none) with pixels of 0 transparent, the unit markers, the view frame, and the children once
  // more on top; true.
  bool Draw(uint16_t* buffer) override;

  LSlgMap* GetMap() const { return m_pMap; }
  int32_t GetStepX() const { return m_nStepX; }
  int32_t GetStepY() const { return m_nStepY; }
  // The scaled copy (w x h pixels at its build), or null.
  const uint16_t* GetScaledImage() const { return m_pScaled; }

 private:
  void FreeScaled();
  void DrawMarkers(uint16_t* buffer) const;
  void DrawViewFrame(uint16_t* buffer) const;

  LSlgMap* m_pMap;
  uint16_t* m_pScaled = nullptr;
  int32_t m_nScaledW = 0;
  int32_t m_nScaledH = 0;
  int32_t m_nStepX = 1;
  int32_t m_nStepY = 1;
};

// The small map's listener: OnClick and OnDrag centre the view (see the opening comment); the
// other operations keep the base behaviour. Neither the battle map nor the small map is owned.
class LMiniMapListener : public LWidgetListener {
 public:
  LMiniMapListener(LSlgMap* pMap, LMiniMap* pMiniMap);
  bool OnClick(const MouseRecord& record) override;
  bool OnDrag(const MouseRecord& record) override;

 private:
  // False without a map or small map, or for a small map of size 0 (nothing changes).
  bool CentreView(const MouseRecord& record);

  LSlgMap* m_pMap;
  LMiniMap* m_pMiniMap;
};

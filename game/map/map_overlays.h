// What the scripts show over the maps and the loops in which the player watches: picture
// animations (gItcAnims), the NPC markers and map animations on the menu canvas's movie slots,
// the talk wait, the scene gain wait, the animation wait and the timed wait. Until the overlays
// are built the lists take nothing and every wait returns at once.
#pragma once

#include <cstdint>

#include "engine/common/agf.h"

constexpr int32_t kItcAnimCount = 20;

struct ItcAnim {
  int32_t bActive;
  int32_t nPlayMode;   // 1 play once, 2 loop, 0 none
  uint32_t nLastTime;  // ms
  int32_t nInterval;   // ms
  char szPath[64];
  AgfAnim anim;
};

extern ItcAnim gItcAnims[kItcAnimCount];

class CNpcMarkerList {
 public:
  bool Add(const char* path, int32_t npc);
  bool Remove(int32_t npc);
};

class CMapAnimList {
 public:
  bool Add(const char* path, int32_t fps, int32_t x, int32_t y, int32_t kind, int32_t play);
  bool Remove(const char* path);
  bool Clear();
};

extern CNpcMarkerList gNpcMarkers;
extern CMapAnimList gMapAnims;

// Slot `slot` becomes active with the path, the frame interval and the start time nFrameTime;
// its first frame is decoded.
void fnStartItcAnim(int32_t slot, int32_t interval, const char* path);
void fnMapModalLoop();
void fnGainedItemsLoop();
void fnWaitAnimations();
void fnWaitMs(int32_t ms);

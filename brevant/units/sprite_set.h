// A unit's sprite set: one AGG image group whose images are the actions of the set, one image per
// facing and pose. Sets are cached and shared by reference count in LNPC; an action's frames are
// decoded into frame views the first time it is drawn.
#pragma once

#include <cstdint>
#include <string>

#include "engine/common/agf.h"

// The most actions (images of the AGG file) one set keeps; further images are ignored.
inline constexpr int32_t kNpcSetActions = 32;

// One action of a set: the a-th image of the AGG file.
struct NpcSpriteAction {
  AgfFrameView* lpFrames = nullptr;  // nFrameCount views owned by the set, null until decoded
  int32_t nFrameCount = 0;
  int32_t nWidth = 0;    // the u16 at offset 10 of the image's AGF header
  int32_t nHeight = 0;   // the u16 at offset 12
  int32_t nAnchorX = 0;  // the i32 at offset 32: the point that stands on the unit's position
  int32_t nAnchorY = 0;  // the i32 at offset 36
  int32_t nDecoded = 0;  // 30 once decoded
};

struct NpcSpriteSet {
  std::string strFileName;
  int32_t nRefCount = 0;
  uint32_t nDecodedMask = 0;  // bit a: action a decoded
  NpcSpriteAction aActions[kNpcSetActions];
  int32_t bFileFailed = 0;   // the AGG file could not be opened: not tried again
  uint32_t nFailedMask = 0;  // bit a: action a could not be decoded: not tried again

  // Frees the frame views (runs and pixels) of every decoded action, the arrays, the mask and the
  // name.
  void FreeFrames();
};

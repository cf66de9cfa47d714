// The RPG map's camera: the view follows a character or pans to a target cell under script
// control. Until the maps are built a view step does nothing and a pan ends at once.
#pragma once

#include <cstdint>

struct CameraState {
  int32_t nFollowNpc;   // the followed NPC slot, -1 none
  int32_t bPanActive;
  int32_t nPanSpeed;    // cells per step, 1..10
  int32_t nPanTargetX;  // target column and row
  int32_t nPanTargetY;
};

extern CameraState gCamera;

// Ambient animation, then one camera step toward the followed NPC.
void fnUpdateMapView();
// Frames until the pan ends.
void fnWaitCameraPan();

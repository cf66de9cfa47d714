// The RPG map's camera: one step a frame toward the followed character, and the scripted pan.
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "engine/startup/system_init.h"
#include "game/game_state.h"
#include "game/map_defaults.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"

namespace {

// The view size the camera works with; false while no map gives a cell size.
bool CameraView(int32_t* columns, int32_t* rows) {
  if (gRpgMap.nCellWidth <= 0 || gRpgMap.nCellHeight <= 0) return false;
  gMapViewColumns = 784 / gRpgMap.nCellWidth + 2;
  gMapViewRows = 592 / gRpgMap.nCellHeight + 2;
  *columns = gMapViewColumns;
  *rows = gMapViewRows;
  return true;
}

// 0..high, where a high below 0 (a map narrower than the view) leaves 0.
int32_t ClampStart(int32_t v, int32_t high) {
  if (v > high) v = high;
  if (v < 0) v = 0;
  return v;
}

int32_t RowLimit(int32_t rows) {
  const int32_t high = gRpgMap.nHeight - rows;
  return (gRpgMap.nFlagA == 1 && gRpgMap.nFlagB == 1) ? high - 40 : high;
}

}  // namespace

void fnCameraFollowNpc(int32_t n) {
  if (!sGameConfig.bCameraOn || n < 0 || n >= kNpcSlots || !gRpgNpcTable[n].bSlotUsed) return;
  int32_t columns = 0;
  int32_t rows = 0;
  if (!CameraView(&columns, &rows)) return;
  const RpgNpc& npc = gRpgNpcTable[n];
  int32_t x = sGameConfig.nMapStartX;
  const int32_t tx = npc.nCellX - columns / 2;
  if (x < tx) {
    ++x;
  } else if (x > tx) {
    --x;
  }
  sGameConfig.SetMapStartX(ClampStart(x, gRpgMap.nWidth - columns));
  int32_t y = sGameConfig.nMapStartY;
  const int32_t ty = npc.nCellY - rows / 2 - 10;
  if (y < ty) {
    ++y;
  } else if (y > ty) {
    --y;
  }
  sGameConfig.SetMapStartY(ClampStart(y, RowLimit(rows)));
}

void fnCameraPanStep() {
  int32_t columns = 0;
  int32_t rows = 0;
  // With no map loaded there is no view to move: the pan ends.
  if (!CameraView(&columns, &rows)) {
    gMapCamera.bPanActive = 0;
    return;
  }
  if (!sGameConfig.bCameraOn) return;
  const int32_t s = gMapCamera.nPanSpeed;
  const int32_t tx = gMapCamera.nPanTargetX - columns / 2;
  const int32_t ty = gMapCamera.nPanTargetY - rows / 2 - 10;
  int32_t x = sGameConfig.nMapStartX;
  if (x + s < tx) {
    x += s;
  } else if (x - s > tx) {
    x -= s;
  }
  sGameConfig.SetMapStartX(ClampStart(x, gRpgMap.nWidth - columns));
  int32_t y = sGameConfig.nMapStartY;
  if (y + s < ty) {
    y += s;
  } else if (y - s > ty) {
    y -= s;
  }
  sGameConfig.SetMapStartY(ClampStart(y, RowLimit(rows)));
  if (sGameConfig.nMapStartX == sGameConfig.nLastViewX && sGameConfig.nMapStartY == sGameConfig.nLastViewY) {
    gMapCamera.bPanActive = 0;
  } else {
    sGameConfig.nLastViewX = sGameConfig.nMapStartX;
    sGameConfig.nLastViewY = sGameConfig.nMapStartY;
  }
}

// A pan started without its wait moves on in every frame that steps the view, in place of the
// follow step.
void fnUpdateMapView() {
  fnAnimateMapNpcs();
  if (gMapCamera.bPanActive == 1) {
    fnCameraPanStep();
  } else {
    fnCameraFollowNpc(gMapCamera.nFollowNpc);
  }
}

void fnWaitCameraPan() {
  while (gMapCamera.bPanActive) {
    fnFrameTick();
    fnAnimateMapNpcs();
    fnUpdateWanderers();
    if (gMapCamera.bPanActive == 1) {
      fnCameraPanStep();
    } else {
      fnCameraFollowNpc(gMapCamera.nFollowNpc);
    }
    fnDrawRpgMapFrame(gFrameBuffer);
    fnDrawCursorAndDebug();
    fnPresentFrame(gFrameBuffer);
  }
}

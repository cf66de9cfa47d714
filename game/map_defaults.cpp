/*
 * Defines the shared map geometry and writes its start-up values in one call, along with the view
 * start, camera and scene fields of sGameConfig.
 */
#include "game/map_defaults.h"

#include "game/game_state.h"

// Zero until the start-up writes the defaults.
int32_t gMapCellWidth = 0;
int32_t gMapCellHeight = 0;
int32_t gSceneCellWidth = 0;
int32_t gSceneCellHeight = 0;
int32_t gMapWidthCells = 0;
int32_t gMapHeightCells = 0;
int32_t gMapViewColumns = 0;
int32_t gMapViewRows = 0;
int32_t gMapExtraValue1 = 0;
int32_t gMapExtraValue2 = 0;
int32_t gHintsOn = 0;

void fnSetGameDefaults() {
  gMapCellWidth = 16;
  gMapCellHeight = 16;
  gSceneCellWidth = 16;
  gSceneCellHeight = 16;
  gMapWidthCells = 80;
  gMapHeightCells = 60;
  // The camera overwrites both once a map gives a cell size: 16-pixel cells make 784 / 16 + 2 = 51
  // columns.
  gMapViewColumns = 50;
  gMapViewRows = 37;
  gMapExtraValue1 = 2;
  gMapExtraValue2 = 2;
  gHintsOn = 1;
  sGameConfig.nMapStartX = 0;
  sGameConfig.nMapStartY = 0;
  sGameConfig.bCameraOn = 1;
  sGameConfig.nSceneX = 0;
  sGameConfig.nSceneY = 0;
  sGameConfig.bSceneReady = 1;
}

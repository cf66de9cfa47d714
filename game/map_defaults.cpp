#include "game/map_defaults.h"

// Zero until the engine's start-up writes its defaults.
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

// The start-up values of the map geometry and of the hint switch (written through the engine's
// fnSetDefaultSettings, whose game-defaults hook is fnSetGameDefaults, before any map is loaded).
//   - the RPG tile map (its loader, drawing and camera) reads the cell size, the map and view
//     sizes and the two further map values; the scene map reads the second copy of the cell size;
//   - the card battle and the map loops' waits read and switch the hint switch (the tooltips and
//     hint boxes show only while it is on).
#pragma once

#include <cstdint>

// Cell width and height in pixels of the tile map, and the second copy the scene map reads.
extern int32_t gMapCellWidth;
extern int32_t gMapCellHeight;
extern int32_t gSceneCellWidth;
extern int32_t gSceneCellHeight;
// The map's width and height in cells.
extern int32_t gMapWidthCells;
extern int32_t gMapHeightCells;
// The visible columns and rows of the view.
extern int32_t gMapViewColumns;
extern int32_t gMapViewRows;
// Two further values of the tile map's state, both 2 at start-up.
extern int32_t gMapExtraValue1;
extern int32_t gMapExtraValue2;
// 1 while hints (tooltips, hint boxes) are shown.
extern int32_t gHintsOn;

// The game's part of fnSetDefaultSettings: cells 16 x 16 (both copies), a map of 80 x 60 cells,
// a view of 50 x 37, both further values 2, hints on, and in sGameConfig the view start (0, 0),
// the camera on, the scene offset (0, 0) and the scene ready.
void fnSetGameDefaults();

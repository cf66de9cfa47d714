// The RPG tile map: loading "map\rpg\<name>.map" with its object graphics, freeing it, and the
// frame drawing. Until the maps are built a load succeeds without reading anything, the map has
// no cells and a frame draws nothing.
#pragma once

#include <cstdint>

// The loaded map's size in cells (0 when none).
extern int32_t nRpgMapWidth;
extern int32_t nRpgMapHeight;

// 1 on success, 0 on a failure that was shown.
int32_t fnLoadRpgMap(const char* name);
void fnFreeRpgMap();
void fnDrawRpgMapFrame(uint16_t* target);

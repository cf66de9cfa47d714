/*
 * Reports each load as successful while the size stays 0 x 0.
 */
#include "game/map/rpg_map.h"

int32_t nRpgMapWidth = 0;
int32_t nRpgMapHeight = 0;

int32_t fnLoadRpgMap(const char*) { return 1; }
void fnFreeRpgMap() {}
void fnDrawRpgMapFrame(uint16_t*) {}

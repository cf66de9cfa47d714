#include "game/scene_map.h"

int32_t gScenePoints[kScenePointCount][kScenePointWords];

int32_t fnLoadScenePositions(const char*) { return 1; }
void fnLoadScene(const char*) {}
void fnFreeScene() {}

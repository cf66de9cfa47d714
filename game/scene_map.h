// The scene map: one large background picture with objects, and the scene point records of its
// position file "map\<name>.pos". Until the scenes are built loads succeed without reading
// anything.
#pragma once

#include <cstdint>

constexpr int32_t kScenePointCount = 500;
constexpr int32_t kScenePointWords = 8;
// Word 1 x and word 2 y (scene pixels), word 6 a value instruction 0x62 sets.
extern int32_t gScenePoints[kScenePointCount][kScenePointWords];

// Reads the position file; 1 or 0.
int32_t fnLoadScenePositions(const char* name);
void fnLoadScene(const char* name);
void fnFreeScene();

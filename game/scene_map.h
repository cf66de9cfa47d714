// The scene map: one large background picture scrolled by pixels, with objects over it and the
// characters placed by pixel; shown by the scripts' waiting loops while nMapMode is 1.
//
// Files, all named after the scene: map\<name>.pos (the signature "qoravex" and a zero byte,
// version 1, the background size and exactly 500 scene points of eight i32), map\<name>.map (the
// background as a PCX picture of that size), map\<name>.obj (a count and objects of nine i32)
// and map\<name>.mgf (their pictures, in the RPG map's object-graphics layout).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t kScenePointCount = 500;
constexpr int32_t kScenePointWords = 8;
constexpr int32_t kScenePosHeaderBytes = 28;
constexpr int32_t kScenePointBytes = 32;
// Larger backgrounds than this are refused.
constexpr int32_t kSceneMaxSide = 8192;
// The largest object file read: 20 bytes and 65536 objects (a scene holds some tens).
constexpr size_t kSceneObjectFileLimit = 20 + 36 * size_t{65536};

// Word 1 x, word 2 y (scene pixels), word 6 a value instruction 0x62 sets.
extern int32_t gScenePoints[kScenePointCount][kScenePointWords];

struct SceneHeader {
  char szSignature[8];
  uint32_t nVersion;
  uint32_t aUnused[2];
  int32_t nWidth;
  int32_t nHeight;
};
extern SceneHeader gSceneHeader;

// Words 0..5 from the object file, word 7 its own index; the picture (width, height, pixels).
struct SceneObject {
  int32_t aWords[9];
  std::vector<uint16_t> picture;
};

struct SceneState {
  std::vector<uint16_t> background;  // header width x height pixels
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  std::vector<SceneObject> objects;
};
extern SceneState gScene;

uint32_t fnCheckSceneSignature(const char* path);
// Shows ITC\Load.agf, then reads map\<name>.pos; 1 or 0.
int32_t fnLoadScenePositions(const char* name);
// Loads background, objects and pictures; every failure ends the program.
void fnLoadScene(const char* name);
void fnFreeScene();
void fnDrawSceneFrame(uint16_t* buf);
void fnSceneCameraStep();

// The RPG tile map: the map file map\rpg\<name>.map with its object graphics (.mgf), the loader
// and the release, the frame drawing (and its no-tile variant), the depth order of objects and
// characters, the two map queries of input, and the camera that follows a character or pans.
//
// The map file, little-endian: 16 unused bytes; cell width and height; flags A and B; width W and
// height H in cells; view columns and rows (replaced); tile count T; object count K; image count
// (replaced); K objects of nine i32; three layers of W x H words (tile index, kept, attribute);
// T tiles of cell width x cell height RGB565 pixels. Every count and size is checked against the
// bytes really there before anything is allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/raster/sprites.h"

constexpr int32_t kMapHeaderBytes = 60;
constexpr int32_t kMapObjectBytes = 36;
constexpr int32_t kMgfHeaderBytes = 20;
// What a map the loader takes can hold: at most kMapMaxSide cells a side and kMapMaxCells cells,
// kMapMaxObjects objects and kMapMaxTilePixels pixels in all its tiles (a town of the game is some
// 200 x 300 cells of 8 x 4 pixels with a few thousand tiles). A map file larger than what such a
// map takes, or an object-graphics file larger than kMgfFileLimit, is refused unread.
constexpr int64_t kMapMaxSide = 1 << 16;
constexpr int64_t kMapMaxCellPixels = 1 << 12;
constexpr int64_t kMapMaxCells = 1 << 20;
constexpr int64_t kMapMaxObjects = 1 << 16;
constexpr int64_t kMapMaxTilePixels = 1 << 24;
constexpr size_t kMapFileLimit =
    kMapHeaderBytes + kMapObjectBytes * kMapMaxObjects + 12 * kMapMaxCells + 2 * kMapMaxTilePixels;
constexpr size_t kMgfFileLimit = size_t{256} << 20;
constexpr uint32_t kCellBlocked = 0x80000000u;
constexpr uint32_t kCellEvent = 0x100u;
constexpr uint32_t kSortNpcFlag = 0x4000u;
// The tile drawing copies at most this much of each tile.
constexpr int32_t kTileDrawWidth = 8;
constexpr int32_t kTileDrawHeight = 4;

// Words 1 (depth key each frame), 2 width, 3 height, 4 x, 5 y (map pixels), 7 image index.
struct MapObject {
  int32_t aWords[9];
  bool bDrawable;  // its image exists and fits: set at load
};

// A picture of the object graphics: the two trailing values and the Sprite16 words.
struct MapImage {
  int32_t nIndex = 0;
  uint16_t aTrailing[2] = {};
  std::vector<uint16_t> sprite;  // width, height, then the pixels
  const Sprite16* Picture() const { return reinterpret_cast<const Sprite16*>(sprite.data()); }
};

struct RpgMapState {
  bool bLoaded = false;
  uint32_t aUnused[4] = {};
  int32_t nCellWidth = 0;
  int32_t nCellHeight = 0;
  int32_t nFlagA = 0;
  int32_t nFlagB = 0;
  int32_t nWidth = 0;
  int32_t nHeight = 0;
  int32_t nTileCount = 0;
  int32_t nObjectCount = 0;
  int32_t nImageCount = 0;
  std::vector<MapObject> objects;
  std::vector<MapImage> images;
  std::vector<int32_t> layer1;      // tile index per cell
  std::vector<int32_t> layer2;      // read and kept
  std::vector<uint32_t> layer3;     // attributes
  std::vector<uint16_t> tiles;      // T x cell width x cell height, screen layout
  std::vector<uint32_t> sortTable;  // lpSortObjNpcTable: K + 255 entries
  bool bSortTable = false;
  std::vector<int32_t> workGrid1;  // 2 x W x H: the path search's queue
  std::vector<int32_t> workGrid2;  // allocated and freed only
};
extern RpgMapState gRpgMap;

// The camera.
struct MapCamera {
  int32_t nFollowNpc = -1;
  int32_t bPanActive = 0;
  int32_t nPanSpeed = 1;
  int32_t nPanTargetX = 0;
  int32_t nPanTargetY = 0;
};
extern MapCamera gMapCamera;

// 1 on success; 0 after "Map Open Error(%s)" or "Map Head Error(%s)" in the waiting message box.
int32_t fnLoadRpgMap(const char* name);
// The calls of fnLoadRpgMap so far (wrapping): what was set up for one map can tell it is gone.
extern uint32_t nRpgMapLoads;
void fnFreeRpgMap();

void fnDrawRpgMapFrame(uint16_t* buf);
void fnDrawRpgMapFrameNoTiles(uint16_t* buf);
void fnDrawObject(int32_t index, uint16_t* buf);
// The map into gFrameBuffer: without tiles when system.ini's "TEST_OBJECT" is "ON". Always true.
bool fnDrawRpgFrame();
// The stable bubble sort of the depth table; load key (true) or frame key (false).
void fnSortDepthTable(bool loadKey);

int32_t fnHitTestNpc(int32_t x, int32_t y);
int32_t fnGetCellEvent(int32_t cx, int32_t cy);
// The attribute of a cell; 0 outside the map.
uint32_t fnCellAttribute(int32_t cx, int32_t cy);

// The map view step: the ambient animation, then one step of a running pan (pan state 1) or
// else one step toward the followed character.
void fnUpdateMapView();
void fnCameraFollowNpc(int32_t n);
// One pan step; with no map loaded the pan ends.
void fnCameraPanStep();
void fnWaitCameraPan();

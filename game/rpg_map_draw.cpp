// The RPG map frame: tiles, the two layers of map animations, objects and characters in depth
// order; and the hit test of characters under the mouse.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/common/fills.h"
#include "engine/image/image_group.h"
#include "engine/raster/sprites.h"
#include "engine/shell/display.h"
#include "game/game_state.h"
#include "game/map_defaults.h"
#include "game/map_overlays.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "menu/config_trees.h"

namespace {

int32_t SortKey(uint32_t entry, bool loadKey) {
  if (entry & kSortNpcFlag) {
    const RpgNpc& npc = gRpgNpcTable[entry & 0xBFFF];
    return npc.nCellY * 4 + (loadKey ? 2 : 10);
  }
  const MapObject& object = gRpgMap.objects[entry];
  // The words are held to the pixel range at load: the sum fits 32 bits.
  return loadKey ? object.aWords[5] + object.aWords[3] : object.aWords[1];
}

// Copies at most 8 x 4 pixels of tile `index` to (x, y), or fills the cell black when the index
// names no tile.
void DrawCell(int32_t index, int32_t x, int32_t y, uint16_t* buf) {
  const int32_t cw = gRpgMap.nCellWidth;
  const int32_t ch = gRpgMap.nCellHeight;
  if (index < 0 || index >= gRpgMap.nTileCount) {
    fnFillRect(x, y, x + cw, y + ch, 0, buf);
    return;
  }
  const int32_t w = cw < kTileDrawWidth ? cw : kTileDrawWidth;
  const int32_t h = ch < kTileDrawHeight ? ch : kTileDrawHeight;
  const uint16_t* tile =
      gRpgMap.tiles.data() + static_cast<size_t>(index) * static_cast<size_t>(cw) * static_cast<size_t>(ch);
  if (x >= 0 && y >= 0 && x + w <= kRasterWidth && y + h <= kRasterHeight) {
    if (w == kTileDrawWidth && h == kTileDrawHeight) {
      // A whole cell of 8 x 4 (a frame draws some 15,000): four rows of a fixed size, each copied in
      // place (no call per row).
      for (int32_t r = 0; r < kTileDrawHeight; ++r) {
        std::memcpy(buf + (y + r) * kRasterWidth + x, tile + r * cw, kTileDrawWidth * sizeof(uint16_t));
      }
      return;
    }
    for (int32_t r = 0; r < h; ++r) {
      std::memcpy(buf + (y + r) * kRasterWidth + x, tile + r * cw, static_cast<size_t>(w) * 2);
    }
    return;
  }
  for (int32_t r = 0; r < h; ++r) fnCopyBlock(x, y + r, w, 1, tile + r * cw, buf);
}

void DrawCells(uint16_t* buf, bool tiles) {
  const int32_t cw = gRpgMap.nCellWidth;
  const int32_t ch = gRpgMap.nCellHeight;
  const int32_t startX = sGameConfig.nMapStartX;
  const int32_t startY = sGameConfig.nMapStartY;
  for (int32_t row = startY; row < startY + gMapViewRows; ++row) {
    const int32_t y = (row - startY - 1) * ch + 4;
    const bool mapRow = tiles && row < gRpgMap.nHeight && row >= 0;
    const int32_t* indices =
        mapRow ? gRpgMap.layer1.data() + static_cast<size_t>(row) * static_cast<size_t>(gRpgMap.nWidth) : nullptr;
    for (int32_t col = startX; col < startX + gMapViewColumns; ++col) {
      const int32_t x = (col - startX - 1) * cw + 8;
      // Cells outside the map (a view start beyond a narrow map) are black.
      const int32_t index = mapRow && col < gRpgMap.nWidth && col >= 0 ? indices[col] : -1;
      DrawCell(index, x, y, buf);
    }
  }
}

// The view's tile cells as last drawn, kept for the next frames of the same view of the same
// map: a frame then takes them in one block copy rather than cell by cell. Only the usual cells of
// 8 x 4 pixels are kept, which lie side by side without gaps, so that the cells cover one
// rectangle of the frame. Nothing writes the tile layer or the tile pictures after a load, so the
// load count and the view (its start and size) are the whole key.
struct KeptCells {
  uint32_t loads = 0;
  int32_t startX = 0, startY = 0, rows = 0, columns = 0;
  std::vector<uint16_t> pixels;   // the frame the cells were drawn into
  int32_t right = 0, bottom = 0;  // the cells cover [0, right) x [0, bottom)
  bool valid = false;
};
KeptCells gKeptCells;

void DrawTileCells(uint16_t* buf) {
  if (gRpgMap.nCellWidth != kTileDrawWidth || gRpgMap.nCellHeight != kTileDrawHeight || gMapViewRows <= 0 ||
      gMapViewColumns <= 0) {
    DrawCells(buf, true);
    return;
  }
  KeptCells& k = gKeptCells;
  const bool same = k.valid && k.loads == nRpgMapLoads && k.startX == sGameConfig.nMapStartX &&
                    k.startY == sGameConfig.nMapStartY && k.rows == gMapViewRows && k.columns == gMapViewColumns;
  if (!same) {
    k.pixels.resize(static_cast<size_t>(kRasterWidth) * kRasterHeight);
    DrawCells(k.pixels.data(), true);
    k.loads = nRpgMapLoads;
    k.startX = sGameConfig.nMapStartX;
    k.startY = sGameConfig.nMapStartY;
    k.rows = gMapViewRows;
    k.columns = gMapViewColumns;
    // Cell c of a row starts at x = 8c, row r at y = 4r.
    k.right = std::min<int64_t>(int64_t{gMapViewColumns} * kTileDrawWidth, kRasterWidth);
    k.bottom = std::min<int64_t>(int64_t{gMapViewRows} * kTileDrawHeight, kRasterHeight);
    k.valid = true;
  }
  if (k.right == kRasterWidth) {
    std::memcpy(buf, k.pixels.data(),
                sizeof(uint16_t) * static_cast<size_t>(kRasterWidth) * static_cast<size_t>(k.bottom));
    return;
  }
  for (int32_t y = 0; y < k.bottom; ++y) {
    const size_t at = static_cast<size_t>(y) * kRasterWidth;
    std::memcpy(buf + at, k.pixels.data() + at, sizeof(uint16_t) * static_cast<size_t>(k.right));
  }
}

void DrawSorted(uint16_t* buf) {
  fnSortDepthTable(false);
  for (uint32_t entry : gRpgMap.sortTable) {
    if (entry & kSortNpcFlag) {
      fnDrawNpc(static_cast<int32_t>(entry & 0xBFFF), buf);
    } else {
      fnDrawObject(static_cast<int32_t>(entry), buf);
    }
  }
}

// With no map loaded there is nothing to draw: the frame is black (the waits that draw the map
// frame can run before a script loads one).
bool DrawWithoutMap(uint16_t* buf) {
  if (gRpgMap.bSortTable && gRpgMap.nCellWidth > 0 && gRpgMap.nCellHeight > 0) return false;
  std::memset(buf, 0, sizeof(uint16_t) * kRasterWidth * kRasterHeight);
  return true;
}

}  // namespace

void fnSortDepthTable(bool loadKey) {
  std::vector<uint32_t>& table = gRpgMap.sortTable;
  const size_t n = table.size();
  if (n < 2) return;
  std::vector<int32_t> keys(n);
  for (size_t i = 0; i < n; ++i) keys[i] = SortKey(table[i], loadKey);
  // Passes over adjacent pairs, each one pair shorter, until a pass swaps nothing. Only a key
  // strictly greater than the next one swaps, so equal keys keep their order.
  for (size_t last = n - 1; last > 0; --last) {
    bool swapped = false;
    for (size_t i = 0; i < last; ++i) {
      if (keys[i] > keys[i + 1]) {
        std::swap(keys[i], keys[i + 1]);
        std::swap(table[i], table[i + 1]);
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}

void fnDrawObject(int32_t index, uint16_t* buf) {
  if (index < 0 || index >= static_cast<int32_t>(gRpgMap.objects.size())) return;
  const MapObject& object = gRpgMap.objects[static_cast<size_t>(index)];
  if (!object.bDrawable) return;
  const Sprite16* picture = gRpgMap.images[static_cast<size_t>(object.aWords[7])].Picture();
  // In 64 bits: the view start may come from a save. A picture that shows lies within a picture's
  // size of the screen, so its place fits 32 bits.
  const int64_t x = int64_t{object.aWords[4]} - int64_t{sGameConfig.nMapStartX} * 8;
  const int64_t y = int64_t{object.aWords[5]} - int64_t{sGameConfig.nMapStartY} * 4;
  const int32_t w = picture->nWidth;
  const int32_t h = picture->nHeight;
  if (x >= kRasterWidth || y >= kRasterHeight || x + w <= 0 || y + h <= 0) return;
  if (x >= 0 && y >= 0 && x + w <= kRasterWidth && y + h <= kRasterHeight) {
    fnDrawSpriteKeyed(static_cast<int32_t>(x), static_cast<int32_t>(y), picture, buf);
  } else {
    fnDrawSpriteKeyedClipped(static_cast<int32_t>(x), static_cast<int32_t>(y), picture, buf);
  }
}

void fnDrawRpgMapFrame(uint16_t* buf) {
  if (DrawWithoutMap(buf)) return;
  DrawTileCells(buf);
  gMapAnims.Draw(0);
  fnUpdateWanderers();
  DrawSorted(buf);
  gMapAnims.Draw(1);
}

void fnDrawRpgMapFrameNoTiles(uint16_t* buf) {
  if (DrawWithoutMap(buf)) return;
  DrawCells(buf, false);
  fnUpdateWanderers();
  DrawSorted(buf);
}

int32_t fnHitTestNpc(int32_t x, int32_t y) {
  for (int32_t s = 1; s < kNpcSlots; ++s) {
    const RpgNpc& npc = gRpgNpcTable[s];
    if (!npc.bSlotUsed || !npc.bVisible || npc.nTalkProc < 1) continue;
    const AgfAnim* image = fnNpcWalkImage(s);
    if (image == nullptr) continue;
    const int32_t left = (npc.nCellX - sGameConfig.nMapStartX) * 8 + 8 - fnAgfHotSpotX(image);
    const int32_t top = (npc.nCellY - sGameConfig.nMapStartY) * 4 + 4 - fnAgfHotSpotY(image);
    const int32_t right = left + image->sView.nWidth;
    const int32_t bottom = top + image->sView.nHeight;
    if (left >= 792 || top >= 596 || right < 8 || bottom < 4) continue;
    if (left < x && x < right && top < y && y < bottom) return s;
  }
  return -1;
}

bool fnDrawRpgFrame() {
  if (gSystemIni.ChildStringEquals("TEST_OBJECT", "ON")) {
    fnDrawRpgMapFrameNoTiles(gFrameBuffer);
  } else {
    fnDrawRpgMapFrame(gFrameBuffer);
  }
  return true;
}

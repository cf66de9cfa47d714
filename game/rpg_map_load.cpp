// Loading and freeing the RPG tile map and its object graphics.
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "bytes/le_bytes.h"
#include "engine/common/pixel_convert.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/startup/messages.h"
#include "game/game_state.h"
#include "game/held_range.h"
#include "game/map_defaults.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "platform/files.h"

// Reads a tile map into gRpgMap: a header, the object records, three layers of cell words and the
// tile pixels, in that order, with the object pictures taken from a second file of the same base
// name. fnLoadRpgMap drops the former objects first and checks the header's counts against the
// file size before it allocates. The depth table it then builds is what the drawing code walks,
// and bSortTable tells that code whether there is a map to draw. The cell queries below answer
// from layer3.
RpgMapState gRpgMap;
MapCamera gMapCamera;
uint32_t nRpgMapLoads = 0;

namespace {

// Pixels arrive as 565 and change only when the screen is in 555 mode. Pass pixels alone: a
// sprite's two leading size words must stay out of the range.
void ToScreenLayout(uint16_t* pixels, size_t n) {
  if (b555Mode) fnConvert565To555(pixels, static_cast<int32_t>(n));
}

// Objects, pictures and depth table go together because they refer to each other by index. With
// bSortTable false, frames are black until BuildSortTable runs again.
void FreeObjects() {
  gRpgMap.objects.clear();
  gRpgMap.images.clear();
  gRpgMap.sortTable.clear();
  gRpgMap.bSortTable = false;
  gRpgMap.nObjectCount = 0;
  gRpgMap.nImageCount = 0;
}

// The format must hold exactly one %s, which takes the path.
void ShowMapError(const char* format, const char* path) {
  char text[1200];
  std::snprintf(text, sizeof text, format, path);
  fnShowMessageBox(text, 1);
}

// The object graphics: one picture per object. A picture that does not fit the bytes its index
// gives it stays empty, and the objects that use it are not drawn.
void LoadObjectGraphics(const char* path, int32_t count) {
  std::vector<uint8_t> file;
  if (!plat::ReadWholeFile(path, &file, kMgfFileLimit) || file.size() < static_cast<size_t>(kMgfHeaderBytes)) {
    fnFatalError("Mgf File Read Error !!!");
  }
  if (file[15] != 0x20) fnFatalError("MgF File Read Error !!!");
  // The index holds 8 bytes per object, an offset and a size: 10 objects need 80 bytes after the
  // header.
  if (file.size() < kMgfHeaderBytes + 8ull * static_cast<uint64_t>(count)) fnFatalError("Mgf File Read Error !!!");
  gRpgMap.images.assign(static_cast<size_t>(count), MapImage{});
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* entry = file.data() + kMgfHeaderBytes + 8 * static_cast<size_t>(i);
    const uint64_t offset = fnReadU32(entry);
    const uint64_t size = fnReadU32(entry + 4);
    MapImage& image = gRpgMap.images[static_cast<size_t>(i)];
    image.nIndex = i;
    // Both values are 32-bit numbers held in 64 bits, so the sum cannot wrap. Under 4 bytes there
    // is no room for the width and height words.
    if (offset + size > file.size() || size < 4) continue;
    const uint8_t* p = file.data() + offset;
    const uint64_t w = fnReadU16(p);
    const uint64_t h = fnReadU16(p + 2);
    // A 16 x 8 picture needs 4 + 2 * 128 = 260 bytes.
    if (4 + 2 * w * h > size) continue;
    // The two size words are stored ahead of the pixels, so a sprite is empty only when its
    // picture was skipped above.
    image.sprite.resize(2 + static_cast<size_t>(w * h));
    for (size_t k = 0; k < image.sprite.size(); ++k) image.sprite[k] = fnReadU16(p + 2 * k);
    ToScreenLayout(image.sprite.data() + 2, static_cast<size_t>(w * h));
    // The two trailing words lie just past the picture's stated size and are read only if the file
    // reaches that far.
    if (offset + size + 4 <= file.size()) {
      image.aTrailing[0] = fnReadU16(p + size);
      image.aTrailing[1] = fnReadU16(p + size + 2);
    }
  }
  gRpgMap.nImageCount = count;
}

// Whether an object can be drawn: its image exists and holds a picture.
bool ObjectDrawable(const MapObject& object) {
  // This word comes from the file unchecked. fnDrawObject indexes images with it on the strength
  // of bDrawable alone, so the range must be tested here.
  const int32_t index = object.aWords[7];
  if (index < 0 || index >= static_cast<int32_t>(gRpgMap.images.size())) return false;
  return !gRpgMap.images[static_cast<size_t>(index)].sprite.empty();
}

// Objects go in first, then every character slot, used or not. The sort keeps equal keys in order,
// so on a tie an object is drawn before a character. With the load key, an object at y 100 and
// height 40 has 140: a character in row 34 (138) sorts before it, one in row 35 (142) after it.
void BuildSortTable() {
  const size_t k = gRpgMap.objects.size();
  gRpgMap.sortTable.resize(k + kNpcSlots);
  for (size_t i = 0; i < k; ++i) gRpgMap.sortTable[i] = static_cast<uint32_t>(i);
  for (int32_t n = 0; n < kNpcSlots; ++n)
    gRpgMap.sortTable[k + static_cast<size_t>(n)] = kSortNpcFlag | static_cast<uint32_t>(n);
  gRpgMap.bSortTable = true;
  fnSortDepthTable(true);
}

}  // namespace

int32_t fnLoadRpgMap(const char* name) {
  // Counted before anything can fail: DrawTileCells compares this number to know that its kept
  // cells belong to an earlier load.
  ++nRpgMapLoads;
  FreeObjects();
  sGameConfig.nMapStartX = 0;
  sGameConfig.nMapStartY = 0;

  // The path must fit szMapFile (and, with its other extension, szMgfFile).
  char path[sizeof(sGameConfig.szMapFile)];
  // snprintf returns the length the whole text needs, so a result of at least the buffer size
  // means the path was cut.
  const int written = std::snprintf(path, sizeof path, "%s%s.map", "map\\rpg\\", name ? name : "");
  if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
    char shown[1100];
    std::snprintf(shown, sizeof shown, "map\\rpg\\%.1000s.map", name ? name : "");
    ShowMapError("Map Open Error(%s)", shown);
    return 0;
  }
  std::memcpy(sGameConfig.szMapFile, path, sizeof path);

  std::vector<uint8_t> file;
  bool tooLarge = false;
  if (!plat::ReadWholeFile(path, &file, kMapFileLimit, &tooLarge) && !tooLarge) {
    ShowMapError("Map Open Error(%s)", path);
    return 0;
  }
  // Larger than any map the loader takes: its header cannot describe it.
  if (tooLarge || file.size() < static_cast<size_t>(kMapHeaderBytes)) {
    ShowMapError("Map Head Error(%s)", path);
    return 0;
  }
  const uint8_t* h = file.data();
  // As signed numbers, counts of 2^31 and more turn negative and fail the range check below.
  const int32_t cw = static_cast<int32_t>(fnReadU32(h + 16));
  const int32_t ch = static_cast<int32_t>(fnReadU32(h + 20));
  const int32_t w = static_cast<int32_t>(fnReadU32(h + 32));
  const int32_t hgt = static_cast<int32_t>(fnReadU32(h + 36));
  const int32_t t = static_cast<int32_t>(fnReadU32(h + 48));
  const int32_t k = static_cast<int32_t>(fnReadU32(h + 52));
  // The header's counts must describe the bytes that follow it, before anything is allocated.
  bool sound = cw > 0 && ch > 0 && cw <= kMapMaxCellPixels && ch <= kMapMaxCellPixels && w >= 0 && hgt >= 0 &&
               w <= kMapMaxSide && hgt <= kMapMaxSide && t >= 0 && k >= 0 && t <= kMapMaxTilePixels &&
               k <= kMapMaxObjects;
  const uint64_t cells = sound ? static_cast<uint64_t>(w) * static_cast<uint64_t>(hgt) : 0;
  const uint64_t tilePixels = sound ? static_cast<uint64_t>(cw) * static_cast<uint64_t>(ch) : 0;
  // The sides and counts were bounded first, so these products cannot wrap.
  sound = sound && cells <= kMapMaxCells && tilePixels * static_cast<uint64_t>(t) <= kMapMaxTilePixels;
  // Each cell takes 12 bytes, one 4-byte word in each of three layers: 100 x 50 cells take 60000.
  const uint64_t need = kMapHeaderBytes + kMapObjectBytes * static_cast<uint64_t>(sound ? k : 0) + 12 * cells +
                        2 * tilePixels * static_cast<uint64_t>(sound ? t : 0);
  if (!sound || need > file.size()) {
    ShowMapError("Map Head Error(%s)", path);
    return 0;
  }
  for (int i = 0; i < 4; ++i) gRpgMap.aUnused[i] = fnReadU32(h + 4 * i);
  gRpgMap.nCellWidth = cw;
  gRpgMap.nCellHeight = ch;
  gRpgMap.nFlagA = static_cast<int32_t>(fnReadU32(h + 24));
  gRpgMap.nFlagB = static_cast<int32_t>(fnReadU32(h + 28));
  gRpgMap.nWidth = w;
  gRpgMap.nHeight = hgt;
  gRpgMap.nTileCount = t;
  gRpgMap.nObjectCount = k;
  gMapCellWidth = cw;
  gMapCellHeight = ch;
  gMapExtraValue1 = gRpgMap.nFlagA;
  gMapExtraValue2 = gRpgMap.nFlagB;
  gMapWidthCells = w;
  gMapHeightCells = hgt;
  // Cells of 8 x 4 pixels give a view of 100 columns and 150 rows. The divisors were checked to be
  // above zero.
  gMapViewColumns = 800 / cw;
  gMapViewRows = 600 / ch;

  size_t at = kMapHeaderBytes;
  gRpgMap.objects.assign(static_cast<size_t>(k), MapObject{});
  for (MapObject& object : gRpgMap.objects) {
    for (int i = 0; i < 9; ++i) object.aWords[i] = static_cast<int32_t>(fnReadU32(file.data() + at + 4 * i));
    // The depth key, width, height, x and y are places and sizes in map pixels: held to the
    // range the map can draw, so that the depth order's y + height and the drawing's x and y
    // less the view start stay inside 32 bits.
    for (int i = 1; i <= 5; ++i) object.aWords[i] = fnHoldGame(GameHeld::kPixel, object.aWords[i]);
    at += kMapObjectBytes;
  }
  // A map without objects needs no picture file, and szMgfFile then keeps its former value.
  if (k > 0) {
    // The extension is replaced from the first '.' on.
    char mgf[sizeof(sGameConfig.szMgfFile)];
    std::memcpy(mgf, path, sizeof mgf);
    char* dot = std::strchr(mgf, '.');
    // Five bytes include the terminating zero, which cuts off the rest: a map named "a.b" looks
    // for its pictures in "a.mgf".
    if (dot) std::memcpy(dot, ".mgf", 5);
    std::memcpy(sGameConfig.szMgfFile, mgf, sizeof mgf);
    LoadObjectGraphics(mgf, k);
  }
  // Must follow the picture loading, since it looks at which sprites were filled.
  for (MapObject& object : gRpgMap.objects) object.bDrawable = ObjectDrawable(object);
  BuildSortTable();

  // Each call moves `at` past one layer, so the calls must stay in file order and leave `at` on
  // the first tile pixel.
  auto readLayer = [&](auto& layer) {
    layer.resize(cells);
    for (size_t i = 0; i < cells; ++i)
      layer[i] = static_cast<std::remove_reference_t<decltype(layer[0])>>(fnReadU32(file.data() + at + 4 * i));
    at += 4 * cells;
  };
  readLayer(gRpgMap.layer1);
  readLayer(gRpgMap.layer2);
  readLayer(gRpgMap.layer3);
  const size_t tileWords = static_cast<size_t>(tilePixels) * static_cast<size_t>(t);
  gRpgMap.tiles.resize(tileWords);
  for (size_t i = 0; i < tileWords; ++i) gRpgMap.tiles[i] = fnReadU16(file.data() + at + 2 * i);
  ToScreenLayout(gRpgMap.tiles.data(), tileWords);

  // Two words per cell, enough for one (x, y) pair each; the path search uses workGrid1 as its
  // queue.
  gRpgMap.workGrid1.assign(2 * cells, 0);
  gRpgMap.workGrid2.assign(2 * cells, 0);
  gRpgMap.bLoaded = true;
  return 1;
}

// The map's sizes also stay as they were, so code that reads a layer must check that the layer
// still has cells.
void fnFreeRpgMap() {
  FreeObjects();
  gRpgMap.layer1.clear();
  gRpgMap.layer2.clear();
  gRpgMap.layer3.clear();
  gRpgMap.workGrid1.clear();
  gRpgMap.workGrid2.clear();
  gRpgMap.bLoaded = false;
  // The tile pictures stay until the next load replaces them.
  sGameConfig.nMapStartX = 0;
  sGameConfig.nMapStartY = 0;
}

// Cells are stored row by row: in a map 100 cells wide, cell (3, 2) is word 203. A cell outside
// the map, or any cell after the map is freed, reads as 0.
uint32_t fnCellAttribute(int32_t cx, int32_t cy) {
  if (cx < 0 || cy < 0 || cx >= gRpgMap.nWidth || cy >= gRpgMap.nHeight) return 0;
  const size_t i = static_cast<size_t>(cy) * static_cast<size_t>(gRpgMap.nWidth) + static_cast<size_t>(cx);
  return i < gRpgMap.layer3.size() ? gRpgMap.layer3[i] : 0;
}

// Event numbers run from 0 to 255, so 0 is a real event and -1 means none, also outside the map.
int32_t fnGetCellEvent(int32_t cx, int32_t cy) {
  const uint32_t a = fnCellAttribute(cx, cy);
  if ((a & kCellEvent) == 0) return -1;
  return static_cast<int32_t>(a & 0xFF);
}

// The view borrows the vectors' memory: take a new one after a load or a free. Without cells it
// has zero sizes and null pointers.
MapGridView fnCurrentMapGrid() {
  MapGridView view;
  if (gRpgMap.layer3.empty()) return view;
  view.nWidth = gRpgMap.nWidth;
  view.nHeight = gRpgMap.nHeight;
  view.lpAttributes = gRpgMap.layer3.data();
  view.lpQueue = gRpgMap.workGrid1.data();
  return view;
}

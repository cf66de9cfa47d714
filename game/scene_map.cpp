// Loading, drawing and scrolling the scene map.
#include "game/scene_map.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "bytes/le_bytes.h"
#include "engine/common/agf.h"
#include "engine/common/pixel_convert.h"
#include "engine/image/agf_file.h"
#include "engine/image/pcx.h"
#include "engine/raster/sprites.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "game/game_state.h"
#include "game/held_range.h"
#include "game/rpg_map.h"
#include "game/rpg_npc.h"
#include "platform/files.h"

int32_t gScenePoints[kScenePointCount][kScenePointWords];
SceneHeader gSceneHeader;
SceneState gScene;

namespace {

// "map\<name>.<ext>"; false when it does not fit `size` bytes.
bool ScenePath(char* out, size_t size, const char* name, const char* ext) {
  const int n = std::snprintf(out, size, "map\\%s.%s", name ? name : "", ext);
  return n >= 0 && static_cast<size_t>(n) < size;
}

void ShowSceneLoading() {
  AgfAnim anim;
  if (fnAgfOpen("ITC\\Load.agf", &anim, 0) > 0) {
    fnAgfNextFrame(&anim, 0);
    fnAgfDraw(&anim.sView, gFrameBuffer);
  }
  fnAgfClose(&anim);
}

void DrawLeader(uint16_t* buf) {
  const RpgNpc& npc = gRpgNpcTable[0];
  if (!npc.bSlotUsed || !npc.bVisible) return;
  const AgfAnim* image = fnNpcWalkImage(0);
  if (image == nullptr) return;
  const AgfFrameView& v = image->sView;
  const int64_t x = int64_t{npc.nCellX} - fnAgfHotSpotX(image) - sGameConfig.nSceneX + 8;
  const int64_t y = int64_t{npc.nCellY} - fnAgfHotSpotY(image) - sGameConfig.nSceneY + 10;
  if (x >= 792 || y >= 596 || x + v.nWidth < 8 || y + v.nHeight < 4) return;
  fnAgfDrawFrame(&v, buf, static_cast<int32_t>(x), static_cast<int32_t>(y), kScreenWidth, kScreenHeight);
}

void DrawObjects(uint16_t* buf) {
  for (const SceneObject& o : gScene.objects) {
    if (o.picture.empty()) continue;
    // The object file's words may hold any value: the place and its end are taken in 64 bits.
    const int64_t x = int64_t{o.aWords[4]} - sGameConfig.nSceneX + 8;
    const int64_t y = int64_t{o.aWords[5]} - sGameConfig.nSceneY + 4;
    const int64_t w = o.aWords[2];
    const int64_t h = o.aWords[3];
    // An object that ends exactly at the left edge (x + width = 0) shows nothing: skipped. One
    // that is drawn starts above -2^31 (its width is at most 2^31 - 1), so x and y fit 32 bits.
    if (x >= 800 || y >= 600 || x + w <= 0 || y + h < 0) continue;
    const Sprite16* sprite = reinterpret_cast<const Sprite16*>(o.picture.data());
    const int32_t left = static_cast<int32_t>(x);
    const int32_t top = static_cast<int32_t>(y);
    if (x >= 0 && y >= 0 && x + sprite->nWidth <= 800 && y + sprite->nHeight <= 600) {
      fnDrawSpriteKeyed(left, top, sprite, buf);
    } else {
      fnDrawSpriteKeyedClipped(left, top, sprite, buf);
    }
  }
}

// Every used and visible record, the sprite-set records included, faded at its RPG position.
void DrawFadedNpcs(uint16_t* buf) {
  for (int32_t s = 0; s < kNpcSlots; ++s) {
    const RpgNpc& npc = gRpgNpcTable[s];
    if (!npc.bSlotUsed || !npc.bVisible) continue;
    const AgfAnim* image = fnNpcWalkImage(s);
    if (image == nullptr) continue;
    const AgfFrameView& v = image->sView;
    // In 64 bits: a character placed on a scene point stands at its scene pixel, as a cell.
    const int64_t x = (int64_t{npc.nCellX} - sGameConfig.nMapStartX) * 8 + 8 - fnAgfHotSpotX(image);
    const int64_t y = (int64_t{npc.nCellY} - sGameConfig.nMapStartY) * 4 + 4 - fnAgfHotSpotY(image);
    if (x >= 792 || y >= 596 || x + v.nWidth < 8 || y + v.nHeight < 4) continue;
    fnAgfDrawFrameFaded(&v, buf, static_cast<int32_t>(x), static_cast<int32_t>(y), kScreenWidth, kScreenHeight, 12);
  }
}

// One axis of the camera: toward target by at most `step`, then kept within 0..limit, in that
// order (a background narrower than the view gives a negative offset). Taken in 64 bits; the
// result lies between the limit and 0.
int32_t CameraAxis(int64_t v, int64_t target, int64_t step, int32_t limit) {
  if (v < target) {
    v = v + step > target ? target : v + step;
  } else if (v > target) {
    v = v - step < target ? target : v - step;
  }
  if (v < 0) {
    v = 0;
  } else if (v > limit) {
    v = limit;
  }
  return static_cast<int32_t>(v);
}

}  // namespace

uint32_t fnCheckSceneSignature(const char* path) {
  FILE* f = plat::OpenStream(path ? path : "", "rb");
  if (f == nullptr) return 0;
  uint8_t header[kScenePosHeaderBytes];
  const size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (got != sizeof header) return 0;
  if (std::memcmp(header, "qoravex", 8) != 0) return 0;
  return fnReadU32(header + 8) == 1 ? 1 : 0;
}

int32_t fnLoadScenePositions(const char* name) {
  ShowSceneLoading();
  char path[sizeof(sGameConfig.szScenePosFile)];
  if (!ScenePath(path, sizeof path, name, "pos")) return 0;
  if (fnCheckSceneSignature(path) != 1) return 0;
  const size_t need = kScenePosHeaderBytes + static_cast<size_t>(kScenePointCount) * kScenePointBytes;
  // Only the header and the 500 points are used: nothing past them is read.
  std::vector<uint8_t> file;
  if (!plat::ReadFileStart(path, &file, need)) return 0;
  if (file.size() < need) return 0;
  const int32_t w = static_cast<int32_t>(fnReadU32(file.data() + 20));
  const int32_t h = static_cast<int32_t>(fnReadU32(file.data() + 24));
  // The background is allocated from these: they must be positive and bounded.
  if (w <= 0 || h <= 0 || w > kSceneMaxSide || h > kSceneMaxSide) return 0;
  std::memcpy(gSceneHeader.szSignature, file.data(), 8);
  gSceneHeader.nVersion = fnReadU32(file.data() + 8);
  gSceneHeader.aUnused[0] = fnReadU32(file.data() + 12);
  gSceneHeader.aUnused[1] = fnReadU32(file.data() + 16);
  gSceneHeader.nWidth = w;
  gSceneHeader.nHeight = h;
  for (int32_t i = 0; i < kScenePointCount; ++i) {
    for (int j = 0; j < kScenePointWords; ++j) {
      gScenePoints[i][j] = static_cast<int32_t>(fnReadU32(file.data() + kScenePosHeaderBytes + 32 * i + 4 * j));
    }
    // Words 1 and 2 place a character (its cell becomes the scene pixel): held to the pixel range.
    for (int j = 1; j <= 2; ++j) gScenePoints[i][j] = fnHoldGame(GameHeld::kPixel, gScenePoints[i][j]);
  }
  std::memcpy(sGameConfig.szScenePosFile, path, sizeof path);
  sGameConfig.bSceneReady = 1;
  sGameConfig.nSceneX = 0;
  sGameConfig.nSceneY = 0;
  return 1;
}

void fnLoadScene(const char* name) {
  char path[1100];
  gScene.background.clear();
  const int32_t w = gSceneHeader.nWidth;
  const int32_t h = gSceneHeader.nHeight;
  if (w <= 0 || h <= 0 || w > kSceneMaxSide || h > kSceneMaxSide) fnFatalError("Memory error!!!");
  gScene.background.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  gScene.nWidth = w;
  gScene.nHeight = h;
  // The picture must be exactly the size the position file gives.
  if (!ScenePath(path, sizeof path, name, "map") || fnLoadPcxOfSize(path, gScene.background.data(), w, h) != 0) {
    fnFatalError("File Read Error!!!");
  }

  std::vector<uint8_t> obj;
  if (!ScenePath(path, sizeof path, name, "obj") || !plat::ReadWholeFile(path, &obj, kSceneObjectFileLimit) ||
      obj.size() < 20) {
    fnFatalError("File Read Error!!!");
  }
  const int32_t count = static_cast<int32_t>(fnReadU32(obj.data() + 16));
  if (count < 0 || 20 + 36ull * static_cast<uint64_t>(count) > obj.size()) fnFatalError("File Read Error!!!");
  gScene.objects.clear();

  std::vector<uint8_t> mgf;
  if (!ScenePath(path, sizeof path, name, "mgf") || !plat::ReadWholeFile(path, &mgf, kMgfFileLimit) ||
      mgf.size() < 20) {
    fnFatalError("Mgf File Read Error!!!");
  }
  if (mgf[15] != 0x20) fnFatalError("MgF File Read Error !!!");
  if (20 + 8ull * static_cast<uint64_t>(count) > mgf.size()) fnFatalError("Mgf File Read Error!!!");
  gScene.objects.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    SceneObject& o = gScene.objects[static_cast<size_t>(i)];
    std::memset(o.aWords, 0, sizeof o.aWords);
    for (int j = 0; j < 6; ++j) o.aWords[j] = static_cast<int32_t>(fnReadU32(obj.data() + 20 + 36 * i + 4 * j));
    o.aWords[7] = i;
    const uint64_t offset = fnReadU32(mgf.data() + 20 + 8 * i);
    const uint64_t size = fnReadU32(mgf.data() + 24 + 8 * i);
    // A picture that does not lie whole in the file, or does not fit its size, is not drawn.
    if (size < 4 || offset + size > mgf.size()) continue;
    const uint8_t* p = mgf.data() + offset;
    const uint64_t pw2 = fnReadU16(p);
    const uint64_t ph2 = fnReadU16(p + 2);
    if (4 + 2 * pw2 * ph2 > size) continue;
    o.picture.resize(2 + static_cast<size_t>(pw2 * ph2));
    for (size_t k = 0; k < o.picture.size(); ++k) o.picture[k] = fnReadU16(p + 2 * k);
    if (b555Mode) fnConvert565To555(o.picture.data() + 2, static_cast<int32_t>(pw2 * ph2));
  }
}

void fnFreeScene() {
  gScene.background.clear();
  gScene.background.shrink_to_fit();
  gScene.objects.clear();
}

void fnDrawSceneFrame(uint16_t* buf) {
  // BUGFIX: the copy covers only the 784 x 592 window at (8, 4) (less for a small background), so
  // the border kept whatever was drawn before, the last RPG map's frame: it is black now.
  std::fill(buf, buf + kScreenPixels, uint16_t{0});
  if (!gScene.background.empty()) {
    fnCopyRectClipped(gScene.nWidth, gScene.nHeight, kScreenWidth, kScreenHeight, gScene.background.data(), buf,
                      sGameConfig.nSceneX, sGameConfig.nSceneY, 8, 4, 784, 592);
  }
  DrawLeader(buf);
  DrawObjects(buf);
  DrawFadedNpcs(buf);
}

void fnSceneCameraStep() {
  if (!sGameConfig.bSceneReady) return;
  const RpgNpc& leader = gRpgNpcTable[0];
  sGameConfig.nSceneX = CameraAxis(sGameConfig.nSceneX, int64_t{leader.nCellX} - 400, 32, gSceneHeader.nWidth - 784);
  sGameConfig.nSceneY = CameraAxis(sGameConfig.nSceneY, int64_t{leader.nCellY} - 300, 16, gSceneHeader.nHeight - 592);
}

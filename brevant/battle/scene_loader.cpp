// The scenario loader and the treasure-box sprite holders.
#include "brevant/battle/scene_loader.h"

#include <new>
#include <string>

#include "brevant/battle/slg_map.h"
#include "brevant/engine/game_log.h"
#include "brevant/engine/lifecycle.h"
#include "brevant/ui/anim_widget.h"
#include "brevant/units/scene.h"

// Turns the scene list into file names, parses a scene when it is first asked for and applies it
// to a battle map. preLoadScenes must succeed first, since the other methods refuse an index while
// the arrays they need are absent. A parsed scene stays in its slot of the scene array, so
// getScene and setScene read its file once. The loader owns the names and scenes until FreeList;
// the map receives the sprite holders for the treasure boxes.
slgMapLoader* g_pSlgMapLoader = nullptr;

namespace {

constexpr char kSourcePath[] = "program\\SLGMapLoader";

}  // namespace

// The pointer is null for a box without a sprite, and deleting null does nothing.
SceneBoxSprite::~SceneBoxSprite() { delete bx_img; }

slgMapLoader::~slgMapLoader() {
  FreeList();
  if (reader.IsOpen()) reader.SafeClose();
}

void slgMapLoader::FreeList() {
  if (scene != nullptr) {
    // Slots of scenes not loaded yet are null, which delete accepts. sceneCount gives the length
    // of both arrays, so it is reset only at the end.
    for (int32_t i = 0; i < sceneCount; ++i) delete scene[i];
    delete[] scene;
    scene = nullptr;
  }
  if (sceneFile != nullptr) {
    for (int32_t i = 0; i < 2 * sceneCount; ++i) delete[] sceneFile[i];
    delete[] sceneFile;
    sceneFile = nullptr;
  }
  sceneCount = 0;
}

// Returns the number of scenes, or 0 on failure.
int32_t slgMapLoader::preLoadScenes() {
  if (reader.Open(kSceneListFile) != 0) {
    fnGameLog("preLoadScenes error : openRead FILE_SLGGAME error");
    fnAssert("false", kSourcePath, 120, "slgmaploader function preLoadScenes() error : openRead FILE_SLGGAME error");
    return 0;
  }
  // The old list goes only once the new file is open, so a failed open leaves the earlier scenes
  // usable.
  FreeList();
  const int32_t count = reader.CountLines();
  if (count < 1) {
    fnAssert("this->sceneCount>0", kSourcePath, 149, "preLoadScenes error : sceneCount < 0");
    fnGameLog("preLoadScenes error : sceneCount < 0");
    reader.SafeClose();
    return 0;
  }
  sceneCount = count;
  // Two names per scene: scene 3 has slots 6 and 7. The array starts out null, so FreeList can
  // clear it after a partial read.
  sceneFile = new (std::nothrow) char*[2 * static_cast<size_t>(count)]();
  if (sceneFile == nullptr) {
    fnAssert("this->sceneFile!=NULL", kSourcePath, 156, "New() error");
    fnGameLog("New operator error in create slgMapLoader::sceneFile");
    sceneCount = 0;
    reader.SafeClose();
    return 0;
  }
  // If the data ends early, the remaining names stay null and loadScene refuses those scenes.
  for (int32_t i = 0; i < count && reader.HasData(); ++i) {
    // Read to move past it and then dropped: a scene's index is its position in the list, not this
    // number.
    reader.ReadNumber();
    for (int32_t k = 0; k < 2; ++k) {
      char* name = new (std::nothrow) char[kSceneNameBytes]();
      if (name == nullptr) {
        fnGameLog("New operator error in create slgMapLoader::temp[80]");
        reader.SafeClose();
        return 0;
      }
      sceneFile[2 * i + k] = name;
      reader.ReadString(name, kSceneNameBytes);
    }
  }
  reader.SafeClose();
  // A null slot marks a scene that has not been parsed yet.
  scene = new (std::nothrow) SlgScene*[static_cast<size_t>(count)]();
  if (scene == nullptr) {
    fnAssert("this->scene!=NULL", kSourcePath, 192, "New() operator");
    fnGameLog("new operator error in slgGameLoader::scene");
    return 0;
  }
  return sceneCount;
}

bool slgMapLoader::loadScene(int32_t index) {
  if (index < 0 || index >= sceneCount || scene == nullptr) return false;
  // Already parsed, so the file is not opened again.
  if (scene[index] != nullptr) return true;
  const char* name = sceneFile[2 * index];
  if (name == nullptr || reader.Open((std::string(kSceneFolder) + name).c_str()) != 0) {
    fnGameLog("loadScenes error : openRead sceneFile error");
    return false;
  }
  SlgScene* parsed = new (std::nothrow) SlgScene();
  if (parsed == nullptr) {
    fnGameLog("new operator error in slgMapLoader::loadScene");
    reader.SafeClose();
    return false;
  }
  std::string text;
  char line[kSceneLineBytes];
  while (reader.HasData()) {
    reader.ReadLine(line, kSceneLineBytes);
    // The parser needs the whole text at once, so the lines are collected before it runs.
    text += line;
  }
  reader.SafeClose();
  // Only a whole scene is kept: a damaged one changes nothing.
  if (!parseScene(text, *parsed)) {
    delete parsed;
    return false;
  }
  scene[index] = parsed;
  return true;
}

SlgScene* slgMapLoader::getScene(int32_t index) {
  if (index < 0 || index >= sceneCount || scene == nullptr) return nullptr;
  // The result needs no check: a failed load leaves the slot null, which is returned, and the next
  // call tries again.
  if (scene[index] == nullptr) loadScene(index);
  return scene[index];
}

// Loads the map first, then builds a sprite for each visible box. On false the map may already be
// changed, but its sceneIndex is not.
bool slgMapLoader::setScene(LSlgMap* map, int32_t index) {
  if (map == nullptr || index < 0 || index >= sceneCount || scene == nullptr) return false;
  if (scene[index] == nullptr && !loadScene(index)) return false;
  const SlgScene& current = *scene[index];
  if (current.map == nullptr || !map->LoadMap(current.map->mapFile.c_str())) return false;
  map->pSceneLoader = this;
  const int32_t n = static_cast<int32_t>(current.boxs.size());
  map->nBX = n;
  if (n < 1) {
    map->sceneIndex = index;
    return true;
  }
  // One holder per box, hidden ones included, so that index i means the same box in pBX and in
  // boxs.
  map->pBX = new (std::nothrow) SceneBoxSprite[static_cast<size_t>(n)];
  if (map->pBX == nullptr) {
    map->nBX = 0;
    fnGameLog("new operator error in load bao xiang.");
    return false;
  }
  for (int32_t i = 0; i < n; ++i) {
    const SceneBox& box = current.boxs[static_cast<size_t>(i)];
    // A hidden box, or one whose cell gives no entry (no <coordinate>), has no sprite.
    if (box.hidden != 0 || box.cell.facing < 0) continue;
    int32_t wx = 0;
    int32_t wy = 0;
    // World coordinates, so the sprite's place does not depend on how far the map is scrolled.
    map->CellToWorld(box.cell.x, box.cell.y, &wx, &wy);
    const std::string path = "npc\\slg\\" + box.image + ".npc";
    LAnimWidget* sprite = new (std::nothrow) LAnimWidget(0, 0, 0, 0);
    if (sprite == nullptr) {
      fnGameLog("new operator error in pBX[i].bx_img");
      return false;
    }
    map->pBX[i].bx_img = sprite;
    sprite->Load(path.c_str(), 1, box.cell.facing);
    sprite->FitToImage();
    sprite->SetCenter(wx, wy);
  }
  map->sceneIndex = index;
  return true;
}

// The leading :: selects the free function; without it the method would call itself.
bool slgMapLoader::parseScene(std::string_view text, SlgScene& target) { return ::parseScene(text, target); }

// The text still belongs to the loader and is gone after FreeList, which a new preLoadScenes also
// runs. Null when the index is out of range or that name was not read.
const char* slgMapLoader::GetSceneFile(int32_t index) const {
  if (index < 0 || index >= sceneCount || sceneFile == nullptr) return nullptr;
  return sceneFile[2 * index];
}

const char* slgMapLoader::GetSceneSecondName(int32_t index) const {
  if (index < 0 || index >= sceneCount || sceneFile == nullptr) return nullptr;
  // The odd slot of the pair: for index 3 this is slot 7, next to the file name in slot 6.
  return sceneFile[2 * index + 1];
}

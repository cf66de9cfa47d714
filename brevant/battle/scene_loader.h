// slgMapLoader: the battle library's scenario loader, one for the whole run (g_pSlgMapLoader). It
// reads the scene list inf\slg\gb\slggame.dat (table syntax; one scene a line, three fields each
// ended by a comma: a number, ignored; the quoted scene file name under inf\slg\gb\; a quoted second
// name, kept, unused; both cut to 79 bytes), loads a scene file the first time the scene is needed
// and keeps its parsed SlgScene, and makes a scene current on the battle map: the map loads the
// scene's battle map file and every chest of the scene gets a sprite.
//
// A scene file is read line by line (CR, LF and everything from the first ';' dropped, at most
// 1023 bytes of a line kept) and the lines are joined with nothing between them before parsing.
// A scene whose parse fails is not kept: getScene gives null for it, loadScene and setScene false,
// and setScene refuses it before the map is loaded, so the loaded map, its units and its boxes
// stay. A scene the list holds no name for (the file ran out before its line) fails as a scene
// file that cannot be opened.
//
// Calling order: preLoadScenes once per battle (it discards the previous battle's scenes, so each
// battle parses its scene afresh), then setScene, then getScene with the map's sceneIndex.
#pragma once

#include <cstdint>
#include <string_view>

#include "brevant/engine/tables.h"

class LSlgMap;
struct SlgScene;

inline constexpr char kSceneListFile[] = "inf\\slg\\gb\\slggame.dat";
inline constexpr char kSceneFolder[] = "inf\\slg\\gb\\";
inline constexpr int32_t kSceneNameBytes = 80;
inline constexpr int32_t kSceneLineBytes = 1024;

class slgMapLoader {
 public:
  // An empty loader: no list, count 0, the reader closed.
  slgMapLoader() = default;
  // Deletes every loaded scene and both names of every scene; closes the reader when it is open.
  virtual ~slgMapLoader();
  slgMapLoader(const slgMapLoader&) = delete;
  slgMapLoader& operator=(const slgMapLoader&) = delete;

  // Reads the scene list: the number of scenes, or 0 on failure. A list that cannot be opened
  // leaves the previous list in place; an empty list (no data lines) leaves none.
  int32_t preLoadScenes();
  // Reads and parses the file of one scene. True when the scene was loaded already; false for an
  // index outside the list, a file that cannot be read or a scene whose parse fails.
  bool loadScene(int32_t index);
  // The scene, loaded on first use; null outside the list or when it cannot be loaded.
  SlgScene* getScene(int32_t index);
  // Makes the scene current on the map: its battle map loaded, pSceneLoader, nBX, pBX (one
  // holder a box, a sprite for every chest from npc\slg\IMAGE.npc, the entry its facing names,
  // centred on CellToWorld of its cell; none for hidden boxes or a negative entry) and sceneIndex.
  bool setScene(LSlgMap* map, int32_t index);
  bool parseScene(std::string_view text, SlgScene& scene);

  int32_t GetSceneCount() const { return sceneCount; }
  // The scene's file name and second name; null outside the list or when the list gave none.
  const char* GetSceneFile(int32_t index) const;
  const char* GetSceneSecondName(int32_t index) const;

 private:
  void FreeList();

  SlgScene** scene = nullptr;  // sceneCount entries, null until loaded
  char** sceneFile = nullptr;  // 2 x sceneCount: file name and second name of each scene
  int32_t sceneCount = 0;
  TextTableReader reader;
};

// The loader of the library's run; null until the library is set up.
extern slgMapLoader* g_pSlgMapLoader;

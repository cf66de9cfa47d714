// The two global records that carry the game's flow and its map and view state.
#pragma once

#include <cstdint>

// The game-flow flags; zero at program start.
struct GameFlowFlags {
  uint8_t bRunning;        // the state machine loops while non-zero
  uint8_t bInGame;         // a game is in progress
  uint8_t bLeaveMap;       // end the RPG map loop after this frame
  uint8_t bScriptBusy;     // a macro run is in progress
  uint8_t bTalkDone;       // the player closed the talk box or picked a question
  uint8_t bMenuOnly;       // the RPG map loop draws menu-only frames
  uint8_t bLoadRequested;  // load save slot nLoadSlot
  int32_t nLoadSlot;       // slot 0..3 to load
  uint8_t bGameWon;        // the story was won
  char szMusicName[1024];  // path of the music now playing, empty when none
};

extern GameFlowFlags sGameFlow;

// The map and view state. The SRB save and the return-point file hold it whole, so its layout is
// fixed: 444 bytes, little-endian, no gaps (the save writes it field by field in this order).
struct GameConfig {
  int32_t nBattleLost;  // 1 after a lost card battle
  char szMapFile[64];   // "map\rpg\<name>.map"
  char szMgfFile[64];   // the same path with the extension "mgf"
  char szMacroName[64];
  int32_t nLossMark1;
  int32_t bCameraOn;  // default 1
  char szReturnName[64];
  char szScenePosFile[64];  // "map\%s.pos"
  char szReturnMacro[64];
  int32_t nLossMark2;
  int32_t nSceneX;  // scene view offset
  int32_t nSceneY;
  int32_t bSceneReady;  // default 1
  int32_t bHarder;      // the card battle's harder rules
  int32_t nMapMode;     // 0 RPG tile map, 1 scene map
  int32_t bReturnPoint;
  int32_t nLastViewX;
  int32_t nLastViewY;
  int32_t bReturned;
  int32_t nMapStartX;  // first visible column, kept within 0..100
  int32_t nMapStartY;  // first visible row, kept within 0..150

  int32_t GetMapStartX() const { return nMapStartX; }
  int32_t GetMapStartY() const { return nMapStartY; }
  bool SetMapStartX(int32_t x);
  bool SetMapStartY(int32_t y);
};
static_assert(sizeof(GameConfig) == 444, "the saves keep 444 bytes of view state");

extern GameConfig sGameConfig;

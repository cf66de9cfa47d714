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

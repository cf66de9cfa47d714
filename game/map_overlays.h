// Small facilities of the maps and the scripts: the stopwatches (the map's idle watch), looping
// marker animations over characters, named animations placed on the RPG map in two layers
// (under and over the characters), and the picture animations that scripts start. The markers
// and map animations play in the menu canvas's movie slots.
#pragma once

#include <cstdint>

#include "engine/common/agf.h"

namespace stopwatch_op {
constexpr uint32_t kStart = 0;  // a stopped watch starts from 0
constexpr uint32_t kResume = 1;
constexpr uint32_t kRestart = 2;
constexpr uint32_t kPause = 3;
constexpr uint32_t kStop = 4;
}  // namespace stopwatch_op

class CStopwatchTable {
 public:
  static constexpr int32_t kCount = 100;
  static constexpr uint32_t kRunning = 0;
  static constexpr uint32_t kPaused = 1;
  static constexpr uint32_t kStopped = 2;

  CStopwatchTable() { Reset(); }
  void Reset();
  // False for an index outside 0..99 or op 5; other unknown ops do nothing.
  bool Control(int32_t index, uint32_t op);
  // True with the time written for a running or paused watch; a stopped one leaves ms alone.
  bool Read(int32_t index, uint32_t* ms) const;

  struct Watch {
    uint32_t nAccumulated;
    uint32_t nStart;
    uint32_t nState;
  };
  Watch aWatches[kCount];
};
extern CStopwatchTable gStopwatches;

class CNpcMarkerList {
 public:
  static constexpr int32_t kCount = 100;
  // False when all entries are used (or the movie cannot start).
  bool Add(const char* path, int32_t npc);
  bool Remove(int32_t npc);
  bool Draw();
  void Reset();

  struct Entry {
    int32_t nMovie;
    int32_t nNpc;
    uint8_t bUsed;
  };
  Entry aEntries[kCount] = {};
};
extern CNpcMarkerList gNpcMarkers;

class CMapAnimList {
 public:
  static constexpr int32_t kCount = 100;
  static constexpr int32_t kNameBytes = 1027;
  // play 0 loops, 1 plays and stays on its last frame, 2 plays once. False for an empty path, a
  // name longer than the field, a full list or play outside 0..2.
  bool Add(const char* path, int32_t fps, int32_t x, int32_t y, int32_t kind, int32_t play);
  bool Remove(const char* path);
  bool Clear();
  // Every active entry of that kind, at its map pixel position less the view start.
  bool Draw(int32_t kind);

  struct Entry {
    int32_t nMovie;
    int32_t nX;  // map pixels
    int32_t nY;
    int32_t nKind;
    uint8_t bActive;
    char szName[kNameBytes];
  };
  Entry aEntries[kCount] = {};
};
extern CMapAnimList gMapAnims;

struct ItcAnim {
  int32_t bActive = 0;
  int32_t nPlayMode = 0;  // 1 play once, 2 loop, 0 none
  int32_t nLastTime = 0;
  int32_t nInterval = 0;
  char szPath[64] = {};
  AgfAnim sAnim;
};
constexpr int32_t kItcAnimSlots = 20;
extern ItcAnim gItcAnims[kItcAnimSlots];

// Makes slot 0..19 active with "ITC\<name>", the interval and the start time nFrameTime, the file
// opened (kept mapped) and its first frame decoded. False for a bad slot or a path that does not
// fit the field.
bool fnStartItcAnim(int32_t slot, const char* name, int32_t interval);
// Advances the active slots whose interval has passed and draws each current frame.
void fnStepItcAnims();
// True while a play-once slot has frames left.
bool fnItcAnimsPlaying();

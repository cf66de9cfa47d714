// Stopwatches, character markers, map animations and picture animations.
#include "game/map_overlays.h"

#include <cstdio>
#include <cstring>

#include "engine/image/agf_file.h"
#include "engine/shell/display.h"
#include "engine/shell/frame_step.h"
#include "game/game_state.h"
#include "game/rpg_npc.h"
#include "menu/menu_canvas.h"
#include "platform/clock.h"

CStopwatchTable gStopwatches;
CNpcMarkerList gNpcMarkers;
CMapAnimList gMapAnims;
ItcAnim gItcAnims[kItcAnimSlots];

void CStopwatchTable::Reset() {
  for (Watch& w : aWatches) w = Watch{0, 0, kStopped};
}

// False means a bad index or op 5; an operation that the current state ignores still returns true.
bool CStopwatchTable::Control(int32_t index, uint32_t op) {
  if (index < 0 || index >= kCount || op == 5) return false;
  Watch& w = aWatches[index];
  const uint32_t t = plat::TickCount();
  auto startFresh = [&](uint32_t state) {
    w.nAccumulated = 0;
    w.nStart = t;
    w.nState = state;
  };
  switch (op) {
    // Ignored while running or paused, so the map loop can send it every frame: a watch paused at
    // 0 stays there until a stop comes first.
    case stopwatch_op::kStart:
      if (w.nState == kStopped) startFresh(kRunning);
      break;
    case stopwatch_op::kResume:
      if (w.nState == kStopped) {
        startFresh(kRunning);
      } else if (w.nState == kPaused) {
        // Moving the start to now leaves the pause out of the count: 300 ms run, 1000 ms paused
        // and 200 ms run read as 500.
        w.nStart = t;
        w.nState = kRunning;
      }
      break;
    case stopwatch_op::kRestart: startFresh(kRunning); break;
    case stopwatch_op::kPause:
      if (w.nState == kStopped) {
        startFresh(kPaused);
      } else if (w.nState == kRunning) {
        // Unsigned subtraction keeps the span right when the tick count wraps past zero.
        w.nAccumulated += t - w.nStart;
        w.nStart = t;
        w.nState = kPaused;
      }
      break;
    case stopwatch_op::kStop: w = Watch{0, 0, kStopped}; break;
    default: break;
  }
  return true;
}

// A stopped watch returns false and leaves *ms as it was, so the caller sets a fallback first.
bool CStopwatchTable::Read(int32_t index, uint32_t* ms) const {
  if (index < 0 || index >= kCount) return false;
  const Watch& w = aWatches[index];
  if (w.nState == kStopped) return false;
  *ms = w.nState == kPaused ? w.nAccumulated : w.nAccumulated + (plat::TickCount() - w.nStart);
  return true;
}

// The entry is taken only after the canvas accepted the movie, so a failed load uses no slot. A
// character added twice holds two entries, and Remove drops one per call.
bool CNpcMarkerList::Add(const char* path, int32_t npc) {
  for (Entry& e : aEntries) {
    if (e.bUsed) continue;
    int32_t id = -1;
    if (!gMenuCanvas.AddMovie(path, &id, 0, 5, 0)) return false;
    e = Entry{id, npc, 1};
    return true;
  }
  return false;
}

bool CNpcMarkerList::Remove(int32_t npc) {
  for (Entry& e : aEntries) {
    if (!e.bUsed || e.nNpc != npc) continue;
    gMenuCanvas.RemoveMovie(e.nMovie);
    e = Entry{};
    return true;
  }
  return false;
}

bool CNpcMarkerList::Draw() {
  for (const Entry& e : aEntries) {
    if (!e.bUsed) continue;
    if (e.nNpc < 0 || e.nNpc >= kNpcSlots) continue;
    const RpgNpc& npc = gRpgNpcTable[e.nNpc];
    // A hidden or inactive character hides its own marker only.
    if (!npc.bSlotUsed || !npc.bVisible) continue;
    const AgfAnim* image = fnNpcWalkImage(e.nNpc);
    const int32_t hotY = image ? fnAgfHotSpotY(image) : 0;
    // Cells are 8 x 4 pixels. With the view at (0, 0), cell (10, 20) and a hot spot of 40 give x =
    // 80 + 8 - 15 = 73 and y = 80 + 4 - 40 - 25 = 19.
    const int32_t x = (npc.nCellX - sGameConfig.nMapStartX) * 8 + 8 - 15;
    const int32_t y = (npc.nCellY - sGameConfig.nMapStartY) * 4 + 4 - hotY - 25;
    gMenuCanvas.DrawMovie(x, y, e.nMovie);
  }
  return true;
}

void CNpcMarkerList::Reset() {
  for (Entry& e : aEntries) e = Entry{};
}

bool CMapAnimList::Add(const char* path, int32_t fps, int32_t x, int32_t y, int32_t kind, int32_t play) {
  if (path == nullptr || path[0] == '\0' || play < 0 || play > 2) return false;
  // A path too long for szName is refused instead of cut, because Remove finds the entry by
  // comparing the whole path.
  if (std::strlen(path) >= static_cast<size_t>(kNameBytes)) return false;
  // Indexed by play, which the check above holds to 0..2: 0 gives 1, 1 gives 2 and 2 gives 0.
  static constexpr int32_t kLoopModes[3] = {1, 2, 0};
  for (Entry& e : aEntries) {
    if (e.bActive) continue;
    int32_t id = -1;
    if (!gMenuCanvas.AddMovie(path, &id, 0, fps, kLoopModes[play])) return false;
    e.nMovie = id;
    e.nX = x;
    e.nY = y;
    e.nKind = kind;
    e.bActive = 1;
    std::snprintf(e.szName, sizeof e.szName, "%s", path);
    return true;
  }
  return false;
}

bool CMapAnimList::Remove(const char* path) {
  if (path == nullptr) return false;
  for (Entry& e : aEntries) {
    if (!e.bActive || std::strcmp(e.szName, path) != 0) continue;
    gMenuCanvas.RemoveMovie(e.nMovie);
    e = Entry{};
    return true;
  }
  return false;
}

bool CMapAnimList::Clear() {
  for (Entry& e : aEntries) {
    if (!e.bActive) continue;
    gMenuCanvas.RemoveMovie(e.nMovie);
    e = Entry{};
  }
  return true;
}

bool CMapAnimList::Draw(int32_t kind) {
  for (const Entry& e : aEntries) {
    if (!e.bActive || e.nKind != kind) continue;
    // nX and nY are map pixels, so the animation scrolls with the map: nX 400 with the view at
    // column 10 draws at 400 - 80 = 320.
    gMenuCanvas.DrawMovie(e.nX - sGameConfig.nMapStartX * 8, e.nY - sGameConfig.nMapStartY * 4, e.nMovie);
  }
  return true;
}

// Leaves nPlayMode as it is, so the mode already in the slot decides whether the animation
// advances. A file that does not open still returns true with the slot active.
bool fnStartItcAnim(int32_t slot, const char* name, int32_t interval) {
  if (slot < 0 || slot >= kItcAnimSlots || name == nullptr) return false;
  ItcAnim& a = gItcAnims[slot];
  char path[sizeof a.szPath];
  const int n = std::snprintf(path, sizeof path, "ITC\\%s", name);
  if (n < 0 || static_cast<size_t>(n) >= sizeof path) return false;
  // Closed only once the new path is known to fit, so a refused name leaves the slot's current
  // animation alone.
  fnAgfClose(&a.sAnim);
  std::memcpy(a.szPath, path, sizeof path);
  a.bActive = 1;
  a.nInterval = interval;
  a.nLastTime = static_cast<int32_t>(nFrameTime);
  if (fnAgfOpen(a.szPath, &a.sAnim, 1) > 0) fnAgfNextFrame(&a.sAnim, 0);
  return true;
}

void fnStepItcAnims() {
  const uint32_t now = nFrameTime;
  for (ItcAnim& a : gItcAnims) {
    if (!a.bActive) continue;
    // The unsigned difference survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // Widening it lets it compare correctly with the signed interval.
    if (static_cast<int64_t>(now - static_cast<uint32_t>(a.nLastTime)) > a.nInterval) {
      if (a.nPlayMode == 2) {
        fnAgfNextFrame(&a.sAnim, 1);
      } else if (a.nPlayMode == 1 && a.sAnim.nNextFrame < fnAgfFrameCount(&a.sAnim)) {
        fnAgfNextFrame(&a.sAnim, 0);
      }
      // Counted from now, not from the missed due time, so a slow frame advances the picture once
      // instead of making it catch up.
      a.nLastTime = static_cast<int32_t>(now);
    }
    // Drawn on every call, also between advances; a finished play-once animation keeps showing its
    // last picture while the slot is active.
    if (a.sAnim.lpData) fnAgfDraw(&a.sAnim.sView, gFrameBuffer);
  }
}

// Looping animations do not count, as a wait on them would never end.
bool fnItcAnimsPlaying() {
  for (const ItcAnim& a : gItcAnims) {
    if (a.bActive && a.nPlayMode == 1 && a.sAnim.nNextFrame < fnAgfFrameCount(&a.sAnim)) return true;
  }
  return false;
}

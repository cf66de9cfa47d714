#include "menu/image_cache.h"

#include <cstring>

#include "engine/image/agf_file.h"
#include "platform/clock.h"

namespace {

// A usable name: not null, not empty, and short enough for a slot's name field (a cut name
// would load another file).
bool UsableName(const char* name) { return name != nullptr && name[0] != 0 && std::strlen(name) < kImageNameSize; }

void FreeSlot(MovieSlot& slot) {
  slot.name[0] = 0;
  slot.interval = 0;
  slot.firstFrame = 0;
  slot.frame = 0;
  slot.lastTick = 0;
  slot.loopMode = movie_loop::kFree;
  slot.control = movie_control::kNew;
}

}  // namespace

CImageCache::CImageCache() : next(0) {
  for (auto& n : names) n[0] = 0;
  for (auto& m : movies) FreeSlot(m);
}

CImageCache::~CImageCache() {
  for (auto& image : images) fnAgfClose(&image);
}

bool CImageCache::GetImage(const char* name, AgfAnim** out) {
  if (!UsableName(name) || out == nullptr) return false;
  for (int32_t i = 0; i < kImageSlots; ++i) {
    if (std::strcmp(names[i], name) == 0) {
      *out = &images[i];
      return true;
    }
  }
  // BUGFIX: the file is opened into a record of its own and replaces slot `next` only once it
  // opened. Emptying the slot first made every draw of a missing image throw out the image held
  // there, which was then read and decoded from disk again on its own next draw.
  AgfAnim opened;
  if (fnAgfOpen(name, &opened, 0) == 0) {
    fnAgfClose(&opened);
    return false;
  }
  AgfAnim& slot = images[next];
  if (names[next][0] != 0) fnAgfClose(&slot);
  // The record's pointers lead to heap blocks it owns, never into itself: it moves by copy.
  slot = opened;
  opened = AgfAnim{};
  std::memcpy(names[next], name, std::strlen(name) + 1);
  fnAgfNextFrame(&slot, 0);
  *out = &slot;
  next = (next + 1) % kImageSlots;
  return true;
}

bool CImageCache::AddMovie(const char* name, int32_t* id, int32_t startFrame, int32_t fps, int32_t loopMode) {
  // BUGFIX: a rate of 0 or below has no interval, and one above 1000 frames a second made an
  // interval of 0 that the frame advance could never use up; the first is refused, the second
  // plays at one frame a millisecond.
  if (!UsableName(name) || id == nullptr || fps <= 0) return false;
  for (int32_t i = 0; i < kMovieSlots; ++i) {
    MovieSlot& slot = movies[i];
    if (slot.loopMode != movie_loop::kFree) continue;
    std::memcpy(slot.name, name, std::strlen(name) + 1);
    slot.firstFrame = startFrame;
    slot.frame = startFrame;
    slot.lastTick = plat::TickCount();
    slot.interval = fps > 1000 ? 1 : 1000 / fps;
    slot.loopMode = loopMode;
    slot.control = movie_control::kNew;
    *id = i;
    return true;
  }
  return false;
}

bool CImageCache::FreeMovie(int32_t id) {
  if (!ValidMovie(id)) return false;
  FreeSlot(movies[id]);
  return true;
}

bool CImageCache::ControlMovie(int32_t id, int32_t control) {
  if (!ValidMovie(id)) return false;
  SetControl(movies[id], control, plat::TickCount());
  return true;
}

void CImageCache::SetControl(MovieSlot& slot, int32_t control, uint32_t now) {
  slot.lastTick = now;
  slot.control = control;
  if (control == movie_control::kRewind) {
    slot.frame = slot.firstFrame;
    slot.control = movie_control::kPlaying;
  } else if (control == movie_control::kStopped) {
    slot.frame = slot.firstFrame;
  }
}

bool CImageCache::AdvanceMovie(int32_t id, AgfAnim** out) {
  if (!ValidMovie(id) || out == nullptr) return false;
  MovieSlot& slot = movies[id];
  if (slot.loopMode == movie_loop::kFree) return false;
  const uint32_t now = plat::TickCount();
  if (slot.control == movie_control::kNew) SetControl(slot, movie_control::kRewind, now);
  uint32_t elapsed = now - slot.lastTick;
  if (elapsed > kMovieRestartMs) {
    // Long unseen (or stopped that long): start again rather than catch up.
    SetControl(slot, movie_control::kRewind, now);
    elapsed = 0;
  } else if (slot.control == movie_control::kStopped) {
    return false;
  }
  AgfAnim* anim = nullptr;
  if (!GetImage(slot.name, &anim)) return false;
  fnAgfSeek(anim, slot.frame);
  const uint32_t interval = slot.interval < 1 ? 1u : static_cast<uint32_t>(slot.interval);
  if (elapsed > interval) {
    // One round per interval while more than an interval is left over.
    const uint32_t rounds = (elapsed - 1) / interval;
    slot.lastTick += rounds * interval;
    if (slot.control == movie_control::kPlaying) AdvanceFrames(slot, rounds, anim);
  }
  *out = anim;
  return true;
}

// Runs `rounds` frame steps at once: loop mode 0 goes to the next frame and after the last one to
// frame 0, mode 1 goes on up to the last frame and stays, mode 2 goes on up to the last frame and
// then stops the slot. Modes 0 and 1 show the frame reached; mode 2 keeps showing the frame the
// slot was on when the draw began.
void CImageCache::AdvanceFrames(MovieSlot& slot, uint32_t rounds, AgfAnim* anim) {
  const int32_t mode = slot.loopMode;
  if (mode != movie_loop::kLoop && mode != movie_loop::kHoldLast && mode != movie_loop::kOnce) return;
  const int64_t last = static_cast<int64_t>(fnAgfFrameCount(anim)) - 1;
  const int64_t frame = slot.frame;
  const int64_t n = rounds;
  // Steps before the frame stands on the last one.
  const int64_t toLast = frame < last ? last - frame : 0;
  int64_t reached = frame;
  if (n <= toLast) {
    reached = frame + n;
  } else if (mode == movie_loop::kLoop) {
    // The step after the last frame (or any frame beyond it) goes to 0.
    reached = (n - toLast - 1) % (last + 1);
  } else {
    reached = frame < last ? last : frame;
    if (mode == movie_loop::kOnce) slot.control = movie_control::kStopped;
  }
  slot.frame = static_cast<int32_t>(reached);
  if (mode != movie_loop::kOnce) fnAgfSeek(anim, slot.frame);
}

const MovieSlot* CImageCache::Movie(int32_t id) const { return ValidMovie(id) ? &movies[id] : nullptr; }

const char* CImageCache::ImageSlotName(int32_t i) const { return i >= 0 && i < kImageSlots ? names[i] : nullptr; }
